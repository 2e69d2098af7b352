#pragma once

#include "game/battle/triggers/ICombatTrigger.h"

namespace kelvos {

class HealthComponent;
class SmartEntity;
class TransformComponent;
class TrapComponent;

// Springs an armed trap for the first attacker in range that meets its conditions.
class TrapCombatTrigger final : public ICombatTrigger {
public:
    explicit TrapCombatTrigger(SmartEntity* trap);

    void Trigger(SmartEntity* intruder) override;
    bool IsAlreadyTriggered() const override;
    uint32_t AreaRadius() const override;

private:
    bool MeetsConditions(SmartEntity* intruder) const;

    // Kept apart from the entity, which loses them when it is killed.
    Ref<TrapComponent> trap;
    Ref<TransformComponent> transform;
    Ref<HealthComponent> health;
};

}  // namespace kelvos
