/*
 * Turns the press, release and click calls of its bridge into the callbacks that a screen sets,
 * provided the input inhibitor permits this button. The constructor puts a fresh bridge on the
 * root and records the widget's colour, which serves both to undo the disabled look and to restore
 * the widget when the element is taken down.
 */
#include "game/ui/framework/elements/UXButton.h"

#include "game/core/Service.h"
#include "game/ui/framework/elements/UXBridges.h"
#include "game/views/camera/UXCamera.h"
#include "game/views/camera/input/UserInputInhibitor.h"
#include "runtime/engine/scene/EngineObject.h"
#include "runtime/engine/scene/SceneObject.h"
#include "runtime/widgets/controls/Button.h"

namespace kelvos {

UXButton::UXButton(UXCamera* uxCamera, engine::SceneObject* root, widgets::Button* button)
    : UXElement(uxCamera, root, button),
      component(AddFreshBridge<UXButtonComponent>(root)),
      button(button),
      defaultButtonColor(button ? button->DefaultColor : Color::White()) {
    component->Button = this;
    if (Service::UserInputInhibitor) {
        inhibitor = &*Service::UserInputInhibitor;
    }
}

// With no inhibitor, every input is allowed.
bool UXButton::IsAllowed() {
    return !inhibitor || inhibitor->IsAllowable(this);
}

void UXButton::InternalOnClick() {
    // A button without a click handler sends no click event either.
    if (OnClicked && IsAllowed()) {
        OnClicked(this);
        SendClickEvent();
    }
}

void UXButton::InternalOnPress() {
    if (IsAllowed()) {
        OnPressed(this);
    }
}

void UXButton::InternalOnRelease() {
    if (IsAllowed()) {
        OnReleased(this);
    }
}

void UXButton::VisuallyDisableButton() {
    VisuallyDisabled = true;
    if (button) {
        ApplyDefaultColor(button->DisabledColor);
    }
}

void UXButton::VisuallyEnableButton() {
    VisuallyDisabled = false;
    // This goes back to the colour found at construction, not to one given later to
    // SetDefaultColor.
    ApplyDefaultColor(defaultButtonColor);
}

void UXButton::SetDefaultColor(float r, float g, float b, float a) {
    ApplyDefaultColor({r, g, b, a});
}

void UXButton::ApplyDefaultColor(const Color& color) {
    if (button) {
        button->DefaultColor = color;
        button->ApplyColor();
    }
}

void UXButton::InternalDestroyComponent() {
    // A cached screen's next user would otherwise take the grey for the button's own colour.
    ApplyDefaultColor(defaultButtonColor);
    // Destroyed at once, so that no later touch reaches this element through it.
    engine::DestroyImmediate(component);
    component = nullptr;
    button = nullptr;
    inhibitor = nullptr;
    OnClicked = nullptr;
    OnPressed = nullptr;
    OnReleased = nullptr;
}

}  // namespace kelvos
