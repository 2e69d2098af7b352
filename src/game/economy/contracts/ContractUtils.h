#pragma once

#include "game/economy/contracts/Contract.h"
#include "game/player/ContractTO.h"

namespace kelvos {
class BuildingTypeVO;
class CurrentPlayer;
class InventoryStorage;
class SmartEntity;
}  // namespace kelvos

// The rules of contracts: their kinds, times, prices and limits, and what a building is busy with.
namespace kelvos::ContractUtils {

// Unit contracts queue up in their building; of every other kind a building runs one at a time.
bool IsTroopType(ContractType contractType);
bool IsBuildingType(ContractType contractType);

ContractType GetContractType(DeliveryType deliveryType);
DeliveryType GetDeliveryTypeForContractType(ContractType contractType);
DeliveryType GetDeliveryTypeForTroopContract(BuildingTypeVO* building);
DeliveryType GetTroopContractTypeByBuilding(BuildingTypeVO* building);
// Of a job read from the server, by its product, its type and the building that runs it.
DeliveryType GetDeliveryTypeForBuildingContract(const std::string& buildingContractUid, ContractType contractType,
                                                BuildingTypeVO* building);

// Each of these covers the ordinary and the prestige kind.
// Whether the content holds what a job of that kind delivers, of the kind that the job makes: a stored job that
// names anything else cannot be placed.
bool HasProduct(const std::string& productUid, DeliveryType type);
bool IsConstruction(DeliveryType deliveryType);
bool IsUpgrade(DeliveryType deliveryType);
bool IsSwap(DeliveryType deliveryType);

bool IsContractForPrestigeUnit(Contract* contract);
KobitType ContractTypeConsumesKobit(ContractType contractType);
bool BuildingCanBeDisabled(Contract* contract);
bool CanBeSpedUpViaSale(DeliveryType deliveryType);

// Times, in seconds, and costs.
int32_t GetBuildingContractTotalTime(const std::string& buildingContractUid, DeliveryType type);
int32_t GetTroopContractTotalTime(const std::string& productUid, DeliveryType type,
                                  const std::vector<std::string>& perkIds = {});
void CalculateContractCost(const std::string& productUid, DeliveryType deliveryType, BuildingTypeVO* buildingVO,
                           const std::vector<std::string>& contractPerkIds, int32_t& credits, int32_t& materials,
                           int32_t& contraband);
int32_t GetCrystalCostToFinishContract(Contract* contract, bool applySale = true);
// Pays for what is left of a job. False for none, and for one whose time is up: that one is delivered anyway,
// and the server has delivered it already, so a buy-out would find nothing there.
bool SpendCrystalsToFinishContract(Contract* contract);

// Queues and storage.
int32_t CalculateRemainingTimeOfAllTroopContracts(SmartEntity* entity);
int32_t CalculateNumTroopsQueued(SmartEntity* entity);
int32_t CalculateSpaceOccupiedByQueuedTroops(SmartEntity* entity);
bool HasCapacityForTroop(SmartEntity* entity, int32_t size);
void GetArmyContractStorageAndSize(Contract* contract, InventoryStorage*& storage, int32_t& size);
// The offsets, by storage key, are room that counts as taken beyond what is stored.
bool IsArmyContractValid(Contract* contract, const OrderedMap<std::string, int32_t>& inventorySizeOffsets = {});
bool IsUpgradeTroopContractValid(Contract* contract);
bool IsUpgradeStarshipContractValid(Contract* contract);
bool IsUpgradeEquipmentContractValid(Contract* contract);
bool HasExistingHeroContract(const std::string& heroUpgradeGroup);

// Workers.
int32_t CalculateKobitsInUse(KobitType kobitType);
int32_t CalculateCurrentKobits(CurrentPlayer* player, KobitType typeOfKobit);
int32_t CalculateMaxKobits(CurrentPlayer* player, KobitType typeOfKobit);
Contract* FindBuildingToFinish(KobitType kobitType);
int32_t MinimumCostToFinish(KobitType kobitType);
// When all are busy, buys out the job that ends first.
bool InstantFreeupKobit(KobitType kobitType);

// The building on the board with this key, or null.
SmartEntity* FindBuildingEntity(const std::string& buildingKey);

// What a building is doing. A job whose time is up no longer counts.
bool IsBuildingConstructing(SmartEntity* selectedBuilding);
bool IsBuildingConstructing(const std::string& buildingKey);
bool IsBuildingUpgrading(SmartEntity* selectedBuilding);
bool IsBuildingSwapping(SmartEntity* selectedBuilding);
bool IsBuildingClearing(SmartEntity* selectedBuilding);
bool IsArmyUpgrading(SmartEntity* selectedBuilding);
bool IsEquipmentUpgrading(SmartEntity* selectedBuilding);
bool IsChampionRepairing(SmartEntity* selectedBuilding);
// Research that was paid in shards cannot be cancelled.
bool CanCancelDeployableContract(SmartEntity* selectedBuilding);

}  // namespace kelvos::ContractUtils
