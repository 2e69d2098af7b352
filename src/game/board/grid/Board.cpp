/*
 * Keeps a square grid of cells and the items on it, and answers where an item fits, what lies near
 * a point and how much free room a cell has. Placing runs through the fit, collision and skirt
 * checks, then writes the item into its cells, the board's list and, through its flag stamp, the
 * cells' flags. Removal undoes those steps and must be given the same skirt choice as the placing.
 * Flag changes reach the clearance maps only as dirty marks, so a refresh has to come before
 * clearances are read.
 */
#include "game/board/grid/Board.h"

#include "game/board/components/HealthComponent.h"
#include "game/board/grid/BoardItem.h"
#include "game/board/grid/BoardUtils.h"
#include "game/board/grid/CellFlags.h"
#include "game/board/grid/CollisionFilters.h"
#include "game/board/grid/FlagStamp.h"
#include "game/board/grid/Raster.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"

namespace kelvos {

namespace {

// A 3x3 item with a skirt occupies 2x2 cells, while a 1x3 item keeps all of its cells because it
// has no row to spare.
int32_t WalkableGapOf(const BoardItem* item, bool checkSkirt) {
    return checkSkirt && item->Width() > 1 && item->Depth() > 1 ? 1 : 0;
}

// Solid items and their ghosts get the same skirt; a filter in neither list gets NO_FILTER.
FilterComponent SkirtFilterOf(const FilterComponent& filter) {
    using namespace CollisionFilters;
    static constexpr std::array BUILDING_LIKE = {BUILDING, BUILDING_GHOST, TRAP_BUILDING, TRAP_BUILDING_GHOST,
                                                 PLATFORM, PLATFORM_GHOST};
    static constexpr std::array WALL_LIKE = {WALL, WALL_GHOST, TRAP, TRAP_GHOST};
    if (Contains(BUILDING_LIKE, filter)) {
        return BUILDING_SKIRT;
    }
    return Contains(WALL_LIKE, filter) ? WALL_SKIRT : NO_FILTER;
}

// Cells off the board are skipped, so the visitor is never handed null.
template <class Visit>
void ForEachOccupiedCell(const Board* board, const BoardItem* item, int32_t x, int32_t z, int32_t walkableGap,
                         Visit visit) {
    for (int32_t i = 0; i < item->Width() - walkableGap; ++i) {
        for (int32_t j = 0; j < item->Depth() - walkableGap; ++j) {
            if (BoardCell* cell = board->GetCellAt(x + i, z + j)) {
                visit(cell);
            }
        }
    }
}

}  // namespace

// The flaggable area is centred and half-open in absolute coordinates: a board of 46 with a
// flaggable size of 40 gives 3 to 43, where 43 is the first index outside.
Board::Board(int32_t boardSize, int32_t flaggableBoardSize, uint32_t defaultCellFlags)
    : BoardSize(boardSize),
      CenterOffset(boardSize / 2),
      flaggableMinAbs((boardSize - flaggableBoardSize) / 2),
      flaggableMaxAbs(boardSize - flaggableMinAbs) {
    cells.reserve(static_cast<size_t>(boardSize * boardSize));
    cellAt.reserve(cells.capacity());
    // x must be the outer loop, since lookups compute the index as x * BoardSize + z.
    for (int32_t x = 0; x < boardSize; ++x) {
        for (int32_t z = 0; z < boardSize; ++z) {
            cellAt.push_back(New<BoardCell>(this, AbsToRel(x), AbsToRel(z), defaultCellFlags));
            cells.emplace_back(cellAt.back());
        }
    }
    // Both dirty marks start out true, so these calls do compute the first maps.
    RefreshClearanceMap();
    RefreshClearanceMapNoWall();
}

void Board::MakeCoordinatesAbsolute(int32_t& x, int32_t& z) const {
    x += CenterOffset;
    z += CenterOffset;
}

void Board::MakeCoordinatesRelative(int32_t& x, int32_t& z) const {
    x -= CenterOffset;
    z -= CenterOffset;
}

// On a board of 46, x = 22 with a width of 3 is absolute 45, which is clamped to 43 so that the
// unit covers 43 to 45.
BoardCell* Board::GetClampedToBoardCellAt(int32_t x, int32_t z, int32_t troopWidth) const {
    return GetCellAt(ClampToBoard(RelToAbs(x), troopWidth), ClampToBoard(RelToAbs(z), troopWidth), true);
}

BoardCell* Board::GetClampedDeployableCellAt(int32_t x, int32_t z, int32_t troopWidth) const {
    return GetCellAt(ClampToDeployableBoard(RelToAbs(x), troopWidth), ClampToDeployableBoard(RelToAbs(z), troopWidth),
                     true);
}

int32_t Board::ClampToBoard(int32_t value, int32_t troopWidth) const {
    // A width of 0 is treated as 1, which keeps the upper limit on the last cell.
    return Clamp(value, 0, BoardSize - std::max(troopWidth, 1));
}

// Here the value is the unit's centre, so both edges keep half a width clear: a half of 1 on a
// board of 46 allows 1 to 44.
int32_t Board::ClampToDeployableBoard(int32_t value, int32_t troopWidth) const {
    const int32_t half = BoardUtils::GetHalfWidthForOffset(troopWidth);
    return Clamp(value, half, BoardSize - 1 - half);
}

// The upper limit is itself allowed although it lies just outside the area, because stamp loops
// use the result as an exclusive end.
int32_t Board::ClampToFlaggableArea(int32_t value) const {
    return Clamp(value, flaggableMinAbs, flaggableMaxAbs);
}

bool Board::IsCellOutsideFlaggableArea(int32_t x, int32_t z) const {
    MakeCoordinatesAbsolute(x, z);
    return x < flaggableMinAbs || x >= flaggableMaxAbs || z < flaggableMinAbs || z >= flaggableMaxAbs;
}

bool Board::DoesBoardCellHasBlockerAround(int32_t x, int32_t z, int32_t troopWidth) const {
    for (int32_t i = x; i < x + troopWidth; ++i) {
        for (int32_t j = z; j < z + troopWidth; ++j) {
            // Board coordinates are compared with the whole size, so cells just off the board count as free.
            const BoardCell* cell = GetCellAt(i, j);
            if (i >= BoardSize || j >= BoardSize || (cell && !cell->IsDestructible())) {
                return true;
            }
        }
    }
    return false;
}

// The gap is worked out once and shared, so that all three checks judge the same reduced
// footprint. The ring around it is searched only when the cheaper tests have passed.
bool Board::CanOccupy(const BoardItem* item, int32_t x, int32_t z, bool checkSkirt) const {
    const int32_t gap = WalkableGapOf(item, checkSkirt);
    return FitsAt(item, x, z, gap) && !CollidesWith(item, x, z, gap) &&
           !(checkSkirt && SkirtCollidesWith(item, x, z, gap));
}

// Only the occupied part has to fit. On a board of 46, a 3x3 item at absolute 44 fits with a gap
// of 1, as 44 + 3 - 1 = 46, but not without one.
bool Board::FitsAt(const BoardItem* item, int32_t x, int32_t z, int32_t walkableGap) const {
    return GetCellAt(x, z) && RelToAbs(x) + item->Width() - walkableGap <= BoardSize &&
           RelToAbs(z) + item->Depth() - walkableGap <= BoardSize;
}

// The item's own presence in a cell is ignored, so it can be tested on a place that overlaps the
// one it holds.
bool Board::CollidesWith(const BoardItem* item, int32_t x, int32_t z, int32_t walkableGap) const {
    bool collides = std::ranges::any_of(constraintRegions, [&](const ConstraintRegion& region) {
        return region.Blocks(item, x, z, item->Width() - walkableGap, item->Depth() - walkableGap);
    });
    ForEachOccupiedCell(this, item, x, z, walkableGap,
                        [&](const BoardCell* cell) { collides = collides || cell->CollidesWithItem(item); });
    return collides;
}

// Searches the ring just outside the occupied part, where cells off the board count as free. A 3x3
// item at (0, 0) with a gap of 1 has right and bottom at 2: the first loop covers the rows at -1
// and 2 with their corners, the second the columns at -1 and 2 between them, 12 cells in all.
bool Board::SkirtCollidesWith(const BoardItem* item, int32_t x, int32_t z, int32_t walkableGap) const {
    const FilterComponent skirt = SkirtFilterOf(item->Filter);
    const auto collidesAt = [&](int32_t i, int32_t j) {
        const BoardCell* cell = GetCellAt(i, j);
        return cell && cell->CollidesWith(skirt);
    };
    const int32_t right = x + item->Width() - walkableGap;
    const int32_t bottom = z + item->Depth() - walkableGap;
    for (int32_t i = x - 1; i <= right; ++i) {
        if (collidesAt(i, z - 1) || collidesAt(i, bottom)) {
            return true;
        }
    }
    for (int32_t j = z; j < bottom; ++j) {
        if (collidesAt(x - 1, j) || collidesAt(right, j)) {
            return true;
        }
    }
    return false;
}

// Every reason to refuse is checked before anything changes, so a null answer leaves the board as
// it was. Without checkOccupancy, only an anchor off the board is refused. An item that is already
// placed must be removed first, or the board's list would hold it twice.
BoardCell* Board::AddChild(BoardItem* child, int32_t x, int32_t z, HealthComponent* buildingHealth, bool checkSkirt,
                           bool checkOccupancy) {
    BoardCell* anchor = GetCellAt(x, z);
    if (!anchor || (checkOccupancy && !CanOccupy(child, x, z, checkSkirt))) {
        return nullptr;
    }
    const int32_t gap = WalkableGapOf(child, checkSkirt);
    ForEachOccupiedCell(this, child, x, z, gap, [&](BoardCell* cell) {
        cell->AddChild(child);
        if (buildingHealth) {
            cell->BuildingHealth = buildingHealth;
        }
    });
    Children.emplace_back(child);
    child->CurrentBoard = this;
    child->CurrentCell = anchor;

    if (FlagStamp* stamp = child->FlagStamp) {
        // The stamp must be centred before it is added, because its bounds choose the cells it
        // marks. The centre is that of the occupied part: a 3x3 item with a gap of 1 gets x + 1.
        stamp->CenterTo(x + (child->Width() - gap) / 2, z + (child->Depth() - gap) / 2);
        AddFlagStamp(stamp);
    }
    return anchor;
}

// A non-null result does not prove that the item moved, as it may be the old anchor again. On null
// the item is off the board altogether.
BoardCell* Board::MoveChild(BoardItem* child, int32_t x, int32_t z, HealthComponent* buildingHealth,
                            bool leaveChildIfCollision, bool checkSkirt) {
    // Removal clears CurrentCell, so the way back has to be noted first.
    const BoardCell* origin = child->CurrentCell;
    // The item leaves before the new place is tested because the skirt check, unlike the footprint
    // check, does not overlook the item's own cells.
    RemoveChild(child, checkSkirt, buildingHealth != nullptr);
    if (BoardCell* arrival = AddChild(child, x, z, buildingHealth, checkSkirt)) {
        return arrival;
    }
    if (!origin || !leaveChildIfCollision) {
        return nullptr;
    }
    return AddChild(child, origin->X, origin->Z, buildingHealth, checkSkirt);
}

void Board::RemoveChild(BoardItem* child, bool checkSkirt, bool isBuilding) {
    if (!child->CurrentCell) {
        return;
    }
    // The gap has to match the one used on arrival; a larger one here would leave the item listed
    // in its last row and column.
    const int32_t gap = WalkableGapOf(child, checkSkirt);
    ForEachOccupiedCell(this, child, child->BoardX(), child->BoardZ(), gap, [&](BoardCell* cell) {
        cell->RemoveChild(child);
        if (isBuilding) {
            cell->BuildingHealth = nullptr;
        }
    });
    if (child->FlagStamp) {
        // The stamp is found through its present bounds, so it must not have been moved since it
        // was added.
        RemoveFlagStamp(child->FlagStamp);
    }

    // From the back, where the units that keep moving are.
    const auto listed = std::find(Children.rbegin(), Children.rend(), child);
    if (listed == Children.rend()) {
        Service::Logger->Error("Error removing board child - LinkedList does not match.");
    } else {
        // A reverse iterator's base lies one element after the one it denotes, so stepping on once
        // before taking the base gives the item itself.
        Children.erase(std::next(listed).base());
    }
    child->CurrentBoard = nullptr;
    child->CurrentCell = nullptr;
}

// Regions are consulted only when a place is tested, so items already standing are not affected.
void Board::AddConstraintRegion(const ConstraintRegion& region) {
    constraintRegions.push_back(region);
}

void Board::AddFlagStamp(FlagStamp* stamp) {
    ForEachCellInFlagStamp(stamp, &BoardCell::AddFlagStamp);
}

void Board::RemoveFlagStamp(FlagStamp* stamp) {
    ForEachCellInFlagStamp(stamp, &BoardCell::RemoveFlagStamp);
}

// Shield stamps keep their full extent, while others are cut to the flaggable area. With an area
// of 3 to 43, a stamp from absolute 1 to 6 touches 3, 4 and 5, and one lying wholly beyond 43 has
// both ends clamped to 43 and touches nothing.
void Board::ForEachCellInFlagStamp(FlagStamp* stamp, void (BoardCell::*action)(FlagStamp*)) {
    const auto bound = [&](int32_t value) {
        return stamp->IsShieldFlag ? RelToAbs(value) : ClampToFlaggableArea(RelToAbs(value));
    };
    for (int32_t x = bound(stamp->X); x < bound(stamp->Right()); ++x) {
        for (int32_t z = bound(stamp->Z); z < bound(stamp->Bottom()); ++z) {
            if (BoardCell* cell = GetCellAt(x, z, true)) {
                (cell->*action)(stamp);
            }
        }
    }
}

void Board::RefreshClearanceMap() {
    // Reads and clears the mark in one step, so repeated calls without a flag change cost almost
    // nothing.
    if (std::exchange(clearanceMapDirty, false)) {
        RecomputeClearance(&BoardCell::Clearance, CellFlags::ANY_UNWALKABLE);
    }
}

void Board::RefreshClearanceMapNoWall() {
    if (std::exchange(clearanceMapNoWallDirty, false)) {
        RecomputeClearance(&BoardCell::ClearanceNoWall, CellFlags::UNWALKABLE);
    }
}

// A free cell extends the smallest of the squares that start at its three higher neighbours:
// clearances of 2, 1 and 3 there give it 2. A blocked cell gets 0, which limits the cells that
// look at it.
void Board::RecomputeClearance(int32_t BoardCell::* clearance, uint32_t blockingFlags) {
    // Downward, so that the three neighbours that a cell depends on are done before it. The values of
    // this row and the one after it are kept apart from the cells, each with a 0 past its end, as off
    // the board is.
    clearanceRows.assign(2 * static_cast<size_t>(BoardSize + 1), 0);
    int32_t* row = clearanceRows.data();
    int32_t* next = row + BoardSize + 1;
    for (int32_t x = BoardSize - 1; x >= 0; --x) {
        // The row just finished becomes the next one and the older buffer is overwritten. On the
        // first pass both are still zero, which stands for the space beyond the board.
        std::swap(row, next);
        for (int32_t z = BoardSize - 1; z >= 0; --z) {
            BoardCell* cell = cellAt[x * BoardSize + z];
            const int32_t smallest = std::min({next[z + 1], next[z], row[z + 1]});
            row[z] = (cell->Flags & blockingFlags) != 0 ? 0 : smallest + 1;
            cell->*clearance = row[z];
        }
    }
}

// A radius of 1 gives the 3x3 square, so the visitor is called eight times, also at the edge of
// the board.
void Board::TraverseCellNeighbors(BoardCell* cell, const std::function<void(BoardCell*, BoardCell*)>& visit) const {
    TraverseCircle(1, cell->X, cell->Z, [&](BoardCell* neighbor) {
        if (neighbor != cell) {
            visit(cell, neighbor);
        }
    });
}

void Board::TraverseAllCells(const std::function<void(BoardCell*)>& visit) const {
    for (BoardCell* cell : cells) {
        visit(cell);
    }
}

// Unlike the circle, this leaves out cells off the board. A distance of 2 spans 5x5 cells.
void Board::TraverseCellsWithinSquare(int32_t distance, int32_t centerX, int32_t centerZ,
                                      const std::function<void(BoardCell*)>& visit) const {
    for (int32_t x = centerX - distance; x <= centerX + distance; ++x) {
        for (int32_t z = centerZ - distance; z <= centerZ + distance; ++z) {
            if (BoardCell* cell = GetCellAt(x, z)) {
                visit(cell);
            }
        }
    }
}

// Radius 0 visits the centre alone and radius 1 visits nine cells.
void Board::TraverseCircle(int32_t radius, int32_t centerX, int32_t centerZ,
                           const std::function<void(BoardCell*)>& visit) const {
    if (radius > 1) {
        Raster::WalkDisc({centerX, centerZ}, radius, [&](int32_t x, int32_t z) { visit(GetCellAt(x, z)); });
        return;
    }
    // The two smallest circles are squares.
    for (int32_t z = centerZ - radius; z <= centerZ + radius; ++z) {
        for (int32_t x = centerX - radius; x <= centerX + radius; ++x) {
            visit(GetCellAt(x, z));
        }
    }
}

std::vector<BoardItem*> Board::GetChildrenInCircle(int32_t radius, int32_t centerX, int32_t centerZ) const {
    std::vector<BoardItem*> items;
    TraverseCircle(radius, centerX, centerZ, [&](const BoardCell* cell) {
        if (cell) {
            Append(items, cell->Children);
        }
    });
    return items;
}

std::vector<BoardCell*> Board::GetCellsInSquare(int32_t distance, int32_t centerX, int32_t centerZ) const {
    std::vector<BoardCell*> found;
    TraverseCellsWithinSquare(distance, centerX, centerZ, [&](BoardCell* cell) { found.push_back(cell); });
    return found;
}

// One line of text is written for each z, with x running along it. The cell width only sizes the
// dashed separators, so readCell has to pad its own text to that width.
std::string Board::GetDebugString(const std::function<std::string(BoardCell*)>& readCell, int32_t cellWidth) const {
    std::string text;
    for (int32_t z = 0; z < BoardSize; ++z) {
        for (int32_t x = 0; x < BoardSize; ++x) {
            text += readCell(GetCellAt(x, z, true));
        }
        text += '\n';
        if (cellWidth > 1) {
            text.append(static_cast<size_t>(cellWidth * BoardSize), '-');
            text += '\n';
        }
    }
    return text;
}

}  // namespace kelvos
