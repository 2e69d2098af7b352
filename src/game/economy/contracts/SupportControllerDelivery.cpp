/*
 * Delivers the current contract of a building. Finish checks that the product can be taken,
 * removes the contract from the list, hands over the product by delivery type, tells the server of
 * a buy-out and then raises the events. A refused contract stays in the list and its building is
 * frozen. Units go to an inventory storage unless a sync with the server has already counted them,
 * while building work changes the building's record. The order within Finish matters, since the
 * server call must cover the delivery and the observers may change the contracts again.
 */
#include "game/economy/contracts/SupportController.h"

#include "game/board/SmartEntity.h"
#include "game/board/components/BuildingComponent.h"
#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/economy/ICurrencyController.h"
#include "game/economy/contracts/ContractEventData.h"
#include "game/economy/contracts/ContractUtils.h"
#include "game/economy/rules/GameUtils.h"
#include "game/player/Building.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/Map.h"
#include "game/player/inventory/Inventory.h"
#include "game/player/inventory/InventoryStorage.h"
#include "game/player/progress/LevelMap.h"
#include "game/player/progress/UnlockedLevelData.h"
#include "game/server/ServerTime.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/UpgradeCatalogs.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/RecordInterfaces.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/units/SpecialAttackTypeVO.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "game/staticdata/text/Lang.h"
#include "game/staticdata/text/LangUtils.h"
#include "game/store/shards/DeployableShardUnlockController.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/overlays/MiscElementsManager.h"

// Finishing a contract and handing over its product.

