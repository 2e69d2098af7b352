/*
 * Checks board placement, flag stamps, path search, path views and shield stamps on small boards
 * built in memory. Tests on the Grid fixture get a new board and a new search space each time, so
 * walls laid in one test do not reach the next. Walls enter the board as a stamp, and a search
 * then runs over it in the shared space. The open set is tested apart from the board, once with an
 * order traced by hand and once against a std::set fed the same random steps.
 */
#include <random>

#include "game/board/SmartEntity.h"
#include "game/board/components/PathingComponent.h"
#include "game/board/components/ShieldComponents.h"
#include "game/board/components/SizeComponent.h"
#include "game/board/components/TransformComponent.h"
#include "game/board/grid/Board.h"
#include "game/board/grid/BoardCell.h"
#include "game/board/grid/BoardController.h"
#include "game/board/grid/BoardItem.h"
#include "game/board/grid/CellFlags.h"
#include "game/board/grid/CollisionFilters.h"
#include "game/board/grid/FlagStamp.h"
#include "game/board/pathing/Path.h"
#include "game/board/pathing/PathParams.h"
#include "game/board/pathing/PathSearchSpace.h"
#include "game/board/pathing/PathView.h"
#include "game/combat/damage/ShieldController.h"
#include "support/CoreFixture.h"
#include "support/SampleData.h"

namespace kelvos {

namespace {

class Grid : public CoreFixture {
protected:
    // A closed square of wall cells around the middle of the board.
    void AddRingOfWalls(int32_t radius) {
        const int32_t side = 2 * radius + 1;
        auto* stamp = New<FlagStamp>(side, side, CellFlags::NONE, false);
        stamp->Fill(CellFlags::UNWALKABLE_WALL);
        // Leaves a border one cell thick: at radius 4 the stamp has 9 by 9 cells, the inner 49 are
        // cleared and 32 stay walls.
        stamp->UnsetFlagsInRect(1, 1, side - 2, side - 2, CellFlags::UNWALKABLE_WALL);
        // A stamp is placed by its low corner, so minus radius puts its middle on cell (0, 0).
        stamp->X = -radius;
        stamp->Z = -radius;
        board->AddFlagStamp(stamp);
    }

    // Runs one search without a length limit and returns whether it found a path. The space is
    // reused by later calls in the same test, so a search must not depend on what the one before
    // left in it.
    bool FindsAWay(Point from, Point to, const PathTroopParams& troop, PathBoardParams rules = {}) {
        BoardCell* target = board->GetCellAt(to.x, to.z);
        return New<Path>(board->GetCellAt(from.x, from.z), target, target, Path::UNLIMITED_LENGTH, troop, rules)
            ->CalculatePath(space);
    }

    static int CountCellsWith(const FlagStamp* stamp, uint32_t flag) {
        int count = 0;
        for (int32_t x = 0; x < stamp->Width; ++x) {
            for (int32_t z = 0; z < stamp->Depth; ++z) {
                count += (stamp->FlagsAt(x, z) & flag) != 0 ? 1 : 0;
            }
        }
        return count;
    }

    const PathTroopParams RIFLEMAN{
        .TroopWidth = 1, .MaxRange = 1, .MaxSpeed = 36, .IsMelee = true, .PathSearchWidth = 15};

