/*
 * Holds an on/off value and carries a change of it to a checkmark, an animation and the listeners.
 * A click goes through SetValue, which applies the group's rules, and Change then does the work
 * without them. Group members find each other through one shared roster that holds a toggle only
 * from OnEnable to OnDisable, so a toggle that is not running is not turned off with the rest.
 */
#include "runtime/widgets/controls/Toggle.h"

#include "runtime/engine/animation/ClipPlayer.h"
#include "runtime/engine/assets/LoadContext.h"
#include "runtime/engine/assets/PropertyBag.h"
#include "runtime/engine/scene/CloneMap.h"
#include "runtime/engine/scene/Roster.h"
#include "runtime/engine/scene/SceneObject.h"
#include "runtime/widgets/Widget.h"

namespace kelvos::widgets {

namespace {

engine::Roster<Toggle>& RunningToggles() {
    static engine::Roster<Toggle> roster;
    return roster;
}

}  // namespace

void Toggle::SetValue(bool newValue) {
    if (newValue == value || (!newValue && Group != 0)) {
        return;
    }
    if (newValue && Group != 0) {
        for (Toggle* other : RunningToggles().All()) {
            if (other != this && other->Group == Group) {
                // SetValue would refuse to turn a group member off, so this goes straight to
                // Change. Its listeners run before the new toggle is on.
                other->Change(false);
            }
        }
    }
    Change(newValue);
}

void Toggle::Change(bool newValue) {
    if (newValue == value) {
        return;
    }
    value = newValue;
    if (checkmark) {
        checkmark->SetEnabled(value);
    }
    if (engine::ClipState* state = animation ? animation->DefaultState() : nullptr) {
        // Backward play has to begin at the clip's end: a clip of length 2 gets time 2 and speed
        // -1.
        state->Speed = value ? 1.0f : -1.0f;
        state->Time = value ? 0.0f : state->Length();
        animation->Play();
    }
    Changed();
}

void Toggle::SetCheckmark(Widget* widget) {
    checkmark = widget;
    if (widget) {
        widget->SetEnabled(value);
    }
}

void Toggle::SetAnimation(engine::ClipPlayer* player) {
    animation = player;
}

void Toggle::OnClick() {
    SetValue(!value);
}

void Toggle::OnLoad(const engine::PropertyBag& properties, engine::LoadContext& context) {
    value = properties.GetBool("value");
    Group = properties.GetInt("group");
    const engine::SceneObject* mark = context.GetNode(properties, "checkmark");
    checkmark = mark ? mark->GetComponent<Widget>() : nullptr;
}

void Toggle::OnCloned(const engine::CloneMap& map) {
    map.Remap(checkmark);
    map.Remap(animation);
    Changed.Clear();
}

void Toggle::OnEnable() {
    RunningToggles().Add(this);
    // OnLoad sets the value without touching the checkmark, so the two are brought in line here.
    SetCheckmark(checkmark);
}

void Toggle::OnDisable() {
    RunningToggles().Remove(this);
}

void Toggle::OnDestroy() {
    Changed.Clear();
}

}  // namespace kelvos::widgets
