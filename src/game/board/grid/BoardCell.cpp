/*
 * Holds what one cell knows: the items on it, the obstacles across it and the flags that its
 * stamps combine into. Stamps change the flags through a single setter, which tells the board when
 * walkability changes so that its clearance maps are recomputed later.
 */
#include "game/board/grid/BoardCell.h"

#include "game/board/SmartEntity.h"
#include "game/board/grid/Board.h"
#include "game/board/grid/BoardItem.h"
#include "game/board/grid/FlagStamp.h"

namespace kelvos {

BoardCell::BoardCell(Board* parentBoard, int32_t x, int32_t z, uint32_t defaultFlags)
    : X(x), Z(z), Flags(defaultFlags), ParentBoard(parentBoard) {}

bool BoardCell::CollidesWith(const FilterComponent& filter) const {
    return filter.CollidesWith(DefaultFilter) ||
           std::ranges::any_of(Children, [&](const BoardItem* child) { return filter.CollidesWith(child->Filter); });
}

bool BoardCell::CollidesWithItem(const BoardItem* item) const {
    return item->Filter.CollidesWith(DefaultFilter) || std::ranges::any_of(Children, [&](const BoardItem* child) {
               return child != item && item->Filter.CollidesWith(child->Filter);
           });
}

void BoardCell::AddChild(BoardItem* item) {
    // Listing an item once at most means that a single removal is enough to clear it.
    if (!Contains(Children, item)) {
        Children.emplace_back(item);
    }
}

void BoardCell::RemoveChild(BoardItem* item) {
    RemoveFirst(Children, item);
}

std::vector<SmartEntity*> BoardCell::GetEntities() const {
    std::vector<SmartEntity*> entities;
    for (const BoardItem* child : Children) {
        entities.push_back(child->Data);
    }
    return entities;
}

void BoardCell::AddObstacle(SmartEntity* obstacle) {
    Obstacles.emplace_back(obstacle);
}

void BoardCell::ClearObstacles() {
    Obstacles.clear();
}

// Adding only ever gains flags from the stamp, so the other stamps need not be read again.
void BoardCell::AddFlagStamp(FlagStamp* stamp) {
    if (!Contains(flagStamps, stamp)) {
        flagStamps.emplace_back(stamp);
    }
    uint32_t flags = Flags | stamp->GetFlagsForCell(X, Z);
    // The rim of the board stays open for deploying, even under a shield.
    if (ParentBoard->IsCellOutsideFlaggableArea(X, Z)) {
        flags &= ~CellFlags::ANY_SPAWN_PROTECTED;
    }
    SetFlags(flags);
}

void BoardCell::RemoveFlagStamp(FlagStamp* stamp) {
    // Flags cannot simply be subtracted, since another stamp may set the same bit; they are
    // rebuilt from the stamps that remain.
    if (RemoveFirst(flagStamps, stamp)) {
        RefreshFlags();
    }
}

void BoardCell::RefreshFlags() {
    uint32_t flags = CellFlags::NONE;
    for (const FlagStamp* stamp : flagStamps) {
        flags |= stamp->GetFlagsForCell(X, Z);
    }
    SetFlags(flags);
}

void BoardCell::SetFlags(uint32_t flags) {
    // Both answers are derived from Flags, so they must be taken before it is overwritten. A
    // change that leaves walkability alone, such as one of spawn protection only, marks neither
    // map.
    const bool wasWalkable = IsWalkable();
    const bool wasWalkableNoWall = IsWalkableNoWall();
    Flags = flags;
    if (IsWalkable() != wasWalkable) {
        ParentBoard->DirtyClearanceMap();
    }
    if (IsWalkableNoWall() != wasWalkableNoWall) {
        ParentBoard->DirtyClearanceMapNoWall();
    }
}

std::string BoardCell::ToString() const {
    return Format("[{0}, {1}]", X, Z);
}

}  // namespace kelvos
