#pragma once

#include "runtime/engine/scene/Component.h"
#include "runtime/widgets/camera/IPointerHandler.h"

namespace kelvos::widgets {

// Passes the touches on its object's collider to the nearest parent that reacts to touches: a part that stands out
// of its button, such as a badge over the button's corner, presses that button, and no touch on it falls through
// to what lies beneath. Without such a parent it only stops the touch.
class TouchRelay final : public engine::Component, public virtual IPointerHandler {
public:
    void OnPress(bool isDown) override;
    void OnClick() override;
    void OnDrag(Vec3 delta) override;

private:
    // The handlers of the nearest parent that has any, in their object's order.
    std::vector<IPointerHandler*> Receivers() const;
};

}  // namespace kelvos::widgets
