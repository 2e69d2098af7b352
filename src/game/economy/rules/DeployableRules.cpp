/*
 * Answers questions about units and their shards, and removes units from the current player's
 * army. The counts named after the world owner go through GetWorldOwner, so they switch to the
 * neighbour's inventory during a visit, while research levels, spent shards and removals stay with
 * the current player or the player passed in. Shard questions branch on the supply type: for
 * equipment the id is that of the equipment itself, for troops and starships it names a shard
 * record that leads to the upgrade group. Sample levels combine training buildings, research and
 * the catalog's reward limit.
 */
#include "game/economy/rules/DeployableRules.h"

#include "game/board/BuildingLookupController.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/economy/GameRules.h"
#include "game/economy/contracts/ISupportController.h"
#include "game/economy/rules/ArmoryUtils.h"
#include "game/economy/rules/StoreFlows.h"
#include "game/economy/shared/AttackRules.h"
#include "game/player/ContractTO.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GamePlayer.h"
#include "game/player/inventory/Inventory.h"
#include "game/player/progress/LevelMap.h"
#include "game/player/progress/UnlockedLevelData.h"
#include "game/server/ServerAPI.h"
#include "game/server/ServerTime.h"
#include "game/server/commands/DeployableCommands.h"
#include "game/squads/SquadController.h"
#include "game/squads/SquadServices.h"
#include "game/squads/SquadUtils.h"
#include "game/squadwar/SquadWarData.h"
#include "game/squadwar/SquadWarManager.h"
#include "game/startup/states/BattleStartState.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/startup/states/MapStates.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/UpgradeCatalogs.h"
#include "game/staticdata/records/RecordInterfaces.h"
#include "game/staticdata/records/missions/BattleTypeVO.h"
#include "game/staticdata/records/store/CrateSupplyRecords.h"
#include "game/staticdata/records/store/ShardRecords.h"
#include "game/staticdata/records/units/EquipmentVO.h"
#include "game/staticdata/records/units/SpecialAttackTypeVO.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "game/staticdata/text/Lang.h"
#include "game/staticdata/text/LangUtils.h"
#include "game/store/crates/InventoryCrateRewardController.h"
#include "game/store/rewards/RewardManager.h"
#include "game/store/shards/DeployableShardUnlockController.h"

