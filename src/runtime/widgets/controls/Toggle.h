#pragma once

#include "runtime/engine/scene/Component.h"
#include "runtime/widgets/camera/IPointerHandler.h"

namespace kelvos::engine {
class ClipPlayer;
class CloneMap;
class LoadContext;
class PropertyBag;
}  // namespace kelvos::engine

namespace kelvos::widgets {

class Widget;

// A value that a click flips. Among the running toggles of one radio group at most one is on.
//
// In a bundle: "Toggle" with `value`, `group` and `checkmark`, a node.
class Toggle final : public engine::Component, public virtual IPointerHandler {
public:
    bool Value() const { return value; }
    // Turning on first turns the rest of the group off. A member of a group refuses to be turned off.
    void SetValue(bool newValue);
    // The widget that shows while the toggle is on.
    void SetCheckmark(Widget* widget);
    // Played forward on turning on, and backward on turning off.
    void SetAnimation(engine::ClipPlayer* player);

    void OnClick() override;
    void OnLoad(const engine::PropertyBag& properties, engine::LoadContext& context) override;
    void OnCloned(const engine::CloneMap& map) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Zero for none.
    int32_t Group = 0;
    // Called inside the write, and only for a real change.
    Multicast<void()> Changed;

private:
    void Change(bool newValue);

    bool value = false;
    Weak<Widget> checkmark;
    Weak<engine::ClipPlayer> animation;
};

}  // namespace kelvos::widgets
