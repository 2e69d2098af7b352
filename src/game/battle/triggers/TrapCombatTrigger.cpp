/*
 * Lets a trap take part in the area triggers of a battle. The trap's own state says whether it has
 * been sprung, so no flag is kept here; Trigger checks the intruder first, then works out the
 * target, uses up the trap's health where due and hands over to the TrapController.
 */
#include "game/battle/triggers/TrapCombatTrigger.h"

#include "game/board/SmartEntity.h"
#include "game/board/components/HealthComponent.h"
#include "game/board/components/TransformComponent.h"
#include "game/board/components/TrapComponent.h"
#include "game/board/components/TroopComponent.h"
#include "game/combat/traps/TrapCondition.h"
#include "game/combat/traps/TrapController.h"
#include "game/combat/troops/TroopController.h"
#include "game/core/Service.h"
#include "game/core/math/IntPosition.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/buildings/TrapTypeVO.h"

namespace kelvos {

// The last-ditch time is the largest uint32_t, and MeetsConditions refuses to fire without an
// intruder, so the clock alone does not spring a trap.
TrapCombatTrigger::TrapCombatTrigger(SmartEntity* trap)
    : ICombatTrigger(trap, CombatTriggerType::Area, std::numeric_limits<uint32_t>::max()),
      trap(trap->TrapComp),
      transform(trap->TransformComp),
      health(trap->HealthComp) {}

bool TrapCombatTrigger::IsAlreadyTriggered() const {
    return trap->CurrentState() != TrapState::Armed;
}

uint32_t TrapCombatTrigger::AreaRadius() const {
    // With several radius conditions the last one counts; with none the radius stays 0.
    uint32_t radius = 0;
    for (TrapCondition* condition : trap->Type->ParsedTrapConditions()) {
        if (const auto* range = Cast<RadiusTrapCondition>(condition)) {
            radius = range->Radius;
        }
    }
    return radius;
}

bool TrapCombatTrigger::MeetsConditions(SmartEntity* intruder) const {
    // Null must be ruled out first, since the conditions below read the intruder's TroopComp.
    if (!intruder || IgnoresIntruder(intruder) || TroopController::IsEntityPhantom(intruder)) {
        return false;
    }
    return std::ranges::all_of(trap->Type->ParsedTrapConditions(), [&](const TrapCondition* condition) {
        return condition->Admits(intruder->TroopComp->TroopType);
    });
}

void TrapCombatTrigger::Trigger(SmartEntity* intruder) {
    if (!MeetsConditions(intruder)) {
        return;
    }
    const std::string targetType = Text::ToLower(trap->Type->TargetType());
    // Keeps its default value for other target types.
    IntPosition target;
    if (targetType == "self") {
        target = {transform->X, transform->Z};
    } else if (targetType == "intruder") {
        target = {intruder->TransformComp->X, intruder->TransformComp->Z};
    }
    // A turret trap goes on to fight; any other is used up.
    if (trap->Type->EventType() != TrapEventType::Turret) {
        health->Health = 0;
    }
    Service::TrapController->ExecuteTrap(trap, target.x, target.z);
}

}  // namespace kelvos
