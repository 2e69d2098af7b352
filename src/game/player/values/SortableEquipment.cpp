/*
 * Fills the sort keys of a card differently for each way of creating it; keys that a constructor
 * does not set keep their header defaults.
 */
#include "game/player/values/SortableEquipment.h"

#include "game/player/CurrentPlayer.h"
#include "game/staticdata/records/units/EquipmentVO.h"

namespace kelvos {

SortableEquipment::SortableEquipment(EquipmentVO* equipment) : Equipment(equipment) {
    if (equipment) {
        // Swaps the two defaults, so a card with equipment and an empty slot get opposite extremes
        // in both keys.
        IncrementingIndex = EFFECTIVE_MIN_INT;
        EmptyIndex = 0;
    }
}

SortableEquipment::SortableEquipment(CurrentPlayer* player, EquipmentVO* equipment)
    : Player(player), Equipment(equipment) {}

SortableEquipment::SortableEquipment(EquipmentVO* equipment, int32_t index)
    : Equipment(equipment), IncrementingIndex(index) {}

}  // namespace kelvos
