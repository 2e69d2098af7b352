#pragma once

#include "game/board/grid/Point.h"
#include "game/board/pathing/PathParams.h"

namespace kelvos {

class Board;
class BoardCell;
class PathSearchSpace;
struct PathfindingCellInfo;
class PathingComponent;
class SmartEntity;

// One unit's way to a place from which it can attack its target.
//
// An A* search in which a step costs the time to walk it plus the time to shoot through whatever
// stands there. The cells found are then straightened into legs, which end at turns. Every number
// here is an integer and every tie has a fixed winner, because replays depend on the exact result.
class Path final : public Object {
public:
    // Lengths of a step in thousandths of a cell.
    static constexpr int32_t DIST_STRAIGHT = 1000;
    static constexpr int32_t DIST_DIAGONAL = 1414;
    static constexpr int32_t UNLIMITED_LENGTH = -1;

    // `toCell` is where the unit means to stand, `targetAt` the cell that it wants to shoot at.
    Path(BoardCell* fromCell, BoardCell* toCell, BoardCell* targetAt, int32_t maxLength, PathTroopParams troopParams,
         PathBoardParams boardParams);

    // Runs the search to its end and answers whether there is a way.
    bool CalculatePath(PathSearchSpace& space);

    int32_t CellCount() const { return static_cast<int32_t>(pathCells.size()); }
    // Null past the end.
    BoardCell* GetCell(int32_t index) const;
    BoardCell* GetDestCell() const { return destCell; }
    int32_t TurnCount() const { return static_cast<int32_t>(turns.size()); }
    BoardCell* GetTurn(int32_t index) const;
    // The length of the leg that ends at that turn, in thousandths of a cell.
    int32_t GetTurnDistance(int32_t index) const;

    // Makes the unit stop at the cell that it entered last.
    void EndCurrentPath(const PathingComponent* pathing);
    // What stands on the path or in the final line of fire; walls to crush are listed apart.
    std::deque<Ref<SmartEntity>> GetBlockingEntities(uint32_t targetId,
                                                     std::deque<Ref<SmartEntity>>& wallListForCrushing) const;

    const int32_t TroopWidth;
    const bool NoWall;

private:
    static constexpr int32_t MAX_SPEED_NORMALIZER = 10;
    static constexpr int32_t IMPASSABLE = std::numeric_limits<int32_t>::max();
    static constexpr size_t CELLS_LIST_INITIAL_CAPACITY = 64;

    struct Blockers;

    void Expand(PathfindingCellInfo* current, PathSearchSpace& space) const;
    void PrepareRangeTest();
    bool InRangeOfTarget(const BoardCell* cell) const;
    int32_t HeuristicDiagonal(const BoardCell* from, const BoardCell* to) const;
    // `clearance` is the cell's for this troop, and `cost` that of a free step, straight or diagonal.
    int32_t CostToNeighbor(const BoardCell* from, const BoardCell* to, int32_t clearance, int32_t cost,
                           std::vector<BoardCell*>& cells) const;
    // A step of that cost onto a cell where the troop does not fit, plus shooting a way through.
    int32_t CostToClearStep(const BoardCell* from, const BoardCell* to, int32_t cost,
                            std::vector<BoardCell*>& cells) const;
    int32_t CostToClear(const BoardCell* cell) const;
    int32_t ClearanceOf(const BoardCell* cell) const;
    void RasterCrossSection(Point from, Point to, std::vector<BoardCell*>& cells) const;

    static void FindTheTurns(const std::vector<BoardCell*>& goalToStart, std::vector<BoardCell*>& rawTurns);
    void SmoothThePath(const std::vector<BoardCell*>& rawTurns);
    void AddTurn(const BoardCell* legStart, BoardCell* legEnd);

    void AddBlockersOnPath(Blockers& blockers) const;
    void AddBlockersInLineOfFire(Blockers& blockers) const;
    void AddEntitiesOnCellToBlockingList(const BoardCell* cell, bool isPathingCell, Blockers& blockers) const;

    // Keeps every cell below alive.
    Ref<Board> board;
    BoardCell* startCell;
    BoardCell* destCell;
    BoardCell* targetCell;
    std::vector<BoardCell*> pathCells;
    std::vector<BoardCell*> turns;
    std::vector<int32_t> turnDistances;

    PathTroopParams troop;
    bool destructible;
    uint32_t maxShooterRange;
    int32_t maxPathLength;
    // The range of the troop's low corner that keeps all of it on the board.
    int32_t lowestCorner = 0;
    int32_t highestCorner = 0;
    // The cost of a step to a free neighbour, for this troop's speed.
    int32_t straightStepCost = 0;
    int32_t diagonalStepCost = 0;
    // The terms of the range test that every cell reached takes, the same through a search.
    const BoardCell* rangeReference = nullptr;
    int32_t rangeHalfWidth = 0;
    int64_t rangeSquared = 0;
    int64_t rangeAllowance = 0;
};

}  // namespace kelvos
