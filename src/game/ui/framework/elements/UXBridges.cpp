/*
 * Carries input from components on a scene object to the elements that wrap it. Clicks and presses
 * go straight to the button element; a toggle's change arrives through the subscription made in
 * Connect and goes on to the checkbox element. The links to the elements are weak and are tested
 * before use, so a call that comes after the element has gone does nothing.
 */
#include "game/ui/framework/elements/UXBridges.h"

#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXCheckbox.h"
#include "runtime/engine/scene/CloneMap.h"
#include "runtime/engine/scene/SceneObject.h"
#include "runtime/widgets/controls/Toggle.h"

namespace kelvos {

void UXButtonComponent::OnClick() {
    if (Button) {
        Button->InternalOnClick();
    }
}

void UXButtonComponent::OnPress(bool isDown) {
    if (!Button) {
        return;
    }
    if (isDown) {
        Button->InternalOnPress();
    } else {
        Button->InternalOnRelease();
    }
}

// A copied link would send the clone's touches to the original's element.
void UXButtonComponent::OnCloned(const engine::CloneMap&) {
    Button = nullptr;
}

void UXCheckboxComponent::Connect(UXCheckbox* checkbox, widgets::Toggle* toggle) {
    element = checkbox;
    source = toggle;
    if (toggle) {
        toggle->Changed += Bind(this, &UXCheckboxComponent::OnSelectStateChanged);
    }
}

void UXCheckboxComponent::SetSelected(bool selected) {
    if (!source) {
        return;
    }
    // Turning off a member of group 5 sets the group to 0 for the length of SetValue and then back
    // to 5; turning on leaves it at 5 throughout.
    const ScopedValue leftGroup(source->Group, selected ? source->Group : 0);
    source->SetValue(selected);
}

void UXCheckboxComponent::SelectOnNextFrame(bool value) {
    if (GetSceneObject()->ActiveInHierarchy()) {
        StartRoutine(SelectAfterAFrame(value));
    } else if (source) {
        // A hidden checkbox runs no routine; it takes the value now, and shows it once it is shown.
        source->SetValue(value);
    }
}

engine::Routine UXCheckboxComponent::SelectAfterAFrame(bool value) {
    co_await engine::NextFrame();
    // The toggle may have gone during the wait.
    if (source) {
        source->SetValue(value);
    }
}

void UXCheckboxComponent::OnSelectStateChanged() {
    if (hasStarted && element && source) {
        element->InternalOnSelect(source->Value());
    }
}

void UXCheckboxComponent::OnStart() {
    hasStarted = true;
}

void UXCheckboxComponent::OnCloned(const engine::CloneMap&) {
    element = nullptr;
    source = nullptr;
}

void UXCheckboxComponent::OnDestroy() {
    if (source) {
        source->Changed -= Bind(this, &UXCheckboxComponent::OnSelectStateChanged);
    }
    element = nullptr;
    source = nullptr;
}

}  // namespace kelvos
