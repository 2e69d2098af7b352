/*
 * Updates the parts of a context button that change while it is on screen: which of the button and
 * its dimmed twin is live, the colour of its crystal price, and a countdown whose seconds are
 * asked from a delegate at each call.
 */
#include "game/ui/hud/ContextButtonTag.h"

#include "game/core/Service.h"
#include "game/economy/rules/Prices.h"
#include "game/staticdata/text/Lang.h"
#include "game/staticdata/text/LangUtils.h"
#include "game/ui/framework/UXUtils.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXLabel.h"

namespace kelvos {

void ContextButtonTag::SetEnabled(bool enabled) {
    ContextDimButton->SetEnabled(!enabled);
    ContextDimButton->SetVisible(!enabled);
    ContextButton->SetEnabled(enabled);
    ContextLabel->SetTextColor(UXUtils::GetCostColor(ContextLabel, true, !enabled));
}

void ContextButtonTag::ShowCrystalCost(int crystals) {
    HardCostLabel->SetText(Service::Lang->ThousandsSeparated(crystals));
    HardCostLabel->SetTextColor(UXUtils::GetCostColor(HardCostLabel, GameUtils::CanAffordCrystals(crystals), false));
}

void ContextButtonTag::UpdateTimerLabel() {
    // A button without a countdown is left as it is, so callers need not check first.
    if (!TimerLabel || !TimerSecondsDelegate) {
        return;
    }
    TimerLabel->SetText(LangUtils::FormatTime(TimerSecondsDelegate()));
    UXUtils::ClampUILabelWidth(TimerLabel, MAX_TIMER_LABEL_WIDTH, 0);
}

}  // namespace kelvos
