/*
 * Builds the player's storage tree and picks the child storage for a troop type. The members point
 * to the same children that the base class keeps by key, and these must exist before FromObject,
 * which fills existing children and creates none.
 */
#include "game/player/inventory/Inventory.h"

#include "game/combat/specialattacks/SpecialAttack.h"
#include "game/core/EventId.h"

namespace kelvos {

Inventory::Inventory()
    : InventoryStorage(PLAYER_INVENTORY, EventId::InventoryResourceUpdated, InventoryItemType::None) {
    Troop = CreateSubstorage(SUBSTORAGE_TROOP, EventId::InventoryTroopUpdated, InventoryItemType::Troop);
    SpecialAttack = CreateSubstorage(SUBSTORAGE_SPECIALATTACK, EventId::InventorySpecialAttackUpdated,
                                     InventoryItemType::SpecialAttack);
    // Heroes and champions have their sizes in the troop records, hence the Troop item type here
    // too.
    Hero = CreateSubstorage(SUBSTORAGE_HERO, EventId::InventoryHeroUpdated, InventoryItemType::Troop);
    Champion = CreateSubstorage(SUBSTORAGE_CHAMPION, EventId::InventoryChampionUpdated, InventoryItemType::Troop);
}

// Any type other than Champion and Hero lands in the Troop storage.
InventoryStorage* Inventory::StorageFor(TroopType type) const {
    if (type == TroopType::Champion) {
        return Champion;
    }
    return type == TroopType::Hero ? Hero : Troop;
}

}  // namespace kelvos
