/*
 * Runs one update of a shooter that has something to attack: an idle machine is started and its
 * clip filled, then a running, unlocked machine is stepped once.
 */
#include "game/combat/attack/AbstractAttackController.h"

#include "game/board/SmartEntity.h"
#include "game/board/components/ShooterComponent.h"
#include "game/combat/attack/AttackFSM.h"
#include "game/combat/attack/ShooterController.h"
#include "game/core/Service.h"

namespace kelvos {

void AbstractAttackController::UpdateShooter(SmartEntity* entity) {
    ShooterComponent* shooter = entity->ShooterComp;
    TryStartAttack(entity, shooter);
    // Read again: reloading may have ended an ability, which replaces the machine.
    AttackFSM* machine = shooter->AttackFSM;
    if (machine && machine->IsAttacking() && machine->IsUnlocked()) {
        machine->Update();
    }
}

void AbstractAttackController::TryStartAttack(SmartEntity* entity, ShooterComponent* shooter) {
    if (shooter->AttackFSM->IsAttacking()) {
        return;
    }
    // Must come before StartAttack, which asks for the target and would miss one that this hook
    // has just set.
    OnBeforeAttack(entity);
    if (shooter->AttackFSM->StartAttack()) {
        Service::ShooterController->Reload(shooter);
    }
}

}  // namespace kelvos
