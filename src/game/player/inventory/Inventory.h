#pragma once

#include "game/player/inventory/InventoryStorage.h"
#include "game/staticdata/records/RecordEnums.h"

namespace kelvos {

// A player's currencies, workers and experience, with one child storage for each kind of unit.
class Inventory final : public InventoryStorage {
public:
    static constexpr const char* PLAYER_INVENTORY = "playerInventory";

    Ref<InventoryStorage> Troop;
    Ref<InventoryStorage> SpecialAttack;
    Ref<InventoryStorage> Hero;
    Ref<InventoryStorage> Champion;

    Inventory();

    InventoryStorage* StorageFor(TroopType type) const;
};

}  // namespace kelvos
