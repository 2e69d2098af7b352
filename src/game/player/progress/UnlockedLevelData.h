#pragma once

#include "game/staticdata/json/ISerializable.h"

namespace kelvos {

class Contract;
class InventoryStorage;
class Json;
class LevelMap;
class Serializer;

// How far a player has researched or unlocked units, buildings and equipment.
class UnlockedLevelData final : public Object, public virtual ISerializable {
public:
    Ref<LevelMap> Troops;  // also heroes, champions and creatures
    Ref<LevelMap> Starships;
    Ref<LevelMap> Buildings;
    Ref<LevelMap> Equipment;

    UnlockedLevelData();

    void ToJson(Serializer&) const override {}
    void FromObject(const Json& obj) override;

    // Raises the level and moves the stored units of the group up to it.
    void UpgradeTroopsOrStarships(Contract* contract);
    void UpgradeTroopsOrStarships(const std::string& uid, bool isStarship);
    static void UpgradeTroopsOrStarshipsInventory(InventoryStorage* storage, bool isStarship,
                                                  const std::string& upgradeGroup, const std::string& newUid);
    void UpgradeEquipmentLevel(Contract* contract);
};

}  // namespace kelvos
