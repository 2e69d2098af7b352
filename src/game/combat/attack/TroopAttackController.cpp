/*
 * Decides on each call what a troop does about its target: attack it, keep walking, or search for
 * a new one. UpdateTroop clears away dead targets, crushes walls within reach, tests range and
 * line of fire, and hands the troop to UpdateShooter when these allow it. A dome cell found on the
 * way is kept in hitShieldCell, a field of the controller and not of the troop, until
 * OnBeforeAttack turns it into an obstacle target. It is therefore cleared before the sight tests.
 * Stopping an attack can fire a last volley, so the shooter is looked up again after it.
 */
#include "game/combat/attack/TroopAttackController.h"

#include "game/board/SmartEntity.h"
#include "game/board/components/HealthComponent.h"
#include "game/board/components/PathingComponent.h"
#include "game/board/components/ShieldComponents.h"
#include "game/board/components/ShooterComponent.h"
#include "game/board/components/StateComponent.h"
#include "game/board/components/TransformComponent.h"
#include "game/board/components/TroopComponent.h"
#include "game/board/components/UnitComponents.h"
#include "game/board/grid/BoardCell.h"
#include "game/board/grid/BoardController.h"
#include "game/board/grid/BoardUtils.h"
#include "game/board/grid/CellFlags.h"
#include "game/board/grid/Point.h"
#include "game/board/pathing/PathingManager.h"
#include "game/combat/attack/AttackFSM.h"
#include "game/combat/attack/ShooterController.h"
#include "game/combat/damage/HealthController.h"
#include "game/combat/targeting/TargetingController.h"
#include "game/combat/troops/TroopController.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/economy/rules/BattleRules.h"
#include "game/staticdata/records/units/ProjectileTypeVO.h"
#include "game/staticdata/records/units/TroopTypeVO.h"

