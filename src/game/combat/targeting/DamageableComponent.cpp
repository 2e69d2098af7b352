/*
 * Lays out places around a building and hands them to attackers, spawning defenders and patrols.
 * Init fills one flat list, ring after ring, and the searches work on indexes into that list, so
 * they find nothing until it has run. Attackers get the place nearest their start or one close by,
 * steered by a count kept on each place. Spawns and patrols walk the list with a cursor instead.
 * Places keep raw coordinates and are turned into board cells, fitted to the troop's width, only
 * when they are looked at.
 */
#include "game/combat/targeting/DamageableComponent.h"

#include "game/board/SmartEntity.h"
#include "game/board/components/BuildingComponent.h"
#include "game/board/components/TransformComponent.h"
#include "game/board/grid/Board.h"
#include "game/board/grid/BoardCell.h"
#include "game/board/grid/BoardController.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/economy/rules/BattleRules.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"

namespace kelvos {

namespace {

// Must stay equal to RING_RADIUS_OFFSET + 1, the radius that Init asks for first.
constexpr int32_t SMALLEST_CIRCLE = 4;

// One quarter of each circle from radius 4 to 12, counter-clockwise from the x axis.
const std::vector<Point>& QuarterCircle(int32_t radius) {
    // Each quarter leaves out its end on the z axis, because the next quarter starts there. Radius
    // 4 stops at {2, 3}, and {0, 4} comes from turning {4, 0}.
    static const std::vector<Point> QUARTERS[] = {
        {{4, 0}, {3, 2}, {2, 3}},
        {{5, 0}, {4, 2}, {3, 3}, {2, 4}},
        {{6, 0}, {5, 3}, {4, 4}, {3, 5}},
        {{7, 0}, {6, 2}, {5, 4}, {4, 5}, {2, 6}},
        {{8, 0}, {7, 3}, {6, 5}, {5, 6}, {3, 7}},
        {{9, 0}, {9, 1}, {8, 4}, {6, 6}, {4, 8}, {1, 9}},
        {{10, 0}, {10, 2}, {9, 5}, {7, 7}, {5, 9}, {2, 10}},
        {{11, 0}, {11, 3}, {10, 6}, {8, 8}, {6, 10}, {3, 11}},
        {{12, 0}, {12, 3}, {11, 6}, {10, 8}, {8, 10}, {6, 11}, {3, 12}},
    };
    // There is no range check, so the radius has to be from 4 to 12.
    return QUARTERS[radius - SMALLEST_CIRCLE];
}

}  // namespace

DamageableComponent::DamageableComponent(TransformComponent* transform) : transform(transform) {}

// Reads the footprint from the transform, which must already be in place. Rebuilding the list also
// sets each place's attacker count back to zero.
void DamageableComponent::Init() {
    places.clear();
    AddFootprintRing();
    for (int32_t ring = 1; ring < RING_COUNT; ++ring) {
        ringStarts[ring] = CountOf(places);
        AddCircle(ring + RING_RADIUS_OFFSET);
    }
    // The extra entry closes the last ring, so that RingSize works for it as for the others.
    ringStarts[RING_COUNT] = CountOf(places);
    lastSpawnIndex = 0;
    lastAttackIndex = 0;
}

// Walks round the footprint in the same direction as the circles, which lets neighbours in the
// list be neighbours on the ground. Each side stops short of the corner where the next begins, so
// no corner is added twice. With MinX 10 and MaxX 12, left is 9 and right is 13, which gives four
// places along each x side.
void DamageableComponent::AddFootprintRing() {
    const auto add = [&](int32_t x, int32_t z) {
        places.push_back(
            {{x, z}, GameUtils::SquaredDistance(transform->CenterGridX(), transform->CenterGridZ(), x, z)});
    };
    const int32_t left = transform->MinX() - 1;
    const int32_t right = transform->MaxX() + 1;
    const int32_t near = transform->MinZ() - 1;
    const int32_t far = transform->MaxZ() + 1;
    for (int32_t z = near; z < far; ++z) {
        add(right, z);
    }
    for (int32_t x = right; x > left; --x) {
        add(x, far);
    }
    for (int32_t z = far; z > near; --z) {
        add(left, z);
    }
    for (int32_t x = left; x < right; ++x) {
        add(x, near);
    }
}

void DamageableComponent::AddCircle(int32_t radius) {
    static constexpr std::array<Point, 4> QUADRANT_SIGNS = {{{1, 1}, {-1, 1}, {-1, -1}, {1, -1}}};
    // An even side has two middle cells, and each half of the circle goes round its own.
    const Point high{transform->CenterGridX(), transform->CenterGridZ()};
    // With a width of 4 and a centre x of 12, the right half is measured from 12 and the left half
    // from 11.
    const Point low{high.x - (transform->BoardWidth % 2 == 0 ? 1 : 0),
                    high.z - (transform->BoardDepth % 2 == 0 ? 1 : 0)};

    for (const Point sign : QUADRANT_SIGNS) {
        const Point center{sign.x > 0 ? high.x : low.x, sign.z > 0 ? high.z : low.z};
        for (const Point row : QuarterCircle(radius)) {
            // Swapping the coordinates in the second and fourth quadrants makes each quarter a
            // turn of the one before, so the order runs on round the circle. {3, 2} becomes {-2,
            // 3}, then {-3, -2}, then {2, -3}.
            const Point offset = sign.x == sign.z ? row : Point{row.z, row.x};
            places.push_back({{center.x + offset.x * sign.x, center.z + offset.z * sign.z},
                              GameUtils::SquaredDistance(0, 0, offset.x, offset.z)});
        }
    }
}

BoardCell* DamageableComponent::CellOf(const Place& place, int32_t troopWidth) {
    return Service::BoardController->Board->GetClampedToBoardCellAt(place.cell.x, place.cell.z, troopWidth);
}

// The index within the ring.
int32_t DamageableComponent::FindClosetPointIndex(int32_t ring, Point start, uint32_t maxRange) const {
    const auto distanceTo = [&](int32_t index) {
        const Point cell = places[ringStarts[ring] + index].cell;
        return GameUtils::SquaredDistance(start.x, start.z, cell.x, cell.z);
    };
    // Index 0 is taken without a range test, so the answer may lie beyond maxRange and callers
    // test its distance again. On a tie the lower index stays.
    int32_t closest = 0;
    for (int32_t index = 1; index < RingSize(ring); ++index) {
        const bool outOfRange = std::cmp_greater(maxRange, RING_RADIUS_OFFSET) &&
                                std::cmp_greater(places[ringStarts[ring] + index].squaredDistance, maxRange * maxRange);
        if (!outOfRange && distanceTo(index) < distanceTo(closest)) {
            closest = index;
        }
    }
    return closest;
}

int32_t DamageableComponent::GetNumNeightborsToEvaluate(int32_t ring) const {
    static constexpr std::array<int32_t, RING_COUNT> NEIGHBORS_ON_EACH_SIDE = {2, 2, 3, 3, 2, 2, 3, 3, 3, 4};
    // A 2 by 3 building has an area of 6 and looks one place to each side on the first ring; a 3
    // by 3 building reaches 9 and looks two.
    const bool isSmallBuilding = transform->BoardWidth * transform->BoardDepth < SMALL_BUILDING_AREA;
    return ring == 0 && isSmallBuilding ? 1 : NEIGHBORS_ON_EACH_SIDE[ring];
}

BoardCell* DamageableComponent::FindAttackCell(uint32_t maxRange, int32_t troopWidth, int32_t startX, int32_t startZ,
                                               bool allowTroopFanning) {
    if (places.empty()) {
        return nullptr;
    }
    Board* board = Service::BoardController->Board;
    // The clearances read below, here and in FindAlternativePlace, depend on this refresh.
    board->RefreshClearanceMap();

    Place& ideal = places[FindClosetPointIndex(0, {startX, startZ}, maxRange)];
    BoardCell* idealCell = CellOf(ideal, troopWidth);
    // With fanning, the first attacker finds a weight of 0 and may take the ideal place, while the
    // next one finds 1 and has to look around.
    const bool idealWillDo = idealCell->Clearance >= troopWidth &&
                             !board->DoesBoardCellHasBlockerAround(idealCell->X, idealCell->Z, troopWidth) &&
                             !(allowTroopFanning && ideal.weight > 0) &&
                             std::cmp_less_equal(ideal.squaredDistance, maxRange * maxRange);
    Place* alternative =
        idealWillDo ? nullptr : FindAlternativePlace(maxRange, {startX, startZ}, troopWidth, ideal.weight);
    // When nothing better turns up, the ideal place is used after all, even if it is crowded,
    // tight or out of range.
    if (!alternative) {
        ++ideal.weight;
        return idealCell;
    }

    ++alternative->weight;
    BoardCell* cell = CellOf(*alternative, troopWidth);
    // The alternative may come from a pass that settled for less room than the troop needs. The
    // search then goes on round the whole list from the attack cursor.
    if (cell->Clearance >= troopWidth) {
        return cell;
    }
    BoardCell* safeSpot = FindNextSafeSpot(troopWidth, cell, lastAttackIndex);
    if (!safeSpot) {
        Service::Logger->WarnFormat("Failed to find safe attack spot for {0}",
                                    OwnerOf(this)->BuildingComp->BuildingType->Uid());
    }
    return safeSpot;
}

// Looks near the closest place of each ring in range, settling for less and less room.
DamageableComponent::Place* DamageableComponent::FindAlternativePlace(uint32_t maxRange, Point start,
                                                                      int32_t troopWidth, int32_t maxWeight) {
    // A range of 7 gives rings 0 to 4, the last of which has radius 7. Ranges of 3 or less leave
    // only the first ring.
    const int32_t lastRing = Clamp(static_cast<int32_t>(maxRange) - RING_RADIUS_OFFSET, 0, RING_COUNT - 1);
    // Room is the outermost loop, so a wide enough place on a far ring beats a tight one close to
    // the building.
    for (int32_t clearance = troopWidth; clearance >= 0; --clearance) {
        for (int32_t ring = 0; ring <= lastRing; ++ring) {
            const int32_t size = RingSize(ring);
            const int32_t closest = FindClosetPointIndex(ring, start, maxRange);
            // Offsets 0, +1, -1, +2, -2 ...; on the first ring 0 is the place that was just turned down.
            for (int32_t turn = ring == 0 ? 1 : 0; turn <= 2 * GetNumNeightborsToEvaluate(ring); ++turn) {
                const int32_t offset = turn % 2 == 1 ? (turn + 1) / 2 : -turn / 2;
                // Adding the size keeps the index from going negative: with 12 places, closest 0
                // and offset -1 give 11.
                Place& place = places[ringStarts[ring] + (closest + offset + size) % size];
                // A place may be as crowded as the ideal one but not more, which spreads attackers
                // out evenly.
                if (place.weight <= maxWeight && std::cmp_less_equal(place.squaredDistance, maxRange * maxRange) &&
                    CellOf(place, troopWidth)->Clearance >= clearance) {
                    return &place;
                }
            }
        }
    }
    return nullptr;
}

BoardCell* DamageableComponent::FindASafeSpawnSpot(int32_t troopWidth, BoardCell*& pathCell) {
    return FindNextSafeSpot(troopWidth, pathCell, lastSpawnIndex);
}

// Without any free place, answers the cell that `pathCell` came with.
BoardCell* DamageableComponent::FindNextSafeSpot(int32_t troopWidth, BoardCell*& pathCell, int32_t& lastIndex) const {
    // An empty list ends here too, before the modulo below could divide by zero.
    if (lastIndex < 0 || lastIndex >= CountOf(places)) {
        Service::Logger->DebugFormat("Failed to AdvanceIndex: lastIndex {0}", lastIndex);
        return pathCell;
    }
    Board* board = Service::BoardController->Board;
    board->RefreshClearanceMap();
    for (int32_t tries = CountOf(places); tries > 0; --tries) {
        // The cursor moves before the test, so the place handed out last is tried again only after
        // all the others.
        lastIndex = (lastIndex + 1) % CountOf(places);
        BoardCell* corner = CellOf(places[lastIndex], troopWidth);
        if (corner->Clearance >= troopWidth) {
            pathCell = corner;
            // A troop of width 3 has its centre one cell up from the corner on both axes; for
            // width 1 the two are the same cell.
            return board->GetCellAt(corner->X + troopWidth / 2, corner->Z + troopWidth / 2);
        }
    }
    return pathCell;
}

void DamageableComponent::AdvanceQuadrant(int32_t& lastIndex) const {
    for (int32_t ring = 0; ring < RING_COUNT; ++ring) {
        const int32_t index = lastIndex - ringStarts[ring];
        if (index >= 0 && index < RingSize(ring)) {
            // On a ring of 12 places that starts at 16, cursor 26 is index 10, and three places on
            // it wraps to index 1, which is 17.
            lastIndex = ringStarts[ring] + (index + RingSize(ring) / 4) % RingSize(ring);
            return;
        }
    }
    Service::Logger->ErrorFormat("Failed to AdvanceQuadrant: lastIndex {0}", lastIndex);
}

BoardCell* DamageableComponent::FindNextPatrolPoint(int32_t troopWidth, int32_t& lastIndex) const {
    AdvanceQuadrant(lastIndex);
    BoardCell* corner = nullptr;
    // The corner is what is wanted, so the returned centre is dropped. The corner starts as null
    // and stays so when no place is free. The search steps once more before it tests, so a cursor
    // at the end of a ring moves out to the next one.
    FindNextSafeSpot(troopWidth, corner, lastIndex);
    return corner;
}

void DamageableComponent::GetCenterPosition(int32_t& x, int32_t& z) const {
    x = transform->CenterGridX();
    z = transform->CenterGridZ();
}

}  // namespace kelvos
