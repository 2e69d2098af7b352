#pragma once

#include "runtime/engine/scene/Component.h"
#include "runtime/widgets/camera/IPointerHandler.h"

namespace kelvos::widgets {

// Passes the touches on its object's collider to the nearest parent that reacts to touches: a part that stands out
// of its button, such as a badge over the button's corner, presses that button, and no touch on it falls through
// to what lies beneath. Without such a parent its collider is off, and touches go past it as if it had none.
class TouchRelay final : public engine::Component, public virtual IPointerHandler {
public:
    void OnEnable() override;
    void OnParentChanged() override;
    void OnPress(bool isDown) override;
    void OnClick() override;
    void OnDrag(Vec3 delta) override;

private:
    // The handlers of the nearest parent that has any, in their object's order; with `enabledOnly`, of those that
    // are switched on.
    std::vector<IPointerHandler*> Receivers(bool enabledOnly = true) const;
    void FitCollider();
};

}  // namespace kelvos::widgets
