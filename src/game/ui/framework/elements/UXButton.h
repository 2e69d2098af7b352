#pragma once

#include "game/ui/framework/elements/UXElement.h"

namespace kelvos::widgets {
class Button;
}  // namespace kelvos::widgets

namespace kelvos::engine {
class SceneObject;
}  // namespace kelvos::engine

namespace kelvos {

class UXButton;
class UXButtonComponent;
class UXCamera;
class UserInputInhibitor;

using UXButtonPressedDelegate = Delegate<void(UXButton* button)>;
using UXButtonReleasedDelegate = Delegate<void(UXButton* button)>;

// An element that is tapped. Each callback is first put to the input inhibitor.
class UXButton final : public UXElement {
public:
    UXButton(UXCamera* uxCamera, engine::SceneObject* root, widgets::Button* button);

    void InternalOnClick();
    void InternalOnPress();
    void InternalOnRelease();

    // Greys the button, which still reacts; SetEnabled(false) stops it reacting.
    void VisuallyDisableButton();
    void VisuallyEnableButton();
    void SetDefaultColor(float r, float g, float b, float a);

    void InternalDestroyComponent() override;

    UXButtonClickedDelegate OnClicked;
    UXButtonPressedDelegate OnPressed;
    UXButtonReleasedDelegate OnReleased;
    bool VisuallyDisabled = false;

private:
    bool IsAllowed();
    void ApplyDefaultColor(const Color& color);

    Ref<UXButtonComponent> component;
    Ref<widgets::Button> button;
    Ref<UserInputInhibitor> inhibitor;
    Color defaultButtonColor;
};

}  // namespace kelvos
