#pragma once

#include "game/board/grid/CollisionFilters.h"

namespace kelvos {

class Board;
class BoardCell;
class FlagStamp;
class SizeComponent;
class SmartEntity;

// An entity's footprint on the board. A walking unit covers one cell, whatever its size.
class BoardItem final : public Object {
public:
    BoardItem(SizeComponent* size, SmartEntity* data, FilterComponent filter);

    int32_t Width() const;
    int32_t Depth() const;
    // The anchor cell: the lowest x and z of the footprint. Only while the item is on the board.
    int32_t BoardX() const;
    int32_t BoardZ() const;
    std::string ToString() const;

    Ref<SmartEntity> Data;
    Ref<SizeComponent> Size;
    FilterComponent Filter;
    // Laid and lifted together with the item.
    Ref<kelvos::FlagStamp> FlagStamp;

    // Set by the board; empty while the item is off it.
    Weak<Board> CurrentBoard;
    Weak<BoardCell> CurrentCell;
};

}  // namespace kelvos
