/*
 * Starts an action chain once for a building or for a troop id, and marks itself as triggered
 * before the chain begins.
 */
#include "game/battle/triggers/StoryActionCombatTrigger.h"

#include "game/board/SmartEntity.h"
#include "game/story/ActionChain.h"

namespace kelvos {

StoryActionCombatTrigger::StoryActionCombatTrigger(SmartEntity* building, CombatTriggerType type,
                                                   std::string storyAction)
    : ICombatTrigger(building, type, EFFECTIVELY_NEVER), storyAction(std::move(storyAction)) {}

StoryActionCombatTrigger::StoryActionCombatTrigger(const std::string& troopId, std::string storyAction)
    : StoryActionCombatTrigger(nullptr, CombatTriggerType::TroopDeploy, std::move(storyAction)) {
    // The manager compares in lower case, so an id kept as given could fail to match.
    OwnerTroopId = Text::ToLower(troopId);
}

void StoryActionCombatTrigger::Trigger(SmartEntity* intruder) {
    if (!IgnoresIntruder(intruder)) {
        triggered = true;
        New<ActionChain>(storyAction);
    }
}

}  // namespace kelvos
