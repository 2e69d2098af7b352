/*
 * Holds the unlocked levels of troops, starships, buildings and equipment, and raises them when an
 * upgrade finishes. For troops and starships, the finished contract gives the uid of the new
 * level's record; its level is stored for the upgrade group, and then the stored units of that
 * group are turned into the new level. Equipment only has its level raised.
 */
#include "game/player/progress/UnlockedLevelData.h"

#include "game/core/Service.h"
#include "game/economy/contracts/Contract.h"
#include "game/economy/rules/DeployableRules.h"
#include "game/player/GamePlayer.h"
#include "game/player/inventory/Inventory.h"
#include "game/player/inventory/InventoryStorage.h"
#include "game/player/progress/LevelMap.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/json/Json.h"
#include "game/staticdata/records/RecordInterfaces.h"
#include "game/staticdata/records/units/EquipmentVO.h"
#include "game/staticdata/records/units/SpecialAttackTypeVO.h"
#include "game/staticdata/records/units/TroopTypeVO.h"

namespace kelvos {
namespace {

// Returns null for a uid that the chosen record type does not know, so the caller must check.
IUpgradeableVO* FindStoredUnit(const std::string& uid, bool isStarship) {
    if (isStarship) {
        return Service::StaticDataController->GetOptional<SpecialAttackTypeVO>(uid);
    }
    return Service::StaticDataController->GetOptional<TroopTypeVO>(uid);
}

}  // namespace

UnlockedLevelData::UnlockedLevelData()
    : Troops(New<LevelMap>()), Starships(New<LevelMap>()), Buildings(New<LevelMap>()), Equipment(New<LevelMap>()) {}

void UnlockedLevelData::FromObject(const Json& obj) {
    Troops->FromObject(obj["troop"]);
    Starships->FromObject(obj["specialAttack"]);
    Buildings->FromObject(obj["building"]);
    Equipment->FromObject(obj["equipment"]);
}

// Any delivery type other than UpgradeStarship is treated as a troop upgrade.
void UnlockedLevelData::UpgradeTroopsOrStarships(Contract* contract) {
    UpgradeTroopsOrStarships(contract->ProductUid, contract->DeliveryType == DeliveryType::UpgradeStarship);
}

void UnlockedLevelData::UpgradeTroopsOrStarships(const std::string& uid, bool isStarship) {
    // The units converted are those of the world's owner.
    const Inventory* inventory = GameUtils::GetWorldOwner()->Inventory;
    if (isStarship) {
        auto* starship = Service::StaticDataController->Get<SpecialAttackTypeVO>(uid);
        Starships->SetLevel(starship);
        UpgradeTroopsOrStarshipsInventory(inventory->SpecialAttack, true, starship->UpgradeGroup(), uid);
    } else {
        auto* troop = Service::StaticDataController->Get<TroopTypeVO>(uid);
        Troops->SetLevel(troop);
        // Troops are stored by type, so the new record's type picks the storage to convert.
        UpgradeTroopsOrStarshipsInventory(inventory->StorageFor(troop->Type()), false, troop->UpgradeGroup(), uid);
    }
}

void UnlockedLevelData::UpgradeTroopsOrStarshipsInventory(InventoryStorage* storage, bool isStarship,
                                                          const std::string& upgradeGroup, const std::string& newUid) {
    // Pools every level of the group: 4 units of level 1 and 3 of level 2 become 7 of the new
    // level. Units already at the new level are counted, cleared and put back too.
    int32_t count = 0;
    for (const std::string& uid : storage->GetItemKeys()) {
        const IUpgradeableVO* unit = FindStoredUnit(uid, isStarship);
        // Other groups, and items without a record, stay untouched.
        if (unit && unit->UpgradeGroup() == upgradeGroup) {
            // The amount must be read before it is cleared, or the units would be lost.
            count += storage->GetItemAmount(uid);
            storage->ClearItemAmount(uid);
        }
    }
    // The new level may take more room than the old one; research must not cost the player an army.
    storage->ModifyItemAmountIgnoringLimits(newUid, count);
}

void UnlockedLevelData::UpgradeEquipmentLevel(Contract* contract) {
    Equipment->SetLevel(Service::StaticDataController->Get<EquipmentVO>(contract->ProductUid));
}

}  // namespace kelvos
