/*
 * Handles the upgrade of one wall segment and, through a second button, of all segments at its
 * level. OnCreated gathers the group once, and the price, the label and the confirmation text all
 * rely on that count. After confirmation the crystals are spent, a contract is started for each
 * segment, one request goes to the server for all of them, and the contracts are finished at once
 * on the client.
 */
#include "game/ui/screens/building/WallUpgradeScreen.h"

#include "game/board/BuildingLookupController.h"
#include "game/board/Nodes.h"
#include "game/board/SmartEntity.h"
#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/economy/contracts/ISupportController.h"
#include "game/economy/rules/Prices.h"
#include "game/economy/rules/Spending.h"
#include "game/platform/BILoggingController.h"
#include "game/player/GameConstants.h"
#include "game/server/ServerAPI.h"
#include "game/server/commands/BuildingCommands.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/text/Lang.h"
#include "game/ui/framework/UXUtils.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/screens/AlertScreen.h"
#include "game/ui/screens/ScreenHelpers.h"
#include "game/views/fx/audio/AudioEventManager.h"

namespace kelvos {

WallUpgradeScreen::WallUpgradeScreen(SmartEntity* selectedBuilding) : BuildingInfoScreen(selectedBuilding, true) {}

void WallUpgradeScreen::OnCreated() {
    BuildingInfoScreen::OnCreated();
    // Without a building there is no level to compare, so the list stays empty and the count stays
    // 0.
    if (!selectedBuilding) {
        return;
    }
    currentWallLevel = buildingInfo->Lvl();
    for (WallNode* node : *Service::BuildingLookupController->WallNodeList) {
        SmartEntity* wall = node->Owner();
        if (wall != selectedBuilding && wall->BuildingComp->BuildingType->Lvl() == currentWallLevel) {
            wallsOfSameLevel.emplace_back(wall);
        }
    }
    // The selected segment is kept out of the list because it is handled separately, so it is
    // added here: 9 others make 10.
    allWallSameLevelCount = CountOf(wallsOfSameLevel) + 1;
}

// InitButtons asks for the price even at the last level, where there is no next record to read;
// the answer is then 0.
int WallUpgradeScreen::UpgradeAllPrice() const {
    return nextBuildingInfo
               ? GameUtils::CrystalCostToUpgradeAllWalls(nextBuildingInfo->UpgradeMaterials(), allWallSameLevelCount)
               : 0;
}

void WallUpgradeScreen::InitButtons() {
    BuildingInfoScreen::InitButtons();
    // A running contract on the selected segment blocks both buttons, not just the single upgrade.
    const bool canUpgrade = reqMet && !ScreenHelpers::CurrentContract(selectedBuilding);
    buttonPrimaryAction->SetEnabled(canUpgrade);
    buttonInstantBuy->SetVisible(false);
    buttonUpgradeAllWalls->SetVisible(true);
    buttonUpgradeAllWalls->SetEnabled(canUpgrade && GameConstants::ENABLE_UPGRADE_ALL_WALLS);
    buttonUpgradeAllWalls->OnClicked = Bind(this, &WallUpgradeScreen::OnUpgradeAllWallsButton);
    UXUtils::SetupSingleCostElement(this, "SecondaryCost", 0, 0, 0, UpgradeAllPrice(), 0, !reqMet);
}

void WallUpgradeScreen::InitLabels() {
    BuildingInfoScreen::InitLabels();
    if (reqMet) {
        ui.ShowText("LabelButtonPrimaryInfo", lang->Get("BUILDING_UPGRADE_SINGLE_WALL"));
        ui.ShowText("LabelButtonSecondaryInfo",
                    lang->Get("BUILDING_UPGRADE_ALL_WALLS", currentWallLevel, allWallSameLevelCount));
    }
}

void WallUpgradeScreen::OnUpgradeAllWallsButton() {
    // A prestige level goes by a name instead of a number; otherwise a level 4 wall reads 5 here.
    const std::string level = IsNextLevelPrestige() ? lang->Get("prestige_level_long") : Concat(currentWallLevel + 1);
    const std::string message =
        lang->Get("upgrade_all_walls_conifrm_desc", allWallSameLevelCount, level, UpgradeAllPrice());
    AlertScreen::ShowModal(false, lang->Get("upgrade_all_walls_confirm_title"), message,
                           Bind(this, &WallUpgradeScreen::ConfirmUpgradeAllWalls));
}

void WallUpgradeScreen::ConfirmUpgradeAllWalls(const Cookie& result, const Cookie&) {
    // Logged before the result is checked, so that declining is recorded too, as "close".
    Service::BILoggingController->TrackGameAction("UI_money_flow", result ? "buy" : "close", "upgrade_all_walls");
    if (!result || IsClosing()) {
        return;
    }
    // One sound for the whole purchase instead of two for each wall.
    const auto setSounds = [](EventId request) {
        Service::EventManager->SendEvent(request, EventId::InventoryResourceUpdated);
        Service::EventManager->SendEvent(request, EventId::ContractAdded);
    };
    {
        setSounds(EventId::MuteEvent);
        // Unmutes on every way out of the block, including the early return when the crystals
        // cannot be spent. The block ends before the single sound is sent, so the events are
        // unmuted by then.
        const ScopeGuard unmute([&] { setSounds(EventId::UnmuteEvent); });
        if (!GameUtils::SpendCrystals(UpgradeAllPrice())) {
            return;
        }
        UpgradeAllWalls();
    }
    Service::EventManager->SendEvent(EventId::SimulateAudioEvent,
                                     New<AudioEventData>(EventId::InventoryResourceUpdated, "crystals"));
}

void WallUpgradeScreen::UpgradeAllWalls() {
    ISupportController* support = Service::ISupportController;
    // Local copies, because finishing contracts can close the screen, and OnDestroyElement clears
    // wallsOfSameLevel. The loops must not walk that list while it is emptied.
    SmartEntity* selectedWall = selectedBuilding;
    const std::vector<SmartEntity*> others = ToPointers(wallsOfSameLevel);

    support->StartAllWallPartBuildingUpgrade(nextBuildingInfo, selectedWall, false, false);
    for (SmartEntity* wall : others) {
        support->StartAllWallPartBuildingUpgrade(nextBuildingInfo, wall, false, false);
    }

    // The server finds the walls by the level that they are leaving.
    auto* request = New<BuildingUpgradeAllWallsRequest>(buildingInfo->Uid());
    Service::ServerAPI->Enqueue(New<BuildingUpgradeAllWallsCommand>(request));

    for (SmartEntity* wall : others) {
        // Only the first of the others is finished without the silent flag. With three others the
        // values run false, true, true, and the selected segment adds another true.
        const bool silent = wall != others.front();
        support->FinishCurrentContract(wall, silent, false);
    }
    // Last, because replacing this entity closes the screen.
    support->FinishCurrentContract(selectedWall, true, false);
}

void WallUpgradeScreen::OnDestroyElement() {
    wallsOfSameLevel.clear();
    BuildingInfoScreen::OnDestroyElement();
}

}  // namespace kelvos