namespace kelvos {

namespace {

struct LineOfFire {
    Point from;
    Point to;
};

// A melee troop strikes at the nearest cell of its target, all others at the middle.
LineOfFire GetAttackEndPoints(const SmartEntity* troop, const SmartEntity* target) {
    const TransformComponent* aim = target->TransformComp;
    const Point from{troop->TransformComp->CenterGridX(), troop->TransformComp->CenterGridZ()};
    if (!troop->ShooterComp->IsMelee) {
        return {from, {aim->CenterGridX(), aim->CenterGridZ()}};
    }
    return {from,
            {GameUtils::NearestPointOnRect(from.x, aim->MinX(), aim->MaxX()),
             GameUtils::NearestPointOnRect(from.z, aim->MinZ(), aim->MaxZ())}};
}

bool IsHealerOrDefender(const SmartEntity* troop) {
    return TroopController::IsEntityHealer(troop) || troop->DefenderComp;
}

bool IsHealerOrDefender(const SmartEntity* troop, bool isHealer) {
    return isHealer || troop->DefenderComp;
}

bool ShouldSeekObstacleTarget(const SmartEntity* troop) {
    const ProjectileTypeVO* projectile = troop->ShooterComp->ShooterVO->ProjectileType();
    return !IsHealerOrDefender(troop) && !(projectile && projectile->PassThroughShield());
}

bool CanCrushNearTargetNow(const TransformComponent* troop, const TransformComponent* wall) {
    // Whole-number halves: a wall 2 wide and a troop 1 wide give a reach of 1, so the wall is
    // crushed from a neighbouring cell, diagonals included, but not from two cells away.
    const int32_t reach = (wall->BoardWidth + troop->BoardWidth) / 2;
    return BoardUtils::GetChessboardDistance(troop->CenterGridX(), troop->CenterGridZ(), wall->CenterGridX(),
                                             wall->CenterGridZ()) <= reach;
}

}  // namespace

TroopAttackController::TroopAttackController() {
    Service::TroopAttackController = this;
}

// Crushing a wall or firing a last volley can kill the troop itself, through a chain of buffs and
// summons; hence the repeated tests of its shooter.
void TroopAttackController::UpdateTroop(SmartEntity* troop) {
    const ShooterController* shooters = Service::ShooterController;
    if (!troop->ShooterComp) {
        return;
    }
    EnsurePrimaryTarget(troop);
    UpdateTroopShield(troop);

    SmartEntity* target = shooters->GetTroopTarget(troop);
    CrushNearbyWalls(troop);
    // Crushing a wall may have killed the target picked above, so it is tested after that. Each
    // round clears one slot, and the queue of alternates only shrinks, so the loop comes to an
    // end.
    while (troop->ShooterComp && target && GameUtils::IsEntityDead(target)) {
        OnTargetIsDead(troop);
        target = shooters->GetTroopTarget(troop);
    }
    if (!troop->ShooterComp) {
        return;
    }

    const bool forceRetarget = troop->ShooterComp->PrimaryTargetMoved();
    const PathingComponent* pathing = troop->PathingComp;
    // A troop that has no path counts as standing on its last tile.
    const bool isLastTile = !pathing || !pathing->CurrentPath || !pathing->GetNextTile();
    if (!target) {
        OnTargetIsNull(troop);
        return;
    }
    // Read once: nothing between here and the attack changes the troop's weapon.
    const bool isHealer = TroopController::IsEntityHealer(troop);
    // When the primary target has moved, an obstacle or alternate target chosen on the old way is
    // not attacked either, even if it is in range.
    if (!IsTargetInRangeForAttack(troop, target, isLastTile, isHealer) ||
        (forceRetarget && target != troop->ShooterComp->Target())) {
        OnTargetIsOutOfRange(troop, forceRetarget);
        return;
    }

    if (target->TransformComp) {
        hitShieldCell = nullptr;
        // At the end of the path the troop attacks without a sight test and only looks for a dome
        // in the way. Earlier on the path a blocked line counts as out of range.
        if (isLastTile) {
            UpdateShieldInLineOfShoot(troop, target, isHealer);
        } else if (!HasLineOfSight(troop, target, isHealer)) {
            OnTargetIsOutOfRange(troop, forceRetarget);
            return;
        } else if (isHealer) {
            // A healer walks all the way to its patient before it begins.
            return;
        }
    }
    UpdateShooter(troop);
}

void TroopAttackController::EnsurePrimaryTarget(SmartEntity* troop) {
    SmartEntity* target = troop->ShooterComp->Target();
    TargetingController* targeting = Service::TargetingController;
    if (target && (GameUtils::IsEntityDead(target) || targeting->IsOffsensiveTroopAndTargetOnSameTeam(troop, target))) {
        targeting->InvalidateCurrentTarget(troop);
    }
}

void TroopAttackController::EnsureTetheredDistance(SmartEntity* troop) {
    const DefenderComponent* defender = troop->DefenderComp;
    const SmartEntity* target = troop->ShooterComp->Target();
    if (!defender || !target || !target->TransformComp) {
        return;
    }
    const uint32_t viewRange = troop->ShooterComp->ShooterVO->ViewRange();
    // Measured from the defender's spawn point, not from where it stands now. With a ViewRange of
    // 10, a target 6 and 8 cells off (36 + 64 = 100) is kept and one 6 and 9 cells off (117) is
    // dropped.
    const int32_t distanceSquared = GameUtils::SquaredDistance(
        defender->SpawnX, defender->SpawnZ, target->TransformComp->CenterGridX(), target->TransformComp->CenterGridZ());
    if (std::cmp_greater(distanceSquared, viewRange * viewRange)) {
        Service::TargetingController->InvalidateCurrentTarget(troop);
    }
}

void TroopAttackController::UpdateTroopShield(SmartEntity* troop) {
    const StateComponent* state = troop->StateComp;
    const bool hasCharge = troop->TroopShieldHealthComp && !troop->TroopShieldHealthComp->IsDead();
    if (hasCharge && !troop->TroopShieldComp && state->CurState() != EntityState::Dying && !state->IsRunning) {
        troop->Add(New<TroopShieldComponent>(troop, troop->TroopComp->TroopType->ShieldCooldown()));
    }
}

void TroopAttackController::CrushNearbyWalls(SmartEntity* troop) {
    // Walls are asked for until one is out of reach; that one stays current. The slot is emptied
    // before the kill, so the next call goes on to the next queued wall. A troop that dies here
    // and loses its SecondaryTargetsComp gets null, which ends the loop.
    while (SmartEntity* wall = Service::ShooterController->GetTroopWallCrushingTarget(troop)) {
        if (!CanCrushNearTargetNow(troop->TransformComp, wall->TransformComp)) {
            return;
        }
        troop->SecondaryTargetsComp->CurrentWallTarget = nullptr;
        Service::HealthController->KillEntity(wall);
    }
}

bool TroopAttackController::IsTargetInRangeForAttack(SmartEntity* troop, SmartEntity* target, bool isLastTile,
                                                     bool isHealer) const {
    ShooterComponent* shooter = troop->ShooterComp;
    if (target->ShieldBorderComp) {
        return true;
    }
    // Wall crushers do not shoot at walls: CrushNearbyWalls removes them once the troop is close
    // enough.
    if (target->WallComp && TroopController::CanEntityCrushWalls(troop)) {
        return false;
    }
    // Aiming at a dome, the troop stands further off than its plain range: what is in the way is shot from there.
    const SmartEntity* primary = shooter->Target();
    if (isLastTile && primary && primary->ShieldGeneratorComp && target != primary) {
        return true;
    }

    int32_t distanceSquared = GameUtils::GetSquaredDistanceToTarget(shooter, target);
    if (isHealer) {
        // Makes healers come closer than their range. With squared limits of 0 and 36 it adds 18,
        // so 4 cells in a line (16 + 18 = 34) is in range and 5 (25 + 18 = 43) is not.
        distanceSquared += static_cast<int32_t>((shooter->MaxAttackRangeSquared - shooter->MinAttackRangeSquared) / 2);
    }
    const uint32_t range = shooter->IsMelee ? 0 : Service::PathingManager->GetMaxAttackRange(troop, target);
    return range == 0 ? Service::ShooterController->InRange(distanceSquared, shooter)
                      : Service::ShooterController->InRange(distanceSquared, shooter, range);
}

bool TroopAttackController::HasLineOfSight(SmartEntity* troop, SmartEntity* target, bool isHealer) {
    if (IsHealerOrDefender(troop, isHealer)) {
        return true;
    }
    const auto [from, to] = GetAttackEndPoints(troop, target);
    BoardCell* shieldCell = nullptr;
    const bool sees = BoardUtils::HasLineOfSight(Service::BoardController->Board, from.x, from.z, to.x, to.z, troop,
                                                 target, shieldCell);
    // The caller has cleared hitShieldCell, so only a dome in the way needs the weapon's record read.
    if (shieldCell && ShouldSeekObstacleTarget(troop)) {
        hitShieldCell = shieldCell;
    }
    return sees;
}

void TroopAttackController::UpdateShieldInLineOfShoot(SmartEntity* troop, SmartEntity* target, bool isHealer) {
    if (IsHealerOrDefender(troop, isHealer)) {
        return;
    }
    const auto [from, to] = GetAttackEndPoints(troop, target);
    hitShieldCell = BoardUtils::WhereDoesLineCrossFlag(Service::BoardController->Board, from.x, from.z, to.x, to.z,
                                                       CellFlags::SHIELD_BORDER);
}

void TroopAttackController::OnBeforeAttack(SmartEntity* troop) {
    // Taken and cleared in one step, so the cell serves one attack. StartAttack runs right after
    // this and asks GetTargetToAttack, which puts ObstacleTarget first, so the troop already turns
    // to the dome. If no obstacle of the cell is alive, the target stays as it was.
    const BoardCell* cell = std::exchange(hitShieldCell, nullptr);
    if (!cell || !ShouldSeekObstacleTarget(troop)) {
        return;
    }
    const auto shield = std::ranges::find_if_not(cell->Obstacles, GameUtils::IsEntityDead);
    if (shield != cell->Obstacles.end()) {
        troop->SecondaryTargetsComp->ObstacleTarget = *shield;
        troop->SecondaryTargetsComp->ObstacleTargetPoint = {cell->X, cell->Z};
    }
}

bool TroopAttackController::StopAttackingIfAttacking(SmartEntity* troop) {
    AttackFSM* machine = troop->ShooterComp->AttackFSM;
    if (!machine->IsAttacking()) {
        return false;
    }
    machine->StopAttacking(true);
    // Tells that the troop was attacking, not that it has stopped: a strict cool-down refuses to
    // stop and still gives true.
    return true;
}

void TroopAttackController::OnTargetIsNull(SmartEntity* troop) {
    StopAttackingIfAttacking(troop);
    if (!troop->ShooterComp) {
        return;
    }
    // UpdateTroop returns after this, so a strict cool-down has to be stepped from here, or it
    // would not run out while there is no target.
    if (troop->ShooterComp->AttackFSM->InStrictCoolDownState()) {
        UpdateShooter(troop);
    } else {
        troop->ShooterComp->Searching = true;
    }
}

void TroopAttackController::OnTargetIsDead(SmartEntity* troop) {
    StopAttackingIfAttacking(troop);
    SecondaryTargetsComponent* secondary = troop->SecondaryTargetsComp;
    if (!secondary) {
        return;
    }
    // Obstacle before alternate, as in GetTroopTarget, and one slot per call. The primary target
    // goes only when all three are empty, so the loop in UpdateTroop may come round more than once
    // for the same dead target.
    for (Ref<SmartEntity>* slot :
         {&secondary->ObstacleTarget, &secondary->CurrentAlternateTarget, &secondary->CurrentWallTarget}) {
        if (*slot) {
            *slot = nullptr;
            return;
        }
    }
    troop->ShooterComp->SetTarget(nullptr);
}

void TroopAttackController::OnTargetIsOutOfRange(SmartEntity* troop, bool forceRetarget) {
    const bool wasAttacking = StopAttackingIfAttacking(troop);
    ShooterComponent* shooter = troop->ShooterComp;
    if (!shooter) {
        return;
    }
    // A troop that was not attacking and whose target has not moved keeps its target. Otherwise a
    // locking weapon follows the same target, and any other drops it and searches.
    if (!wasAttacking && !forceRetarget) {
        // Still on its way, unless its path has ended short.
        shooter->Searching = shooter->Searching || troop->StateComp->CurState() == EntityState::Idle;
    } else if (troop->TroopComp->TroopShooterVO->TargetLocking()) {
        FollowLockedTarget(troop);
    } else {
        Service::TargetingController->InvalidateCurrentTarget(troop);
        shooter->Searching = true;
    }
}

void TroopAttackController::FollowLockedTarget(SmartEntity* troop) {
    ShooterComponent* shooter = troop->ShooterComp;
    // A strict cool-down is waited out first, since StartMoving would replace the CoolingDown
    // state. Only a found path sets the troop moving.
    if (!troop->PathingComp || shooter->AttackFSM->InStrictCoolDownState() ||
        !GameUtils::IsEligibleToFindTarget(shooter)) {
        return;
    }
    bool found = false;
    Service::PathingManager->RestartPathing(troop, found, false);
    if (found) {
        Service::ShooterController->StartMoving(troop);
    } else {
        GameUtils::UpdateMinimumFrameCountForNextTargeting(shooter);
        Service::Logger->Debug("Could not find a path for healer!");
    }
}

}  // namespace kelvos
