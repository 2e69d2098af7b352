/*
 * Answers, for a cell of the board, which buildings there are to attack and which turrets and area
 * triggers are kept for it. A look-up returns the list in the cell's index if its scanned flag is
 * set; otherwise the matching scan makes the index if needed, sets the flag and walks the node
 * list once. The lists are snapshots: nothing here takes out an entity that dies after the scan.
 */
#include "game/board/SpatialIndexController.h"

#include "game/board/EntityController.h"
#include "game/board/Nodes.h"
#include "game/board/SmartEntity.h"
#include "game/board/components/TransformComponent.h"
#include "game/board/grid/Board.h"
#include "game/board/grid/BoardController.h"
#include "game/core/Service.h"
#include "game/economy/rules/BattleRules.h"
#include "game/player/values/SpatialIndex.h"

namespace kelvos {

namespace {

int32_t SquaredDistanceToCell(const TransformComponent* transform, int32_t x, int32_t z) {
    return GameUtils::SquaredDistance(transform->CenterGridX(), transform->CenterGridZ(), x, z);
}

}  // namespace

// The board must already be set in BoardController. Its size and offset are read once, here, and
// Reset needs the size.
SpatialIndexController::SpatialIndexController()
    : size(Service::BoardController->Board->BoardSize),
      centerOffset(Service::BoardController->Board->RelToAbs(0)),
      maxSquaredDistance(Service::BoardController->Board->GetMaxSquaredDistance()) {
    Service::SpatialIndexController = this;
    Reset();
}

void SpatialIndexController::Reset() {
    // Both vectors have one place per cell and hold the same index at the same place; null marks a
    // cell without an index yet.
    spatialIndices.assign(static_cast<size_t>(size * size), nullptr);
    indexAt.assign(spatialIndices.size(), nullptr);
}

// Concerns only the turret flag, so the next turret look-up of a cell scans again while its other
// two lists are kept.
void SpatialIndexController::ResetTurretScannedFlagForBoard() {
    for (SpatialIndex* index : spatialIndices) {
        if (index) {
            index->ResetTurretScanedFlag();
        }
    }
}

// The three look-ups are asked for every troop several times a step, and nearly always answered from
// what is kept: that path reads the cell's index and nothing else, and making the index or filling in
// one of its lists is done out of line.
inline int32_t SpatialIndexController::PlaceOf(int32_t x, int32_t z) const {
    // The board's centre is not looked up each time.
    x += centerOffset;
    z += centerOffset;
    // Both axes are checked before they are joined. With size 10 and offset 5, cell (-2, 3)
    // becomes 3 and 8, so place 38; a z of 5 would become 10 and, unchecked, run into the next row
    // at 40.
    return x < 0 || x >= size || z < 0 || z >= size ? -1 : x * size + z;
}

// Null for a cell off the board as well as for one without an index; the scans tell the two apart.
inline SpatialIndex* SpatialIndexController::FindSpatialIndex(int32_t x, int32_t z) const {
    const int32_t place = PlaceOf(x, z);
    return place < 0 ? nullptr : indexAt[place];
}

// Null means that the cell is off the board, while an empty list means nothing to attack.
const SmartEntityPriorityList* SpatialIndexController::GetBuildingsToAttack(int32_t x, int32_t z) {
    if (SpatialIndex* index = FindSpatialIndex(x, z); index && index->AlreadyScannedBuildingsToAttack) {
        return &index->GetBuildingsToAttack();
    }
    return ScanBuildingsToAttack(x, z);
}

const std::vector<EntityElementPriorityPair>* SpatialIndexController::GetTurretsInRangeOf(int32_t x, int32_t z) {
    if (SpatialIndex* index = FindSpatialIndex(x, z); index && index->AlreadyScannedTurretsInRange) {
        return &index->GetTurretsInRangeOf();
    }
    return ScanTurretsInRangeOf(x, z);
}

const std::vector<EntityElementPriorityPair>* SpatialIndexController::GetAreaTriggerBuildingsInRangeOf(int32_t x,
                                                                                                       int32_t z) {
    if (SpatialIndex* index = FindSpatialIndex(x, z); index && index->AlreadyScannedAreaTriggerBuildingsInRange) {
        return &index->GetArareaTriggerBuildingsInRange();
    }
    return ScanAreaTriggerBuildingsInRangeOf(x, z);
}

SpatialIndex* SpatialIndexController::EnsureSpatialIndex(int32_t x, int32_t z) {
    const int32_t place = PlaceOf(x, z);
    if (place < 0) {
        return nullptr;
    }
    if (!indexAt[place]) {
        indexAt[place] = New<SpatialIndex>();
        spatialIndices[place] = indexAt[place];
    }
    return indexAt[place];
}

const SmartEntityPriorityList* SpatialIndexController::ScanBuildingsToAttack(int32_t x, int32_t z) {
    SpatialIndex* index = EnsureSpatialIndex(x, z);
    if (!index) {
        return nullptr;
    }
    // The exchange sets the flag and yields its old value, so a later call skips the scan and
    // returns the kept list.
    if (!std::exchange(index->AlreadyScannedBuildingsToAttack, true)) {
        // A node list holds each entity once, so they can be sorted in at once.
        std::vector<ElementPriorityPair<Ref<SmartEntity>>> buildings;
        for (const BuildingNode* node : *Service::EntityController->GetNodeList<BuildingNode>()) {
            if (node->Owner()->DamageableComp && !GameUtils::IsEntityDead(node->Owner())) {
                buildings.push_back({node->Owner(), CalcNearness(SquaredDistanceToCell(node->Transform, x, z))});
            }
        }
        index->AddBuildingsToAttack(std::move(buildings));
    }
    return &index->GetBuildingsToAttack();
}

const std::vector<EntityElementPriorityPair>* SpatialIndexController::ScanTurretsInRangeOf(int32_t x, int32_t z) {
    SpatialIndex* index = EnsureSpatialIndex(x, z);
    if (!index) {
        return nullptr;
    }
    // A second scan appends to the first; being offered a troop twice does a turret no harm.
    if (!std::exchange(index->AlreadyScannedTurretsInRange, true)) {
        // No range is tested in this loop: each living turret is passed on with its squared
        // distance.
        for (const TurretNode* node : *Service::EntityController->GetNodeList<TurretNode>()) {
            if (!GameUtils::IsEntityDead(node->Owner())) {
                const int32_t distance = SquaredDistanceToCell(node->Transform, x, z);
                index->AddTurretsInRangeOf(node->Owner(), distance, CalcNearness(distance));
            }
        }
    }
    return &index->GetTurretsInRangeOf();
}

const std::vector<EntityElementPriorityPair>* SpatialIndexController::ScanAreaTriggerBuildingsInRangeOf(int32_t x,
                                                                                                        int32_t z) {
    SpatialIndex* index = EnsureSpatialIndex(x, z);
    if (!index) {
        return nullptr;
    }
    if (!std::exchange(index->AlreadyScannedAreaTriggerBuildingsInRange, true)) {
        for (const AreaTriggerBuildingNode* node : *Service::EntityController->GetNodeList<AreaTriggerBuildingNode>()) {
            const int32_t distance = SquaredDistanceToCell(node->TransformComp, x, z);
            index->AddAreaTriggerBuildingsInRangeOf(node->Owner(), distance, CalcNearness(distance));
        }
    }
    return &index->GetArareaTriggerBuildingsInRange();
}

// Maps a squared distance of 0 to MAX_NEARNESS and the board's greatest to 0. With a greatest of
// 800, a squared distance of 200 gives three quarters of MAX_NEARNESS. The multiplication has to
// come before the division, as the integer quotient alone would be 0 for any distance above 0 on
// the board.
int32_t SpatialIndexController::CalcNearness(int32_t squaredDistance) const {
    return (maxSquaredDistance - squaredDistance) * MAX_NEARNESS / maxSquaredDistance;
}

}  // namespace kelvos
