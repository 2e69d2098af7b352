/*
 * Drives the editing of a base layout: buildings are stashed, brought back, reverted or saved as
 * one set of moves. UpdateLastSavedMap takes a snapshot of positions, and later steps compare the
 * building records with it to find what has moved. Stashed buildings stay alive with their models
 * below ground, listed by Uid until UnstashBuildingByUID places them or the list is cleared.
 * ShouldRevertMap records that the layout may differ from the snapshot. The war base editor uses
 * the same flow with its own map and its own way of saving.
 */
#include "game/views/world/editing/BaseLayoutToolController.h"

#include "game/board/BuildingController.h"
#include "game/board/BuildingLookupController.h"
#include "game/board/SmartEntity.h"
#include "game/board/grid/BoardController.h"
#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/economy/contracts/ISupportController.h"
#include "game/player/Building.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/Map.h"
#include "game/server/PositionMap.h"
#include "game/server/ServerAPI.h"
#include "game/server/commands/BuildingCommands.h"
#include "game/squadwar/WarBoardControllers.h"
#include "game/startup/states/EditStates.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/text/Lang.h"
#include "game/ui/framework/lists/AbstractUXList.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/HUD.h"
#include "game/ui/hud/HUDBaseLayoutToolView.h"
#include "game/ui/hud/overlays/MiscElementsManager.h"
#include "game/views/world/EntityViewParams.h"
#include "game/views/world/WorldViewUtils.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {

namespace {

std::vector<SmartEntity*> AllBuildingsOfBase() {
    return Service::BuildingLookupController->GetBuildingListByType(BuildingType::Any);
}

bool InWarBaseEditor() {
    return Service::GameStateMachine->IsIn<WarBaseEditorState>();
}

void LogMissingSavedPosition(const std::string& key) {
    Service::Logger->Error("BLT: Old Building position for " + key + " not found!");
}

}  // namespace

BaseLayoutToolController::BaseLayoutToolController() : lastSavedMap(New<PositionMap>()) {
    // Publishes the object as the service through which other code reaches it.
    Service::BaseLayoutToolController = this;
}

void BaseLayoutToolController::EnterBaseLayoutTool() {
    IsBaseLayoutModeActive = true;
    IsQuickStashModeEnabled = false;
    Service::EventManager->RegisterObserver(this, {EventId::BuildingQuickStashed, EventId::UserLoweredBuilding},
                                            EventPriority::AfterDefault);
    Service::EventManager->RegisterObserver(this, EventId::BuildingViewReady);
}

void BaseLayoutToolController::ExitBaseLayoutTool() {
    IsBaseLayoutModeActive = false;
    // Must name the same events that EnterBaseLayoutTool registers, or the tool would go on
    // reacting to them after it is closed.
    Service::EventManager->UnregisterObserver(
        this, {EventId::BuildingQuickStashed, EventId::UserLoweredBuilding, EventId::BuildingViewReady});
    Service::BuildingController->DisableUnstashStampingState();
}

void BaseLayoutToolController::UpdateLastSavedMap() {
    // Cleared first so that buildings no longer on the map leave no old position behind. From here
    // on a building counts as moved relative to this snapshot.
    lastSavedMap->ClearAllPositions();
    for (const Building* record : GetCurrentMap()->Buildings) {
        lastSavedMap->AddPosition(record->Key, {record->X, record->Z});
    }
    ShouldRevertMap = false;
}

void BaseLayoutToolController::PauseContractsOnAllBuildings() {
    for (SmartEntity* building : AllBuildingsOfBase()) {
        // Clearables are left out here, as they are when stashing.
        if (!IsBuildingClearable(building)) {
            Service::ISupportController->PauseBuilding(building->BuildingComp->BuildingTO->Key);
        }
    }
}

void BaseLayoutToolController::ResumeContractsOnAllBuildings() {
    Service::ISupportController->UnpauseAllBuildings();
}

void BaseLayoutToolController::ClearStashedBuildings() {
    stashedBuildingMap.clear();
}

