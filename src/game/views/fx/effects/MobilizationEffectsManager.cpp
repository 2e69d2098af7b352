/*
 * Keeps the holograms at command buildings and navigation centers in step with the player's units,
 * contracts and buildings. OnEvent passes each event to a handler, and the handlers create or
 * change holograms through CreateEffect, which keeps one BuildingHoloEffect per building in
 * effectsByEntityId. World load fills that map from the inventory, later events adjust single
 * entries, and a world reset empties it. Where a building has no view yet, the work is finished by
 * OnBuildingViewReady, whose event is registered only when it is first needed.
 */
#include "game/views/fx/effects/MobilizationEffectsManager.h"

#include "game/board/BuildingLookupController.h"
#include "game/board/Nodes.h"
#include "game/board/SmartEntity.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/economy/contracts/Contract.h"
#include "game/economy/contracts/ContractEventData.h"
#include "game/economy/contracts/ContractUtils.h"
#include "game/economy/contracts/ISupportController.h"
#include "game/player/Building.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/inventory/InventoryStorage.h"
#include "game/startup/states/ApplicationLoadState.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/startup/states/HomeState.h"
#include "game/startup/states/MapStates.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/RecordInterfaces.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/units/SpecialAttackTypeVO.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "game/views/fx/effects/BuildingHoloEffect.h"
#include "game/views/world/EntityViewParams.h"

