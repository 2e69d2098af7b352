#pragma once

#include "game/battle/triggers/ICombatTrigger.h"

namespace kelvos {

class SmartEntity;

// Starts a chain of story actions when a building falls or is approached, or a troop is deployed.
class StoryActionCombatTrigger final : public ICombatTrigger {
public:
    StoryActionCombatTrigger(SmartEntity* building, CombatTriggerType type, std::string storyAction);
    StoryActionCombatTrigger(const std::string& troopId, std::string storyAction);

    void Trigger(SmartEntity* intruder) override;
    bool IsAlreadyTriggered() const override { return triggered; }

private:
    std::string storyAction;
    bool triggered = false;
};

}  // namespace kelvos
