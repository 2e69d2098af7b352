/*
 * Searches the board best-first for a cheap way to a cell in range, counting both walking time and
 * the time to shoot obstacles down, then straightens the way found. CalculatePath refreshes the
 * clearance maps, prepares the range test, expands cells until one in range comes up, follows
 * PrevCell back to the start and lets SmoothThePath fill pathCells, turns and turnDistances.
 * GetBlockingEntities then reads pathCells to list what stands in the way, so it needs a finished
 * path. The open cells and scratch lists sit in the PathSearchSpace passed in, and a new search
 * overwrites them.
 */
#include "game/board/pathing/Path.h"

#include "game/board/SmartEntity.h"
#include "game/board/components/HealthComponent.h"
#include "game/board/components/PathingComponent.h"
#include "game/board/grid/Board.h"
#include "game/board/grid/BoardCell.h"
#include "game/board/grid/BoardUtils.h"
#include "game/board/grid/CellFlags.h"
#include "game/board/grid/Raster.h"
#include "game/board/pathing/PathSearchSpace.h"
#include "game/combat/damage/ShieldController.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/math/IntMath.h"
#include "game/economy/rules/BattleRules.h"
#include "game/staticdata/records/units/ProjectileTypeVO.h"

namespace kelvos {

namespace {

Point PointOf(const BoardCell* cell) {
    return {cell->X, cell->Z};
}

Point StepBetween(const BoardCell* from, const BoardCell* to) {
    return {to->X - from->X, to->Z - from->Z};
}

// One cell further from zero; zero itself goes to -1.
int32_t PushOutward(int32_t distance) {
    return distance >= 1 ? distance + 1 : distance - 1;
}

}  // namespace

// What one GetBlockingEntities call collects. An entity enters at most one of the two lists, in
// the order it is met, and the target enters neither.
struct Path::Blockers {
    uint32_t targetId;
    std::deque<Ref<SmartEntity>> toShoot;
    std::deque<Ref<SmartEntity>> toCrush;
};

// The range and length limits read troop, so the class must declare troop before them: members are
// initialised in declaration order, not in the order of this list. A healer uses the smaller of
// its two ranges, 4 for a support range of 4 and a maximum of 6, and ignores the caller's length
// limit.
Path::Path(BoardCell* fromCell, BoardCell* toCell, BoardCell* targetAt, int32_t maxLength, PathTroopParams troopParams,
           PathBoardParams boardParams)
    : TroopWidth(troopParams.TroopWidth),
      NoWall(boardParams.IgnoreWall || troopParams.CrushesWalls),
      board(fromCell->ParentBoard),
      startCell(fromCell),
      destCell(toCell),
      targetCell(targetAt),
      troop(std::move(troopParams)),
      destructible(boardParams.Destructible),
      maxShooterRange(troop.IsHealer ? std::min(troop.SupportRange, troop.MaxRange) : troop.MaxRange),
      maxPathLength(troop.IsHealer ? UNLIMITED_LENGTH : maxLength) {
    pathCells.reserve(CELLS_LIST_INITIAL_CAPACITY);
}

// Answers false, with the path lists left empty, when no cell in range can be reached. A start
// cell that is already in range gives a path of that one cell.
bool Path::CalculatePath(PathSearchSpace& space) {
    pathCells.clear();
    turns.clear();
    turnDistances.clear();
    if (NoWall) {
        board->RefreshClearanceMapNoWall();
    }
    // Needed even when walls are ignored: smoothing and wall crushing read it.
    board->RefreshClearanceMap();

    space.Begin();
    PrepareRangeTest();
    PathfindingCellInfo* current = space.Reach(startCell);
    current->InRange = InRangeOfTarget(startCell);
    // A troop that cannot move is settled here, so the step costs and the heuristic never divide
    // by a speed of 0.
    if (!current->InRange && troop.MaxSpeed < 1) {
        return false;
    }
    // Where the troop's low corner keeps all of it on the board.
    lowestCorner = board->AbsToRel(0);
    // On a board of 46 cells a troop of width 3 can have its corner at 43 at most, covering 43 to
    // 45.
    highestCorner = board->AbsToRel(board->BoardSize - std::max(TroopWidth, 1));
    // A slower troop pays more per step, which makes shooting a way through cheaper compared with
    // walking round.
    if (troop.MaxSpeed >= 1) {
        // Worked out once here rather than for every neighbour of every cell.
        straightStepCost = DIST_STRAIGHT * MAX_SPEED_NORMALIZER / troop.MaxSpeed;
        diagonalStepCost = DIST_DIAGONAL * MAX_SPEED_NORMALIZER / troop.MaxSpeed;
    }
    while (!current->InRange) {
        // A closed cell is not opened again, even if a cheaper way to it turns up later.
        current->InClosedSet = true;
        // A cell at the length limit is not expanded, but it can still end the search, since its
        // range was tested when it was reached.
        if (maxPathLength < 0 || current->PathLength < maxPathLength) {
            Expand(current, space);
        }
        current = space.OpenCells.Pop();
        if (!current) {
            return false;
        }
    }

    // The step costs used this list as scratch space during the search, so it is emptied before it
    // takes the way back, goal first.
    space.ScratchCells.clear();
    for (; current; current = current->PrevCell) {
        space.ScratchCells.push_back(current->Cell);
    }
    FindTheTurns(space.ScratchCells, space.ScratchTurns);
    SmoothThePath(space.ScratchTurns);
    return true;
}

// Offers the neighbours a way through the current cell. With 500 spent so far, a step of 100 and
// an estimate of 300, a new neighbour is queued at 900; a later way that reaches it for 550 lowers
// it to 850.
void Path::Expand(PathfindingCellInfo* current, PathSearchSpace& space) const {
    const Board& grid = *board;
    const BoardCell* from = current->Cell;
    const int32_t fromX = from->X;
    const int32_t fromZ = from->Z;
    const ptrdiff_t fromIndex = grid.IndexOf(from);
    // Away from the edges every neighbour is on the board, and most cells are.
    const bool inside = fromX > lowestCorner && fromX < highestCorner && fromZ > lowestCorner && fromZ < highestCorner;

    for (size_t neighbor = 0; neighbor < PathSearchSpace::NEIGHBOR_OFFSETS.size(); ++neighbor) {
        if (!inside) {
            const int32_t x = fromX + PathSearchSpace::NEIGHBOR_OFFSETS[neighbor].x;
            const int32_t z = fromZ + PathSearchSpace::NEIGHBOR_OFFSETS[neighbor].z;
            if (x < lowestCorner || x > highestCorner || z < lowestCorner || z > highestCorner) {
                continue;
            }
        }
        // The search's own record first: most neighbours are done with, and their cells need no reading.
        PathfindingCellInfo* info = space.NeighborOf(current, neighbor);
        const bool reached = space.IsReached(*info);
        if (reached && info->InClosedSet) {
            continue;
        }
        const int32_t freeStepCost =
            PathSearchSpace::STRAIGHT_NEIGHBORS[neighbor] ? straightStepCost : diagonalStepCost;
        int32_t stepCost = 0;
        BoardCell* cell = nullptr;
        bool sameFromEverySide = false;
        if (reached && info->SameCostFromEverySide) {
            // Nothing on the board changes during a search, so the cell asks what it asked when it was
            // reached, beyond a free step; and it was passable then.
            stepCost = freeStepCost + info->ClearingCost;
        } else {
            // Adding an index step cannot wrap round a board edge here, because neighbours beyond
            // the edges were skipped above.
            cell = grid.GetCellByIndex(fromIndex + space.NeighborStep(neighbor));
            const int32_t clearance = ClearanceOf(cell);
            // Unless the search may break through, the troop has to fit as things stand: width 2
            // needs a clearance of 2. Otherwise a tight cell passes here and CostToNeighbor prices
            // it.
            if (!cell->IsDestructible() || (!destructible && clearance < TroopWidth)) {
                continue;
            }
            stepCost = CostToNeighbor(from, cell, clearance, freeStepCost, space.ScratchCells);
            // A wider troop that does not fit clears the cells that its front newly covers, which
            // depend on the side that it comes from.
            sameFromEverySide = clearance >= TroopWidth || TroopWidth == 1;
        }
        // IMPASSABLE is a marker, not a cost, and must not reach the sum below. The refused cell
        // is not recorded as reached, so it may still be entered from another side.
        if (stepCost == IMPASSABLE) {
            continue;
        }

        const int32_t cost = current->PastCost + stepCost;
        if (!reached) {
            // The cell pointer is set here, because only an already reached neighbour takes the
            // shortcut that leaves it null.
            space.Reach(*info, cell);
            info->PrevCell = current;
            info->SameCostFromEverySide = sameFromEverySide;
            // Stored without the walking part, so it can be reused for a straight or a diagonal
            // entry: if a diagonal step of 140 came to 2140, 2000 is kept, and a straight step of
            // 100 then costs 2100.
            info->ClearingCost = stepCost - freeStepCost;
            info->InRange = InRangeOfTarget(cell);
            info->RemainingCost = HeuristicDiagonal(cell, destCell);
            info->PathLength = current->PathLength + 1;
            info->PastCost = cost;
            space.OpenCells.Push(info, cost + info->RemainingCost);
        } else if (cost < info->PastCost) {
            // The cell keeps the predecessor that found it first. Recorded battles depend on that.
            info->PathLength = current->PathLength + 1;
            info->PastCost = cost;
            space.OpenCells.Lower(info, cost + info->RemainingCost);
        }
    }
}

int32_t Path::ClearanceOf(const BoardCell* cell) const {
    return NoWall ? cell->ClearanceNoWall : cell->Clearance;
}

// Worked out once for the search rather than for every cell that it reaches.
void Path::PrepareRangeTest() {
    // A melee troop measures to the cell it walks to, the others to the target's cell.
    rangeReference = troop.IsMelee && destCell ? destCell : targetCell;
    rangeHalfWidth = BoardUtils::GetHalfWidthForOffset(TroopWidth);
    const int64_t squared = maxShooterRange * maxShooterRange;
    rangeSquared = squared;
    rangeAllowance = 0;
    if (troop.IsHealer) {
        // Added to the distance, this shortens the reach: with range 6 the allowance is 18 out of
        // 36, so the squared distance must stay below 18.
        rangeAllowance = squared / 2;
    } else if (troop.TargetInRangeModifier != 0) {
        // The modifier shrinks the squared range, not the range: range 6 with modifier 2 leaves 18
        // of 36. A modifier of 0 means no change and is kept away from the division.
        rangeSquared = squared / troop.TargetInRangeModifier;
    }
}

bool Path::InRangeOfTarget(const BoardCell* cell) const {
    // Arriving is enough, without a test of distance or blockers, unless the troop has a minimum
    // range that it could be standing inside.
    if (cell == destCell && troop.MinRange == 0) {
        return true;
    }
    if (!rangeReference) {
        return false;
    }
    // Range is measured from the middle of the footprint: a troop of width 3 with its corner at 10
    // measures from 11.
    const Point center{cell->X + rangeHalfWidth, cell->Z + rangeHalfWidth};
    const int32_t dx = rangeReference->X - center.x;
    const int32_t dz = rangeReference->Z - center.z;

    // The offsets are pushed out by one cell before squaring, so 3 cells straight ahead count as
    // 16 + 1 = 17, too far for range 4 but fine for range 5. The minimum range is compared with
    // the plain distance, here 9.
    const int64_t outerDistance = GameUtils::SquaredDistance(0, 0, PushOutward(dx), PushOutward(dz)) + rangeAllowance;
    if (outerDistance >= rangeSquared || dx * dx + dz * dz < int64_t{troop.MinRange * troop.MinRange}) {
        return false;
    }
    // Buildings and walls on the line do not spoil the range; AddBlockersInLineOfFire lists them
    // later. Only an indestructible cell does.
    return !BoardUtils::WhereDoesLineCrossFlag(board, center.x, center.z, rangeReference->X, rangeReference->Z,
                                               CellFlags::UNDESTRUCTIBLE);
}

int32_t Path::HeuristicDiagonal(const BoardCell* from, const BoardCell* to) const {
    const uint32_t distance =
        static_cast<uint32_t>(IntMath::FastDist(from->X, from->Z, to->X, to->Z)) / IntMath::ACCURACY;
    // Counts the cells left until the distance lies between the two ranges: at distance 9 with
    // range 6 it is 3, and at distance 1 with a minimum of 4 it is 3 as well. Comparing before
    // subtracting keeps the unsigned values from wrapping.
    uint32_t cellsToGo = 0;
    if (distance > maxShooterRange) {
        cellsToGo = distance - maxShooterRange;
    } else if (distance < troop.MinRange) {
        cellsToGo = troop.MinRange - distance;
    }
    return static_cast<int32_t>(cellsToGo) * troop.PathSearchWidth * MAX_SPEED_NORMALIZER / troop.MaxSpeed;
}

int32_t Path::CostToNeighbor(const BoardCell* from, const BoardCell* to, int32_t clearance, int32_t cost,
                             std::vector<BoardCell*>& cells) const {
    if (clearance >= TroopWidth) {
        return cost;
    }
    return CostToClearStep(from, to, cost, cells);
}

// A building under several of the cells is paid for once per cell.
int32_t Path::CostToClearStep(const BoardCell* from, const BoardCell* to, int32_t cost,
                              std::vector<BoardCell*>& cells) const {
    if (TroopWidth == 1) {
        // The footprint is the cell stepped onto alone.
        const int32_t clearing = CostToClear(to);
        return clearing == IMPASSABLE ? IMPASSABLE : cost + clearing;
    }
    // The list is shared scratch space, and RasterCrossSection appends to it, so the cells of the
    // previous step must go first.
    cells.clear();
    RasterCrossSection(PointOf(from), PointOf(to), cells);
    for (const BoardCell* cell : cells) {
        const int32_t clearing = CostToClear(cell);
        if (clearing == IMPASSABLE) {
            return IMPASSABLE;
        }
        cost += clearing;
    }
    return cost;
}

// The milliseconds it takes to shoot down what stands on the cell.
int32_t Path::CostToClear(const BoardCell* cell) const {
    constexpr int32_t FULL_DAMAGE = 100;
    if (NoWall ? cell->IsWalkableNoWall() : cell->IsWalkable()) {
        return 0;
    }
    // A healer does not shoot its way through, so an obstacle closes the cell to it.
    if (!cell->IsDestructible() || troop.IsHealer) {
        return IMPASSABLE;
    }
    const HealthComponent* health = cell->BuildingHealth;
    // Has to come before the damage sum: a DPS of 0 would end there as IMPASSABLE, while here the
    // cell adds no cost.
    if (!health || troop.DPS == 0) {
        return 0;
    }

    int32_t multiplier = FULL_DAMAGE;
    if (troop.ProjectileType) {
        multiplier = troop.ProjectileType->DamageMultipliers()[ToInt(health->ArmorType)];
    }
    // Only the projectile's table can give a negative value, so ProjectileType is set here. An
    // armor type without a multiplier counts as full damage.
    if (multiplier < 0) {
        Service::Logger->ErrorFormat("ArmorType {0} not found in ProjectileType {1}", health->ArmorType,
                                     troop.ProjectileType->Uid());
        multiplier = FULL_DAMAGE;
    }
    const int32_t damagePerSecond = multiplier * troop.DPS / FULL_DAMAGE;
    // A multiplier of 50 and a DPS of 40 give 20 damage per second, so 300 health takes 15000 ms.
    // Damage that rounds down to 0 makes the cell impassable, which also avoids dividing by zero.
    return damagePerSecond < 1 ? IMPASSABLE : health->Health * 1000 / damagePerSecond;
}

// Appends the cells that the footprint newly covers by a step. The high side is taken one cell from
// the corner for every width, which is only exact for width 2; battles depend on it as it is.
void Path::RasterCrossSection(Point from, Point to, std::vector<BoardCell*>& cells) const {
    const auto add = [&](int32_t x, int32_t z) {
        if (BoardCell* cell = board->GetCellAt(x, z)) {
            cells.push_back(cell);
        }
    };
    if (TroopWidth == 1) {
        add(to.x, to.z);
        return;
    }
    // Moving up, the front is the far side of the footprint; moving down, it is the corner's own
    // row. For width 2, a step from (5, 5) to (6, 5) adds (7, 5) and (7, 6), and one to (4, 5)
    // adds (4, 5) and (4, 6).
    const int32_t frontX = to.x > from.x ? to.x + 1 : to.x;
    const int32_t frontZ = to.z > from.z ? to.z + 1 : to.z;
    const bool movesX = to.x != from.x;
    const bool movesZ = to.z != from.z;

    // Both edges are listed toward the leading corner, which comes last and once. For width 2, (5,
    // 5) to (6, 6) gives (6, 7), (7, 6), (7, 7). Blockers are later listed in this order.
    if (movesX && movesZ) {
        const int32_t last = TroopWidth - 1;
        for (int32_t j = 0; j < last; ++j) {
            add(to.x + (to.x > from.x ? j : last - j), frontZ);
            add(frontX, to.z + (to.z > from.z ? j : last - j));
        }
        add(frontX, frontZ);
        return;
    }
    for (int32_t j = 0; j < TroopWidth; ++j) {
        if (movesX) {
            add(frontX, to.z + j);
        } else if (movesZ) {
            add(to.x + j, frontZ);
        }
    }
}

// Keeps the start, the cells where the direction changes, and the goal, now in walking order: (0,
// 0), (1, 0), (2, 0), (3, 1) becomes (0, 0), (2, 0), (3, 1). The input must hold at least the
// start.
void Path::FindTheTurns(const std::vector<BoardCell*>& goalToStart, std::vector<BoardCell*>& rawTurns) {
    rawTurns.assign(1, goalToStart.back());
    for (int32_t i = CountOf(goalToStart) - 2; i > 0; --i) {
        if (StepBetween(goalToStart[i + 1], goalToStart[i]) != StepBetween(goalToStart[i], goalToStart[i - 1])) {
            rawTurns.push_back(goalToStart[i]);
        }
    }
    if (goalToStart.size() > 1) {
        rawTurns.push_back(goalToStart.front());
    }
}

// Drops every corner that the unit can cut with a straight, free line.
void Path::SmoothThePath(const std::vector<BoardCell*>& rawTurns) {
    BoardCell* legStart = rawTurns.front();
    pathCells.push_back(legStart);
    turns.push_back(legStart);
    turnDistances.push_back(0);
    if (rawTurns.size() == 1) {
        return;
    }
    // Begins at the third entry, because the leg to the second is straight already. With corners
    // A, B, C, D, if A sees C but not D, the legs become A to C and C to D.
    for (size_t i = 2; i < rawTurns.size(); ++i) {
        const BoardCell* next = rawTurns[i];
        // This clearance counts walls even for a troop that ignores them, so a shortcut does not
        // lead through a wall that the search had gone round.
        if (!BoardUtils::HasLineOfClearance(board, legStart->X, legStart->Z, next->X, next->Z, TroopWidth)) {
            AddTurn(legStart, rawTurns[i - 1]);
            legStart = rawTurns[i - 1];
        }
    }
    AddTurn(legStart, rawTurns.back());
}

void Path::AddTurn(const BoardCell* legStart, BoardCell* legEnd) {
    // The walk leaves out its first cell, which already ends pathCells, so no cell is doubled
    // where two legs meet.
    Raster::WalkLine(PointOf(legStart), PointOf(legEnd), [&](int32_t x, int32_t z) {
        pathCells.push_back(board->GetCellAt(x, z));
        return true;
    });
    const Point leg = StepBetween(legStart, legEnd);
    const int32_t steps = std::max(std::abs(leg.x), std::abs(leg.z));
    const int32_t diagonalSteps = std::min(std::abs(leg.x), std::abs(leg.z));
    turns.push_back(legEnd);
    // Shares its index with turns and holds the length of the leg that ends there. A leg of (5, 2)
    // has 2 diagonal and 3 straight steps.
    turnDistances.push_back((steps - diagonalSteps) * DIST_STRAIGHT + diagonalSteps * DIST_DIAGONAL);
}

BoardCell* Path::GetCell(int32_t index) const {
    return index >= 0 && index < CellCount() ? pathCells[index] : nullptr;
}

BoardCell* Path::GetTurn(int32_t index) const {
    return index >= 0 && index < TurnCount() ? turns[index] : nullptr;
}

int32_t Path::GetTurnDistance(int32_t index) const {
    // An index out of range throws here, whereas GetTurn answers null.
    return turnDistances.at(index);
}

void Path::EndCurrentPath(const PathingComponent* pathing) {
    // The minimum keeps resize from growing the path with null cells. The turns stay as they were.
    pathCells.resize(std::min(pathing->NextTileIndex, CellCount()));
}

std::deque<Ref<SmartEntity>> Path::GetBlockingEntities(uint32_t targetId,
                                                       std::deque<Ref<SmartEntity>>& wallListForCrushing) const {
    Blockers blockers{targetId, {}, {}};
    AddBlockersOnPath(blockers);
    // A melee troop has no line of fire, so its path alone can hold blockers.
    if (!troop.IsMelee && !pathCells.empty()) {
        AddBlockersInLineOfFire(blockers);
    }
    wallListForCrushing = std::move(blockers.toCrush);
    return std::move(blockers.toShoot);
}

void Path::AddBlockersOnPath(Blockers& blockers) const {
    // Without a step there is no direction to enter the first cell from.
    if (pathCells.size() < 2) {
        return;
    }
    // The first cell is entered as if from behind, in line with the first step.
    const Point firstStep = StepBetween(pathCells[0], pathCells[1]);
    Point previous{pathCells[0]->X - firstStep.x, pathCells[0]->Z - firstStep.z};

    std::vector<BoardCell*> covered;
    for (const BoardCell* cell : pathCells) {
        // A crusher has NoWall set, so ClearanceOf would hide the walls it has to crush; the
        // clearance that counts walls brings them in.
        const int32_t clearance = troop.CrushesWalls ? cell->Clearance : ClearanceOf(cell);
        if (clearance < TroopWidth) {
            RasterCrossSection(previous, PointOf(cell), covered);
        }
        previous = PointOf(cell);
    }
    for (const BoardCell* cell : covered) {
        AddEntitiesOnCellToBlockingList(cell, true, blockers);
    }
}

void Path::AddBlockersInLineOfFire(Blockers& blockers) const {
    const int32_t half = BoardUtils::GetHalfWidthForOffset(TroopWidth);
    // The same middle cell that InRangeOfTarget measures from.
    const Point center{pathCells.back()->X + half, pathCells.back()->Z + half};

    // Shooting at a generator from outside its dome, the shots stop at the dome.
    const SmartEntity* dome = nullptr;
    if (troop.IsTargetShield) {
        const std::vector<SmartEntity*> entities = targetCell->GetEntities();
        const auto generator = std::ranges::find_if(entities, GameUtils::IsEntityShieldGenerator);
        if (generator == entities.end()) {
            Service::Logger->Error(
                "Pathing believes target is shield generator, however targetCell does not have shield generator "
                "entity.");
        } else if (!Service::ShieldController->IsPositionUnderShield(center.x, center.z, *generator)) {
            dome = *generator;
        }
    }

    Raster::WalkLine(center, PointOf(targetCell), [&](int32_t x, int32_t z) {
        const BoardCell* cell = board->GetCellAt(x, z);
        // Stops before the target's cell, or before the first cell under the dome, so nothing
        // there is listed.
        if (cell == targetCell || (dome && Service::ShieldController->IsPositionUnderShield(x, z, dome))) {
            return false;
        }
        AddEntitiesOnCellToBlockingList(cell, false, blockers);
        return true;
    });
}

void Path::AddEntitiesOnCellToBlockingList(const BoardCell* cell, bool isPathingCell, Blockers& blockers) const {
    if (!cell || cell->IsWalkable()) {
        return;
    }
    const bool onlyWall = cell->IsWalkableNoWall();
    // A crusher ignores walls in its line of fire but not those under its path, which it must
    // break.
    const bool passesWall = NoWall && !(troop.CrushesWalls && isPathingCell);
    const bool shootsOverWall = !isPathingCell && troop.IsOverWall;
    // A cell that also holds a building or a blocker is not skipped, even by a troop that passes
    // walls.
    if (onlyWall && (passesWall || shootsOverWall)) {
        return;
    }

    for (SmartEntity* entity : cell->GetEntities()) {
        // What has no health cannot be shot down. The two list checks keep a building that covers
        // several cells from being listed twice.
        if (!entity->HealthComp || entity->ID == blockers.targetId || Contains(blockers.toShoot, entity) ||
            Contains(blockers.toCrush, entity)) {
            continue;
        }
        const bool crushed = troop.CrushesWalls && entity->WallComp;
        (crushed ? blockers.toCrush : blockers.toShoot).emplace_back(entity);
    }
}

}  // namespace kelvos
