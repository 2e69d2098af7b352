/*
 * Keeps a dome's radius together with its square, and runs the cycle of a troop's personal shield.
 * The constructor raises the shield, Deactiviate empties it and starts a timer, and that timer
 * calls Activiate to fill it again. Removal ends the cycle by killing the timer.
 */
#include "game/board/components/ShieldComponents.h"

#include "game/board/SmartEntity.h"
#include "game/board/components/HealthComponent.h"
#include "game/board/views/TroopShieldViewComponent.h"
#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/core/time/TimerManager.h"
#include "game/economy/rules/BattleRules.h"

namespace kelvos {

void ShieldGeneratorComponent::SetCurrentRadius(int32_t radius) {
    currentRadius = radius;
    RadiusSquared = radius * radius;
}

// The interval is kept in milliseconds, so 30 seconds become 30000.
TroopShieldComponent::TroopShieldComponent(SmartEntity* troop, uint32_t coolDownSeconds)
    : troop(troop), coolDownInterval(coolDownSeconds * 1000) {
    Activiate();
}

void TroopShieldComponent::Activiate() {
    // The troop may have died during the cool-down; its shield then stays down and no new timer is
    // started.
    if (GameUtils::IsEntityDead(troop)) {
        return;
    }
    // The cool-down is over, so its id is forgotten and OnRemove has no spent timer to kill.
    timerID = TimerId::INVALID;
    troop->TroopShieldHealthComp->Health = troop->TroopShieldHealthComp->MaxHealth;
    if (troop->TroopShieldViewComp) {
        troop->TroopShieldViewComp->PlayActivateAnimation();
        Service::EventManager->SendEvent(EventId::ChampionShieldActivated);
    }
    activiated = true;
}

void TroopShieldComponent::Deactiviate() {
    if (troop->TroopShieldViewComp) {
        troop->TroopShieldViewComp->PlayDeactivateAnimation();
        Service::EventManager->SendEvent(EventId::ChampionShieldDestroyed);
    }
    activiated = false;
    troop->TroopShieldHealthComp->Health = 0;
    timerID =
        Service::SimTimerManager->CreateSimTimer(coolDownInterval, false, Bind(this, &TroopShieldComponent::Activiate));
}

void TroopShieldComponent::OnRemove() {
    if (troop->TroopShieldViewComp) {
        troop->TroopShieldViewComp->PlayDeactivateAnimation();
        Service::EventManager->SendEvent(EventId::ChampionShieldDeactivated);
    }
    // The timer is bound to this component, so a running cool-down would otherwise raise the
    // shield after its removal.
    Service::SimTimerManager->EnsureTimerKilled(timerID);
}

}  // namespace kelvos