// Takes a building off the board without destroying its entity. The flag allowRevert can raise
// ShouldRevertMap but does not lower it.
void BaseLayoutToolController::StashBuilding(SmartEntity* building, bool allowRevert) {
    const Building* record = building->BuildingComp->BuildingTO;
    if (IsBuildingClearable(building)) {
        Service::Logger->Warn("BLT: Can't stash clearable: " + record->Key + ":" + record->Uid);
        return;
    }
    std::vector<Ref<SmartEntity>>& sameKind = stashedBuildingMap[record->Uid];
    // Stashing the same building again must not list it twice, as the list length is the number of
    // buildings that can be brought back.
    if (!Contains(sameKind, building)) {
        sameKind.emplace_back(building);
    }
    // IsBuildingStashed tells a stashed building by a model height below zero, so STASH_HEIGHT has
    // to be negative.
    WorldViewUtils::PlaceModel(building, WorldViewUtils::FootprintCenter(building, STASH_HEIGHT));
    if (building->HealthViewComp) {
        building->HealthViewComp->TeardownElements();
    }

    // Sent before the building leaves the board, because WallConnector finds the neighbouring
    // walls through the building's current cell.
    Service::EventManager->SendEvent(EventId::UserStashedBuilding, building);
    Service::BoardController->RemoveEntity(building, true);
    // The entity lives on, but whatever stands with it, such as a shuttle, must go.
    Service::EventManager->SendEvent(EventId::EntityDestroyed, building->ID);
    Service::EventManager->SendEvent(EventId::BuildingMovedOnBoard, building);
    Service::BuildingController->DisableUnstashStampingState();
    ShouldRevertMap = ShouldRevertMap || allowRevert;
}

void BaseLayoutToolController::StashAllBuildings() {
    // A building still lifted or selected is settled first, so that none is in the player's hand
    // while it is stashed.
    Service::BuildingController->EnsureLoweredLiftedBuilding();
    Service::BuildingController->EnsureDeselectSelectedBuilding();
    for (SmartEntity* building : AllBuildingsOfBase()) {
        if (!IsBuildingClearable(building) && !IsBuildingStashed(building)) {
            StashBuilding(building);
        }
    }
    // Set even if the loop found nothing left to stash.
    ShouldRevertMap = true;
}

// Clears all moved buildings off the board before any is put back. If two buildings have swapped
// places, each would otherwise find its saved spot taken by the other.
void BaseLayoutToolController::StashAllMovedBuildings() {
    for (SmartEntity* building : AllBuildingsOfBase()) {
        if (IsBuildingClearable(building) || IsBuildingStashed(building)) {
            continue;
        }
        Building* record = building->BuildingComp->BuildingTO;
        const Position* saved = LastSavedPosition(record->Key);
        // Without a saved position there is nothing to compare with, so the building is logged and
        // stays where it is.
        if (!saved) {
            LogMissingSavedPosition(record->Key);
        } else if (HasBuildingMoved(record, saved)) {
            StashBuilding(building);
        }
    }
}

void BaseLayoutToolController::RevertToPreviousMapLayout() {
    if (ShouldRevertMap) {
        StashAllMovedBuildings();
    }
    // A building that finds no room goes to the back of its list, so each is tried exactly once.
    for (const std::string& uid : KeysOf(stashedBuildingMap)) {
        // The count is read once, before the first attempt. With A, B and C stashed and A finding
        // no room, the list becomes B, C, A and the loop ends after three attempts instead of
        // trying A again.
        for (size_t attempts = stashedBuildingMap[uid].size(); attempts > 0; --attempts) {
            UnstashBuildingByUID(uid, true, false, false, false);
        }
    }
    Service::EventManager->SendEvent(EventId::UserLoweredBuildingAudio);
    ClearStashedBuildings();
}

