/*
 * Answers equipment questions by combining the player's state (unlocked levels, shards, active
 * armory) with the static equipment records and their upgrade catalog. Nothing is cached: used
 * capacity is summed again from the active uids on each call, and the full, empty and fits-in
 * checks are all built on that sum. The shard functions walk the catalog by level, starting from
 * the level the player has unlocked. Some functions take the player or catalog as arguments, while
 * others reach them through Service, which must be set up first.
 */
#include "game/economy/rules/ArmoryUtils.h"

#include "game/board/BuildingLookupController.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/economy/UnlockController.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/inventory/ActiveArmory.h"
#include "game/player/progress/LevelMap.h"
#include "game/player/progress/UnlockedLevelData.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/UpgradeCatalogs.h"
#include "game/staticdata/records/units/EquipmentVO.h"

namespace kelvos::ArmoryUtils {

// Gives null for an id without an upgrade group; the group is checked before the catalog is asked
// for a level.
EquipmentVO* GetEquipmentDataByID(const std::string& equipmentID, int32_t level) {
    const EquipmentUpgradeCatalog* catalog = Service::EquipmentUpgradeCatalog;
    return catalog->HasUpgradeGroup(equipmentID) ? catalog->GetByLevel(equipmentID, level) : nullptr;
}

EquipmentVO* GetCurrentEquipmentDataByID(const std::string& equipmentId) {
    return GetEquipmentDataByID(equipmentId, Service::CurrentPlayer->UnlockedLevels->Equipment->GetLevel(equipmentId));
}

bool IsEquipmentOwned(CurrentPlayer* player, EquipmentVO* equipment) {
    return player->UnlockedLevels->Equipment->Has(equipment);
}

bool IsEquipmentActive(CurrentPlayer* player, EquipmentVO* equipment) {
    return Contains(player->ActiveArmory->Equipment, equipment->Uid());
}

bool PlayerHasArmory() {
    return !Service::BuildingLookupController->ArmoryNodeList->Empty();
}

// Adds up sizes, not items: three active pieces of sizes 2, 2 and 3 use 7. Each active uid must
// have a static record, since the result of the lookup is used directly.
int32_t GetCurrentActiveEquipmentCapacity(ActiveArmory* armory) {
    int32_t used = 0;
    for (const std::string& uid : armory->Equipment) {
        used += Service::StaticDataController->Get<EquipmentVO>(uid)->Size();
    }
    return used;
}

// An exact fit is allowed: with 7 of 10 used, size 3 fits and size 4 does not. Whether the
// equipment is already active is not considered.
bool HasEnoughCapacityToActivateEquipment(ActiveArmory* armory, EquipmentVO* equipment) {
    return GetCurrentActiveEquipmentCapacity(armory) + equipment->Size() <= armory->MaxCapacity;
}

bool IsAnyEquipmentActive(ActiveArmory* armory) {
    return GetCurrentActiveEquipmentCapacity(armory) > 0;
}

bool IsArmoryFull(CurrentPlayer* player) {
    return GetCurrentActiveEquipmentCapacity(player->ActiveArmory) >= player->ActiveArmory->MaxCapacity;
}

// Judged by used capacity, not by the length of the list, just as IsAnyEquipmentActive is.
bool IsArmoryEmpty(CurrentPlayer* player) {
    return GetCurrentActiveEquipmentCapacity(player->ActiveArmory) == 0;
}

bool IsEquipmentOnValidPlanet(CurrentPlayer* player, EquipmentVO* equipment) {
    // The error only reports bad data and does not stop the check; an empty planet list then
    // matches no planet, so the answer is false.
    if (equipment->PlanetIDs().empty()) {
        Service::Logger->ErrorFormat("CMS ERROR: {0} has no valid planets", equipment->Uid());
    }
    return IsEquipmentValidForPlanet(equipment, player->PlanetId());
}

bool IsEquipmentValidForPlanet(EquipmentVO* equipment, const std::string& planetId) {
    return Contains(equipment->PlanetIDs(), planetId);
}

std::vector<std::string> GetValidEquipment(CurrentPlayer* player, StaticDataController* dc,
                                           const std::string& planetId) {
    // Works on a copy, so the player's active armory stays as it is. The remaining uids keep their
    // order.
    std::vector<std::string> uids = player->ActiveArmory->Equipment;
    std::erase_if(
        uids, [&](const std::string& uid) { return !IsEquipmentValidForPlanet(dc->Get<EquipmentVO>(uid), planetId); });
    return uids;
}

bool CanAffordEquipment(CurrentPlayer* player, EquipmentVO* equipment) {
    return player->GetShards(equipment->EquipmentID()) >= equipment->UpgradeShards();
}

bool IsBuildingRequirementMet(EquipmentVO* equipment) {
    return Service::UnlockController->IsUpgradeableUnlocked(equipment);
}

bool IsAtMaxLevel(EquipmentUpgradeCatalog* catalog, EquipmentVO* equipment) {
    const EquipmentVO* last = catalog->GetMaxLevel(equipment);
    // Levels are compared rather than record pointers. Without a last level in the catalog the
    // answer is false.
    return last && equipment->Lvl() == last->Lvl();
}

int32_t GetNumEquipmentShardsToReachLevel(EquipmentUpgradeCatalog* catalog, const std::string& equipmentID,
                                          int32_t initialUnlockLevel, int32_t maxLevel) {
    int32_t shards = 0;
    // The starting level is taken as already paid for, so going from 3 to 5 adds the costs of
    // levels 4 and 5. Levels missing from the catalog add nothing, and a maximum at or below the
    // start gives 0.
    for (int32_t level = initialUnlockLevel + 1; level <= maxLevel; ++level) {
        if (const EquipmentVO* equipment = catalog->GetByLevel(equipmentID, level)) {
            shards += equipment->UpgradeShards();
        }
    }
    return shards;
}

bool HasReachedMaxEquipmentShards(CurrentPlayer* player, EquipmentUpgradeCatalog* catalog,
                                  const std::string& equipmentID) {
    const EquipmentVO* last = catalog->HasUpgradeGroup(equipmentID) ? catalog->GetMaxLevel(equipmentID) : nullptr;
    const int32_t level = player->UnlockedLevels->Equipment->GetLevel(equipmentID);
    // An id without an upgrade group has nothing left to collect for, so it counts as having
    // reached the maximum, as does equipment already at its last level.
    if (!last || level >= last->Lvl()) {
        return true;
    }
    // A player with no shard entry for this id gets false. Otherwise the shards held must cover
    // all remaining levels together, not just the next one.
    const int32_t* shards = Find(player->Shards, equipmentID);
    return shards && *shards >= GetNumEquipmentShardsToReachLevel(catalog, equipmentID, level, last->Lvl());
}

int32_t GetShardsRequiredForNextUpgrade(CurrentPlayer* player, EquipmentUpgradeCatalog* catalog,
                                        EquipmentVO* equipment) {
    // Equipment that is not owned is priced at its lowest level, since unlocking it is the next
    // step; owned equipment is priced at the level after the given record.
    const EquipmentVO* next =
        IsEquipmentOwned(player, equipment) ? catalog->GetNextLevel(equipment) : catalog->GetMinLevel(equipment);
    return next ? next->UpgradeShards() : -1;
}

}  // namespace kelvos::ArmoryUtils
