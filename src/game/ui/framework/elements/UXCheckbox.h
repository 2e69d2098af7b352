#pragma once

#include "game/ui/framework/elements/UXElement.h"

namespace kelvos::widgets {
class Button;
class Toggle;
class TweenTrigger;
}  // namespace kelvos::widgets

namespace kelvos::engine {
class SceneObject;
}  // namespace kelvos::engine

namespace kelvos {

class UXCamera;
class UXCheckbox;
class UXCheckboxComponent;
class UXSprite;
class UserInputInhibitor;

using UXCheckboxSelectedDelegate = Delegate<void(UXCheckbox* checkbox, bool selected)>;

// An element that is on or off: a tab, a filter, a radio choice.
//
// Changes made in the frame that created the element reach no callback.
class UXCheckbox final : public UXElement {
public:
    UXCheckbox(UXCamera* uxCamera, engine::SceneObject* root, widgets::Toggle* toggle, widgets::Button* button,
               widgets::TweenTrigger* tweenTrigger);

    bool Selected() const;
    // The ordinary write: turning on is put to the input inhibitor, and turns off
    // when refused. Turning off is never refused.
    void Selected(bool selected);
    // Writes the value whatever the inhibitor says.
    void SetSelected(bool selected);
    // Sets the toggle on the next frame, if the element is active now.
    void DelayedSelect(bool value);
    int RadioGroup() const;
    void SetRadioGroup(int group);

    void SetTweenTarget(UXElement* element);
    void SetSelectable(bool selectable);
    void SetAnimationAndSprite(UXSprite* sprite);

    void InternalOnSelect(bool selected);
    void InternalDestroyComponent() override;

    UXCheckboxSelectedDelegate OnSelected;

private:
    static constexpr float AUTO_DESELECT_TIME = 0.1f;

    bool IsAllowed();
    void OnDeselectTimer();

    Ref<UXCheckboxComponent> component;
    Ref<widgets::Toggle> toggle;
    Ref<widgets::Button> button;
    Ref<widgets::TweenTrigger> tweenTrigger;
    Ref<UserInputInhibitor> inhibitor;
    // The toggle's own reads 0 while it is being turned off.
    int radioGroup = RadioGroup();
};

}  // namespace kelvos
