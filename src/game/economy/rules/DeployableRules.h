#pragma once

#include "game/economy/contracts/Contract.h"
#include "game/player/inventory/InventoryStorage.h"
#include "game/staticdata/records/RecordEnums.h"

namespace kelvos {
class BattleTypeVO;
class CrateSupplyVO;
class CurrentPlayer;
class GamePlayer;
class IDeployableVO;
class IGeometryVO;
class ShardVO;
class SpecialAttackTypeVO;
class StaticDataController;
class TroopTypeVO;
}  // namespace kelvos

// The units that a player owns: their counts, their shards and their prestige levels.
namespace kelvos::GameUtils {

inline constexpr int32_t INFINITE_TROOP_CAPACITY = 9999;

// Whose base is shown: the neighbour during a visit, else the current player.
GamePlayer* GetWorldOwner();
bool IsVisitingNeighbor();
// Also true while scouting a war base.
bool IsVisitingBase();

int32_t GetNumberOfWorldOwnerTroops();
int32_t GetNumberOfWorldOwnerSpecialAttacks();
int32_t GetNumberOfWorldOwnerHeroes();
std::vector<InventoryItemAmountTO> GetAllWorldOwnerTroopCounts();
std::vector<InventoryItemAmountTO> GetAllWorldOwnerSpecialAttackCounts();
std::vector<InventoryItemAmountTO> GetAllWorldOwnerHeroCounts();
int32_t GetWorldOwnerTroopCount(const std::string& uid);
int32_t GetWorldOwnerSpecialAttackCount(const std::string& uid);
int32_t GetWorldOwnerHeroCount(const std::string& uid);
int32_t GetWorldOwnerChampionCount(const std::string& uid);
int32_t GetDeployableCount(const std::string& uid, InventoryStorage* storage);
void GetStarportTroopCounts(int32_t& housingSpace, int32_t& housingSpaceTotal);

// The current player's, over all levels of the unit.
int32_t GetDeployableCountForUpgradeGroupSpecialAttack(SpecialAttackTypeVO* specialAttack);
int32_t GetDeployableCountForUpgradeGroupTroop(TroopTypeVO* troop);
bool HasAvailableTroops(bool isPvE, BattleTypeVO* battle);
// Takes the units away and tells the server. The sign of an amount does not matter.
void RemoveDeployables(const OrderedMap<std::string, int32_t>& deployablesToRemove);

// Shards of a troop or a starship, as opposed to those of equipment.
bool IsUnitShardSupply(SupplyType type);
int32_t GetShardQualityNumeric(CrateSupplyVO* supply);
int32_t GetUpgradeShardsOwned(CrateSupplyVO* supply, CurrentPlayer* player);
int32_t GetUpgradeShardsRequired(CrateSupplyVO* supply, CurrentPlayer* player, StaticDataController* staticData);
int32_t GetShardCountToReachMaxLevel(const std::string& shardId, SupplyType type);
int32_t GetSpentShardCount(const std::string& shardId, SupplyType type);
std::string GetShardSlotId(int32_t index);
std::string GetShardShopNameWithoutQuantity(CrateSupplyVO* supply, StaticDataController* staticData);
std::string GetShardUnlockSupplyName(IGeometryVO* config, ShardVO* shard, int32_t amount);
std::string GetRewardSupplyName(CrateSupplyVO* supply, int32_t hqLevel);
IGeometryVO* GetIconVOFromCrateSupply(CrateSupplyVO* supply, int32_t playerHq);
IGeometryVO* GetIconVOFromShardCrateSupply(CrateSupplyVO* supply, std::string& supplyName);

// The level at which a sample unit is given: that of the best building that trains its kind, or the level that
// the player has researched when that is higher, within the levels that rewards may give.
int32_t GetHighestSampleLevel(DeliveryType type, const std::string& upgradeGroup);
int32_t GetHighestSampleTroopLevelBasedOnTroopType(TroopType type, const std::string& upgradeGroup);
bool IsPrestigeLevel(DeliveryType type, const std::string& upgradeGroup, int32_t level);
bool IsHighestSampleLevelPrestige(DeliveryType type, const std::string& upgradeGroup);
bool HasPrestigeUnlockedForDeployable(IDeployableVO* unit, DeliveryType deliveryType);

}  // namespace kelvos::GameUtils
