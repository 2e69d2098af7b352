/*
 * Ties a tooltip to the press and release of a button. The overload for an upgradeable unit works
 * out the text, lets event observers change it, and passes it to the overload for plain text,
 * which sets the handlers and remembers the button for Destroy to clear.
 */
#include "game/ui/framework/controls/TroopTooltipHelper.h"

#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/player/BattleEntry.h"
#include "game/player/values/GeometryTag.h"
#include "game/staticdata/records/RecordInterfaces.h"
#include "game/ui/framework/UXUtils.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/overlays/MiscElementsManager.h"
#include "runtime/widgets/controls/Button.h"

namespace kelvos {

void TroopTooltipHelper::RegisterButtonTooltip(UXButton* button, IUpgradeableVO* upgradeableVO, BattleEntry* battle) {
    // Observers may rewrite the text, for a unit that wears a skin.
    auto* tag = New<GeometryTag>(upgradeableVO, UXUtils::GetTooltipTextForUpgradeableVO(upgradeableVO), battle);
    Service::EventManager->SendEvent(EventId::TooltipCreated, tag);
    // With no text the button keeps the handlers it has, and Destroy will not touch it.
    if (!tag->tooltipText.empty()) {
        RegisterButtonTooltip(button, tag->tooltipText);
    }
}

void TroopTooltipHelper::RegisterButtonTooltip(UXButton* button, const std::string& localizedText) {
    buttons.emplace_back(button);
    // The text is captured by value, since the press comes after this call has returned.
    button->OnPressed = Bind(this, [localizedText](UXButton* pressed) {
        Service::UXController->MiscElementsManager->ShowTroopTooltip(pressed, localizedText);
    });
    button->OnReleased = [] { Service::UXController->MiscElementsManager->HideTroopTooltip(); };
}

void TroopTooltipHelper::Destroy() {
    // The list is emptied first, so a second Destroy finds nothing to clear.
    for (UXButton* button : std::exchange(buttons, {})) {
        button->OnPressed = nullptr;
        button->OnReleased = nullptr;
    }
}

}  // namespace kelvos
