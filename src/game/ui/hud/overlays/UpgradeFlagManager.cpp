/*
 * Keeps an upgrade readiness value on each building's BuildingTO and turns it into flag views
 * while the flag render system exists. CheckIfUpgradeReady writes the value and ProcessUpgradeView
 * reads it, so a caller that wants a current flag runs them in that order. Events drive both:
 * contract changes refresh one building at once, while a level upgrade starts a pass over all
 * buildings, spread over frames, that renews readiness without touching the flags. Edit mode turns
 * the flags on and off as a whole.
 */
#include "game/ui/hud/overlays/UpgradeFlagManager.h"

#include "game/board/BuildingController.h"
#include "game/board/BuildingLookupController.h"
#include "game/board/EntityController.h"
#include "game/board/SmartEntity.h"
#include "game/board/systems/UpgradeFlagRenderSystem.h"
#include "game/board/views/SceneObjectViewComponent.h"
#include "game/board/views/UpgradeFlagViewComponent.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/core/time/ViewTimeEngine.h"
#include "game/economy/UnlockController.h"
#include "game/economy/contracts/ContractEventData.h"
#include "game/economy/contracts/ISupportController.h"
#include "game/player/Building.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/player/progress/CampaignProgress.h"
#include "game/startup/states/ApplicationLoadState.h"
#include "game/startup/states/EditStates.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/startup/states/MapStates.h"
#include "game/staticdata/UpgradeCatalogs.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"

