#pragma once

#include "game/board/grid/CollisionFilters.h"

namespace kelvos {

class BoardItem;

// A rectangle, in board coordinates, that the items matching its filter must stay inside.
struct ConstraintRegion {
    int32_t Left = 0;
    int32_t Right = 0;
    int32_t Top = 0;
    int32_t Bottom = 0;
    FilterComponent Filter;

    bool Blocks(const BoardItem* item, int32_t x, int32_t z, int32_t width, int32_t depth) const;
};

}  // namespace kelvos
