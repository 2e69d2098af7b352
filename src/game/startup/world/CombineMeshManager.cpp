/*
 * Merges the meshes of buildings kind by kind as game events arrive, and separates them when a
 * base is edited or a world is reset. The constructor builds one combiner per eligible kind, all
 * drawing on one object pool and one root, and subscribes to the events. OnEvent then either
 * handles all kinds at once or passes a change of a single building to OnBuildingChanged. The
 * helper for the current world decides what is eligible, and is chosen anew at each use. Home
 * merging also depends on whether the startup tasks are done.
 */
#include "game/startup/world/CombineMeshManager.h"

#include "game/board/SmartEntity.h"
#include "game/board/components/BuildingComponent.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/economy/contracts/ContractEventData.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/progress/CampaignProgress.h"
#include "game/startup/states/EditStates.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/startup/states/HomeState.h"
#include "game/startup/world/CombineMeshHelpers.h"
#include "game/startup/world/MeshCombiner.h"
#include "game/startup/world/WorldTransitioner.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/views/world/EntityViewParams.h"
#include "runtime/engine/render/Renderer.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {
namespace {

// Nothing is merged or separated during the tutorial.
bool IsFueInProgress() {
    return Service::CurrentPlayer->CampaignProgress->FueInProgress;
}

}  // namespace

CombineMeshManager::CombineMeshManager()
    : combinedMeshesRoot(New<engine::SceneObject>("CombinedMeshes")),
      meshCombinerObjectPool(MeshCombiner::CreateMeshCombinerObjectPool()),
      homeBaseCombineMeshHelper(New<HomeBaseCombineMeshHelper>()),
      battleBaseCombineMeshHelper(New<BattleBaseCombineMeshHelper>()) {
    Service::CombineMeshManager = this;
    // A kind that just one of the two helpers accepts still gets a combiner. OnBuildingChanged
    // relies on this: it calls meshCombiners.at(kind) with whichever helper is current, and at()
    // throws for a kind that has no entry.
    for (const BuildingType kind : EnumValues<BuildingType>()) {
        if (homeBaseCombineMeshHelper->IsBuildingTypeEligible(kind) ||
            battleBaseCombineMeshHelper->IsBuildingTypeEligible(kind)) {
            meshCombiners[kind] = New<MeshCombiner>(meshCombinerObjectPool, combinedMeshesRoot, ToString(kind));
        }
    }

    EventManager* events = Service::EventManager;
    events->RegisterObserver(this,
                             {EventId::GameStateChanged, EventId::WorldLoadComplete, EventId::ShaderResetOnEntity,
                              EventId::StartupTasksCompleted},
                             EventPriority::MeshCombineAfterOthers);
    events->RegisterObserver(this, {EventId::BuildingLevelUpgraded, EventId::BuildingSwapped, EventId::WorldReset},
                             EventPriority::BeforeDefault);
    events->RegisterObserver(this, EventId::ClearableCleared, EventPriority::AfterDefault);
    events->RegisterObserver(
        this, {EventId::PostBuildingEntityKilled, EventId::BuildingViewReady, EventId::BuildingViewFailed});
}

AbstractCombineMeshHelper* CombineMeshManager::GetCurrentCombineMeshHelper() const {
    return Service::WorldTransitioner->IsCurrentWorldHome() ? homeBaseCombineMeshHelper : battleBaseCombineMeshHelper;
}

void CombineMeshManager::CombineAllMeshTypes() {
    if (!IsFueInProgress()) {
        // Records that a full merge was asked for, whatever the helper then does with it.
        // WorldReset reads the flag to decide whether there is anything to separate.
        isSomeMeshesCombined = true;
        GetCurrentCombineMeshHelper()->CombineAllMeshTypes(meshCombiners);
    }
}

void CombineMeshManager::UncombineAllMeshTypes(bool resetPool) {
    if (IsFueInProgress()) {
        return;
    }
    isSomeMeshesCombined = false;
    // Goes to the combiners directly and not through the current helper. The home helper refuses
    // to separate while the base is edited, and OnGameStateChanged calls this when EditBaseState
    // has already been entered.
    for (const auto& [kind, combiner] : meshCombiners) {
        combiner->UncombineMesh();
    }
    // Comes after the loop, because the combiners were built on this pool and must have separated
    // their meshes first. Entering the editor keeps the pool, a world reset empties it.
    if (resetPool) {
        meshCombinerObjectPool->ClearOutPool();
    }
}

