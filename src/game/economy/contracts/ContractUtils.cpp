/*
 * Sorts jobs by DeliveryType and derives from that kind their time, price, worker, storage and
 * validity. The kind decides which static data record a product uid is looked up in, so a kind and
 * a uid that do not belong together lead to the wrong record. Running jobs come from
 * ISupportController, the player's amounts from CurrentPlayer, and nothing is kept here between
 * calls except constant tables. The functions report and calculate, save for the crystal purchase
 * at the end of a job's life: there the price is worked out from the remaining time, paid, and
 * only then is the job bought out.
 */
#include "game/economy/contracts/ContractUtils.h"

#include "game/board/BuildingLookupController.h"
#include "game/board/EntityController.h"
#include "game/board/Nodes.h"
#include "game/board/SmartEntity.h"
#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/economy/GameRules.h"
#include "game/economy/contracts/ISupportController.h"
#include "game/economy/rules/Prices.h"
#include "game/economy/rules/Spending.h"
#include "game/economy/shared/HousingRules.h"
#include "game/economy/shared/WorkerRules.h"
#include "game/player/Building.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/inventory/Inventory.h"
#include "game/player/inventory/InventoryStorage.h"
#include "game/player/progress/LevelMap.h"
#include "game/player/progress/UnlockedLevelData.h"
#include "game/squads/perks/PerkManager.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/UpgradeCatalogs.h"
#include "game/staticdata/cells/JobWorkers.h"
#include "game/staticdata/cells/TrainingRoom.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/RecordInterfaces.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/buildings/TrapTypeVO.h"
#include "game/staticdata/records/units/EquipmentVO.h"
#include "game/staticdata/records/units/SpecialAttackTypeVO.h"
#include "game/staticdata/records/units/TroopTypeVO.h"

