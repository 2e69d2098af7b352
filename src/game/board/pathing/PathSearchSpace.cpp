#include "game/board/pathing/PathSearchSpace.h"

#include "game/board/grid/BoardCell.h"

namespace kelvos {

PathSearchSpace::PathSearchSpace(int32_t boardSize)
    : OpenCells(boardSize * boardSize),
      records(static_cast<size_t>(boardSize * boardSize)),
      boardSize(boardSize),
      centerOffset(boardSize / 2) {
    for (size_t i = 0; i < NEIGHBOR_OFFSETS.size(); ++i) {
        neighborSteps[i] = NEIGHBOR_OFFSETS[i].x * boardSize + NEIGHBOR_OFFSETS[i].z;
    }
}

void PathSearchSpace::Begin() {
    ++searchNumber;
    OpenCells.Clear();
}

PathfindingCellInfo& PathSearchSpace::RecordOf(const BoardCell* cell) {
    return records[(cell->X + centerOffset) * boardSize + cell->Z + centerOffset];
}

}  // namespace kelvos