    Ref<Board> board = New<Board>(BoardController::BOARD_SIZE, BoardController::BUILDABLE_SIZE, CellFlags::NONE);
    PathSearchSpace space{BoardController::BOARD_SIZE};
};

// Ties go to the cell reached first, a lowered cell comes up once at its new place, and a priority
// below zero (a sum of costs that overflowed) still comes first.
TEST(PathOpenSet, TiesLeaveInOrderOfFirstReachAndALoweredCellOnce) {
    std::array<PathfindingCellInfo, 7> cells;
    PathOpenSet open(CountOf(cells));
    int index = 0;
    for (const int32_t priority : {5, 3, 5, 3, 9, 4, -2}) {
        open.Push(&cells[index++], priority);
    }
    // Cell 4 joins the threes behind cells 1 and 3, which were pushed earlier. Cell 2 joins cell 5
    // at four but leaves before it, since the first push counts and not the time of lowering. With
    // -2 in front this gives 6, 1, 3, 4, 2, 5, 0.
    open.Lower(&cells[4], 3);
    open.Lower(&cells[2], 4);

    std::string order;
    while (const PathfindingCellInfo* cell = open.Pop()) {
        order += Concat(cell - cells.data());
    }
    EXPECT_EQ(order, "6134250");

    open.Clear();
    EXPECT_EQ(open.Pop(), nullptr);
}

// Against a plain ordered set of (priority, order): a search's rising priorities, priorities far
// apart, as steps through buildings give, and priorities that fall below the last one taken out, as
// a heuristic larger than a step's cost gives, with cells lowered in between.
TEST(PathOpenSet, CellsLeaveInOrderOfPriorityAndFirstReachHoweverThePrioritiesSpread) {
    struct Case {
        const char* what;
        int32_t largestStep;
        int32_t fallsBy;
    };
    for (const Case& row : {
             Case{"steps of a few priorities, many ties", 3, 0},
             Case{"steps within the window", 700, 0},
             Case{"steps far beyond the window", 200000, 0},
             Case{"priorities below the last taken out", 700, 5000},
         }) {
        std::array<PathfindingCellInfo, 400> cells;
        PathOpenSet open(CountOf(cells));
        // Order breaks ties and differs between cells, so no two pairs are equal and the first
        // pair is the one that Pop must give.
        std::set<std::pair<int32_t, uint32_t>> expected;
        std::mt19937 random(7);
        size_t pushed = 0;
        int32_t last = 0;
        std::string mismatch;
        // Gives a priority between from - fallsBy and from + largestStep, both included. In the
        // last row, a last priority of 0 leads to values from -5000 to 700.
        const auto priorityNear = [&](int32_t from) {
            return from - row.fallsBy +
                   static_cast<int32_t>(random() % static_cast<uint32_t>(row.largestStep + row.fallsBy + 1));
        };
        while (pushed < cells.size() || !expected.empty()) {
            // Two of the four values push, one lowers and one pops. Once the cells run out, the
            // push values pop as well, so the loop drains the set and ends.
            const uint32_t action = random() % 4;
            if (action < 2 && pushed < cells.size()) {
                PathfindingCellInfo& cell = cells[pushed++];
                open.Push(&cell, priorityNear(last));
                expected.emplace(cell.Priority, cell.Order);
            } else if (action == 2 && !expected.empty()) {
                const auto waiting = std::next(expected.begin(), static_cast<ptrdiff_t>(random() % expected.size()));
                // The Order given by Push doubles as the index into cells, which holds as long as
                // pushes are numbered from 0 in turn.
                PathfindingCellInfo& cell = cells[waiting->second];
                const int32_t lower =
                    cell.Priority - 1 - static_cast<int32_t>(random() % static_cast<uint32_t>(row.largestStep));
                // The pair must leave the set under its old priority, because Lower changes the
                // cell and a key in a set cannot be changed in place.
                expected.erase(waiting);
                open.Lower(&cell, lower);
                expected.emplace(cell.Priority, cell.Order);
            } else if (!expected.empty()) {
                const PathfindingCellInfo* cell = open.Pop();
                const auto least = *expected.begin();
                expected.erase(expected.begin());
                if (!cell || cell->Priority != least.first || cell->Order != least.second) {
                    mismatch = Concat("expected ", least.first, "/", least.second);
                    break;
                }
                last = cell->Priority;
            }
        }
        EXPECT_EQ(mismatch, "") << row.what;
        EXPECT_EQ(open.Pop(), nullptr) << row.what;
    }
}

// A building of two or more cells on each side keeps its last row and column free as a lane and needs
// a free ring round the rest; a wall may not stand next to a building's occupied cell.
TEST_F(Grid, BuildingsKeepALaneAndARingFreeAndWallsKeepOffBuildings) {
    struct Case {
        const char* what;
        int32_t size;
        FilterComponent filter;
        Point at;
        bool placed;
    };
    const auto itemOf = [](int32_t size, FilterComponent filter) {
        return New<BoardItem>(New<SizeComponent>(size, size), nullptr, filter);
    };
    for (const Case& row : {
             Case{"a building whose footprint touches the first one", 3, CollisionFilters::BUILDING, {3, 0}, true},
             Case{"a building in the first one's lane", 3, CollisionFilters::BUILDING, {2, 0}, false},
             Case{"a wall in the lane, beside an occupied cell", 1, CollisionFilters::WALL, {2, 0}, false},
             Case{"a wall beyond the lane", 1, CollisionFilters::WALL, {3, 1}, true},
             Case{"a wall on the first one's corner", 1, CollisionFilters::WALL, {-1, -1}, false},
             Case{"a troop beside it", 1, CollisionFilters::TROOP, {2, 0}, true},
         }) {
        const Ref fresh = New<Board>(BoardController::BOARD_SIZE, BoardController::BUILDABLE_SIZE, CellFlags::NONE);
        ASSERT_TRUE(fresh->AddChild(itemOf(3, CollisionFilters::BUILDING), 0, 0, nullptr, true));
        // A null result from AddChild means that the item was refused. At (2, 0) a wall of size 1
        // is refused and a troop of size 1 is let in, so there the filter decides and not the
        // cell.
        EXPECT_EQ(fresh->AddChild(itemOf(row.size, row.filter), row.at.x, row.at.z, nullptr, true) != nullptr,
                  row.placed)
            << row.what;
    }
}

// The row with speed 0 and its own cell as target succeeds because no step is needed. The row with
// speed 36 shows that (5, 5) can be reached, so the two failures come from the speed.
TEST_F(Grid, AUnitThatCannotMoveFindsAWayOnlyWhenItIsAlreadyThere) {
    struct Case {
        int32_t speed;
        Point target;
        bool found;
    };
    for (const Case& row :
         {Case{0, {0, 0}, true}, Case{0, {5, 5}, false}, Case{-3, {5, 5}, false}, Case{36, {5, 5}, true}}) {
        PathTroopParams troop = RIFLEMAN;
        troop.MaxSpeed = row.speed;
        EXPECT_EQ(FindsAWay({0, 0}, row.target, troop), row.found) << "speed " << row.speed;
    }
}

TEST_F(Grid, AClosedRingOfWallsKeepsOutAllButThoseWhoPassWalls) {
    // Laid after the board's last refresh: the search must bring the clearance up to date itself.
    AddRingOfWalls(4);
    EXPECT_FALSE(FindsAWay({-15, -15}, {0, 0}, RIFLEMAN));
    // The board and both ends are the same as above, so the rule alone opens the way.
    EXPECT_TRUE(FindsAWay({-15, -15}, {0, 0}, RIFLEMAN, {.IgnoreWall = true}));
}

// The movement system steps a unit's path view from turn to turn, in battles without any models too.
TEST_F(Grid, APathViewWalksItsTurnsWithoutAModelAndStopsAtTheLast) {
    // The ring lies across the straight diagonal between the two ends, so the path has to bend and
    // gets turns between its start and its target.
    AddRingOfWalls(4);
    auto* walker = New<SmartEntity>();
    walker->Add(New<TransformComponent>(-15, -15, 0.0f, false, 1, 1));
    auto* pathing = New<PathingComponent>(RIFLEMAN.MaxSpeed, nullptr);
    walker->Add(pathing);
    BoardCell* target = board->GetCellAt(15, 15);
    pathing->CurrentPath =
        New<Path>(board->GetCellAt(-15, -15), target, target, Path::UNLIMITED_LENGTH, RIFLEMAN, PathBoardParams{});
    ASSERT_TRUE(pathing->CurrentPath->CalculatePath(space));
    const int32_t turns = pathing->CurrentPath->TurnCount();
    ASSERT_GT(turns, 2);

    auto* view = New<PathView>(pathing);
    view->AdvanceNextTurn();
    EXPECT_EQ(view->GetNextTurn(), board->GetCellAt(-15, -15)) << "the first turn is the start";
    // One advance has already been made, so turns - 1 more reach the last turn and the other 4
    // must leave the view there.
    for (int32_t step = 0; step < turns + 3; ++step) {
        view->AdvanceNextTurn();
    }
    EXPECT_EQ(view->GetNextTurn(), target);
    EXPECT_FALSE(view->GetNextNextTurn());
    EXPECT_GT(view->TimeToTarget, 0.0f) << "the last leg keeps its time";
}

TEST_F(Grid, AStampReadsNothingAndTakesNothingOutsideItself) {
    auto* stamp = New<FlagStamp>(2, 2, CellFlags::NONE, false);
    // The rectangle of 6 by 6 is larger than the stamp, so it is cut down to the 4 cells that
    // exist.
    stamp->SetFlagsInRectCenter(6, 6, CellFlags::SPAWN_PROTECTED);
    // Taken unchecked, x * Depth + z would be -1 * 2 + 5 = 3, which is the index of a real cell in
    // a stamp of four.
    stamp->PaintCellWithFlag(-1, 5, CellFlags::UNWALKABLE);
    EXPECT_EQ(CountCellsWith(stamp, CellFlags::SPAWN_PROTECTED), 4);
    EXPECT_EQ(stamp->FlagsAt(-1, 5), CellFlags::NONE);
    EXPECT_EQ(stamp->FlagsAt(2, 0), CellFlags::NONE);
}

TEST_F(Grid, AShieldWithoutRoomForItsGeneratorOrWithoutRadiusStaysWithinItsStamp) {
    LoadSampleData();
    auto* shields = New<ShieldController>();
    const Ref size = New<SizeComponent>(4, 4);
    for (const int32_t radius : {0, 1}) {
        const Ref shield = New<ShieldGeneratorComponent>();
        shield->SetCurrentRadius(radius);
        const FlagStamp* stamp = shields->CreateFlagStampForShield(shield, size, 1);
        // The stamp is protected in full at both radii, while border cells appear at radius 1 but
        // not at radius 0.
        EXPECT_EQ(CountCellsWith(stamp, CellFlags::SPAWN_PROTECTED), stamp->Width * stamp->Depth) << radius;
        EXPECT_EQ(CountCellsWith(stamp, CellFlags::SHIELD_BORDER) > 0, radius > 0) << radius;
    }
}

TEST_F(Grid, ShieldPointsPastTheTablesAreLoggedAndTakeTheLastEntry) {
    LoadSampleData();
    auto* shields = New<ShieldController>();
    EXPECT_EQ(shields->GetRangeForPoints(99), shields->GetRangeForPoints(3));
    EXPECT_EQ(shields->GetHealthForPoints(-1), shields->GetHealthForPoints(0));
    // The two lines come from the calls with 99 and -1; points 3 and 0 lie within the tables.
    EXPECT_EQ(log.Take("has no entry for"), 2);
}

}  // namespace

}  // namespace kelvos