namespace kelvos::ContractUtils {
namespace {

// For uids that must exist: callers use the result without testing it for null.
template <class Record>
Record* ProductRecord(const std::string& uid) {
    return Service::StaticDataController->Get<Record>(uid);
}

// For uids that may belong to another kind of record or to none. Callers test the result, and some
// try several record types in turn.
template <class Record>
Record* OptionalProductRecord(const std::string& uid) {
    return Service::StaticDataController->GetOptional<Record>(uid);
}

// The unit that a training contract makes, or whose level a research contract reaches.
IDeployableVO* UnitOf(const std::string& uid, DeliveryType type) {
    // Starships have records of their own type; every other kind passed in is looked up as a
    // troop, heroes and champions included.
    if (type == DeliveryType::Starship || type == DeliveryType::UpgradeStarship) {
        return ProductRecord<SpecialAttackTypeVO>(uid);
    }
    return ProductRecord<TroopTypeVO>(uid);
}

// Research products name the level to be reached, and that level's record holds the time. An
// unknown uid gives 0 seconds.
template <class Record>
int32_t ResearchTimeOf(const std::string& uid) {
    const Record* level = OptionalProductRecord<Record>(uid);
    return level ? level->UpgradeTime() : 0;
}

// A research uid does not say what it improves, so the record type that knows it decides. Invalid
// means that none of the three does, which lets the caller go on to treat the uid as a building.
DeliveryType ResearchDeliveryType(const std::string& uid) {
    if (OptionalProductRecord<TroopTypeVO>(uid)) {
        return DeliveryType::UpgradeTroop;
    }
    if (OptionalProductRecord<SpecialAttackTypeVO>(uid)) {
        return DeliveryType::UpgradeStarship;
    }
    return OptionalProductRecord<EquipmentVO>(uid) ? DeliveryType::UpgradeEquipment : DeliveryType::Invalid;
}

// The type is tested first, so that the trap record is looked up for traps alone. That record must
// exist, as it is dereferenced at once.
bool IsCreatureTrap(const BuildingTypeVO& building) {
    return building.Type() == BuildingType::Trap &&
           ProductRecord<TrapTypeVO>(building.TrapUid())->EventType() == TrapEventType::CreatureSpecialAttack;
}

// Picks the prestige rate when the remaining seconds are turned into crystals.
bool IsPrestigeJob(DeliveryType type) {
    return type == DeliveryType::BuildingPrestige || type == DeliveryType::UpgradeBuildingPrestige ||
           type == DeliveryType::SwapBuildingPrestige;
}

// The unit contracts of one building, in the controller's order by end time, so the front one is
// the unit in work.
std::vector<Contract*> QueueOf(const SmartEntity* building) {
    return Service::ISupportController->FindAllTroopContractsForBuilding(building->BuildingComp->BuildingTO->Key);
}

// Invalid when the building is idle or its job's time is up.
DeliveryType RunningJobIn(const std::string& buildingKey) {
    const Contract* contract = Service::ISupportController->FindCurrentContract(buildingKey);
    return contract && !contract->IsReadyToBeFinished() ? contract->DeliveryType : DeliveryType::Invalid;
}

// Logs a missing building or component under the asking function's name and answers Invalid. No
// kind that the callers compare with is Invalid, so each of them then reports false.
DeliveryType RunningJobIn(const SmartEntity* building, std::string_view asker) {
    if (!building) {
        Service::Logger->ErrorFormat("ContractUtils.{0}: SelectedBuilding = null", asker);
        return DeliveryType::Invalid;
    }
    if (!building->BuildingComp) {
        Service::Logger->ErrorFormat("ContractUtils.{0}: selectedBuilding.BuildingComponent = null", asker);
        return DeliveryType::Invalid;
    }
    return RunningJobIn(building->BuildingComp->BuildingTO->Key);
}

}  // namespace

bool IsTroopType(ContractType contractType) {
    return contractType == ContractType::Troop || contractType == ContractType::Hero ||
           contractType == ContractType::Champion || contractType == ContractType::SpecialAttack;
}

// The plain opposite of the unit kinds, so research, clearing, creatures and even Invalid count as
// building types.
bool IsBuildingType(ContractType contractType) {
    return !IsTroopType(contractType);
}

// Many kinds fall onto one contract type: an upgrade and a swap both become Upgrade, and the three
// kinds of research become Research. The way back therefore needs more than the contract type.
ContractType GetContractType(DeliveryType deliveryType) {
    switch (deliveryType) {
        case DeliveryType::Invalid:
            return ContractType::Invalid;
        case DeliveryType::Infantry:
        case DeliveryType::Vehicle:
        case DeliveryType::Mercenary:
            return ContractType::Troop;
        case DeliveryType::Starship:
            return ContractType::SpecialAttack;
        case DeliveryType::Hero:
            return ContractType::Hero;
        case DeliveryType::Champion:
            return ContractType::Champion;
        case DeliveryType::Building:
            return ContractType::Build;
        case DeliveryType::UpgradeBuilding:
        case DeliveryType::SwapBuilding:
            return ContractType::Upgrade;
        case DeliveryType::UpgradeTroop:
        case DeliveryType::UpgradeStarship:
        case DeliveryType::UpgradeEquipment:
            return ContractType::Research;
        case DeliveryType::ClearClearable:
            return ContractType::Clear;
        case DeliveryType::BuildingPrestige:
            return ContractType::BuildPrestige;
        case DeliveryType::UpgradeBuildingPrestige:
        case DeliveryType::SwapBuildingPrestige:
            return ContractType::UpgradePrestige;
        case DeliveryType::Creature:
            return ContractType::Creature;
    }
    // Reached only by a value that no case names, such as a newly added kind; it is logged and
    // treated as Invalid.
    Service::Logger->ErrorFormat("Unhandled case for Contract Type mapping: {0}", deliveryType);
    return ContractType::Invalid;
}

// Troop and Research are left out because each stands for three kinds, and they give Invalid.
// Upgrade always comes back as UpgradeBuilding, never as a swap, which takes the building's data
// to recognise.
DeliveryType GetDeliveryTypeForContractType(ContractType contractType) {
    static const std::map<ContractType, DeliveryType> UNAMBIGUOUS = {
        {ContractType::Build, DeliveryType::Building},
        {ContractType::Upgrade, DeliveryType::UpgradeBuilding},
        {ContractType::Clear, DeliveryType::ClearClearable},
        {ContractType::Hero, DeliveryType::Hero},
        {ContractType::Champion, DeliveryType::Champion},
        {ContractType::Creature, DeliveryType::Creature},
        {ContractType::SpecialAttack, DeliveryType::Starship},
        {ContractType::BuildPrestige, DeliveryType::BuildingPrestige},
        {ContractType::UpgradePrestige, DeliveryType::UpgradeBuildingPrestige},
    };
    return GetOr(UNAMBIGUOUS, contractType, DeliveryType::Invalid);
}

// The building settles what the contract type Troop leaves open: the same type means Infantry in a
// Barracks, Vehicle in a Factory and Mercenary in a Cantina. A building that trains nothing gives
// Invalid.
DeliveryType GetDeliveryTypeForTroopContract(BuildingTypeVO* building) {
    static const std::map<BuildingType, DeliveryType> TRAINED_BY = {
        {BuildingType::Barracks, DeliveryType::Infantry},         {BuildingType::Factory, DeliveryType::Vehicle},
        {BuildingType::FleetCommand, DeliveryType::Starship},     {BuildingType::HeroMobilizer, DeliveryType::Hero},
        {BuildingType::ChampionPlatform, DeliveryType::Champion}, {BuildingType::Cantina, DeliveryType::Mercenary},
    };
    return GetOr(TRAINED_BY, building->Type(), DeliveryType::Invalid);
}

DeliveryType GetTroopContractTypeByBuilding(BuildingTypeVO* building) {
    return GetDeliveryTypeForTroopContract(building);
}

// The order of the tests matters: clearing, research and capture are ruled out first, and what
// remains is judged by comparing the product's record with the building's own.
DeliveryType GetDeliveryTypeForBuildingContract(const std::string& buildingContractUid, ContractType contractType,
                                                BuildingTypeVO* building) {
    if (building->Type() == BuildingType::Clearable) {
        return DeliveryType::ClearClearable;
    }
    // A research building can also be built or upgraded itself. Its product is then no research
    // record, and the test falls through to the building comparison below.
    if (building->Type() == BuildingType::TroopResearch) {
        if (const DeliveryType research = ResearchDeliveryType(buildingContractUid);
            research != DeliveryType::Invalid) {
            return research;
        }
    }
    // A creature trap's construction names the trap's own uid just as a capture in it does; only the record's type
    // tells them apart.
    if (contractType == ContractType::Creature && buildingContractUid == building->Uid() && IsCreatureTrap(*building)) {
        return DeliveryType::Creature;
    }

    // A product of a different building type, or one without a building record, cannot be a job of
    // this building.
    const auto* product = OptionalProductRecord<BuildingTypeVO>(buildingContractUid);
    if (!product || product->Type() != building->Type()) {
        return DeliveryType::Invalid;
    }
    // Records that share a BuildingID are levels of one building, so a different id means a swap.
    // This comes before the level test, because a swap to a level 1 record would otherwise pass
    // for a construction.
    if (product->BuildingID() != building->BuildingID()) {
        return product->Prestige() ? DeliveryType::SwapBuildingPrestige : DeliveryType::SwapBuilding;
    }
    // With the id equal, the level tells construction from upgrade: a product of level 1 is being
    // built, one of level 2 is an upgrade.
    if (product->Lvl() == 1) {
        return product->Prestige() ? DeliveryType::BuildingPrestige : DeliveryType::Building;
    }
    return product->Prestige() ? DeliveryType::UpgradeBuildingPrestige : DeliveryType::UpgradeBuilding;
}

bool HasProduct(const std::string& productUid, DeliveryType type) {
    static const std::map<TroopType, DeliveryType> TRAINED_AS = {
        {TroopType::Infantry, DeliveryType::Infantry},   {TroopType::Vehicle, DeliveryType::Vehicle},
        {TroopType::Mercenary, DeliveryType::Mercenary}, {TroopType::Hero, DeliveryType::Hero},
        {TroopType::Champion, DeliveryType::Champion},
    };
    switch (type) {
        case DeliveryType::Invalid:
            return false;
        case DeliveryType::Starship:
        case DeliveryType::UpgradeStarship:
            return OptionalProductRecord<SpecialAttackTypeVO>(productUid) != nullptr;
        case DeliveryType::UpgradeTroop:
            return OptionalProductRecord<TroopTypeVO>(productUid) != nullptr;
        case DeliveryType::UpgradeEquipment:
            return OptionalProductRecord<EquipmentVO>(productUid) != nullptr;
        case DeliveryType::Infantry:
        case DeliveryType::Vehicle:
        case DeliveryType::Mercenary:
        case DeliveryType::Hero:
        case DeliveryType::Champion: {
            // Finding a troop record is not enough: its own type must map to the kind asked for. A
            // Vehicle uid in an Infantry job is refused, and so is a troop type that the table
            // lacks.
            const TroopTypeVO* troop = OptionalProductRecord<TroopTypeVO>(productUid);
            return troop && GetOr(TRAINED_AS, troop->Type(), DeliveryType::Invalid) == type;
        }
        // The remaining kinds name a building record: constructions, upgrades, swaps and clearing,
        // and also a creature capture, whose product is the trap.
        default:
            return OptionalProductRecord<BuildingTypeVO>(productUid) != nullptr;
    }
}

bool IsConstruction(DeliveryType deliveryType) {
    return deliveryType == DeliveryType::Building || deliveryType == DeliveryType::BuildingPrestige;
}

bool IsUpgrade(DeliveryType deliveryType) {
    return deliveryType == DeliveryType::UpgradeBuilding || deliveryType == DeliveryType::UpgradeBuildingPrestige;
}

bool IsSwap(DeliveryType deliveryType) {
    return deliveryType == DeliveryType::SwapBuilding || deliveryType == DeliveryType::SwapBuildingPrestige;
}

// Champions are ruled out before the lookup and never count as prestige units. The contract type
// is checked before UnitOf, which would search for a building's or equipment's uid among the
// troops.
bool IsContractForPrestigeUnit(Contract* contract) {
    if (!contract || contract->DeliveryType == DeliveryType::Champion) {
        return false;
    }
    return IsTroopType(GetContractType(contract->DeliveryType)) &&
           UnitOf(contract->ProductUid, contract->DeliveryType)->Prestige();
}

KobitType ContractTypeConsumesKobit(ContractType contractType) {
    // One rule with the local server, which counts by it the workers that a new job finds free.
    switch (CellReaders::WorkerOfContract(ToString(contractType))) {
        case CellReaders::JobWorker::Prestige:
            return KobitType::Prestige;
        case CellReaders::JobWorker::None:
            return KobitType::None;
        default:
            return KobitType::Construction;
    }
}

// A missing contract becomes Invalid and gives false. Champion is the one unit kind here: its
// repair disables the platform, while training leaves a building working.
bool BuildingCanBeDisabled(Contract* contract) {
    const DeliveryType type = contract ? contract->DeliveryType : DeliveryType::Invalid;
    return type == DeliveryType::Champion || IsConstruction(type) || IsUpgrade(type) || IsSwap(type);
}

// Prestige jobs, unit training and research are not in the list, so they cost the full crystal
// price even when the caller asks for the sale.
bool CanBeSpedUpViaSale(DeliveryType deliveryType) {
    return deliveryType == DeliveryType::Building || deliveryType == DeliveryType::UpgradeBuilding ||
           deliveryType == DeliveryType::SwapBuilding || deliveryType == DeliveryType::ClearClearable ||
           deliveryType == DeliveryType::Creature;
}

// Seconds for a job that is not unit training. The three research kinds must return before the
// building lookup, since their uids name no building record.
int32_t GetBuildingContractTotalTime(const std::string& buildingContractUid, DeliveryType type) {
    switch (type) {
        case DeliveryType::UpgradeEquipment:
            return ResearchTimeOf<EquipmentVO>(buildingContractUid);
        case DeliveryType::UpgradeStarship:
            return ResearchTimeOf<SpecialAttackTypeVO>(buildingContractUid);
        case DeliveryType::UpgradeTroop:
            return ResearchTimeOf<TroopTypeVO>(buildingContractUid);
        default:
            break;
    }
    const auto* building = ProductRecord<BuildingTypeVO>(buildingContractUid);
    if (IsConstruction(type) || IsUpgrade(type) || type == DeliveryType::ClearClearable) {
        return building->Time();
    }
    if (IsSwap(type)) {
        return building->SwapTime();
    }
    // A capture names the trap's building record, and the time stands in the trap record that this
    // one points to. Unit kinds end here with 0.
    return type == DeliveryType::Creature ? ProductRecord<TrapTypeVO>(building->TrapUid())->RearmTime() : 0;
}

int32_t GetTroopContractTotalTime(const std::string& productUid, DeliveryType type,
                                  const std::vector<std::string>& perkIds) {
    // A starship upgrade counts as Research and not as a unit kind, so the next test would give it
    // 0 if this branch did not come first.
    if (type == DeliveryType::UpgradeStarship) {
        return UnitOf(productUid, type)->UpgradeTime();
    }
    if (!IsTroopType(GetContractType(type))) {
        return 0;
    }
    IDeployableVO* unit = UnitOf(productUid, type);
    if (perkIds.empty()) {
        return unit->TrainingTime();
    }
    const float multiplier = Service::PerkManager->GetContractTimeReductionMultiplierForPerks(unit, perkIds);
    // The shortened time is rounded down to whole seconds: 90 seconds at a multiplier of 0.75 are
    // 67.5 and become 67.
    return FloorToInt(static_cast<float>(unit->TrainingTime()) * multiplier);
}

void CalculateContractCost(const std::string& productUid, DeliveryType deliveryType, BuildingTypeVO* buildingVO,
                           const std::vector<std::string>& contractPerkIds, int32_t& credits, int32_t& materials,
                           int32_t& contraband) {
    // The tuple holds references to the three output parameters, so each assignment to it writes
    // them directly. They start at 0, which is what remains for a kind without a cost.
    auto cost = std::tie(credits, materials, contraband);
    cost = std::tuple(0, 0, 0);

    if (IsTroopType(GetContractType(deliveryType))) {
        const IDeployableVO* unit = UnitOf(productUid, deliveryType);
        cost = std::tuple(unit->Credits(), unit->Materials(), unit->Contraband());
        // MultiplyCurrency works on the amounts just written, so they must be set before this
        // point. Without a building or perks the plain price stands.
        if (buildingVO && !contractPerkIds.empty()) {
            const float multiplier =
                Service::PerkManager->GetContractCostMultiplierForPerks(buildingVO, contractPerkIds);
            GameUtils::MultiplyCurrency(multiplier, credits, materials, contraband);
        }
    } else if (deliveryType == DeliveryType::UpgradeTroop || deliveryType == DeliveryType::UpgradeStarship) {
        const IDeployableVO* unit = UnitOf(productUid, deliveryType);
        cost = std::tuple(unit->UpgradeCredits(), unit->UpgradeMaterials(), unit->UpgradeContraband());
    } else if (IsUpgrade(deliveryType) || deliveryType == DeliveryType::ClearClearable) {
        const auto* building = ProductRecord<BuildingTypeVO>(productUid);
        cost = std::tuple(building->Credits(), building->Materials(), building->Contraband());
    } else if (IsSwap(deliveryType)) {
        const auto* building = ProductRecord<BuildingTypeVO>(productUid);
        cost = std::tuple(building->SwapCredits(), building->SwapMaterials(), building->SwapContraband());
    } else if (deliveryType != DeliveryType::UpgradeEquipment) {
        Service::Logger->Error(Concat("DeliveryType has no cost: ", deliveryType));
    }
}

// No contract, or one whose time is up, costs 0. The sale applies only if the caller wants it and
// the kind allows it, so a prestige upgrade keeps its price with applySale set.
int32_t GetCrystalCostToFinishContract(Contract* contract, bool applySale) {
    const int32_t seconds = contract ? contract->GetRemainingTimeForSim() : 0;
    if (seconds <= 0) {
        return 0;
    }
    const DeliveryType type = contract->DeliveryType;
    return GameUtils::SecondsToCrystalsForBuilding(seconds, IsPrestigeJob(type), applySale && CanBeSpedUpViaSale(type));
}

// The remaining time is checked first, so that a finished job is never charged and the result is
// false instead of a successful payment of 0.
bool SpendCrystalsToFinishContract(Contract* contract) {
    return contract && contract->GetRemainingTimeForSim() > 0 &&
           GameUtils::SpendCrystals(GetCrystalCostToFinishContract(contract));
}

// Units are made one after another, so only the front one has begun. With 40 seconds left on it
// and two more of 60 seconds behind, the result is 40 + 60 + 60 = 160. An empty queue gives 0.
int32_t CalculateRemainingTimeOfAllTroopContracts(SmartEntity* entity) {
    const std::vector<Contract*> queue = QueueOf(entity);
    int32_t seconds = 0;
    for (const Contract* contract : queue) {
        seconds += contract == queue.front() ? contract->GetRemainingTimeForSim() : contract->TotalTime;
    }
    return seconds;
}

int32_t CalculateNumTroopsQueued(SmartEntity* entity) {
    return CountOf(QueueOf(entity));
}

// Adds up unit sizes, not units: two queued units of size 3 and one of size 1 occupy 7. The unit
// in work counts as well, since it is still in the queue.
int32_t CalculateSpaceOccupiedByQueuedTroops(SmartEntity* entity) {
    int32_t space = 0;
    for (const Contract* contract : QueueOf(entity)) {
        space += UnitOf(contract->ProductUid, contract->DeliveryType)->Size();
    }
    return space;
}

// The limit is the building's own Storage, which bounds the queue. Room in the army for the
// finished unit is a separate matter, judged by IsArmyContractValid.
bool HasCapacityForTroop(SmartEntity* entity, int32_t size) {
    return CellReaders::QueueHasRoomFor(entity->BuildingComp->BuildingType->Storage(),
                                        CalculateSpaceOccupiedByQueuedTroops(entity), size);
}

// Writes both outputs. Any kind other than Starship, Hero or Champion goes to the troop storage,
// so the contract must be for a unit. The storage stays owned by the inventory.
void GetArmyContractStorageAndSize(Contract* contract, InventoryStorage*& storage, int32_t& size) {
    const Inventory* inventory = Service::CurrentPlayer->Inventory;
    size = UnitOf(contract->ProductUid, contract->DeliveryType)->Size();
    switch (contract->DeliveryType) {
        case DeliveryType::Starship:
            storage = inventory->SpecialAttack;
            break;
        case DeliveryType::Hero:
            storage = inventory->Hero;
            break;
        case DeliveryType::Champion:
            storage = inventory->Champion;
            break;
        default:
            storage = inventory->Troop;
            break;
    }
}

// A storage without a limit takes everything, and that is tested first because NO_LIMIT is a
// marker and not an amount to calculate with. Otherwise the offset for this storage is added to
// what is stored: with 20 stored and an offset of 5, the unit must find room beside 25.
bool IsArmyContractValid(Contract* contract, const OrderedMap<std::string, int32_t>& inventorySizeOffsets) {
    InventoryStorage* storage = nullptr;
    int32_t size = 0;
    GetArmyContractStorageAndSize(contract, storage, size);
    const int32_t capacity = storage->GetTotalStorageCapacity();
    return capacity == InventoryStorage::NO_LIMIT ||
           Rules::FindsRoom(capacity, GetOr(inventorySizeOffsets, storage->Key) + storage->GetTotalStorageAmount(),
                            size);
}

// The product uid names the level to be reached, and the catalog compares it with the levels the
// player has unlocked. The starship and equipment versions differ only in the level map, catalog
// and record type.
bool IsUpgradeTroopContractValid(Contract* contract) {
    const LevelMap* levels = Service::CurrentPlayer->UnlockedLevels->Troops;
    return Service::TroopUpgradeCatalog->CanUpgradeTo(levels, ProductRecord<TroopTypeVO>(contract->ProductUid));
}

bool IsUpgradeStarshipContractValid(Contract* contract) {
    const LevelMap* levels = Service::CurrentPlayer->UnlockedLevels->Starships;
    return Service::StarshipUpgradeCatalog->CanUpgradeTo(levels,
                                                         ProductRecord<SpecialAttackTypeVO>(contract->ProductUid));
}

bool IsUpgradeEquipmentContractValid(Contract* contract) {
    const LevelMap* levels = Service::CurrentPlayer->UnlockedLevels->Equipment;
    return Service::EquipmentUpgradeCatalog->CanUpgradeTo(levels, ProductRecord<EquipmentVO>(contract->ProductUid));
}

// Compares upgrade groups instead of uids, so a queued hero is found whatever its level. Only the
// first tactical command building is searched, and without one the answer is false.
bool HasExistingHeroContract(const std::string& heroUpgradeGroup) {
    const TacticalCommandNode* mobilizer = Service::BuildingLookupController->TacticalCommandNodeList->Head();
    return mobilizer && std::ranges::any_of(QueueOf(mobilizer->Owner()), [&](const Contract* contract) {
               return ProductRecord<TroopTypeVO>(contract->ProductUid)->UpgradeGroup() == heroUpgradeGroup;
           });
}

// Each contract that takes a worker of this kind takes exactly one, so their number is the number
// of busy workers.
int32_t CalculateKobitsInUse(KobitType kobitType) {
    return CountOf(Service::ISupportController->FindAllContractsThatConsumeKobits(kobitType));
}

int32_t CalculateCurrentKobits(CurrentPlayer* player, KobitType typeOfKobit) {
    if (typeOfKobit == KobitType::None) {
        return 0;
    }
    return typeOfKobit == KobitType::Prestige ? player->CurrentPrestigeKobitsAmount() : player->CurrentKobitsAmount();
}

int32_t CalculateMaxKobits(CurrentPlayer* player, KobitType typeOfKobit) {
    if (typeOfKobit == KobitType::None) {
        return 0;
    }
    return typeOfKobit == KobitType::Prestige ? player->MaxPrestigeKobitsAmount() : player->MaxKobitsAmount();
}

// The controller answers in order of end time, so the front job is the one that ends first. Null
// when no job holds such a worker.
Contract* FindBuildingToFinish(KobitType kobitType) {
    const std::vector<Contract*> jobs = Service::ISupportController->FindAllContractsThatConsumeKobits(kobitType);
    return jobs.empty() ? nullptr : jobs.front();
}

// Includes the sale where the job's kind allows it, the same default that the payment uses, so the
// price shown matches the price charged. It is 0 when no job is found.
int32_t MinimumCostToFinish(KobitType kobitType) {
    return GetCrystalCostToFinishContract(FindBuildingToFinish(kobitType));
}

// Returns true only if a job was really bought out. A free worker, no job, no building on the
// board or a failed payment all give false.
bool InstantFreeupKobit(KobitType kobitType) {
    if (kobitType != KobitType::None && Rules::HasFreeWorker(GameRules::Holdings(), kobitType == KobitType::Prestige)) {
        return false;
    }
    Contract* job = FindBuildingToFinish(kobitType);
    // The building is found first, so that no crystals go for a job that cannot be finished.
    SmartEntity* building = job ? FindBuildingEntity(job->ContractTO->BuildingKey) : nullptr;
    // The payment comes last among the conditions, so no earlier refusal costs crystals. It must
    // also precede the buy-out, which takes no crystals itself and ends the job whose remaining
    // time sets the price.
    if (!building || !SpendCrystalsToFinishContract(job)) {
        return false;
    }
    Service::EventManager->SendEvent(EventId::InitiatedBuyout);
    Service::ISupportController->BuyOutCurrentBuildingContract(building, true);
    return true;
}

// Walks all building nodes and compares keys, so the cost grows with the size of the base. Callers
// must expect null.
SmartEntity* FindBuildingEntity(const std::string& buildingKey) {
    for (const BuildingNode* node : *Service::EntityController->GetNodeList<BuildingNode>()) {
        if (node->BuildingComp->BuildingTO->Key == buildingKey) {
            return node->Owner();
        }
    }
    return nullptr;
}

bool IsBuildingConstructing(SmartEntity* selectedBuilding) {
    return IsConstruction(RunningJobIn(selectedBuilding, "IsBuildingConstructing"));
}

// Takes just the key, so it needs no entity on the board and logs nothing.
bool IsBuildingConstructing(const std::string& buildingKey) {
    return IsConstruction(RunningJobIn(buildingKey));
}

bool IsBuildingUpgrading(SmartEntity* selectedBuilding) {
    return IsUpgrade(RunningJobIn(selectedBuilding, "IsBuildingUpgrading"));
}

bool IsBuildingSwapping(SmartEntity* selectedBuilding) {
    return IsSwap(RunningJobIn(selectedBuilding, "IsBuildingSwapping"));
}

bool IsBuildingClearing(SmartEntity* selectedBuilding) {
    return RunningJobIn(selectedBuilding, "IsBuildingClearing") == DeliveryType::ClearClearable;
}

// Equipment research is not included and has its own test, although it is the same contract type.
bool IsArmyUpgrading(SmartEntity* selectedBuilding) {
    const DeliveryType job = RunningJobIn(selectedBuilding, "IsArmyUpgrading");
    return job == DeliveryType::UpgradeTroop || job == DeliveryType::UpgradeStarship;
}

bool IsEquipmentUpgrading(SmartEntity* selectedBuilding) {
    return RunningJobIn(selectedBuilding, "IsEquipmentUpgrading") == DeliveryType::UpgradeEquipment;
}

// The job is checked first: for a null building or component it is Invalid, and the dereference on
// the right is then skipped.
bool IsChampionRepairing(SmartEntity* selectedBuilding) {
    return RunningJobIn(selectedBuilding, "IsChampionRepairing") == DeliveryType::Champion &&
           selectedBuilding->BuildingComp->BuildingType->Type() == BuildingType::ChampionPlatform;
}

bool CanCancelDeployableContract(SmartEntity* selectedBuilding) {
    // This also guards the next statement: a true answer means that building, component and
    // current contract all exist.
    if (!IsArmyUpgrading(selectedBuilding)) {
        return false;
    }
    const std::string& uid =
        Service::ISupportController->FindCurrentContract(selectedBuilding->BuildingComp->BuildingTO->Key)->ProductUid;
    // The uid may name a troop or a starship, so both record types are tried through their common
    // interface. If neither knows it, the error is logged and cancelling is allowed.
    const IDeployableVO* unit = OptionalProductRecord<TroopTypeVO>(uid);
    if (!unit) {
        unit = OptionalProductRecord<SpecialAttackTypeVO>(uid);
    }
    if (!unit) {
        Service::Logger->Error(
            "CanCancelDeployableContract: Unsupported deployable type, not troop or special attack " + uid);
        return true;
    }
    // A level without a shard uid was not paid in shards and can be cancelled.
    return unit->UpgradeShardUid().empty();
}

}  // namespace kelvos::ContractUtils
