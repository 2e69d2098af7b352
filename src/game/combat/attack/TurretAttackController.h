#pragma once

#include "game/combat/attack/AbstractAttackController.h"

namespace kelvos::engine {
class Animator;
}  // namespace kelvos::engine

namespace kelvos {

class ShooterComponent;
class SmartEntity;
class StateComponent;

// Lets a turret shoot while its target lives and is in range, and animates its model.
class TurretAttackController final : public AbstractAttackController {
public:
    TurretAttackController();

    void UpdateTurret(SmartEntity* turret);
    // Takes the states that the turret has passed through into its animator.
    void UpdateAnimationState(engine::Animator* animator, StateComponent* state) const;

private:
    static bool IsTargetAliveAndInRange(ShooterComponent* shooter, SmartEntity* target);
    static void StopAttackingAndStartSearching(SmartEntity* turret);
};

}  // namespace kelvos
