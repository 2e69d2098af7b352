/*
 * Holds no state of its own: it answers questions about a shooter and changes the components
 * handed to it. For an attack it picks the target, where a troop's obstacle and alternate targets
 * go before its primary one, and it counts, refills and tests the clip that drives the attack
 * machine. Picking a troop's target uses up queued candidates, so asking has effects although the
 * methods are const. Walking, running and stopping are set here as well, on the state and pathing
 * components.
 */
#include "game/combat/attack/ShooterController.h"

#include "game/board/SmartEntity.h"
#include "game/board/components/BuildingComponent.h"
#include "game/board/components/PathingComponent.h"
#include "game/board/components/ShieldComponents.h"
#include "game/board/components/ShooterComponent.h"
#include "game/board/components/StateComponent.h"
#include "game/board/components/TroopComponent.h"
#include "game/board/pathing/Path.h"
#include "game/combat/attack/AttackFSM.h"
#include "game/combat/targeting/TargetingController.h"
#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/economy/rules/BattleRules.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/units/TroopTypeVO.h"

namespace kelvos {

ShooterController::ShooterController() {
    Service::ShooterController = this;
}

std::optional<Target> ShooterController::GetTargetToAttack(SmartEntity* entity) const {
    if (entity->SecondaryTargetsComp) {
        return Target::CreateTargetForTroop(entity, GetTroopTarget(entity), entity->SecondaryTargetsComp);
    }
    return Target::CreateTargetForTurret(GetPrimaryTarget(entity));
}

SmartEntity* ShooterController::GetTroopTarget(SmartEntity* troop) const {
    SecondaryTargetsComponent* secondary = troop->SecondaryTargetsComp;
    if (!secondary || !troop->ShooterComp) {
        return nullptr;
    }
    if (secondary->ObstacleTarget) {
        return secondary->ObstacleTarget;
    }
    // Candidates that fail the test are dropped for good, so a later call does not offer them
    // again. The loop stops at the first that passes, and the rest stay queued until
    // CurrentAlternateTarget is cleared. Death is not tested here: UpdateTroop does that, clears a
    // slot and asks again.
    while (!secondary->CurrentAlternateTarget && !secondary->AlternateTargets.empty()) {
        SmartEntity* candidate = secondary->AlternateTargets.front();
        secondary->AlternateTargets.pop_front();
        if (ShouldAttackAlternateTarget(troop, candidate)) {
            secondary->CurrentAlternateTarget = candidate;
        }
    }
    return secondary->CurrentAlternateTarget ? secondary->CurrentAlternateTarget.Get() : troop->ShooterComp->Target();
}

SmartEntity* ShooterController::GetPrimaryTarget(const SmartEntity* entity) const {
    return GetTurretTarget(entity->ShooterComp);
}

SmartEntity* ShooterController::GetTurretTarget(const ShooterComponent* shooter) const {
    return shooter ? shooter->Target() : nullptr;
}

SmartEntity* ShooterController::GetTroopWallCrushingTarget(SmartEntity* troop) const {
    SecondaryTargetsComponent* secondary = troop->SecondaryTargetsComp;
    if (!secondary) {
        return nullptr;
    }
    if (secondary->CurrentWallTarget && GameUtils::IsEntityDead(secondary->CurrentWallTarget)) {
        secondary->CurrentWallTarget = nullptr;
    }
    // Asked of every troop at every step, and most have no walls to crush. So the last wall is only offered in the
    // call that takes it from the queue. Battles depend on that.
    if (secondary->WallTargets.empty()) {
        return nullptr;
    }
    // With walls A and B queued, A is taken and offered on each call while B waits. Once A is gone
    // B is taken, and with the queue then empty B is offered this one time.
    if (!secondary->CurrentWallTarget) {
        // Others may have destroyed some of the walls since the path was found. They stay queued until they are
        // passed, so that the current wall is still offered while walls stood behind it.
        while (!secondary->WallTargets.empty() && GameUtils::IsEntityDead(secondary->WallTargets.front())) {
            secondary->WallTargets.pop_front();
        }
        if (secondary->WallTargets.empty()) {
            return nullptr;
        }
        secondary->CurrentWallTarget = secondary->WallTargets.front();
        secondary->WallTargets.pop_front();
    }
    return secondary->CurrentWallTarget;
}

bool ShooterController::ShouldAttackAlternateTarget(SmartEntity* troop, SmartEntity* alternateTarget) const {
    if (!alternateTarget->TransformComp || !alternateTarget->BuildingComp) {
        return false;
    }
    const BuildingTypeVO* type = alternateTarget->BuildingComp->BuildingType;
    if (type->Type() == BuildingType::Blocker ||
        Service::TargetingController->IsOffsensiveTroopAndTargetOnSameTeam(troop, alternateTarget) ||
        TargetingController::GetPreference(troop->ShooterComp->ShooterVO, type->ArmorType()) < 1) {
        return false;
    }
    // A wall only counts while there is a primary target with a place on the board; other
    // buildings need no primary target.
    const SmartEntity* primary = troop->ShooterComp->Target();
    return type->Type() != BuildingType::Wall || (primary && primary->TransformComp);
}

// Both ends are inclusive. The std::cmp calls compare by value even where one side is signed and
// the other unsigned.
bool ShooterController::InRange(int32_t distanceSquared, const ShooterComponent* shooter) const {
    return std::cmp_less_equal(shooter->MinAttackRangeSquared, distanceSquared) &&
           std::cmp_less_equal(distanceSquared, shooter->MaxAttackRangeSquared);
}

bool ShooterController::InRange(int32_t distanceSquared, const ShooterComponent* shooter,
                                uint32_t maxAttackRange) const {
    // The given range replaces the maximum but not the minimum: 5 allows squared distances up to
    // 25.
    return std::cmp_less_equal(shooter->MinAttackRangeSquared, distanceSquared) &&
           std::cmp_less_equal(distanceSquared, maxAttackRange * maxAttackRange);
}

void ShooterController::Reload(ShooterComponent* shooter) const {
    // Counted before the refill, because only an empty clip is a used one: reloading with 2 shots
    // left does not raise NumClipsUsed.
    if (shooter->ShouldCountClips && shooter->ShotsRemainingInClip == 0) {
        ++shooter->NumClipsUsed;
        Service::EventManager->SendEvent(EventId::ShooterClipUsed, shooter);
    }
    if (shooter->IsMelee && shooter->AttackFSM) {
        shooter->AttackFSM->ResetGunSequence();
    }
    shooter->ShotsRemainingInClip = shooter->ShooterVO->ShotCount();
}

void ShooterController::DecreaseShotsRemainingInClip(ShooterComponent* shooter) const {
    --shooter->ShotsRemainingInClip;
}

// A weapon with a ShotCount of 0 never needs a reload, so the machine is not sent to cool down for
// it.
bool ShooterController::NeedsReload(const ShooterComponent* shooter) const {
    return shooter->ShotsRemainingInClip == 0 && shooter->ShooterVO->ShotCount() != 0;
}

void ShooterController::StartMoving(SmartEntity* troop) const {
    StateComponent* state = troop->StateComp;
    PathingComponent* pathing = troop->PathingComp;
    const TroopTypeVO* type = troop->TroopComp->TroopType;
    state->SetCurState(EntityState::Moving);
    state->IsRunning = false;
    pathing->SetMaxSpeed(troop->TroopComp->SpeedVO->MaxSpeed());
    if (type->RunSpeed() < 1) {
        return;
    }
    state->ForceUpdateAnimation = true;
    // The path must be longer than the threshold: at 10, a path of 10 cells is walked and one of
    // 11 is run.
    if (pathing->CurrentPath && pathing->CurrentPath->CellCount() > type->RunThreshold() && GetPrimaryTarget(troop)) {
        state->IsRunning = true;
        pathing->SetMaxSpeed(type->RunSpeed());
        // Nobody runs with a shield up.
        if (troop->TroopShieldComp && troop->TroopShieldComp->IsActive()) {
            // UpdateTroopShield does not put the shield back while IsRunning is set.
            troop->Remove<TroopShieldComponent>();
        }
    }
}

void ShooterController::StopMoving(StateComponent* state) const {
    state->SetCurState(EntityState::Idle);
}

void ShooterController::StopAttacking(StateComponent* state) const {
    // Sent before the state changes and also for a dying entity, whose state is then left alone.
    Service::EventManager->SendEvent(EventId::ShooterStoppedAttacking, state->Entity);
    if (state->CurState() != EntityState::Dying) {
        state->SetCurState(EntityState::Idle);
    }
}

void ShooterController::StopSearch(ShooterComponent* shooter) const {
    shooter->Searching = false;
}

}  // namespace kelvos
