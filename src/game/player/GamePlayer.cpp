/*
 * Derives a player's medals and looks up resource amounts and capacities on demand, keeping no
 * copy of the results. The medals come from the two ratings alone, while the other methods go to
 * the player's Inventory, which must therefore be set before they are called.
 */
#include "game/player/GamePlayer.h"

#include "game/economy/rules/BattleRules.h"
#include "game/player/inventory/Inventory.h"
#include "game/player/inventory/InventoryStorage.h"

namespace kelvos {

int32_t GamePlayer::PlayerMedals() const {
    // Worked out afresh at each call, so a rating changed through its setter shows in the medals
    // at once and there is no stored total to keep in step.
    return GameUtils::CalcuateMedals(AttackRating(), DefenseRating());
}

int32_t GamePlayer::CurrentXPAmount() const {
    return Inventory->GetItemAmount(InventoryStorage::INVENTORY_XP);
}

int32_t GamePlayer::CurrentCreditsAmount() const {
    return Inventory->GetItemAmount(InventoryStorage::INVENTORY_CREDITS);
}

int32_t GamePlayer::MaxCreditsAmount() const {
    return Inventory->GetItemCapacity(InventoryStorage::INVENTORY_CREDITS);
}

int32_t GamePlayer::CurrentMaterialsAmount() const {
    return Inventory->GetItemAmount(InventoryStorage::INVENTORY_MATERIALS);
}

int32_t GamePlayer::MaxMaterialsAmount() const {
    return Inventory->GetItemCapacity(InventoryStorage::INVENTORY_MATERIALS);
}

int32_t GamePlayer::CurrentContrabandAmount() const {
    return Inventory->GetItemAmount(InventoryStorage::INVENTORY_CONTRABAND);
}

int32_t GamePlayer::MaxContrabandAmount() const {
    return Inventory->GetItemCapacity(InventoryStorage::INVENTORY_CONTRABAND);
}

int32_t GamePlayer::CurrentReputationAmount() const {
    return Inventory->GetItemAmount(InventoryStorage::INVENTORY_REPUTATION);
}

int32_t GamePlayer::MaxReputationAmount() const {
    return Inventory->GetItemCapacity(InventoryStorage::INVENTORY_REPUTATION);
}

}  // namespace kelvos
