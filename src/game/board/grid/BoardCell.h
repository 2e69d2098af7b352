#pragma once

#include "game/board/grid/CellFlags.h"
#include "game/board/grid/CollisionFilters.h"

namespace kelvos {

class Board;
class BoardItem;
class FlagStamp;
class HealthComponent;
class SmartEntity;

// One cell of the board: who stands on it and what the stamps on it allow.
class BoardCell final : public Object {
public:
    BoardCell(Board* parentBoard, int32_t x, int32_t z, uint32_t defaultFlags);

    bool IsWalkable() const { return (Flags & CellFlags::ANY_UNWALKABLE) == 0; }
    bool IsWalkableNoWall() const { return (Flags & CellFlags::UNWALKABLE) == 0; }
    bool IsNotSpawnProtected() const { return (Flags & CellFlags::ANY_SPAWN_PROTECTED) == 0; }
    bool IsDestructible() const { return (Flags & CellFlags::UNDESTRUCTIBLE) == 0; }
    bool CanShootThrough() const { return IsWalkable() && IsDestructible(); }

    bool CollidesWith(const FilterComponent& filter) const;
    // As CollidesWith, but an item does not collide with itself.
    bool CollidesWithItem(const BoardItem* item) const;

    void AddChild(BoardItem* item);
    void RemoveChild(BoardItem* item);
    // The entities on the cell, as a copy that stays good while they are being killed.
    std::vector<SmartEntity*> GetEntities() const;

    void AddObstacle(SmartEntity* obstacle);
    void ClearObstacles();

    void AddFlagStamp(FlagStamp* stamp);
    void RemoveFlagStamp(FlagStamp* stamp);
    void RefreshFlags();

    std::string ToString() const;

    const int32_t X;
    const int32_t Z;
    uint32_t Flags;
    // The side of the largest free square that has this cell as its low corner, with and without
    // walls counting as obstacles. Stale after a flag change until the board refreshes its maps.
    int32_t Clearance = 0;
    int32_t ClearanceNoWall = 0;

    // In order of arrival, which decides who is hit or healed first.
    std::vector<Ref<BoardItem>> Children;
    // The shield borders that pass through the cell.
    std::vector<Ref<SmartEntity>> Obstacles;
    Ref<HealthComponent> BuildingHealth;
    FilterComponent DefaultFilter;
    Weak<Board> ParentBoard;

private:
    void SetFlags(uint32_t flags);

    std::vector<Ref<FlagStamp>> flagStamps;
};

}  // namespace kelvos