bool CombineMeshManager::IsRendererCombined(SmartEntity* entity, engine::Renderer* renderer) const {
    // An entity that is no building, or whose kind has no combiner, ends up with null here and
    // counts as not combined.
    const MeshCombiner* combiner =
        entity->BuildingComp ? GetOr(meshCombiners, entity->BuildingComp->BuildingType->Type()).Get() : nullptr;
    return combiner && combiner->IsRendererCombined(renderer);
}

EatResponse CombineMeshManager::OnEvent(EventId id, const Cookie& cookie) {
    const WorldTransitioner* worlds = Service::WorldTransitioner;
    switch (id) {
        case EventId::StartupTasksCompleted:
            isStartupTasksCompleted = true;
            break;
        case EventId::GameStateChanged:
            OnGameStateChanged(cookie.As<TypeId>());
            break;
        case EventId::WorldLoadComplete:
        case EventId::ShaderResetOnEntity:
            // Home waits for the startup tasks, other worlds merge as soon as they are loaded, and
            // the user's war base is left out. For example, home with the flag still false gives
            // (false || false) and merges nothing. A shader reset on one entity merges all kinds
            // again, not just its own.
            if ((isStartupTasksCompleted || !worlds->IsCurrentWorldHome()) && !worlds->IsCurrentWorldUserWarBase()) {
                CombineAllMeshTypes();
            }
            break;
        case EventId::WorldReset:
            if (isSomeMeshesCombined) {
                UncombineAllMeshTypes(true);
            }
            break;
        default:
            // Takes the building events registered in the constructor. An event added there
            // without a case of its own would land here too, and OnBuildingChanged would read its
            // cookie as a ContractEventData.
            if (!IsFueInProgress()) {
                OnBuildingChanged(id, cookie);
            }
            break;
    }
    return EatResponse::NotEaten;
}

void CombineMeshManager::OnGameStateChanged(TypeId previousStateType) {
    // The state machine is already in the new state, and the cookie names the one before it. Once
    // startup is done, coming home from any state but EditBaseState merges nothing here and leaves
    // it to WorldLoadComplete.
    if (Service::GameStateMachine->IsIn<HomeState>()) {
        if (!isStartupTasksCompleted || previousStateType.Is<EditBaseState>()) {
            CombineAllMeshTypes();
        }
    } else if (previousStateType.Is<HomeState>() && Service::GameStateMachine->IsIn<EditBaseState>()) {
        UncombineAllMeshTypes(false);
    }
}

void CombineMeshManager::OnBuildingChanged(EventId id, const Cookie& cookie) {
    AbstractCombineMeshHelper* helper = GetCurrentCombineMeshHelper();

    // A building is gone for good, so the rest of its kind are merged again without it.
    if (id == EventId::ClearableCleared || id == EventId::PostBuildingEntityKilled) {
        // A killed building is reported by its kind alone, and the cookie of ClearableCleared is
        // not read.
        const BuildingType kind = id == EventId::ClearableCleared ? BuildingType::Clearable : cookie.As<BuildingType>();
        if (helper->IsBuildingTypeEligible(kind)) {
            helper->CombineMesh(kind, meshCombiners.at(kind));
        }
        return;
    }

    // At home a kind is separated when one of its buildings changes, and merged when the new model is there.
    if (helper != homeBaseCombineMeshHelper) {
        return;
    }
    // A view that failed counts as new as well, so a kind separated for an upgrade is merged again
    // even when the model did not arrive.
    const bool hasNewView = id == EventId::BuildingViewReady || id == EventId::BuildingViewFailed;
    SmartEntity* building = hasNewView ? cookie.As<EntityViewParams>()->Entity : cookie.As<ContractEventData>()->Entity;
    if (!helper->IsEntityEligible(building)) {
        return;
    }
    const BuildingType kind = building->BuildingComp->BuildingType->Type();
    if (!hasNewView) {
        helper->UncombineMesh(meshCombiners.at(kind));
    } else if (isStartupTasksCompleted && Service::WorldTransitioner->IsEverythingLoaded()) {
        helper->CombineMesh(kind, meshCombiners.at(kind));
    }
}

}  // namespace kelvos
