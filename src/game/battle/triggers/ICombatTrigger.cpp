/*
 * Holds what the kinds of combat trigger share: their construction, the default activation radius
 * and the test for intruders to ignore.
 */
#include "game/battle/triggers/ICombatTrigger.h"

#include "game/board/SmartEntity.h"
#include "game/board/TeamType.h"
#include "game/board/components/BuildingComponent.h"
#include "game/board/components/TeamComponent.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"

namespace kelvos {

ICombatTrigger::ICombatTrigger(SmartEntity* owner, CombatTriggerType type, uint32_t lastDitchDelayMillis)
    : Owner(owner), Type(type), LastDitchDelayMillis(lastDitchDelayMillis) {}

uint32_t ICombatTrigger::AreaRadius() const {
    return static_cast<uint32_t>(Owner->BuildingComp->BuildingType->ActivationRadius());
}

// Without an intruder, or without a team on it, the answer is false, so a last-ditch firing gets
// through.
bool ICombatTrigger::IgnoresIntruder(const SmartEntity* intruder) const {
    return Type == CombatTriggerType::Area && intruder && intruder->TeamComp &&
           intruder->TeamComp->TeamType != TeamType::Attacker;
}

}  // namespace kelvos
