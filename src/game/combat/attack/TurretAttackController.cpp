/*
 * Runs one step of a turret's fight. A turret whose target is alive and within reach goes through
 * the shared shooting step, and then its queued state changes are carried into the animator of its
 * model. Any other turret loses its target and is set searching, and that step ends without
 * touching the animator. State changes are not shown one by one: the queue is drained, and only
 * the latest state sets the animator's parameter.
 */
#include "game/combat/attack/TurretAttackController.h"

#include "game/board/SmartEntity.h"
#include "game/board/components/ShooterComponent.h"
#include "game/board/components/StateComponent.h"
#include "game/board/views/SceneObjectViewComponent.h"
#include "game/board/views/TrapViewComponent.h"
#include "game/combat/attack/AttackFSM.h"
#include "game/combat/attack/ShooterController.h"
#include "game/core/Service.h"
#include "game/economy/rules/BattleRules.h"
#include "game/views/world/EntityRenderController.h"
#include "runtime/engine/animation/Animator.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {

namespace {

// The value of the animator's parameter for a state; nothing where it stays as it is.
std::optional<int32_t> TurretMotivationFor(EntityState state) {
    switch (state) {
        case EntityState::Idle:
            return 0;
        case EntityState::Moving:
        case EntityState::Turning:
            return 1;
        case EntityState::Dying:
            return 2;
        // Both states give 3, so going from one to the other changes nothing in the animator.
        // UpdateAnimationState restarts the animation for that reason.
        case EntityState::Attacking:
        case EntityState::AttackingReset:
            return 3;
        case EntityState::WarmingUp:
        case EntityState::CoolingDown:
            return 4;
        default:
            return std::nullopt;
    }
}

// A trap's own turret animator comes before the one on the main model. Null when the view or its
// model is not there, which UpdateAnimationState accepts.
engine::Animator* FindTurretAnimator(const SmartEntity* turret) {
    if (turret->TrapViewComp && turret->TrapViewComp->TurretAnim) {
        return turret->TrapViewComp->TurretAnim;
    }
    const engine::SceneObject* model =
        turret->SceneObjectViewComp ? turret->SceneObjectViewComp->MainSceneObject() : nullptr;
    return model ? model->GetComponent<engine::Animator>() : nullptr;
}

}  // namespace

TurretAttackController::TurretAttackController() {
    Service::TurretController = this;
}

void TurretAttackController::UpdateTurret(SmartEntity* turret) {
    ShooterComponent* shooter = turret->ShooterComp;
    if (!shooter) {
        return;
    }
    if (!IsTargetAliveAndInRange(shooter, shooter->Target())) {
        StopAttackingAndStartSearching(turret);
        return;
    }
    UpdateShooter(turret);
    UpdateAnimationState(FindTurretAnimator(turret), turret->StateComp);
}

bool TurretAttackController::IsTargetAliveAndInRange(ShooterComponent* shooter, SmartEntity* target) {
    if (!target || GameUtils::IsEntityDead(target)) {
        return false;
    }
    // A shield border counts as in range at any distance, so the distance is not even measured for
    // it.
    return target->ShieldBorderComp ||
           Service::ShooterController->InRange(GameUtils::GetSquaredDistanceToTarget(shooter, target), shooter);
}

// The entity needs a TurretShooterComp beside its ShooterComp, as both are written here.
void TurretAttackController::StopAttackingAndStartSearching(SmartEntity* turret) {
    ShooterComponent* shooter = turret->ShooterComp;
    TurretShooterComponent* aim = turret->TurretShooterComp;
    shooter->AttackFSM->StopAttacking(false);
    shooter->Searching = true;
    shooter->SetTarget(nullptr);
    aim->TargetWeight = -1;
}

void TurretAttackController::UpdateAnimationState(engine::Animator* animator, StateComponent* state) const {
    // Leaving before the loop keeps the states queued, so a model that is inactive now can still
    // catch up on a later call.
    if (!animator || !state->Dirty() || !animator->GetSceneObject()->ActiveInHierarchy()) {
        return;
    }
    while (state->Dirty()) {
        // With Attacking, AttackingReset, Attacking the parameter stays at 3 throughout, and only
        // this restart makes the second shot play from the beginning.
        if (state->DequeuePrevState() == EntityState::AttackingReset) {
            animator->RestartCurrentState();
        }
    }
    if (const std::optional<int32_t> motivation = TurretMotivationFor(state->CurState())) {
        animator->SetInteger(EntityRenderController::ANIM_PROP_MOTIVATOR, *motivation);
    }
}

}  // namespace kelvos