namespace kelvos {
namespace {

std::optional<EventId> DeliveryEventOf(DeliveryType type) {
    // Several delivery types share an event, so an observer that needs the difference has to read
    // the delivery type from the event data. Invalid has no entry and gives an empty optional, for
    // which no such event is sent.
    static const std::map<DeliveryType, std::optional<EventId>> EVENTS = {
        {DeliveryType::Infantry, EventId::TroopRecruited},
        {DeliveryType::Vehicle, EventId::TroopRecruited},
        {DeliveryType::Mercenary, EventId::TroopRecruited},
        {DeliveryType::Starship, EventId::StarshipMobilized},
        {DeliveryType::Hero, EventId::HeroMobilized},
        {DeliveryType::Champion, EventId::ChampionRepaired},
        {DeliveryType::Creature, EventId::CreatureCaptured},
        {DeliveryType::Building, EventId::BuildingConstructed},
        {DeliveryType::BuildingPrestige, EventId::BuildingConstructed},
        {DeliveryType::UpgradeBuilding, EventId::BuildingLevelUpgraded},
        {DeliveryType::UpgradeBuildingPrestige, EventId::BuildingLevelUpgraded},
        {DeliveryType::SwapBuilding, EventId::BuildingSwapped},
        {DeliveryType::SwapBuildingPrestige, EventId::BuildingSwapped},
        {DeliveryType::UpgradeTroop, EventId::TroopLevelUpgraded},
        {DeliveryType::UpgradeStarship, EventId::StarshipLevelUpgraded},
        {DeliveryType::UpgradeEquipment, EventId::EquipmentUpgraded},
        {DeliveryType::ClearClearable, EventId::ClearableCleared},
    };
    return GetOr(EVENTS, type);
}

// A unit arrives at the level that the player has researched by then, but only a prestige building makes a
// prestige unit.
const IUpgradeableVO* UnitLevelToDeliver(const IUpgradeableVO* ordered, const AbstractUpgradeCatalog& catalog,
                                         const LevelMap& levels, const BuildingTypeVO& trainer, std::string_view kind) {
    const std::string& group = ordered->UpgradeGroup();
    // Looks up the level that the player holds now, not the one in the contract. A unit ordered at
    // level 3 arrives at level 4 if the research ended while it was in training.
    IUpgradeableVO* researched = catalog.GetByLevel(group, levels.GetLevel(group));
    // Without a record for the researched level, the unit arrives as it was ordered.
    if (!researched) {
        return ordered;
    }
    if (!researched->Prestige() || trainer.Prestige()) {
        return researched;
    }
    // Here a plain building would make a prestige unit. If the researched level 8 is a prestige
    // one and the highest plain level of the group is 7, the unit arrives at level 7.
    const int32_t plainLevel = catalog.GetMaxNonPrestigeLevel(group);
    // A negative level means that the group has no plain one. The player then gets the prestige
    // unit and an error is logged, so the delivery does not fail for it.
    if (plainLevel < 0) {
        Service::Logger->ErrorFormat("No non-prestige levels found for {0} group: {1}", kind, group);
        return researched;
    }
    return catalog.GetByLevel(group, plainLevel);
}

void DeliverUpgradeTroopOrStarship(Contract* contract) {
    CurrentPlayer* player = Service::CurrentPlayer;
    // The delivery type is tested first, because the product of a starship upgrade is no
    // TroopTypeVO and must not be looked up as one.
    const bool isCreature =
        contract->DeliveryType == DeliveryType::UpgradeTroop &&
        Service::StaticDataController->Get<TroopTypeVO>(contract->ProductUid)->Type() == TroopType::Creature;
    if (isCreature) {
        // An upgraded creature goes into the trap's data and leaves the unlocked levels unchanged.
        player->SetupCreatureTrapData(contract->ProductUid);
    } else {
        player->UnlockedLevels->UpgradeTroopsOrStarships(contract);
    }
}

void DeliverClearing(Building* clearable, const BuildingTypeVO* type) {
    CurrentPlayer* player = Service::CurrentPlayer;
    // The crystals lie in the clearable's own storage. With zero the player gets neither crystals
    // nor a message, but the clearable goes away all the same.
    if (const int32_t crystals = clearable->CurrentStorage; crystals > 0) {
        player->Inventory->ModifyCrystals(crystals);
        // One crystal takes the singular text, any larger amount the plural.
        const std::string unit = Service::Lang->Get(crystals == 1 ? "CRYSTAL" : "CRYSTALS");
        const std::string found =
            Service::Lang->Get("CLEARABLE_FOUND", crystals, unit, LangUtils::GetClearableDisplayName(type));
        Service::UXController->MiscElementsManager->ShowPlayerInstructions(found);
    }
    // Takes the record off the player's map as the last step, since the storage has to be read
    // from it before.
    RemoveFirst(player->Map->Buildings, clearable);
}

}  // namespace

bool SupportController::IsContractValidForStorage(Contract* contract) const {
    switch (contract->DeliveryType) {
        case DeliveryType::Infantry:
        case DeliveryType::Vehicle:
        case DeliveryType::Mercenary:
        case DeliveryType::Starship:
        case DeliveryType::Hero:
        case DeliveryType::Champion:
            // Champions are checked here with the other army units, though DeliverProducts later
            // hands them over without going through DeliverUnit.
            return ContractUtils::IsArmyContractValid(contract);
        case DeliveryType::UpgradeTroop:
            return ContractUtils::IsUpgradeTroopContractValid(contract);
        case DeliveryType::UpgradeStarship:
            return ContractUtils::IsUpgradeStarshipContractValid(contract);
        case DeliveryType::UpgradeEquipment:
            return ContractUtils::IsUpgradeEquipmentContractValid(contract);
        default:
            // Creatures, building work and clearings need no check and can be finished at once.
            return true;
    }
}

void SupportController::FinishCurrentContract(SmartEntity* entity, bool silent, bool sendBILog) {
    // The result is not passed on, and the defaults apply: no shift of the queue and no call to
    // the server.
    Finish(entity, silent, sendBILog);
}

bool SupportController::Finish(SmartEntity* entity, bool silent, bool sendBILog, int32_t troopContractShiftTime,
                               const FinishContractOnServerDelegate& tellServer) {
    if (!entity) {
        Service::Logger->Error("entity is null in FinishCurrentContract");
        return false;
    }
    if (!entity->BuildingComp) {
        GameUtils::LogComponentsAsError("buildingComp is null in FinishCurrentContract", entity);
        return false;
    }
    Building* record = entity->BuildingComp->BuildingTO;
    // The caller names just the building. What is delivered is its building work or, without any,
    // the first unit of its queue.
    Contract* contract = FindCurrentContract(record->Key);
    if (!contract) {
        // An idle building is no error: nothing is logged and the caller learns it from the
        // result.
        return false;
    }

    // Made before the contract leaves the list and the record changes; the same object then serves
    // the refusal, the delivery and the events.
    auto* delivery = New<ContractEventData>(contract, entity, silent, sendBILog);
    // Tested before anything is changed, so a refusal leaves the contract in the list. Freezing
    // the building makes the update passes skip its units, which would otherwise be refused again
    // and again.
    if (!IsContractValidForStorage(contract)) {
        Service::EventManager->SendEvent(EventId::ContractInvalidForStorage, delivery);
        Service::EventManager->SendEvent(EventId::ContractStopped, entity);
        FreezeBuilding(record->Key);
        return false;
    }

    // The queue moves before the removal, because RemoveContract announces the next contract and
    // its observers should read the new end time. The unit being delivered is moved along with the
    // rest, which keeps their order among themselves.
    if (troopContractShiftTime != 0) {
        ShiftTroopContractTimes(record->Key, troopContractShiftTime);
    }
    // The contract leaves the list before its product is handed over, so a delivery step that
    // looks at the building's contracts does not meet it again.
    RemoveContract(entity, contract, false);
    DeliverProducts(contract, record, delivery->BuildingVO);
    UpdateTooltips(entity);
    // Runs between the delivery and the events: the server's checksum has to include the product,
    // but not yet what observers do in response to the events.
    if (tellServer) {
        tellServer();
    }
    RaiseDeliveryEvents(delivery);
    return true;
}

void SupportController::RaiseDeliveryEvents(ContractEventData* delivery) {
    EventManager* events = Service::EventManager;
    const Contract& contract = *delivery->Contract;
    // The event for the kind of product goes out first, before the general ones that each delivery
    // raises.
    if (const std::optional<EventId> id = DeliveryEventOf(contract.DeliveryType)) {
        events->SendEvent(*id, delivery);
    }
    // Carries the bare record and not the event data, the same payload that
    // ReleaseContractEventsThatHappnedOffline sends, so an observer handles both alike.
    events->SendEvent(EventId::ContractCompletedForStoryAction, contract.ContractTO);
    events->SendEvent(EventId::ContractCompleted, delivery);
    events->SendEvent(EventId::ContractBacklogUpdated, delivery);

    const bool isTroopResearch = contract.DeliveryType == DeliveryType::UpgradeTroop;
    const bool isUnitResearch = isTroopResearch || contract.DeliveryType == DeliveryType::UpgradeStarship;
    // Raised in addition to the events above, and just for research on units that are upgraded
    // with shards.
    if (isUnitResearch &&
        Service::DeployableShardUnlockController->IsUIDForAShardUpgradableDeployable(contract.ProductUid)) {
        StaticDataController* staticData = Service::StaticDataController;
        // The two records have different types, so each is wrapped in a Cookie before the choice.
        // An observer has to expect either a troop or a special attack.
        const Cookie unit = isTroopResearch ? Cookie(staticData->Get<TroopTypeVO>(contract.ProductUid))
                                            : Cookie(staticData->Get<SpecialAttackTypeVO>(contract.ProductUid));
        events->SendEvent(EventId::ShardUnitUpgraded, unit);
    }
}

void SupportController::DeliverProducts(Contract* contract, Building* buildingTO, BuildingTypeVO* buildingVO) {
    CurrentPlayer* player = Service::CurrentPlayer;
    switch (contract->DeliveryType) {
        case DeliveryType::Infantry:
        case DeliveryType::Vehicle:
        case DeliveryType::Mercenary:
        case DeliveryType::Starship:
        case DeliveryType::Hero:
            DeliverUnit(contract, buildingVO);
            break;
        case DeliveryType::Champion:
            // A champion does not pass through a storage here, so neither the sync delta nor the
            // level rule of DeliverUnit applies.
            player->OnChampionRepaired(contract->ProductUid);
            break;
        case DeliveryType::Creature:
            player->FinishCreatureCapture(buildingTO->Key);
            break;
        case DeliveryType::Building:
        case DeliveryType::BuildingPrestige:
        case DeliveryType::UpgradeBuilding:
        case DeliveryType::UpgradeBuildingPrestige:
        case DeliveryType::SwapBuilding:
        case DeliveryType::SwapBuildingPrestige:
            // The record names the new type before the next call, which passes that record on to
            // the currency controller.
            buildingTO->Uid = contract->ProductUid;
            OnBuildingContractDelivered(contract, buildingTO, buildingVO);
            break;
        case DeliveryType::UpgradeTroop:
        case DeliveryType::UpgradeStarship:
            DeliverUpgradeTroopOrStarship(contract);
            break;
        case DeliveryType::UpgradeEquipment:
            player->UnlockedLevels->UpgradeEquipmentLevel(contract);
            break;
        case DeliveryType::ClearClearable:
            DeliverClearing(buildingTO, buildingVO);
            break;
        // Nothing is handed over, yet Finish still removes the contract and raises the general
        // events.
        case DeliveryType::Invalid:
            break;
    }
}

void SupportController::DeliverUnit(Contract* contract, BuildingTypeVO* trainer) {
    const UnlockedLevelData& levels = *Service::CurrentPlayer->UnlockedLevels;
    const IUpgradeableVO* unit = nullptr;
    // Starships have their own records, catalog and levels, while heroes share those of the
    // troops. The kind is used just for the log message.
    if (contract->DeliveryType == DeliveryType::Starship) {
        const auto* ordered = Service::StaticDataController->Get<SpecialAttackTypeVO>(contract->ProductUid);
        unit = UnitLevelToDeliver(ordered, *Service::StarshipUpgradeCatalog, *levels.Starships, *trainer,
                                  "special attack");
    } else {
        const auto* ordered = Service::StaticDataController->Get<TroopTypeVO>(contract->ProductUid);
        const char* kind = contract->DeliveryType == DeliveryType::Hero ? "hero" : "troop";
        unit = UnitLevelToDeliver(ordered, *Service::TroopUpgradeCatalog, *levels.Troops, *trainer, kind);
    }

    InventoryStorage* storage = nullptr;
    int32_t orderedSize = 0;
    // Gives the storage that takes the unit; its key also finds the delta below.
    ContractUtils::GetArmyContractStorageAndSize(contract, storage, orderedSize);
    // A negative delta is room taken by units that the server counted first. At -6, a unit of size
    // 2 brings it to -4 and is not added; after three such units it is 0, and the fourth goes into
    // the storage. The size is that of the delivered level, not of the ordered one. A zero or
    // positive delta changes nothing here.
    if (int32_t* delta = Find(temporaryInventorySizeServerDeltas, storage->Key); delta && *delta < 0) {
        // The inventory sync has brought this unit already.
        *delta += unit->Size();
        return;
    }
    // Room was checked for the level that was ordered. One that has grown since is paid for all the same.
    storage->ModifyItemAmountIgnoringLimits(unit->Uid(), 1);
}

void SupportController::OnBuildingContractDelivered(Contract* contract, Building* buildingTO,
                                                    BuildingTypeVO* buildingVO) {
    // Covers constructions, upgrades and swaps alike. For other building types the changed record
    // is the whole delivery.
    switch (buildingVO->Type()) {
        case BuildingType::FleetCommand:
        case BuildingType::HeroMobilizer:
        case BuildingType::ChampionPlatform:
        case BuildingType::Starport:
            // From the job's end, or from a buy-out; one that ended in a battle from the battle's end, when the
            // server hands it over, though the game comes home later.
            UnfreezeAllBuildings(std::max(std::min(contract->ContractTO->EndTime, ServerTime::Time()), handOverFrom));
            break;
        case BuildingType::Resource:
            // The contract's end time is passed on and not the current one, as a delivery can come
            // later than the work ended. The flag tells a new building from an upgraded or swapped
            // one.
            Service::ICurrencyController->UpdateGeneratorAfterFinishedContract(
                buildingVO, buildingTO, contract->ContractTO->EndTime,
                ContractUtils::IsConstruction(contract->DeliveryType));
            break;
        default:
            break;
    }
}

}  // namespace kelvos