void BaseLayoutToolController::UnstashBuildingByUID(const std::string& uid, bool returnToOriginalPosition,
                                                    bool stampable, bool panToBuilding, bool playLoweredSound) {
    // An empty map is a quiet no-op, while a map that has entries but none left for this Uid is
    // logged as an error. The second check also makes sure that front() has an element.
    if (stashedBuildingMap.empty()) {
        return;
    }
    if (IsListOutOfGivenBuilding(uid)) {
        Service::Logger->Error("Can't unstash! No buildings of : " + uid + " currently stashed");
        return;
    }
    SmartEntity* building = stashedBuildingMap[uid].front();
    const Building* record = building->BuildingComp->BuildingTO;
    bool stamping = stampable && IsBuildingStampable(building);
    // Stamping places walls one after another at new spots, which contradicts a return to saved
    // positions, so the return wins.
    if (stamping && returnToOriginalPosition) {
        Service::Logger->Warn("No stamping while reverting!!");
        stamping = false;
    }
    WorldViewUtils::PlaceModel(building, WorldViewUtils::FootprintCenter(building));
    if (building->HealthViewComp) {
        building->HealthViewComp->SetupElements();
    }
    // Removed before placing, so that a failure, which calls StashBuilding, appends the building
    // at the back. Were it still listed, it would stay at the front and block those behind it.
    RemoveFirst(stashedBuildingMap[uid], building);

    // Stays null when no return is asked for, and also when the snapshot has no entry for this
    // key.
    const Position* position = returnToOriginalPosition ? LastSavedPosition(record->Key) : nullptr;
    if (!Service::BuildingController->PositionUnstashedBuilding(building, position, stamping, panToBuilding,
                                                                playLoweredSound)) {
        Service::Logger->ErrorFormat("Unable to place building from stash.  Building {0} {1}", record->Key,
                                     record->Uid);
        Service::UXController->MiscElementsManager->ShowPlayerInstructionsError(
            Service::Lang->Get(NO_VALID_POSITION_FOR_UNSTASH));
        // Undoes the steps above: the model goes below ground again, the health view is torn down
        // and the building is listed once more.
        StashBuilding(building);
        Service::BuildingController->EnsureDeselectSelectedBuilding();
    }
}

void BaseLayoutToolController::StampUnstashBuildingByUID(const std::string& uid) {
    // The location of the wall just stamped is saved before the next one is brought out, since the
    // selection may change with it.
    if (const SmartEntity* stamped = Service::BuildingController->SelectedBuilding()) {
        Service::BuildingController->SaveLastStampLocation(stamped->TransformComp->X, stamped->TransformComp->Z);
    }
    // Stamping ends when the last building of this kind is out. With two walls stashed, two calls
    // bring them out and the third turns stamping off.
    if (IsListOutOfGivenBuilding(uid)) {
        Service::BuildingController->DisableUnstashStampingState();
    } else {
        UnstashBuildingByUID(uid, false, true, true, true);
    }
}

void BaseLayoutToolController::SaveMap() {
    // Stashed buildings have no place on the board, so a layout is saved once they have all been
    // put down.
    if (!IsStashedBuildingListEmpty()) {
        Service::Logger->Warn("BLT: We can't save the map as there are still stashed buildings");
        return;
    }
    // Holds for the rest of the method, which makes ShouldChecksumLastSaveData return false while
    // the command is enqueued.
    const ScopedValue saving(IsSavingBaseLayout, true);
    auto* changes = New<PositionMap>();
    bool anyChange = false;
    for (Building* record : GetCurrentMap()->Buildings) {
        const Position* saved = LastSavedPosition(record->Key);
        // The war base editor accepts a building without a saved position and sends it as a
        // change. Elsewhere it is logged and left out.
        if (!saved && !InWarBaseEditor()) {
            LogMissingSavedPosition(record->Key);
        } else if (!saved || HasBuildingMoved(record, saved)) {
            // Just the differences are collected. A building saved at (10,4) and now at (12,4) is
            // added with (12,4), one still at (10,4) is not.
            changes->AddPosition(record->Key, {record->X, record->Z});
            anyChange = true;
        }
    }
    if (anyChange) {
        if (InWarBaseEditor()) {
            Service::WarBaseEditController->SaveWarBaseMap(changes);
        } else {
            Service::ServerAPI->Enqueue(New<BuildingMultiMoveCommand>(New<BuildingMultiMoveRequest>(changes)));
        }
        // Makes the positions just sent the new baseline, so saving again without further moves
        // sends nothing.
        UpdateLastSavedMap();
        ClearStashedBuildings();
    }
    ShouldRevertMap = false;
}

bool BaseLayoutToolController::IsActive() const {
    // Asks the game state machine and not IsBaseLayoutModeActive, which follows the enter and exit
    // calls.
    return Service::GameStateMachine->IsIn<BaseLayoutToolState>() || InWarBaseEditor();
}

bool BaseLayoutToolController::IsBuildingStashed(SmartEntity* building) const {
    // Judged by the model and not by stashedBuildingMap, so a building without a live model counts
    // as not stashed.
    engine::SceneObject* model = WorldViewUtils::ModelOf(building);
    return model && model->Position().y < 0;
}

