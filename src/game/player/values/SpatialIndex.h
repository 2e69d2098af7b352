#pragma once

#include "game/core/containers/PriorityList.h"

namespace kelvos {

class SmartEntity;

// What targeting has already worked out for one board cell.
class SpatialIndex final : public Object {
public:
    bool AlreadyScannedBuildingsToAttack = false;
    bool AlreadyScannedTurretsInRange = false;
    bool AlreadyScannedAreaTriggerBuildingsInRange = false;

    void AddBuildingsToAttack(SmartEntity* entity, int32_t nearness);
    // Many buildings at once, none of them listed yet and each once.
    void AddBuildingsToAttack(std::vector<ElementPriorityPair<Ref<SmartEntity>>> buildings) {
        nearnessToBuildings.AddDistinct(std::move(buildings));
    }
    // These two keep the entity only if the cell is within its range.
    void AddTurretsInRangeOf(SmartEntity* entity, int32_t distanceSquared, int32_t nearness);
    void AddAreaTriggerBuildingsInRangeOf(SmartEntity* entity, int32_t distanceSquared, int32_t nearness);

    SmartEntityPriorityList& GetBuildingsToAttack() { return nearnessToBuildings; }
    std::vector<ElementPriorityPair<Ref<SmartEntity>>>& GetTurretsInRangeOf() { return turretsInRange; }
    std::vector<ElementPriorityPair<Ref<SmartEntity>>>& GetArareaTriggerBuildingsInRange() {
        return areaTriggerBuildingsInRange;
    }
    void ResetTurretScanedFlag() { AlreadyScannedTurretsInRange = false; }

private:
    SmartEntityPriorityList nearnessToBuildings;
    std::vector<ElementPriorityPair<Ref<SmartEntity>>> turretsInRange;
    std::vector<ElementPriorityPair<Ref<SmartEntity>>> areaTriggerBuildingsInRange;
};

}  // namespace kelvos
