/*
 * Shows a generator's collect button and, after a collection, a label with the amount that rises
 * over the building. Each collection restarts a repeating timer whose ticks move the label and
 * finally hide it. The label may be missing, in which case no timer is started; the tick handler
 * counts on this and uses the label unchecked. Removal therefore stops the timer before the label
 * is destroyed.
 */
#include "game/board/views/GeneratorViewComponent.h"

#include "game/board/SmartEntity.h"
#include "game/board/views/SceneObjectViewComponent.h"
#include "game/core/Service.h"
#include "game/core/time/TimerManager.h"
#include "game/staticdata/text/Lang.h"
#include "game/ui/framework/elements/UXAnchor.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/overlays/MiscElementsManager.h"
#include "game/views/world/editing/CollectButton.h"
#include "game/views/world/editing/TooltipHelper.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {

namespace {

std::optional<Color> CollectedTextColorOf(CurrencyType currency) {
    switch (currency) {
        case CurrencyType::Credits:
            return Color32(239, 251, 0).ToColor();
        case CurrencyType::Materials:
            return Color32(123, 212, 254).ToColor();
        case CurrencyType::Contraband:
            return Color32(209, 47, 107).ToColor();
        // For other currencies the label keeps the colour it had before.
        default:
            return std::nullopt;
    }
}

}  // namespace

GeneratorViewComponent::GeneratorViewComponent(SmartEntity* entity)
    : viewComp(entity->SceneObjectViewComp), collectButton(New<CollectButton>(entity)) {
    UXController* ux = Service::UXController;
    textLabel = ux->MiscElementsManager->CreateCollectionLabel("GeneratorCollectLabel", ux->WorldAnchor);
    if (textLabel) {
        textLabel->SetVisible(false);
    }
}

void GeneratorViewComponent::ShowCollectButton(bool show) {
    // A disabled view ignores hiding as well as showing, so the button has to be hidden before the
    // view is disabled.
    if (Enabled) {
        collectButton->SetVisible(show);
    }
}

void GeneratorViewComponent::ShowAmountCollectedText(int32_t amount, CurrencyType currency) {
    if (!textLabel) {
        return;
    }
    textLabel->SetVisible(true);
    textLabel->SetText(Service::Lang->Get("PLUS", amount));
    if (const std::optional<Color> color = CollectedTextColorOf(currency)) {
        textLabel->SetTextColor(*color);
    }
    // A second collection while the text is still up must stop the old timer, or two would advance
    // the same tick count.
    KillTextTimer();
    // The helper is made on first use and kept for later collections, until OnRemove drops it.
    if (!tooltipHelper) {
        tooltipHelper = New<TooltipHelper>();
        tooltipHelper->SetupElements(viewComp, textLabel, 0.0f, false, false);
    }
    ticks = 0;
    timerDt = 0.0f;
    textTimerId = Service::ViewTimerManager->CreateViewTimer(TIMER_INTERVAL_SEC, true,
                                                             Bind(this, &GeneratorViewComponent::OnTextTimer));
}

void GeneratorViewComponent::OnTextTimer() {
    // Counted in whole ticks: adding 0.01 to a float two hundred times falls short of 2.
    ++ticks;
    timerDt = static_cast<float>(ticks) * TIMER_INTERVAL_SEC;
    if (ticks >= SHOW_TICKS || !tooltipHelper) {
        textLabel->SetVisible(false);
        KillTextTimer();
        return;
    }
    // Rises fast from the roof and slows down.
    const float remaining = timerDt / TOOLTIP_SHOW_DURATION - 1.0f;
    // A cubic that runs from 0 to 1: halfway through, remaining is -0.5 and progress is already
    // 0.875.
    const float progress = remaining * remaining * remaining + 1.0f;
    const float roof = viewComp->SceneObjectHeight;
    // The label climbs from the roof by the roof's own height plus HEIGHT_RISE. With a roof at 8
    // and a rise of 2, progress 0.875 puts it at 16.75.
    tooltipHelper->UpdateLocation(roof + (roof + HEIGHT_RISE) * progress, false);
}

void GeneratorViewComponent::KillTextTimer() {
    Service::ViewTimerManager->EnsureTimerKilled(textTimerId);
}

void GeneratorViewComponent::OnRemove() {
    collectButton->Destroy();
    KillTextTimer();
    if (textLabel) {
        Service::UXController->MiscElementsManager->DestroyMiscElement(textLabel);
    }
    // With the label null, a later ShowAmountCollectedText returns at once and starts no timer.
    textLabel = nullptr;
    tooltipHelper = nullptr;
}

}  // namespace kelvos
