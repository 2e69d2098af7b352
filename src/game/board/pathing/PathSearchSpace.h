#pragma once

#include "game/core/containers/HeapPriorityQueue.h"

namespace kelvos {

class BoardCell;

// What a search knows about one cell.
struct PathfindingCellInfo : PriorityQueueNode {
    BoardCell* Cell = nullptr;
    PathfindingCellInfo* PrevCell = nullptr;
    int32_t PastCost = 0;
    int32_t RemainingCost = 0;
    int32_t PathLength = 0;
    bool InRange = false;
    bool InClosedSet = false;

    // The record means something only during the search of this number.
    uint32_t SearchNumber = 0;
};

// The working memory that all path searches share: a record per cell and the open set.
//
// Beginning a search makes every record stale at once, so a search neither clears nor allocates.
class PathSearchSpace {
public:
    explicit PathSearchSpace(int32_t boardSize);

    void Begin();
    // The cell's record, or null while this search has not reached it.
    PathfindingCellInfo* Find(const BoardCell* cell);
    // The same by the cell's board coordinates, which must be on the board.
    PathfindingCellInfo* Find(int32_t x, int32_t z) {
        PathfindingCellInfo& record = records[(x + centerOffset) * boardSize + z + centerOffset];
        return record.SearchNumber == searchNumber ? &record : nullptr;
    }
    PathfindingCellInfo* Reach(BoardCell* cell);

    HeapPriorityQueue<PathfindingCellInfo> OpenCells;
    // For a search's intermediate results; meaningless between calls.
    std::vector<BoardCell*> ScratchCells;
    std::vector<BoardCell*> ScratchTurns;

private:
    PathfindingCellInfo& RecordOf(const BoardCell* cell);

    std::vector<PathfindingCellInfo> records;
    int32_t boardSize;
    int32_t centerOffset;
    uint32_t searchNumber = 0;
};

}  // namespace kelvos
