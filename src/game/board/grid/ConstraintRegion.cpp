/*
 * Keeps items inside a rectangle: an item whose filter collides with the region's is blocked
 * unless its whole footprint lies within.
 */
#include "game/board/grid/ConstraintRegion.h"

#include "game/board/grid/BoardItem.h"
#include "game/economy/rules/BattleRules.h"

namespace kelvos {

bool ConstraintRegion::Blocks(const BoardItem* item, int32_t x, int32_t z, int32_t width, int32_t depth) const {
    if (!item->Filter.CollidesWith(Filter)) {
        return false;
    }
    return !GameUtils::RectContainsRect(Left, Right, Top, Bottom, x, x + width, z, z + depth);
}

}  // namespace kelvos
