/*
 * Uses the spatial index in reverse: each troop's cell yields the buildings and turrets whose
 * range covers it, and those are then told about the troop. Attacking troops and healers are
 * offered to area triggers first, and then troops of both sides are offered to turrets. The turret
 * pass collects shooters in a shared list, which is emptied before the step ends.
 */
#include "game/combat/systems/AreaTriggerSystem.h"

#include "game/battle/triggers/CombatTriggerManager.h"
#include "game/board/EntityController.h"
#include "game/board/Nodes.h"
#include "game/board/SmartEntity.h"
#include "game/board/SpatialIndexController.h"
#include "game/board/components/ShooterComponent.h"
#include "game/combat/targeting/TargetingController.h"
#include "game/core/Service.h"

namespace kelvos {

namespace {

// Calls `visit(troop, x, z)` for every troop of the lists, in their order.
template <class... TNodes, class Visit>
void ForEachTroopAtItsCell(Visit visit) {
    const auto walk = [&](const auto* list) {
        for (const auto* node : *list) {
            visit(node->Owner(), node->Transform->CenterGridX(), node->Transform->CenterGridZ());
        }
    };
    (walk(Service::EntityController->GetNodeList<TNodes>()), ...);
}

}  // namespace

void AreaTriggerSystem::Update(uint32_t) {
    SpatialIndexController* index = Service::SpatialIndexController;
    ForEachTroopAtItsCell<OffensiveTroopNode, OffensiveHealerNode>([&](SmartEntity* troop, int32_t x, int32_t z) {
        // The index may answer null for a cell, and then there is nobody to tell.
        if (const auto* buildings = index->GetAreaTriggerBuildingsInRangeOf(x, z)) {
            Service::CombatTriggerManager->InformAreaTriggerBuildings(*buildings, troop);
        }
    });

    // Defenders too: a corrupted turret shoots at them.
    ForEachTroopAtItsCell<OffensiveTroopNode, OffensiveHealerNode, DefensiveTroopNode, DefensiveHealerNode>(
        [&](SmartEntity* troop, int32_t x, int32_t z) {
            if (const auto* turrets = index->GetTurretsInRangeOf(x, z)) {
                Service::TargetingController->InformTurretsAboutTroop(*turrets, troop, reevaluatedShooters);
            }
        });

    // They have now been offered every troop in range.
    for (ShooterComponent* shooter : reevaluatedShooters) {
        // Cleared only after the whole walk, since doing it inside would end a turret's search at
        // an early troop. A shooter listed twice does no harm.
        shooter->ReevaluateTarget = false;
    }
    reevaluatedShooters.clear();
}

}  // namespace kelvos
