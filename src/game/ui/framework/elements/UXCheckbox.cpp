/*
 * Wraps a toggle as an element that can be turned on and off. Writes go through the bridge to the
 * toggle, and the toggle's changes come back by the bridge to InternalOnSelect, which calls
 * OnSelected or, for a refused radio choice, arranges to undo it. SetSelected and DelayedSelect
 * skip the inhibitor on the way in, but their reports still meet it on the way out.
 */
#include "game/ui/framework/elements/UXCheckbox.h"

#include "game/core/Service.h"
#include "game/core/time/TimerManager.h"
#include "game/ui/framework/elements/UXBridges.h"
#include "game/ui/framework/elements/UXSprite.h"
#include "game/views/camera/UXCamera.h"
#include "game/views/camera/input/UserInputInhibitor.h"
#include "runtime/engine/animation/ClipPlayer.h"
#include "runtime/engine/scene/EngineObject.h"
#include "runtime/engine/scene/SceneObject.h"
#include "runtime/widgets/Sprite.h"
#include "runtime/widgets/controls/Button.h"
#include "runtime/widgets/controls/Toggle.h"
#include "runtime/widgets/tweens/TweenTrigger.h"

namespace kelvos {

UXCheckbox::UXCheckbox(UXCamera* uxCamera, engine::SceneObject* root, widgets::Toggle* toggle, widgets::Button* button,
                       widgets::TweenTrigger* tweenTrigger)
    : UXElement(uxCamera, root, button),
      component(AddFreshBridge<UXCheckboxComponent>(root)),
      toggle(toggle),
      button(button),
      tweenTrigger(tweenTrigger) {
    component->Connect(this, toggle);
    if (Service::UserInputInhibitor) {
        inhibitor = &*Service::UserInputInhibitor;
    }
    // Puts the toggle's starting value to the inhibitor, so one that is on but not allowed is
    // turned off.
    Selected(Selected());
}

bool UXCheckbox::IsAllowed() {
    return !inhibitor || inhibitor->IsAllowable(this);
}

bool UXCheckbox::Selected() const {
    return toggle && toggle->Value();
}

void UXCheckbox::Selected(bool selected) {
    SetSelected(selected && IsAllowed());
}

void UXCheckbox::SetSelected(bool selected) {
    if (component) {
        component->SetSelected(selected);
    }
}

void UXCheckbox::DelayedSelect(bool value) {
    if (component) {
        component->SelectOnNextFrame(value);
    }
}

int UXCheckbox::RadioGroup() const {
    return toggle ? toggle->Group : 0;
}

void UXCheckbox::SetRadioGroup(int group) {
    // Kept apart for InternalOnSelect, which must still know the group during a turn-off.
    radioGroup = group;
    if (toggle) {
        toggle->Group = group;
    }
}

void UXCheckbox::SetTweenTarget(UXElement* element) {
    if (button) {
        button->SetTintTarget(element ? element->Root() : nullptr);
    }
}

void UXCheckbox::SetSelectable(bool selectable) {
    if (toggle) {
        toggle->SetEnabled(selectable);
    }
    if (tweenTrigger) {
        tweenTrigger->SetEnabled(selectable);
    }
}

void UXCheckbox::SetAnimationAndSprite(UXSprite* sprite) {
    if (toggle && sprite && sprite->Root()) {
        toggle->SetAnimation(sprite->Root()->GetComponent<engine::ClipPlayer>());
        toggle->SetCheckmark(sprite->GetUIWidget());
    }
}

void UXCheckbox::InternalOnSelect(bool selected) {
    if (IsAllowed()) {
        OnSelected(this, selected);
    } else if (radioGroup != 0 && selected) {
        // The toggle is already on by now, so a refused choice shows for 0.1 seconds before it is
        // turned off.
        Service::ViewTimerManager->CreateViewTimer(AUTO_DESELECT_TIME, false, Bind(this, &UXCheckbox::OnDeselectTimer));
    }
    // In a radio group one choice turns another off, and just the one turned on counts as a click.
    if (radioGroup == 0 || selected) {
        SendClickEvent();
    }
}

// Once the element is destroyed there is no component, and a late timer changes nothing.
void UXCheckbox::OnDeselectTimer() {
    SetSelected(false);
}

void UXCheckbox::InternalDestroyComponent() {
    engine::DestroyImmediate(component);
    component = nullptr;
    toggle = nullptr;
    button = nullptr;
    tweenTrigger = nullptr;
    inhibitor = nullptr;
    OnSelected = nullptr;
}

}  // namespace kelvos
