/*
 * Shows how full generators and storages are by attaching an effect and switching its meshes.
 * UpdateFillState works out the fullness as a share of capacity and stores it on the component,
 * and UpdateFillStateFX compares it with the previous value to attach, change or remove the
 * effect. It runs when a building's view becomes ready outside battle, and can be called directly.
 */
#include "game/views/fx/effects/StorageEffects.h"

#include "game/board/PostBattleRepairController.h"
#include "game/board/SmartEntity.h"
#include "game/board/components/BuildingComponent.h"
#include "game/board/components/BuildingPartComponents.h"
#include "game/board/views/SceneObjectViewComponent.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/economy/rules/StorageSpreadUtils.h"
#include "game/player/Building.h"
#include "game/startup/states/BattleStartState.h"
#include "game/startup/states/BattleStates.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/staticdata/FXUtils.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/views/fx/effects/FXManager.h"
#include "game/views/world/EntityViewParams.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {

StorageEffects::StorageEffects() {
    Service::StorageEffects = this;
    Service::EventManager->RegisterObserver(this, EventId::BuildingViewReady);
}

void StorageEffects::UpdateFillState(SmartEntity* entity, const BuildingTypeVO* buildingVO) {
    // A capacity below 1 is turned away here because the fullness is divided by it further down.
    if (buildingVO->Storage() < 1 || buildingVO->FillStateAssetName().empty() ||
        buildingVO->FillStateBundleName().empty() || !entity->SceneObjectViewComp) {
        return;
    }
    IResourceFillable* fillable = nullptr;
    int32_t amount = 0;
    if (buildingVO->Type() == BuildingType::Resource) {
        fillable = entity->GeneratorComp;
        // A generator holds its own accrued amount, while a storage is given a calculated share of
        // the player's currency.
        amount = entity->BuildingComp->BuildingTO->AccruedCurrency;
    } else if (buildingVO->Type() == BuildingType::Storage) {
        fillable = entity->StorageComp;
        amount = StorageSpreadUtils::CalculateAssumedCurrencyInStorage(buildingVO->Currency(), entity);
    }
    if (!fillable) {
        return;
    }
    const float current = static_cast<float>(amount) / static_cast<float>(buildingVO->Storage());
    // The old value moves to `PreviousFullnessPercentage` as the new one is stored. With a
    // capacity of 1000, going from 200 to 500 leaves 0.2 as previous and 0.5 as current.
    fillable->PreviousFullnessPercentage = std::exchange(fillable->CurrentFullnessPercentage, current);
    UpdateFillStateFX(entity, buildingVO, current, fillable->PreviousFullnessPercentage);

    const BuildingTypeVO* ownType = entity->BuildingComp->BuildingType;
    // Sent on each update that gets this far, even when the fullness has not changed.
    if (ownType->Type() == BuildingType::Storage && ownType->Currency() == CurrencyType::Credits) {
        Service::EventManager->SendEvent(EventId::StorageDoorEvent, entity);
    }
}

// The fullness from which the effect is shown. A generator that notifies at 50 of 200 gives 0.25;
// storages, and buildings without capacity, use the fixed first threshold, which also avoids a
// division by zero.
float StorageEffects::GetCollectNotificationPercentage(const BuildingTypeVO* buildingVO) {
    if (buildingVO->Type() == BuildingType::Storage || buildingVO->Storage() < 1) {
        return FILL_STATE_THRESHOLD_1;
    }
    return static_cast<float>(buildingVO->CollectNotify()) / static_cast<float>(buildingVO->Storage());
}

void StorageEffects::UpdateFillStateFX(SmartEntity* entity, const BuildingTypeVO* buildingVO, float currentFullness,
                                       float previousFullness) {
    const float level = GetCollectNotificationPercentage(buildingVO);
    const bool inRepair =
        Service::PostBattleRepairController && Service::PostBattleRepairController->IsEntityInRepair(entity);
    // Whether the effect is present is inferred from the previous fullness and not looked up, so
    // callers must pass the value used by the last update. With a level of 0.25, going from 0.1 to
    // 0.3 attaches it, 0.3 to 0.5 changes its meshes and 0.5 to 0.1 removes it.
    const bool shown = previousFullness >= level;
    // A building in repair does not show the effect, however full it is.
    const bool wanted = currentFullness >= level && !inRepair;

    if (shown && !wanted) {
        Service::FXManager->RemoveAttachedFXFromEntity(entity, FXUtils::ATTACHMENT_FILL_STATE);
    } else if (wanted && !shown) {
        // Loot spread over a generator reaches here too, and not every building has a fill-state effect.
        if (buildingVO->FillStateAssetName().empty() || buildingVO->FillStateBundleName().empty()) {
            return;
        }
        // UpdateFillStateMeshes is handed over as a callback along with the fullness, so the new
        // instance gets its meshes set from this call's value.
        Service::FXManager->CreateAndAttachFXToEntity(entity, buildingVO->FillStateAssetName(),
                                                      FXUtils::ATTACHMENT_FILL_STATE, &UpdateFillStateMeshes,
                                                      currentFullness, false, Vec3::Zero());
    } else if (wanted && currentFullness != previousFullness && entity->SceneObjectViewComp) {
        // The lookup can come back empty, in which case there are no meshes to switch yet.
        if (auto* instance = entity->SceneObjectViewComp->GetAttachedSceneObject(FXUtils::ATTACHMENT_FILL_STATE)) {
            UpdateFillStateMeshes(instance, entity, currentFullness);
        }
    }
}

void StorageEffects::UpdateFillStateMeshes(engine::SceneObject* fillStateInstance, SmartEntity* parentEntity,
                                           float currentFullness) {
    // The meshes add up: each one is active from its own threshold upward, so a full building
    // shows all that the model has. A model without one of them is accepted.
    const auto showFrom = [&](const char* meshName, float threshold) {
        if (engine::SceneObject* mesh = fillStateInstance->FindDescendant(meshName)) {
            mesh->SetActive(threshold <= currentFullness);
        }
    };
    // Uses the same level that decides whether the effect is attached, so the first mesh appears
    // together with it.
    showFrom("fillStateMesh1", GetCollectNotificationPercentage(parentEntity->BuildingComp->BuildingType));
    showFrom("fillStateMesh2", FILL_STATE_THRESHOLD_2);
    showFrom("fillStateMesh3", FILL_STATE_THRESHOLD_3);
}

EatResponse StorageEffects::OnEvent(EventId /*id*/, const Cookie& cookie) {
    // In a battle the loot decides how full a storage looks.
    const GameStateMachine* states = Service::GameStateMachine;
    if (!states->IsIn<BattleStartState>() && !states->IsIn<BattlePlaybackState>()) {
        SmartEntity* building = cookie.As<EntityViewParams>()->Entity;
        UpdateFillState(building, building->BuildingComp->BuildingType);
    }
    return EatResponse::NotEaten;
}

}  // namespace kelvos
