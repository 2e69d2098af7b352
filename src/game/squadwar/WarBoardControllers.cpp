/*
 * Runs the editing session for the player's war base on top of the shared base layout tool.
 * Entering stores the map in mapData and opens the tool, and leaving clears the one and closes the
 * other. In between, CheckForNewBuildings compares that map with the home base and stashes what is
 * missing, so it does nothing useful before EnterWarBaseEditing. Saving takes its positions from
 * the caller and does not look at mapData.
 */
#include "game/squadwar/WarBoardControllers.h"

#include "game/board/EntityFactory.h"
#include "game/board/SmartEntity.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/economy/GameRules.h"
#include "game/economy/contracts/ContractUtils.h"
#include "game/economy/shared/BuildingRules.h"
#include "game/player/Building.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/Map.h"
#include "game/server/PositionMap.h"
#include "game/server/ServerAPI.h"
#include "game/server/commands/BuildingCommands.h"
#include "game/startup/world/WorldController.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/HUD.h"
#include "game/ui/hud/HUDBaseLayoutToolView.h"
#include "game/views/world/editing/BaseLayoutToolController.h"

namespace kelvos {

WarBaseEditController::WarBaseEditController() {
    Service::WarBaseEditController = this;
}

void WarBaseEditController::EnterWarBaseEditing(Map* warBaseMap) {
    mapData = warBaseMap;
    Service::BaseLayoutToolController->EnterBaseLayoutTool();
}

// Clears mapData before the tool closes, so whatever reads it during the exit already finds no war
// base.
void WarBaseEditController::ExitWarBaseEditing() {
    mapData = nullptr;
    Service::BaseLayoutToolController->ExitBaseLayoutTool();
}

// The home base may have gained buildings since the war base was copied from it: they wait in the stash, to be
// placed before they defend.
void WarBaseEditController::CheckForNewBuildings() {
    if (!mapData) {
        Service::Logger->Warn("No war base data found, not adding new buildings");
        return;
    }
    // Buildings are matched by Key, which the copy in the war base shares with its original at
    // home.
    std::set<std::string> warKeys;
    for (const Ref<Building>& building : mapData->Buildings) {
        warKeys.insert(building->Key);
    }
    const Map* home = Service::CurrentPlayer->Map;
    if (!home || home->Buildings.empty()) {
        return;
    }
    bool stashed = false;
    // Walks a copy of the list, so the loop stays valid even if the calls below change the home
    // base's own list.
    for (const Ref<Building>& building : std::vector(home->Buildings)) {
        if (warKeys.contains(building->Key)) {
            continue;
        }
        // The server lets the same buildings join the war base when the save places them.
        const Rules::BuildingLevel* kind = GameRules::Content().Building(building->Uid);
        const bool constructing = ContractUtils::IsBuildingConstructing(building->Key);
        // A building without a known kind is skipped, and one still under construction is judged
        // as such by the shared rule.
        if (!kind || !Rules::CanJoinWarBase(
                         {.key = building->Key,
                          .kind = kind,
                          .job = constructing ? Rules::BuildingJob::Construction : Rules::BuildingJob::None})) {
            continue;
        }
        Building* copy = building->Clone();
        mapData->Buildings.emplace_back(copy);
        SmartEntity* entity = Service::EntityFactory->CreateBuildingEntity(copy, false, true, false);
        Service::WorldController->AddEntityToWorld(entity);
        Service::BaseLayoutToolController->StashBuilding(entity, false);
        stashed = true;
    }
    // One refresh after the loop covers the whole batch, and none is made if nothing was stashed.
    if (stashed && Service::UXController && Service::UXController->HUD &&
        Service::UXController->HUD->BaseLayoutToolView) {
        Service::UXController->HUD->BaseLayoutToolView->RefreshWholeStashTray();
    }
}

void WarBaseEditController::SaveWarBaseMap(PositionMap* positions) {
    Service::ServerAPI->Enqueue(New<WarBaseSaveCommand>(New<WarBaseSaveRequest>(Ref<PositionMap>(positions))));
}

}  // namespace kelvos