bool BaseLayoutToolController::IsBuildingStampable(SmartEntity* building) const {
    return WorldViewUtils::IsBuildingOfType(building, BuildingType::Wall);
}

bool BaseLayoutToolController::IsBuildingClearable(SmartEntity* building) const {
    return WorldViewUtils::IsBuildingOfType(building, BuildingType::Clearable);
}

bool BaseLayoutToolController::IsStashedBuildingListEmpty() const {
    // Lists that have run empty keep their key in the map, so the map's own size does not tell
    // whether something is stashed. An empty map gives true.
    return std::ranges::all_of(stashedBuildingMap, [](const auto& entry) { return entry.second.empty(); });
}

bool BaseLayoutToolController::IsListOutOfGivenBuilding(const std::string& uid) const {
    const std::vector<Ref<SmartEntity>>* sameKind = Find(stashedBuildingMap, uid);
    // A Uid that was never stashed and one whose buildings are all back are treated alike.
    return !sameKind || sameKind->empty();
}

bool BaseLayoutToolController::HasBuildingMoved(Building* record, const Position* position) const {
    return record->X != position->X || record->Z != position->Z;
}

int BaseLayoutToolController::GetBuildingLastSavedX(const std::string& key) const {
    const Position* saved = LastSavedPosition(key);
    // A key without a saved position also gives 0, so the result alone does not show whether a
    // position was saved.
    return saved ? saved->X : 0;
}

int BaseLayoutToolController::GetBuildingLastSavedZ(const std::string& key) const {
    const Position* saved = LastSavedPosition(key);
    return saved ? saved->Z : 0;
}

bool BaseLayoutToolController::ShouldChecksumLastSaveData() const {
    return IsBaseLayoutModeActive && !IsSavingBaseLayout && !InWarBaseEditor();
}

Map* BaseLayoutToolController::GetCurrentMap() const {
    // Falls back to the player's own map if the editor has no map data. The snapshot and the save
    // both read through here, so both should run in the same mode to compare the same map.
    Map* warBase = InWarBaseEditor() ? Service::WarBaseEditController->mapData.Get() : nullptr;
    return warBase ? warBase : Service::CurrentPlayer->Map.Get();
}

const Position* BaseLayoutToolController::LastSavedPosition(const std::string& key) const {
    return lastSavedMap->GetPosition(key);
}

EatResponse BaseLayoutToolController::OnEvent(EventId id, const Cookie& cookie) {
    if (id == EventId::UserLoweredBuilding) {
        OnBuildingLowered(cookie.As<SmartEntity>());
    } else if (id == EventId::BuildingQuickStashed) {
        OnBuildingQuickStashed(cookie.As<SmartEntity>());
    } else if (SmartEntity* building = cookie.As<EntityViewParams>()->Entity; IsBuildingStashed(building)) {
        // A view that becomes ready below ground is set to the stash height above its footprint's
        // middle, so it does not show on the board.
        WorldViewUtils::PlaceModel(building, WorldViewUtils::FootprintCenter(building, STASH_HEIGHT));
    }
    return EatResponse::NotEaten;
}

void BaseLayoutToolController::OnBuildingLowered(SmartEntity* building) {
    if (!building || !building->BuildingComp) {
        return;
    }
    Building* record = building->BuildingComp->BuildingTO;
    const Position* saved = LastSavedPosition(record->Key);
    // Putting a building back on its saved cell does not raise the flag, nor does it clear one
    // raised earlier. Without a saved position, the war base editor counts the building as
    // changed.
    if (saved ? HasBuildingMoved(record, saved) : InWarBaseEditor()) {
        ShouldRevertMap = true;
    }
}

void BaseLayoutToolController::OnBuildingQuickStashed(SmartEntity* building) {
    // The event is ignored unless quick stash mode is on, which EnterBaseLayoutTool turns off at
    // the start.
    if (!IsQuickStashModeEnabled) {
        return;
    }
    StashBuilding(building);
    Service::BuildingController->EnsureDeselectSelectedBuilding();
    // Refreshed after stashing, so that the count for this Uid includes the building.
    Service::UXController->HUD->BaseLayoutToolView->RefreshStashedBuildingCount(
        building->BuildingComp->BuildingTO->Uid);
}

}  // namespace kelvos
