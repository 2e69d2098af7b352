#pragma once

#include "game/board/EntityElementPriorityPair.h"
#include "game/core/containers/PriorityList.h"

namespace kelvos {

class SpatialIndex;

// Answers what is near a cell. Each answer is worked out when it is first asked for and then kept
// until the world is reset, so the lists still hold entities that have died since.
class SpatialIndexController final : public Object {
public:
    static constexpr int32_t MAX_NEARNESS = 10000;

    SpatialIndexController();

    void Reset();
    // For when a trap has become a turret.
    void ResetTurretScannedFlagForBoard();

    // All three answer null for a cell off the board.
    const SmartEntityPriorityList* GetBuildingsToAttack(int32_t x, int32_t z);
    const std::vector<EntityElementPriorityPair>* GetTurretsInRangeOf(int32_t x, int32_t z);
    const std::vector<EntityElementPriorityPair>* GetAreaTriggerBuildingsInRangeOf(int32_t x, int32_t z);

    // MAX_NEARNESS at distance 0, falling to 0 across the board's diagonal.
    int32_t CalcNearness(int32_t squaredDistance) const;

private:
    // The cell's place in the lists of indices; -1 off the board.
    int32_t PlaceOf(int32_t x, int32_t z) const;
    // Null for a cell off the board and for one that has no index yet.
    SpatialIndex* FindSpatialIndex(int32_t x, int32_t z) const;
    SpatialIndex* EnsureSpatialIndex(int32_t x, int32_t z);
    // What the three look-ups answer when the cell's list is not there yet.
    const SmartEntityPriorityList* ScanBuildingsToAttack(int32_t x, int32_t z);
    const std::vector<EntityElementPriorityPair>* ScanTurretsInRangeOf(int32_t x, int32_t z);
    const std::vector<EntityElementPriorityPair>* ScanAreaTriggerBuildingsInRangeOf(int32_t x, int32_t z);

    std::vector<Ref<SpatialIndex>> spatialIndices;
    // The same indices as plain pointers, which the Refs beside them keep alive until the next reset.
    std::vector<SpatialIndex*> indexAt;
    int32_t size;
    int32_t centerOffset;
    int32_t maxSquaredDistance;
};

}  // namespace kelvos
