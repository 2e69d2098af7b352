/*
 * Collects targets for one cell in three lists, each entry paired with its nearness. The Add
 * methods leave the AlreadyScanned flags alone, so whoever completes a scan has to set them.
 */
#include "game/player/values/SpatialIndex.h"

#include "game/board/SmartEntity.h"
#include "game/board/components/BuildingPartComponents.h"
#include "game/combat/attack/ShooterController.h"
#include "game/core/Service.h"

namespace kelvos {

void SpatialIndex::AddBuildingsToAttack(SmartEntity* entity, int32_t nearness) {
    nearnessToBuildings.Add(entity, nearness);
}

void SpatialIndex::AddTurretsInRangeOf(SmartEntity* entity, int32_t distanceSquared, int32_t nearness) {
    if (entity->ShooterComp && Service::ShooterController->InRange(distanceSquared, entity->ShooterComp)) {
        turretsInRange.push_back({entity, nearness});
    }
}

void SpatialIndex::AddAreaTriggerBuildingsInRangeOf(SmartEntity* entity, int32_t distanceSquared, int32_t nearness) {
    // A distance equal to the range counts as inside. The comparison goes by numeric value even if
    // the two sides differ in signedness.
    if (entity->AreaTriggerComp && std::cmp_less_equal(distanceSquared, entity->AreaTriggerComp->RangeSquared)) {
        areaTriggerBuildingsInRange.push_back({entity, nearness});
    }
}

}  // namespace kelvos
