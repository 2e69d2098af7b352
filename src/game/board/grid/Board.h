#pragma once

#include "game/board/grid/BoardCell.h"
#include "game/board/grid/ConstraintRegion.h"

namespace kelvos {

class BoardItem;
class BoardSize;
class FlagStamp;
class HealthComponent;

// The square grid on which a base is laid out and a battle is fought.
//
// Board coordinates are centred (-23 to 22 on the game's board); absolute ones start at 0. A position
// off the board gives a null cell. With `checkSkirt`, an item of two or more cells on each side
// leaves its last row and column free as a lane to walk on, and needs a free ring around the rest.
class Board final : public Object {
public:
    Board(int32_t boardSize, int32_t flaggableBoardSize, uint32_t defaultCellFlags);

    // Path searches ask for cells millions of times, so this one is inline and reads plain pointers.
    BoardCell* GetCellAt(int32_t x, int32_t z, bool absolute = false) const {
        if (!absolute) {
            x += CenterOffset;
            z += CenterOffset;
        }
        if (x < 0 || x >= BoardSize || z < 0 || z >= BoardSize) {
            return nullptr;
        }
        return cellAt[x * BoardSize + z];
    }
    // The same for relative coordinates that the caller has already kept on the board.
    BoardCell* GetCellOnBoard(int32_t x, int32_t z) const {
        return cellAt[(x + CenterOffset) * BoardSize + z + CenterOffset];
    }
    // A cell's place in the board's own order, row by row, in which a neighbour always lies the same
    // step away; and the cell at such a place.
    int32_t IndexOf(const BoardCell* cell) const {
        return (cell->X + CenterOffset) * BoardSize + cell->Z + CenterOffset;
    }
    BoardCell* GetCellByIndex(ptrdiff_t index) const { return cellAt[index]; }
    int32_t AbsToRel(int32_t value) const { return value - CenterOffset; }
    int32_t RelToAbs(int32_t value) const { return value + CenterOffset; }
    void MakeCoordinatesAbsolute(int32_t& x, int32_t& z) const;
    void MakeCoordinatesRelative(int32_t& x, int32_t& z) const;
    int32_t GetMaxSquaredDistance() const { return 2 * BoardSize * BoardSize; }

    // The nearest cell at which a unit's low corner, or its centre, keeps the unit on the board.
    BoardCell* GetClampedToBoardCellAt(int32_t x, int32_t z, int32_t troopWidth) const;
    BoardCell* GetClampedDeployableCellAt(int32_t x, int32_t z, int32_t troopWidth) const;
    // These three take and give absolute values.
    int32_t ClampToBoard(int32_t value, int32_t troopWidth) const;
    int32_t ClampToDeployableBoard(int32_t value, int32_t troopWidth) const;
    int32_t ClampToFlaggableArea(int32_t value) const;
    bool IsCellOutsideFlaggableArea(int32_t x, int32_t z) const;
    bool DoesBoardCellHasBlockerAround(int32_t x, int32_t z, int32_t troopWidth) const;

    bool CanOccupy(const BoardItem* item, int32_t x, int32_t z, bool checkSkirt) const;
    bool FitsAt(const BoardItem* item, int32_t x, int32_t z, int32_t walkableGap) const;
    bool CollidesWith(const BoardItem* item, int32_t x, int32_t z, int32_t walkableGap) const;
    bool SkirtCollidesWith(const BoardItem* item, int32_t x, int32_t z, int32_t walkableGap) const;

    // Both answer the anchor cell, or null when the item was refused.
    BoardCell* AddChild(BoardItem* child, int32_t x, int32_t z, HealthComponent* buildingHealth, bool checkSkirt,
                        bool checkOccupancy = true);
    BoardCell* MoveChild(BoardItem* child, int32_t x, int32_t z, HealthComponent* buildingHealth,
                         bool leaveChildIfCollision, bool checkSkirt);
    void RemoveChild(BoardItem* child, bool checkSkirt, bool isBuilding);
    void AddConstraintRegion(const ConstraintRegion& region);

    void AddFlagStamp(FlagStamp* stamp);
    void RemoveFlagStamp(FlagStamp* stamp);

    // Flag changes only mark a map; whoever reads a clearance refreshes its map first.
    void DirtyClearanceMap() { clearanceMapDirty = true; }
    void DirtyClearanceMapNoWall() { clearanceMapNoWallDirty = true; }
    void RefreshClearanceMap();
    void RefreshClearanceMapNoWall();

    // The neighbour is null where it is off the board.
    void TraverseCellNeighbors(BoardCell* cell, const std::function<void(BoardCell*, BoardCell*)>& visit) const;
    void TraverseAllCells(const std::function<void(BoardCell*)>& visit) const;
    void TraverseCellsWithinSquare(int32_t distance, int32_t centerX, int32_t centerZ,
                                   const std::function<void(BoardCell*)>& visit) const;
    // The cell is null where it is off the board.
    void TraverseCircle(int32_t radius, int32_t centerX, int32_t centerZ,
                        const std::function<void(BoardCell*)>& visit) const;
    // An item is listed once for each of its cells.
    std::vector<BoardItem*> GetChildrenInCircle(int32_t radius, int32_t centerX, int32_t centerZ) const;
    std::vector<BoardCell*> GetCellsInSquare(int32_t distance, int32_t centerX, int32_t centerZ) const;
    std::string GetDebugString(const std::function<std::string(BoardCell*)>& readCell, int32_t cellWidth) const;

    const int32_t BoardSize;
    const int32_t CenterOffset;
    // Every item on the board, in the order of its last arrival. Changed only by the board.
    std::vector<Ref<BoardItem>> Children;

private:
    void ForEachCellInFlagStamp(FlagStamp* stamp, void (BoardCell::*action)(FlagStamp*));
    void RecomputeClearance(int32_t BoardCell::* clearance, uint32_t blockingFlags);

    int32_t flaggableMinAbs;
    int32_t flaggableMaxAbs;
    // Indexed by absolute x * BoardSize + absolute z.
    std::vector<Ref<BoardCell>> cells;
    // The same cells, which those Refs keep alive as long as the board: a cell is never destructed
    // apart from its board.
    std::vector<BoardCell*> cellAt;
    std::vector<ConstraintRegion> constraintRegions;
    // Two rows of clearances while they are worked out.
    std::vector<int32_t> clearanceRows;
    bool clearanceMapDirty = true;
    bool clearanceMapNoWallDirty = true;
};

}  // namespace kelvos
