#pragma once

namespace kelvos {

class SmartEntity;

KELVOS_ENUM(CombatTriggerType, Area, Death, Load, TroopDeploy);

// Something on the defender's side that wakes up once during a battle.
class ICombatTrigger : public Object {
public:
    // Longer than any battle.
    static constexpr uint32_t EFFECTIVELY_NEVER_SECONDS = 1800;
    static constexpr uint32_t EFFECTIVELY_NEVER = EFFECTIVELY_NEVER_SECONDS * 1000;

    // The intruder is the troop that caused it, or null.
    virtual void Trigger(SmartEntity* intruder) = 0;
    virtual bool IsAlreadyTriggered() const = 0;
    // How near an attacker must come, for an area trigger.
    virtual uint32_t AreaRadius() const;
    // An area trigger's owner was destroyed before anybody came near.
    virtual void OnOwnerKilled() {}
    // The battle is over: drop whatever is still to come.
    virtual void Cancel() {}

    // The building; empty for a TroopDeploy trigger, which names a troop id (in lower case) instead.
    Ref<SmartEntity> Owner;
    std::string OwnerTroopId;
    CombatTriggerType Type;
    // The battle time at which it fires by itself.
    uint32_t LastDitchDelayMillis;

protected:
    ICombatTrigger(SmartEntity* owner, CombatTriggerType type, uint32_t lastDitchDelayMillis);

    // Only attackers set off area triggers.
    bool IgnoresIntruder(const SmartEntity* intruder) const;
};

}  // namespace kelvos
