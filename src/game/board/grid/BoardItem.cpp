/*
 * Answers size and position questions for a footprint by forwarding to its size component and its
 * current cell, so the item keeps no coordinates of its own.
 */
#include "game/board/grid/BoardItem.h"

#include "game/board/SmartEntity.h"
#include "game/board/components/SizeComponent.h"
#include "game/board/grid/BoardCell.h"
#include "game/server/AbstractResponse.h"

namespace kelvos {

BoardItem::BoardItem(SizeComponent* size, SmartEntity* data, FilterComponent filter)
    : Data(data), Size(size), Filter(filter) {}

int32_t BoardItem::Width() const {
    return Size->Width;
}

int32_t BoardItem::Depth() const {
    return Size->Depth;
}

int32_t BoardItem::BoardX() const {
    return CurrentCell->X;
}

int32_t BoardItem::BoardZ() const {
    return CurrentCell->Z;
}

// Also works off the board, unlike BoardX and BoardZ: without a cell the place reads "[-, -]".
std::string BoardItem::ToString() const {
    const std::string place = CurrentCell ? CurrentCell->ToString() : "[-, -]";
    return Concat("< ", place, " ", Data ? Concat("entity ", Data->ID) : "", ">");
}

}  // namespace kelvos
