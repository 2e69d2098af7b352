#include <benchmark/benchmark.h>

#include "Allocations.h"
#include "game/board/grid/Board.h"
#include "game/board/grid/BoardCell.h"
#include "game/board/grid/BoardController.h"
#include "game/board/grid/CellFlags.h"
#include "game/board/grid/FlagStamp.h"
#include "game/board/pathing/Path.h"
#include "game/board/pathing/PathParams.h"
#include "game/board/pathing/PathSearchSpace.h"

namespace kelvos {
namespace {

// Three square rings of walls around the middle of the board, each open on one side only, on the
// side opposite to the next ring's opening. A unit in the middle that wants the far corner must
// walk round half of every ring: a long way, and the search visits most of the board.
Board* BoardWithThreeRingsOfWalls() {
    auto* board = New<Board>(BoardController::BOARD_SIZE, BoardController::BUILDABLE_SIZE, CellFlags::NONE);
    constexpr int32_t RADII[] = {6, 12, 18};
    for (int32_t ring = 0; ring < CountOf(RADII); ++ring) {
        const int32_t radius = RADII[ring];
        const int32_t side = 2 * radius + 1;
        auto* stamp = New<FlagStamp>(side, side, CellFlags::NONE, false);
        stamp->SetFlagsInRect(0, 0, side, side, CellFlags::UNWALKABLE_WALL);
        stamp->UnsetFlagsInRect(1, 1, side - 2, side - 2, CellFlags::UNWALKABLE_WALL);
        // A gap of three cells in the middle of the left or the right side.
        const int32_t gapX = ring % 2 == 0 ? side - 1 : 0;
        stamp->UnsetFlagsInRect(gapX, radius - 1, 1, 3, CellFlags::UNWALKABLE_WALL);
        stamp->X = -radius;
        stamp->Z = -radius;
        board->AddFlagStamp(stamp);
    }
    return board;
}

void FindAPathThroughThreeRingsOfWalls(benchmark::State& state) {
    Board* board = BoardWithThreeRingsOfWalls();
    PathSearchSpace space(board->BoardSize);
    const PathTroopParams rifleman{.TroopWidth = 1, .DPS = 20, .MaxRange = 4, .MaxSpeed = 36, .PathSearchWidth = 15};
    BoardCell* target = board->GetCellAt(-20, -20);
    auto* path = New<Path>(board->GetCellAt(0, 0), target, target, Path::UNLIMITED_LENGTH, rifleman, PathBoardParams{});
    if (!path->CalculatePath(space)) {
        state.SkipWithError("There is no way out of the rings.");
        return;
    }
    const AllocationsSince warm;
    for (auto _ : state) {
        benchmark::DoNotOptimize(path->CalculatePath(space));
    }
    warm.Report(state);
    state.counters["cells"] = path->CellCount();
}
BENCHMARK(FindAPathThroughThreeRingsOfWalls)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kelvos