namespace kelvos {

namespace {

// Goes where CreateEffect otherwise takes a unit's uid.
constexpr const char* NAV_CENTER_FX_UID = "GalacticNavHologram";

bool IsMobilization(DeliveryType delivery) {
    return delivery == DeliveryType::Starship || delivery == DeliveryType::Hero;
}

// Starships belong to the fleet command, heroes to the tactical command.
std::vector<SmartEntity*> CommandBuildings(bool isStarship) {
    BuildingLookupController* lookup = Service::BuildingLookupController;
    return isStarship ? EntitiesOf(lookup->FleetCommandNodeList.Get())
                      : EntitiesOf(lookup->TacticalCommandNodeList.Get());
}

}  // namespace

MobilizationEffectsManager::MobilizationEffectsManager() {
    Service::MobilizationEffectsManager = this;
    Service::EventManager->RegisterObserver(
        this, {EventId::StarshipMobilized, EventId::HeroMobilized, EventId::StarshipMobilizedFromPrize,
               EventId::HeroMobilizedFromPrize, EventId::BuildingCancelled, EventId::BuildingConstructed,
               EventId::BuildingReplaced, EventId::WorldLoadComplete, EventId::WorldReset, EventId::ContractStarted,
               EventId::ContractContinued, EventId::ContractCanceled, EventId::EquipmentActivated,
               EventId::EquipmentDeactivated});
}

void MobilizationEffectsManager::CreateEffect(SmartEntity* building, const std::string& unitUid, bool isStarship,
                                              bool isNavCenter) {
    // Indexing adds an empty entry for a building that has none, filled just below. A building
    // that already has an effect keeps the same object, and only its hologram is set anew.
    Ref<BuildingHoloEffect>& effect = effectsByEntityId[building->ID];
    if (!effect) {
        effect = New<BuildingHoloEffect>(building);
    }
    effect->CreateMobilizationHolo(unitUid, isStarship, isNavCenter);
}

void MobilizationEffectsManager::RemoveEffectByEntityId(uint32_t entityId) {
    // An id without an effect is ignored, so callers need not check first.
    if (const auto entry = effectsByEntityId.extract(entityId)) {
        entry.mapped()->Cleanup();
    }
}

// With checkContracts false, a building gets a hologram only if a finished unit is in stock; with
// true, a running troop contract is enough.
void MobilizationEffectsManager::AddAllEffects(bool checkContracts) {
    for (bool isStarship : {false, true}) {
        for (SmartEntity* building : CommandBuildings(isStarship)) {
            UpdateEffectsForBuilding(building, isStarship, checkContracts);
        }
    }
    AddNavigationCenterHolo();
}

void MobilizationEffectsManager::UpdateAllEffects() {
    RemoveAllEffects();
    // Contracts count here, because the removal has also taken away the effects that
    // OnContractStarted made for units still in production.
    AddAllEffects(true);
}

void MobilizationEffectsManager::RemoveAllEffects() {
    for (const auto& [entityId, effect] : std::exchange(effectsByEntityId, {})) {
        effect->Cleanup();
    }
}

void MobilizationEffectsManager::TransferEffects(SmartEntity* oldBuilding, SmartEntity* newBuilding) {
    // Does nothing if there is no effect to move or the new building already has its own, so an
    // existing entry is never overwritten.
    if (!effectsByEntityId.contains(oldBuilding->ID) || effectsByEntityId.contains(newBuilding->ID)) {
        return;
    }
    // The local Ref holds the effect while it is in neither entry. It is filed under the new id
    // because OnBuildingViewReady looks it up by that id once the view exists.
    const Ref<BuildingHoloEffect> effect = effectsByEntityId.extract(oldBuilding->ID).mapped();
    effectsByEntityId[newBuilding->ID] = effect;
    effect->TransferEffect(newBuilding);
    if (effect->WaitingForBuildingView) {
        Service::EventManager->RegisterObserver(this, EventId::BuildingViewReady);
    }
}

// Picks the unit with the highest Order among those the player has at least one of. The comparison
// is strict, so the first one met wins a tie: with orders 3, 7 and 7 it is the first 7. Empty when
// there is no unit in stock.
std::string MobilizationEffectsManager::GetMobilizedUnit(bool isStarship) {
    CurrentPlayer* player = Service::CurrentPlayer;
    const IDeployableVO* best = nullptr;
    for (const auto& [uid, entry] : isStarship ? player->GetAllSpecialAttacks() : player->GetAllHeroes()) {
        if (entry->Amount < 1) {
            continue;
        }
        const IDeployableVO* unit = nullptr;
        if (isStarship) {
            unit = Service::StaticDataController->Get<SpecialAttackTypeVO>(uid);
        } else {
            unit = Service::StaticDataController->Get<TroopTypeVO>(uid);
        }
        if (!best || unit->Order() > best->Order()) {
            best = unit;
        }
    }
    return best ? best->Uid() : std::string();
}

void MobilizationEffectsManager::UpdateEffectsForBuilding(SmartEntity* building, bool isStarship, bool checkContracts) {
    const std::string unitUid = GetMobilizedUnit(isStarship);
    const std::string& key = building->BuildingComp->BuildingTO->Key;
    if (!unitUid.empty() || (checkContracts && Service::ISupportController->HasTroopContractForBuilding(key))) {
        // The uid is empty when only a contract qualified the building, the same form
        // OnContractStarted uses.
        CreateEffect(building, unitUid, isStarship, false);
    }
}

void MobilizationEffectsManager::AddNavigationCenterHolo() {
    for (SmartEntity* building : EntitiesOf(Service::BuildingLookupController->NavigationCenterNodeList.Get())) {
        // A navigation center under construction or being upgraded shows no hologram; the events
        // for its completion or cancellation bring this method round again.
        if (!ContractUtils::IsBuildingUpgrading(building) && !ContractUtils::IsBuildingConstructing(building)) {
            CreateEffect(building, NAV_CENTER_FX_UID, false, true);
        }
    }
}

void MobilizationEffectsManager::AddNavigationCenterHolo(SmartEntity* building) {
    // Callers pass whatever building was replaced or got its view, so all other kinds are turned
    // away here.
    if (!building->NavigationCenterComp) {
        return;
    }
    if (building->SceneObjectViewComp) {
        CreateEffect(building, NAV_CENTER_FX_UID, false, true);
    } else {
        // The event leads back to this method through OnBuildingViewReady, and by then the view is
        // there.
        Service::EventManager->RegisterObserver(this, EventId::BuildingViewReady);
    }
}

void MobilizationEffectsManager::OnContractStarted(const ContractEventData* data) {
    const DeliveryType delivery = data->Contract->DeliveryType;
    const bool isUpgrade =
        delivery == DeliveryType::UpgradeBuilding || delivery == DeliveryType::UpgradeBuildingPrestige;
    if (IsMobilization(delivery)) {
        // The unit is not finished yet, so there is no uid to show; OnUnitMobilized supplies it
        // later.
        CreateEffect(data->Entity, "", false, false);
    } else if (isUpgrade && data->BuildingVO->Type() == BuildingType::NavigationCenter) {
        // The hologram goes for the length of the upgrade.
        RemoveEffectByEntityId(data->Entity->ID);
    }
}

void MobilizationEffectsManager::OnContractCanceled(const ContractEventData* data) {
    const DeliveryType delivery = data->Contract->DeliveryType;
    // A unit still in stock keeps its hologram, whatever happens to the contracts.
    if (!IsMobilization(delivery) || !GetMobilizedUnit(delivery == DeliveryType::Starship).empty()) {
        return;
    }
    // The cancelled contract is still among them.
    if (Service::ISupportController->FindAllTroopContractsForBuilding(data->BuildingKey).size() <= 1) {
        RemoveEffectByEntityId(data->Entity->ID);
    }
}

void MobilizationEffectsManager::OnUnitMobilized(const ContractEventData* data) {
    const DeliveryType delivery = data->Contract->DeliveryType;
    if (IsMobilization(delivery)) {
        // Replaces what the building showed during production with the finished unit, even if
        // GetMobilizedUnit would rank another one higher.
        CreateEffect(data->Entity, data->Contract->ProductUid, delivery == DeliveryType::Starship, false);
    }
}

void MobilizationEffectsManager::OnUnitWon(const std::string& unitUid, bool isStarship) {
    const std::vector<SmartEntity*> buildings = CommandBuildings(isStarship);
    // A prize comes from no particular building, so the first matching one shows it. Without such
    // a building nothing is shown.
    if (!buildings.empty()) {
        CreateEffect(buildings.front(), unitUid, isStarship, false);
    }
}

void MobilizationEffectsManager::OnBuildingViewReady(SmartEntity* building) {
    const auto found = effectsByEntityId.find(building->ID);
    // Only an effect that was moved to this building ahead of its view needs the update.
    if (found != effectsByEntityId.end() && found->second->WaitingForBuildingView) {
        found->second->UpdateEffect();
    }
    AddNavigationCenterHolo(building);
}

EatResponse MobilizationEffectsManager::OnEvent(EventId id, const Cookie& cookie) {
    const GameStateMachine* states = Service::GameStateMachine;
    switch (id) {
        case EventId::StarshipMobilized:
        case EventId::HeroMobilized:
            OnUnitMobilized(cookie.As<ContractEventData>());
            break;
        case EventId::StarshipMobilizedFromPrize:
        case EventId::HeroMobilizedFromPrize:
            // The prize events carry just the unit's uid, not contract data, so the event id has
            // to tell a starship from a hero.
            OnUnitWon(cookie.As<std::string>(), id == EventId::StarshipMobilizedFromPrize);
            break;
        case EventId::BuildingCancelled:
        case EventId::BuildingConstructed:
            if (cookie.As<ContractEventData>()->BuildingVO->Type() == BuildingType::NavigationCenter) {
                // Goes over all navigation centers, not just the one in the event. That does no
                // harm, since CreateEffect reuses existing effects and the busy ones are skipped.
                AddNavigationCenterHolo();
            }
            break;
        case EventId::BuildingReplaced:
            AddNavigationCenterHolo(cookie.As<SmartEntity>());
            break;
        case EventId::BuildingViewReady:
            OnBuildingViewReady(cookie.As<EntityViewParams>()->Entity);
            break;
        case EventId::WorldLoadComplete:
            // Worlds loaded in any other state get no holograms from here.
            if (states->IsIn<ApplicationLoadState>() || states->IsIn<HomeState>() || states->IsIn<WarBoardState>()) {
                AddAllEffects(false);
            }
            break;
        case EventId::WorldReset:
            RemoveAllEffects();
            break;
        case EventId::ContractStarted:
        case EventId::ContractContinued:
            OnContractStarted(cookie.As<ContractEventData>());
            break;
        case EventId::ContractCanceled:
            OnContractCanceled(cookie.As<ContractEventData>());
            break;
        case EventId::EquipmentActivated:
        case EventId::EquipmentDeactivated:
            // A change of equipment rebuilds everything from the current stock and contracts.
            UpdateAllEffects();
            break;
        default:
            break;
    }
    return EatResponse::NotEaten;
}

}  // namespace kelvos
