#pragma once

namespace kelvos {
class ActiveArmory;
class CurrentPlayer;
class EquipmentUpgradeCatalog;
class EquipmentVO;
class StaticDataController;
}  // namespace kelvos

// Questions about the player's equipment: levels, shards, capacity and planets.
namespace kelvos::ArmoryUtils {

EquipmentVO* GetEquipmentDataByID(const std::string& equipmentID, int32_t level);
// At the player's level of it, which is 1 while it is locked.
EquipmentVO* GetCurrentEquipmentDataByID(const std::string& equipmentId);
bool IsEquipmentOwned(CurrentPlayer* player, EquipmentVO* equipment);
bool IsEquipmentActive(CurrentPlayer* player, EquipmentVO* equipment);

bool PlayerHasArmory();
int32_t GetCurrentActiveEquipmentCapacity(ActiveArmory* armory);
bool HasEnoughCapacityToActivateEquipment(ActiveArmory* armory, EquipmentVO* equipment);
bool IsAnyEquipmentActive(ActiveArmory* armory);
bool IsArmoryFull(CurrentPlayer* player);
bool IsArmoryEmpty(CurrentPlayer* player);

bool IsEquipmentOnValidPlanet(CurrentPlayer* player, EquipmentVO* equipment);
bool IsEquipmentValidForPlanet(EquipmentVO* equipment, const std::string& planetId);
// The uids of the active equipment that works on that planet.
std::vector<std::string> GetValidEquipment(CurrentPlayer* player, StaticDataController* dc,
                                           const std::string& planetId);

bool CanAffordEquipment(CurrentPlayer* player, EquipmentVO* equipment);
bool IsBuildingRequirementMet(EquipmentVO* equipment);
bool IsAtMaxLevel(EquipmentUpgradeCatalog* catalog, EquipmentVO* equipment);
int32_t GetNumEquipmentShardsToReachLevel(EquipmentUpgradeCatalog* catalog, const std::string& equipmentID,
                                          int32_t initialUnlockLevel, int32_t maxLevel);
bool HasReachedMaxEquipmentShards(CurrentPlayer* player, EquipmentUpgradeCatalog* catalog,
                                  const std::string& equipmentID);
// -1 at the last level.
int32_t GetShardsRequiredForNextUpgrade(CurrentPlayer* player, EquipmentUpgradeCatalog* catalog,
                                        EquipmentVO* equipment);

}  // namespace kelvos::ArmoryUtils
