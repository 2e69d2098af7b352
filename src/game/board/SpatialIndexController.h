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
    SpatialIndex* EnsureSpatialIndex(int32_t x, int32_t z);

    std::vector<Ref<SpatialIndex>> spatialIndices;
    int32_t size;
    int32_t centerOffset;
    int32_t maxSquaredDistance;
};

}  // namespace kelvos
