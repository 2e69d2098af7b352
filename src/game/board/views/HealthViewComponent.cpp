/*
 * Creates, moves, fills and destroys the bars for an entity's health and shield. UpdateHealth
 * stores the amounts that SetupElements then tests, so amounts must arrive before a bar can be
 * made. UpdateLocation keeps the bars over the model, and it or a finished fade ends in
 * TeardownElements, which clears IsInitialized and so allows a new setup.
 */
#include "game/board/views/HealthViewComponent.h"

#include "game/board/SmartEntity.h"
#include "game/board/views/SceneObjectViewComponent.h"
#include "game/core/Service.h"
#include "game/ui/framework/elements/UXSlider.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/EventTickerView.h"
#include "game/ui/hud/overlays/MiscElementsManager.h"
#include "game/views/world/editing/TooltipHelper.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {

HealthViewComponent::HealthViewComponent()
    : tooltipHelper(New<TooltipHelper>()), secondaryTooltipHelper(New<TooltipHelper>()) {}

void HealthViewComponent::SetupElements() {
    if (const SmartEntity* entity = OwnerOf(this); entity && entity->SceneObjectViewComp) {
        SetupElements(entity->SceneObjectViewComp, true, false);
    }
}

void HealthViewComponent::SetupElements(SceneObjectViewComponent* view, bool primary, bool secondary) {
    // Both pairs must be full to count as unhurt, and an unused pair of 0 of 0 counts as full. At
    // 80 of 100 with no shield a bar is made; at 100 of 100 with no shield none is.
    const bool unhurt = HealthAmount >= MaxHealthAmount && SecondaryHealthAmount >= SecondaryMaxHealthAmount;
    if (IsInitialized || unhurt) {
        return;
    }
    // Set before the overlap test, so a bar refused for overlap is not tried again until
    // TeardownElements has run.
    IsInitialized = true;
    if (primary && TooltipHelper::WouldOverlapAnotherTooltip(view)) {
        return;
    }
    secondaryOnly = secondary && !primary;

    const std::string name = Concat("HealthSlider", view->MainSceneObject()->InstanceId());
    const auto createBar = [&](const std::string& barName, bool forShields, TooltipHelper* helper, float lift) {
        UXController* ux = Service::UXController;
        UXSlider* bar = ux->MiscElementsManager->CreateHealthSlider(barName, ux->WorldUIParent, forShields);
        if (bar) {
            bar->SetValue(1.0f);
            helper->SetupElements(view, bar, lift, true, false);
        }
        return bar;
    };
    if (primary) {
        slider = createBar(name, false, tooltipHelper, 0.0f);
    }
    if (secondary) {
        secondarySlider = createBar("s_" + name, true, secondaryTooltipHelper, SECONDARY_HEIGHT_OFFSET);
    }
}

void HealthViewComponent::TeardownElements() {
    // A second call without a setup in between stops here, so OnRemove may follow RemoveSelf
    // without destroying a bar twice.
    if (!std::exchange(IsInitialized, false)) {
        return;
    }
    MiscElementsManager* elements = Service::UXController->MiscElementsManager;
    if (slider) {
        elements->DestroyHealthSlider(std::exchange(slider, nullptr), false);
    }
    if (secondarySlider) {
        elements->DestroyHealthSlider(std::exchange(secondarySlider, nullptr), true);
    }
    tooltipHelper->TeardownElements(true);
    secondaryTooltipHelper->TeardownElements(false);
}

void HealthViewComponent::SetEnabled(bool enable) {
    if (IsInitialized) {
        tooltipHelper->SetEnabled(enable);
        secondaryTooltipHelper->SetEnabled(enable);
    }
}

void HealthViewComponent::UpdateLocation() {
    if (!IsInitialized) {
        return;
    }
    if (slider) {
        // The slots are dealt afresh every frame; a bar that gets none goes away.
        tooltipHelper->Slot = -1;
        if (tooltipHelper->UpdateLocation(true)) {
            // This takes the shield's bar away too, hence the return before secondarySlider is
            // looked at.
            TeardownElements();
            return;
        }
    }
    if (secondarySlider) {
        secondaryTooltipHelper->UpdateLocation(false);
    }
}

void HealthViewComponent::UpdateHealth(int32_t health, int32_t maxHealth, bool secondary) {
    // When only the shield's bar was set up, amounts go to the shield's pair whatever the caller
    // passed in secondary.
    const bool isShield = secondary || secondaryOnly;
    (isShield ? SecondaryHealthAmount : HealthAmount) = health;
    (isShield ? SecondaryMaxHealthAmount : MaxHealthAmount) = maxHealth;
    if (UXSlider* bar = isShield ? secondarySlider : slider) {
        // A maximum below 1 empties the bar instead of dividing by zero; 30 of 120 fills it to
        // 0.25.
        bar->SetValue(maxHealth < 1 ? 0.0f : static_cast<float>(health) / static_cast<float>(maxHealth));
    }
}

bool HealthViewComponent::WillFadeOnTimer() const {
    return tooltipHelper->HasFadeTimer() || secondaryTooltipHelper->HasFadeTimer();
}

void HealthViewComponent::GoAwayIn(float seconds) {
    // Told again at every hit. Only this component sets its helpers' fades, so one under way already
    // ends in RemoveSelf and is only put off, without binding it anew.
    for (TooltipHelper* helper : {tooltipHelper.Get(), secondaryTooltipHelper.Get()}) {
        if (!helper->PutOffFade(seconds)) {
            helper->GoAwayIn(seconds, Bind(this, &HealthViewComponent::RemoveSelf));
        }
    }
}

}  // namespace kelvos