namespace kelvos {
namespace {

// There is one exactly while flags show.
UpgradeFlagRenderSystem* FlagRenderSystem() {
    // Null stands for flags being off, which also covers the time when there is no entity
    // controller.
    return Service::EntityController ? Service::EntityController->GetViewSystem<UpgradeFlagRenderSystem>() : nullptr;
}

std::vector<SmartEntity*> AllFlaggableBuildings() {
    return Service::BuildingLookupController->GetBuildingListByType(BuildingType::Any);
}

}  // namespace

UpgradeFlagManager::UpgradeFlagManager() {
    Service::EventManager->RegisterObserver(
        this, {EventId::BuildingLevelUpgraded, EventId::EnterEditMode, EventId::ExitEditMode, EventId::GameStateChanged,
               EventId::ContractStarted, EventId::ContractContinued, EventId::BuildingCancelled,
               EventId::BuildingConstructed});
}

EatResponse UpgradeFlagManager::OnEvent(EventId id, const Cookie& cookie) {
    const bool editingWarBase = Service::GameStateMachine->IsIn<WarBaseEditorState>();
    const bool atWar = editingWarBase || Service::GameStateMachine->IsIn<WarBoardState>();
    // Only these four events have their cookie read as ContractEventData, so an event added to
    // this condition must carry that type.
    if (id == EventId::ContractStarted || id == EventId::ContractContinued || id == EventId::BuildingCancelled ||
        id == EventId::BuildingConstructed) {
        // Work that starts, resumes after loading or ends on a building decides whether it can be upgraded now;
        // the flags on show follow. The first-time experience shows none.
        SmartEntity* building = cookie.As<ContractEventData>()->Entity.Get();
        if (building && !Service::CurrentPlayer->CampaignProgress->FueInProgress) {
            CheckIfUpgradeReady(building);
            ProcessUpgradeView(building);
        }
    } else if (id == EventId::BuildingLevelUpgraded) {
        StartUpgradeCheck();
    } else if (id == EventId::EnterEditMode && !editingWarBase) {
        // TurnOnFlags inverts this when it starts afresh, so walls begin with flags.
        showWallFlags = false;
        // Editing the war base never gets here, and a state change into either war state takes the
        // flags down below.
        TurnOnFlags(true);
    } else if (id == EventId::ExitEditMode || (id == EventId::GameStateChanged && atWar)) {
        TurnOffFlags();
    }
    return EatResponse::NotEaten;
}

// With flags already on, this only cancels the auto-hide and leaves readiness and the wall setting
// alone. A fresh start ends in ToggleWallFlags, which rechecks every building whatever
// checkReadiness says.
void UpgradeFlagManager::TurnOnFlags(bool checkReadiness) {
    if (UpgradeFlagRenderSystem* system = FlagRenderSystem()) {
        system->DisableAutoHide();
        return;
    }
    // Show loads the upgrades too, but before the system runs, so only the second load makes flags.
    New<UpgradeFlagRenderSystem>(false)->Show(checkReadiness);
    ToggleWallFlags();
}

bool UpgradeFlagManager::TurnOffFlags() {
    UpgradeFlagRenderSystem* system = FlagRenderSystem();
    if (system) {
        system->Hide();
    }
    return system != nullptr;
}

void UpgradeFlagManager::ToggleFlags() {
    // TurnOffFlags reports whether there was anything to hide, so one call does both the test and
    // the switching off.
    if (!TurnOffFlags()) {
        TurnOnFlags(false);
    }
}

bool UpgradeFlagManager::ToggleWallFlags() {
    showWallFlags = !showWallFlags;
    // Readiness has to be worked out again because CheckIfUpgradeReady gives walls None while
    // showWallFlags is false; the old values would keep the old wall flags.
    LoadUpgrades(true);
    return showWallFlags;
}

void UpgradeFlagManager::LoadUpgrades(bool checkReadiness) {
    for (SmartEntity* building : AllFlaggableBuildings()) {
        if (checkReadiness) {
            CheckIfUpgradeReady(building);
        }
        ProcessUpgradeView(building);
    }
}

// Unlike LoadUpgrades, this accepts a null entity and does nothing outside loading and base
// editing or during the first-time experience.
void UpgradeFlagManager::CheckAndLoadUpgradeView(SmartEntity* entity) {
    const GameStateMachine* states = Service::GameStateMachine;
    const bool flagsWanted = states->IsIn<ApplicationLoadState>() || states->IsIn<EditBaseState>();
    if (entity && GameConstants::UPGRADE_FLAG_ENABLED && flagsWanted &&
        !Service::CurrentPlayer->CampaignProgress->FueInProgress) {
        CheckIfUpgradeReady(entity);
        ProcessUpgradeView(entity);
    }
}

void UpgradeFlagManager::CheckIfUpgradeReady(SmartEntity* building) const {
    if (!building->BuildingComp) {
        return;
    }
    UpgradeFlagType& readiness = building->BuildingComp->BuildingTO->UpgradeReady;
    // Cleared first, so each early return below leaves the building marked as not upgradable
    // instead of keeping an outdated value.
    readiness = UpgradeFlagType::None;

    BuildingTypeVO* next = Service::BuildingUpgradeCatalog->GetNextLevel(building->BuildingComp->BuildingType);
    // No next level means the building is at the end of its upgrades.
    if (!next || (building->WallComp && !showWallFlags)) {
        return;
    }
    // Neither a building still being placed nor one that Kobits are working on can be upgraded now.
    if (building == Service::BuildingController->PurchasingBuilding() ||
        Service::ISupportController->FindBuildingContract(building->BuildingComp->BuildingTO->Key)) {
        return;
    }
    BuildingTypeVO* requirement = nullptr;
    // Being unlocked is the last condition. The requirement is filled only because the call asks
    // for it; nothing here reads it.
    if (Service::UnlockController->IsUnlocked(next, 1, requirement)) {
        readiness = next->Prestige() ? UpgradeFlagType::Prestige : UpgradeFlagType::Normal;
    }
}

void UpgradeFlagManager::ProcessUpgradeView(SmartEntity* entity) {
    // An entity without a building component counts as not ready, so any flag on it is torn down.
    const UpgradeFlagType readiness =
        entity->BuildingComp ? entity->BuildingComp->BuildingTO->UpgradeReady : UpgradeFlagType::None;
    if (readiness == UpgradeFlagType::None) {
        DestroyUpgradeView(entity);
    } else {
        CreateUpgradeView(entity, entity->SceneObjectViewComp, readiness == UpgradeFlagType::Prestige);
    }
}

bool UpgradeFlagManager::CreateUpgradeView(SmartEntity* entity, SceneObjectViewComponent* viewToAttachTo,
                                           bool prestige) {
    // Without the render system no flag is made, although readiness is already stored; a later
    // LoadUpgrades can use it.
    if (!FlagRenderSystem()) {
        return false;
    }
    // A flag needs a scene object to hang on; without one, an earlier flag is torn down too.
    if (!viewToAttachTo) {
        DestroyUpgradeView(entity);
        return false;
    }
    if (!entity->Has<UpgradeFlagViewComponent>()) {
        entity->Add(New<UpgradeFlagViewComponent>());
    }
    auto* flag = entity->Get<UpgradeFlagViewComponent>();
    // Loads run repeatedly over the same buildings, so a flag that is already set up is left as it
    // is.
    if (!flag->IsInitialized) {
        flag->SetupElements(viewToAttachTo, prestige);
    }
    return true;
}

void UpgradeFlagManager::DestroyUpgradeView(SmartEntity* entity) {
    if (auto* flag = entity->Get<UpgradeFlagViewComponent>()) {
        flag->TeardownElements();
    }
}

void UpgradeFlagManager::StartUpgradeCheck() {
    // Upgrading a row of walls asks once per wall, all in one frame.
    if (std::exchange(upgradeCheckPending, true)) {
        return;
    }
    // The list is held as Refs because the pass lasts several frames.
    buildings = ToRefs(AllFlaggableBuildings());
    upgradeCheckIndex = 0;
    Service::ViewTimeEngine->RegisterFrameTimeObserver(this);
}

void UpgradeFlagManager::OnViewFrameTime(float) {
    // Cleared on the first frame, not at the end of the pass: a request that comes while slices
    // are still running restarts from index 0 with a fresh list.
    upgradeCheckPending = false;
    UpgradeCheckSlice();
}

void UpgradeFlagManager::UpgradeCheckSlice() {
    // Twelve buildings take three frames: indices 0 to 4, 5 to 9, then 10 and 11.
    const size_t end = std::min(buildings.size(), upgradeCheckIndex + MAX_SLICE_SIZE);
    while (upgradeCheckIndex < end) {
        CheckIfUpgradeReady(buildings[upgradeCheckIndex++]);
    }
    // An empty list also ends here on its first frame, since both sides are 0. Unregistering stops
    // further slices until the next StartUpgradeCheck.
    if (end == buildings.size()) {
        buildings.clear();
        Service::ViewTimeEngine->UnregisterFrameTimeObserver(this);
    }
}

}  // namespace kelvos