namespace kelvos::GameUtils {
namespace {

// Looks up the owner anew on each call, so a reference from here should not be kept across a
// change of game state.
const Inventory& UnitsOfWorldOwner() {
    return *GetWorldOwner()->Inventory;
}

// Storage is keyed by the uid of a single level, so a group's total is the sum over its level
// records.
template <class Unit>
int32_t CountStoredLevels(const std::vector<Unit*>& levels, const InventoryStorage& storage) {
    int32_t count = 0;
    for (const Unit* level : levels) {
        count += storage.GetItemAmount(level->Uid());
    }
    return count;
}

const AbstractUpgradeCatalog& UnitCatalogFor(bool isStarship) {
    if (isStarship) {
        return *Service::StarshipUpgradeCatalog;
    }
    return *Service::TroopUpgradeCatalog;
}

const LevelMap& UnitLevelsOf(const CurrentPlayer& player, bool isStarship) {
    return isStarship ? *player.UnlockedLevels->Starships : *player.UnlockedLevels->Troops;
}

// Unlike LevelMap::GetNextLevel, this is 1 for what is still locked.
int32_t LevelThatShardsLeadTo(const LevelMap& levels, const std::string& group) {
    return GetOr(levels.Levels(), group) + 1;
}

ShardVO* ShardRecord(const std::string& uid) {
    return Service::StaticDataController->Get<ShardVO>(uid);
}

// The shards that are tied up in a running research of this group.
template <class Record>
int32_t ShardsUnderResearch(DeliveryType researchType, const std::string& group, int32_t (Record::*shardsOf)() const) {
    for (const Contract* research : Service::ISupportController->FindAllContractsOfType(ContractType::Research)) {
        // Contracts of other delivery types are skipped before the product is looked up, because
        // the lookup below expects a record of the requested class.
        if (research->DeliveryType != researchType) {
            continue;
        }
        if (const auto* product = Service::StaticDataController->Get<Record>(research->ProductUid);
            product->UpgradeGroup() == group) {
            // The first match ends the search, so at most one research counts per group.
            return (product->*shardsOf)();
        }
    }
    return 0;
}

// Adds the shards for the levels up to the current one to those held by a running research. At
// level 3 with a research that takes 40, the result is the total from 0 to 3 plus 40.
template <class Unit>
int32_t ShardsSpentOnUnit(const ShardVO& shard, DeliveryType researchType) {
    const DeployableShardUnlockController* shards = Service::DeployableShardUnlockController;
    const std::string& group = shard.TargetGroupId();
    const int32_t level = shards->GetUpgradeLevelOfDeployable(shard.TargetType(), group);
    return shards->GetNumShardsForDeployableToReachLevelInGroup<Unit>(0, level, group) +
           ShardsUnderResearch<Unit>(researchType, group, &Unit::UpgradeShardCount);
}

int32_t HighestTrainerLevel(DeliveryType type) {
    const BuildingLookupController* buildings = Service::BuildingLookupController;
    switch (type) {
        case DeliveryType::Infantry:
            return buildings->GetHighestLevelForBarracks();
        case DeliveryType::Vehicle:
            return buildings->GetHighestLevelForFactories();
        case DeliveryType::Hero:
            return buildings->GetHighestLevelForHeroCommands();
        case DeliveryType::Starship:
            return buildings->GetHighestLevelForStarshipCommands();
        case DeliveryType::Mercenary:
            return buildings->GetHighestLevelForCantinas();
        case DeliveryType::Creature:
            return buildings->GetHighestLevelForCreatureTraps();
        default:
            // Kinds without a training building listed here count as level 1, so they pass the
            // check for a missing building in GetHighestSampleLevel.
            return 1;
    }
}

}  // namespace

GamePlayer* GetWorldOwner() {
    if (IsVisitingNeighbor()) {
        return Service::NeighborVisitManager->NeighborPlayer;
    }
    return Service::CurrentPlayer;
}

bool IsVisitingNeighbor() {
    return Service::GameStateMachine->IsIn<NeighborVisitState>();
}

bool IsVisitingBase() {
    // In this state the war phase alone decides, and outside the preparation the answer is false.
    // The neighbour check below applies to the other states.
    if (Service::GameStateMachine->IsIn<BattleStartState>()) {
        // Nobody can attack during the preparation, so a war base is only being looked at.
        return Service::SquadController->WarManager->GetCurrentStatus() == SquadWarStatusType::PhasePrep;
    }
    return IsVisitingNeighbor();
}

int32_t GetNumberOfWorldOwnerTroops() {
    return UnitsOfWorldOwner().Troop->GetItemCount();
}

int32_t GetNumberOfWorldOwnerSpecialAttacks() {
    return UnitsOfWorldOwner().SpecialAttack->GetItemCount();
}

int32_t GetNumberOfWorldOwnerHeroes() {
    return UnitsOfWorldOwner().Hero->GetItemCount();
}

std::vector<InventoryItemAmountTO> GetAllWorldOwnerTroopCounts() {
    return UnitsOfWorldOwner().Troop->GetAllItemAmounts();
}

std::vector<InventoryItemAmountTO> GetAllWorldOwnerSpecialAttackCounts() {
    return UnitsOfWorldOwner().SpecialAttack->GetAllItemAmounts();
}

std::vector<InventoryItemAmountTO> GetAllWorldOwnerHeroCounts() {
    return UnitsOfWorldOwner().Hero->GetAllItemAmounts();
}

// The uid stands for one level of a unit; units of the same group at other levels are not
// included.
int32_t GetWorldOwnerTroopCount(const std::string& uid) {
    return GetDeployableCount(uid, UnitsOfWorldOwner().Troop);
}

int32_t GetWorldOwnerSpecialAttackCount(const std::string& uid) {
    return GetDeployableCount(uid, UnitsOfWorldOwner().SpecialAttack);
}

int32_t GetWorldOwnerHeroCount(const std::string& uid) {
    return GetDeployableCount(uid, UnitsOfWorldOwner().Hero);
}

int32_t GetWorldOwnerChampionCount(const std::string& uid) {
    return GetDeployableCount(uid, UnitsOfWorldOwner().Champion);
}

int32_t GetDeployableCount(const std::string& uid, InventoryStorage* storage) {
    return storage->GetItemAmount(uid);
}

void GetStarportTroopCounts(int32_t& housingSpace, int32_t& housingSpaceTotal) {
    const InventoryStorage& troops = *UnitsOfWorldOwner().Troop;
    const int32_t capacity = troops.GetTotalStorageCapacity();
    housingSpace = troops.GetTotalStorageAmount();
    // Storage without a limit reports a marker, which is swapped for a plain large number so that
    // both results can be read as housing space.
    housingSpaceTotal = capacity == InventoryStorage::NO_LIMIT ? INFINITE_TROOP_CAPACITY : capacity;
}

int32_t GetDeployableCountForUpgradeGroupSpecialAttack(SpecialAttackTypeVO* specialAttack) {
    const auto& levels = Service::StarshipUpgradeCatalog->GetUpgradeGroupLevels(specialAttack->UpgradeGroup());
    return CountStoredLevels(levels, *Service::CurrentPlayer->Inventory->SpecialAttack);
}

int32_t GetDeployableCountForUpgradeGroupTroop(TroopTypeVO* troop) {
    const auto& levels = Service::TroopUpgradeCatalog->GetUpgradeGroupLevels(troop->UpgradeGroup());
    // Heroes and champions have storages of their own, so the type of the given record picks the
    // one that is searched for all levels of the group.
    return CountStoredLevels(levels, *Service::CurrentPlayer->Inventory->StorageFor(troop->Type()));
}

bool HasAvailableTroops(bool isPvE, BattleTypeVO* battle) {
    // A battle that overrides the player's units matters only in PvE; the battle may be null,
    // which counts as no override.
    return Rules::HasUnitsToAttack(GameRules::Holdings(), isPvE, isPvE && battle && battle->OverridePlayerUnits()).Ok();
}

void RemoveDeployables(const OrderedMap<std::string, int32_t>& deployablesToRemove) {
    CurrentPlayer* player = Service::CurrentPlayer;
    OrderedMap<std::string, int32_t> removed;
    for (const auto& [uid, amount] : deployablesToRemove) {
        const auto* troop = Service::StaticDataController->GetOptional<TroopTypeVO>(uid);
        // Heroes are troop records as well, so their type has to be checked before the general
        // branch, which would remove them as plain troops.
        if (troop && troop->Type() == TroopType::Hero) {
            player->RemoveHero(uid, std::abs(amount));
        } else if (troop) {
            player->RemoveTroop(uid, std::abs(amount));
        } else if (Service::StaticDataController->GetOptional<SpecialAttackTypeVO>(uid)) {
            player->RemoveSpecialAttack(uid, std::abs(amount));
        } else {
            Service::Logger->Warn("GameUtils.RemoveDeployables Uid does not match troop or starship: " + uid);
            // An unknown uid is left out of the request too, so the server is told of the units
            // handled here and no others.
            continue;
        }
        // The request keeps the sign the amount came with, while the local removal above uses its
        // absolute value.
        removed[uid] = amount;
    }
    // The room made may be what a unit held in a full army waits for, as after a donation.
    if (!removed.empty()) {
        Service::ISupportController->UnfreezeAllBuildings(ServerTime::Time());
    }
    Service::ServerAPI->Sync(New<RemoveDeployablesCommand>(New<RemoveDeployablesRequest>(removed)));
}

bool IsUnitShardSupply(SupplyType type) {
    return type == SupplyType::ShardTroop || type == SupplyType::ShardSpecialAttack;
}

// Unit shards carry a quality in their own record, while equipment shards take that of the
// equipment found by the reward uid. The answer is -1 for other supplies and for equipment that is
// not found.
int32_t GetShardQualityNumeric(CrateSupplyVO* supply) {
    if (IsUnitShardSupply(supply->Type())) {
        return ToInt(ShardRecord(supply->RewardUid())->Quality());
    }
    const EquipmentVO* equipment =
        supply->Type() == SupplyType::Shard ? ArmoryUtils::GetCurrentEquipmentDataByID(supply->RewardUid()) : nullptr;
    return equipment ? ToInt(equipment->Quality()) : -1;
}

int32_t GetUpgradeShardsOwned(CrateSupplyVO* supply, CurrentPlayer* player) {
    return player->GetShards(supply->RewardUid());
}

// Gives the shards for the next level alone, not a running total. With level 3 unlocked, the
// record of level 4 is read and its shard count returned.
int32_t GetUpgradeShardsRequired(CrateSupplyVO* supply, CurrentPlayer* player, StaticDataController* staticData) {
    // More than any bar of shards can show as full.
    constexpr int32_t UNREACHABLE_SHARD_COUNT = 101;

    const std::string& uid = supply->RewardUid();
    if (supply->Type() == SupplyType::Shard) {
        const EquipmentVO* next =
            ArmoryUtils::GetEquipmentDataByID(uid, LevelThatShardsLeadTo(*player->UnlockedLevels->Equipment, uid));
        // 0 stands for no next level, as when the highest one is reached.
        return next ? next->UpgradeShards() : 0;
    }
    if (IsUnitShardSupply(supply->Type())) {
        const bool isStarship = supply->Type() == SupplyType::ShardSpecialAttack;
        const std::string& group = staticData->Get<ShardVO>(uid)->TargetGroupId();
        // The player's levels are kept by the unit's group, which the shard's own uid never names.
        const int32_t level = LevelThatShardsLeadTo(UnitLevelsOf(*player, isStarship), group);
        const auto* next = Cast<IDeployableVO>(UnitCatalogFor(isStarship).GetByLevel(group, level));
        return next ? next->UpgradeShardCount() : 0;
    }
    Service::Logger->WarnFormat("Unexpected CrateSupply data passed.  No shards required for upgrade.{0} - {1}",
                                supply->Uid(), supply->Type());
    return UNREACHABLE_SHARD_COUNT;
}

// Counts from level 0 and ignores what the player already owns or has spent, so it is the full
// price of the group.
int32_t GetShardCountToReachMaxLevel(const std::string& shardId, SupplyType type) {
    const DeployableShardUnlockController* shards = Service::DeployableShardUnlockController;
    switch (type) {
        case SupplyType::Shard: {
            EquipmentUpgradeCatalog* catalog = Service::EquipmentUpgradeCatalog;
            const EquipmentVO* last = catalog->GetMaxLevel(shardId);
            return last ? ArmoryUtils::GetNumEquipmentShardsToReachLevel(catalog, shardId, 0, last->Lvl()) : 0;
        }
        case SupplyType::ShardTroop:
            return shards->CalcNumShardsForDeployableToReachMaxLevelInGroup<TroopTypeVO>(
                ShardRecord(shardId)->TargetGroupId());
        case SupplyType::ShardSpecialAttack:
            return shards->CalcNumShardsForDeployableToReachMaxLevelInGroup<SpecialAttackTypeVO>(
                ShardRecord(shardId)->TargetGroupId());
        default:
            return 0;
    }
}

// Shards of a running research count as spent before its level is reached. The count starts at
// level 0, as in GetShardCountToReachMaxLevel, so the two can be subtracted to find what remains.
int32_t GetSpentShardCount(const std::string& shardId, SupplyType type) {
    switch (type) {
        case SupplyType::Shard: {
            const int32_t level = GetOr(Service::CurrentPlayer->UnlockedLevels->Equipment->Levels(), shardId);
            return ArmoryUtils::GetNumEquipmentShardsToReachLevel(Service::EquipmentUpgradeCatalog, shardId, 0, level) +
                   ShardsUnderResearch<EquipmentVO>(DeliveryType::UpgradeEquipment, shardId,
                                                    &EquipmentVO::UpgradeShards);
        }
        case SupplyType::ShardTroop:
            return ShardsSpentOnUnit<TroopTypeVO>(*ShardRecord(shardId), DeliveryType::UpgradeTroop);
        case SupplyType::ShardSpecialAttack:
            return ShardsSpentOnUnit<SpecialAttackTypeVO>(*ShardRecord(shardId), DeliveryType::UpgradeStarship);
        default:
            return 0;
    }
}

// Index 2 gives "pool_2".
std::string GetShardSlotId(int32_t index) {
    return Concat("pool_", index);
}

std::string GetShardShopNameWithoutQuantity(CrateSupplyVO* supply, StaticDataController* staticData) {
    if (!supply) {
        Service::Logger->Error("Argument cannot be null (ShardShopName)");
        return {};
    }
    // The reward uid is an equipment id in the first case but a shard uid in the next two, where
    // it must be resolved to the upgrade group first. Other supplies get an empty name without a
    // log entry.
    switch (supply->Type()) {
        case SupplyType::Shard:
            return LangUtils::GetEquipmentDisplayNameById(supply->RewardUid());
        case SupplyType::ShardTroop:
            return LangUtils::GetTroopDisplayNameFromTroopID(
                staticData->Get<ShardVO>(supply->RewardUid())->TargetGroupId());
        case SupplyType::ShardSpecialAttack:
            return LangUtils::GetStarshipDisplayNameFromAttackID(
                staticData->Get<ShardVO>(supply->RewardUid())->TargetGroupId());
        default:
            return {};
    }
}

std::string GetShardUnlockSupplyName(IGeometryVO* config, ShardVO* shard, int32_t amount) {
    if (!config || !shard) {
        return {};
    }
    // The shard's target type decides the cast, so config has to be the unit that this shard
    // belongs to.
    const std::string name = shard->TargetType() == "specialAttack"
                                 ? LangUtils::GetStarshipDisplayName(Cast<SpecialAttackTypeVO>(config))
                                 : LangUtils::GetTroopDisplayName(Cast<TroopTypeVO>(config));
    // An amount below 1 gives the bare name, which GetIconVOFromShardCrateSupply relies on by
    // passing 0.
    return amount < 1 ? name
                      : Service::Lang->Get("SupplyRewardFormat", name, Service::Lang->ThousandsSeparated(amount));
}

std::string GetRewardSupplyName(CrateSupplyVO* supply, int32_t hqLevel) {
    InventoryCrateRewardController* crates = Service::InventoryCrateRewardController;
    if (!IsUnitShardSupply(supply->Type())) {
        return Service::RewardManager->GetRewardStringWithLevel(crates->GenerateRewardFromSupply(supply, hqLevel),
                                                                Service::Lang->Get("SupplyRewardFormat"));
    }
    const DeployableShardUnlockController* shards = Service::DeployableShardUnlockController;
    ShardVO* shard = ShardRecord(supply->RewardUid());
    // The name shows the amount after GetCappedShards, not the raw reward; if that comes to 0, the
    // name carries no number.
    const int32_t amount = shards->GetCappedShards(shard->Uid(), crates->GetRewardAmount(supply, hqLevel), false);
    return GetShardUnlockSupplyName(shards->GetDeployableVOFromShard(shard), shard, amount);
}

IGeometryVO* GetIconVOFromCrateSupply(CrateSupplyVO* supply, int32_t playerHq) {
    IGeometryVO* config = nullptr;
    std::string supplyName;
    // A config left null leads to the shard lookup below. The name is not used here; the variable
    // is there for the out parameters of both calls.
    GetInventorySupplyIconAssetName(supply, config, supplyName, playerHq);
    return config ? config : GetIconVOFromShardCrateSupply(supply, supplyName);
}

IGeometryVO* GetIconVOFromShardCrateSupply(CrateSupplyVO* supply, std::string& supplyName) {
    // Cleared first, so a caller never keeps an old name when the answer is null.
    supplyName.clear();
    if (!supply || !IsUnitShardSupply(supply->Type())) {
        return nullptr;
    }
    ShardVO* shard = ShardRecord(supply->RewardUid());
    IDeployableVO* unit = Service::DeployableShardUnlockController->GetDeployableVOFromShard(shard);
    // A missing unit yields an empty name here and a null result.
    supplyName = GetShardUnlockSupplyName(unit, shard, 0);
    return unit;
}

// With a level 5 building, level 7 researched and 6 as the last level that rewards may give, the
// larger of 5 and 7 is cut to 6.
int32_t GetHighestSampleLevel(DeliveryType type, const std::string& upgradeGroup) {
    const int32_t trainerLevel = HighestTrainerLevel(type);
    // Without a building of this kind the researched level is not considered, and the caller gets
    // the value below 1.
    if (trainerLevel < 1) {
        return trainerLevel;
    }
    // The army holds a group's units at the level researched, to which research lifts those already in it, and its
    // buildings train them so; a sample below that level would stand beside them as a weaker unit of its own.
    const bool isStarship = type == DeliveryType::Starship;
    const int32_t level =
        std::max(trainerLevel, UnitLevelsOf(*Service::CurrentPlayer, isStarship).GetLevel(upgradeGroup));
    // Level 1 needs no upper limit, so the catalog is not asked.
    if (level <= 1) {
        return level;
    }
    const IUpgradeableVO* lastRewardable =
        isStarship ? static_cast<IUpgradeableVO*>(Service::StarshipUpgradeCatalog->GetMaxRewardableLevel(upgradeGroup))
                   : Service::TroopUpgradeCatalog->GetMaxRewardableLevel(upgradeGroup);
    // A group with no rewardable level is left uncapped.
    return lastRewardable ? std::min(level, lastRewardable->Lvl()) : level;
}

int32_t GetHighestSampleTroopLevelBasedOnTroopType(TroopType type, const std::string& upgradeGroup) {
    static const std::map<TroopType, DeliveryType> SAMPLE_KINDS = {
        {TroopType::Infantry, DeliveryType::Infantry},   {TroopType::Vehicle, DeliveryType::Vehicle},
        {TroopType::Mercenary, DeliveryType::Mercenary}, {TroopType::Hero, DeliveryType::Hero},
        {TroopType::Creature, DeliveryType::Creature},
    };
    // Checked before the lookup, because at() throws for a missing key.
    if (!SAMPLE_KINDS.contains(type)) {
        Service::Logger->Error(Concat("Unsupported Troop Type: ", type));
        return 1;
    }
    return GetHighestSampleLevel(SAMPLE_KINDS.at(type), upgradeGroup);
}

bool IsPrestigeLevel(DeliveryType type, const std::string& upgradeGroup, int32_t level) {
    // The catalog answers -1 for a group without a prestige level.
    const int32_t prestigeLevel = UnitCatalogFor(type == DeliveryType::Starship).GetPrestigeLevel(upgradeGroup);
    // The first test is needed, since any real level would pass a comparison with -1. With 11 as
    // the prestige level, 10 fails and 11 passes.
    return prestigeLevel > 0 && level >= prestigeLevel;
}

bool IsHighestSampleLevelPrestige(DeliveryType type, const std::string& upgradeGroup) {
    // Judges the level at which a sample would be given, which may differ from the one the player
    // has researched.
    return IsPrestigeLevel(type, upgradeGroup, GetHighestSampleLevel(type, upgradeGroup));
}

// Looks at the record of the researched level, so the level of the unit passed in has no effect;
// only its group counts. The delivery type must fit the unit, as it picks both the level map and
// the catalog.
bool HasPrestigeUnlockedForDeployable(IDeployableVO* unit, DeliveryType deliveryType) {
    const bool isStarship = deliveryType == DeliveryType::Starship;
    const int32_t level = UnitLevelsOf(*Service::CurrentPlayer, isStarship).GetLevel(unit->UpgradeGroup());
    const IUpgradeableVO* researched = UnitCatalogFor(isStarship).GetByLevel(unit->UpgradeGroup(), level);
    // A level without a record counts as no prestige.
    return researched && researched->Prestige();
}

}  // namespace kelvos::GameUtils
