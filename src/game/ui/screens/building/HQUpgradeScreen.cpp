/*
 * Extends the shared building screen with cards for the buildings that the next level unlocks, and
 * hands over the prestige Kobit. The unlock texts and the grid are filled only when
 * nextBuildingInfo is set, so a headquarters without a next level gets neither. The timed and the
 * instant upgrade have separate hooks, and both reach AwardPrestigeKobit when the next level is
 * prestige.
 */
#include "game/ui/screens/building/HQUpgradeScreen.h"

#include "game/board/SmartEntity.h"
#include "game/core/Service.h"
#include "game/economy/rules/Spending.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/inventory/Inventory.h"
#include "game/player/inventory/InventoryStorage.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/text/Lang.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/lists/UXGrid.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/HUD.h"
#include "game/ui/screens/ScreenHelpers.h"
#include "game/ui/screens/building/UnlockedBuildingCards.h"

namespace kelvos {

HQUpgradeScreen::HQUpgradeScreen(SmartEntity* selectedBuilding) : BuildingInfoScreen(selectedBuilding, true) {}

void HQUpgradeScreen::InitGroups() {
    BuildingInfoScreen::InitGroups();
    ui.Show("UnlockItems", ShowsNextLevel());
}

void HQUpgradeScreen::InitLabels() {
    BuildingInfoScreen::InitLabels();
    if (nextBuildingInfo) {
        labelUnlockDesc->SetVisible(true);
        labelUnlockDesc->SetText(lang->Get("UPGRADE_HQ_LOOT_NOTE", nextBuildingInfo->Lvl()));
        ui.SetText("LabelUnlock", lang->Get("UNLOCKS_BUILDINGS"));
    }
}

void HQUpgradeScreen::OnLoaded() {
    BuildingInfoScreen::OnLoaded();
    if (nextBuildingInfo) {
        SetupItemGrid();
    }
}

// Reads nextBuildingInfo without a check of its own, so call it only when there is a next level,
// as OnLoaded does.
void HQUpgradeScreen::SetupItemGrid() {
    itemGrid = ui.Grid("BuildingUnlockGrid", "BuildingUnlockTemplate");
    AddUnlockedBuildingCards(ui, itemGrid, nextBuildingInfo);
}

// For a prestige level the base is not even asked, so a lack of free workers cannot hold up that
// upgrade.
bool HQUpgradeScreen::NeedsKobit() {
    return !IsNextLevelPrestige() && BuildingInfoScreen::NeedsKobit();
}

void HQUpgradeScreen::OnPayMeForCurrencyResult(const Cookie& result, const Cookie& cookie) {
    // Carries on with the upgrade once the currency is there, but stops if a Kobit is still
    // needed.
    if (GameUtils::HandleSoftCurrencyFlow(result, cookie) && !NeedsKobit()) {
        OnPostUpgradeButtonClicked();
    }
}

void HQUpgradeScreen::OnPostUpgradeButtonClicked() {
    // The new Kobit comes first, because it is the one that works on this upgrade.
    if (IsNextLevelPrestige()) {
        AwardPrestigeKobit();
    }
    BuildingInfoScreen::OnPostUpgradeButtonClicked();
}

void HQUpgradeScreen::OnPostInstantUpgradeConfirmed() {
    if (IsNextLevelPrestige()) {
        AwardPrestigeKobit();
    }
}

void HQUpgradeScreen::AwardPrestigeKobit() {
    Service::UXController->HUD->DelayPrestigeInfoSwitch();
    // Exactly one, even if an earlier upgrade was started and cancelled. The room comes first: a player who
    // was never prestige has none, and the storage would turn the Kobit away.
    Inventory* inventory = Service::CurrentPlayer->Inventory;
    inventory->SetItemCapacity(InventoryStorage::INVENTORY_PRESTIGE_KOBITS, 1);
    // Empties the storage before adding one: with 1 left from a cancelled upgrade the amount goes
    // 1, 0, 1, and with none it goes 0, 0, 1.
    inventory->ModifyPrestigeKobits(-inventory->GetItemAmount(InventoryStorage::INVENTORY_PRESTIGE_KOBITS));
    inventory->ModifyPrestigeKobits(1);
}

void HQUpgradeScreen::OnDestroyElement() {
    ScreenHelpers::ClearList(itemGrid);
    itemGrid = nullptr;
    BuildingInfoScreen::OnDestroyElement();
}

}  // namespace kelvos
