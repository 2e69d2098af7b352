/*
 * Holds a weapon's figures, its current target and the record of recent targets. SetVOData derives
 * the ranges from a weapon record, SetTarget notes where the target stood, and PrimaryTargetMoved
 * measures later movement from that point. The target history is separate: SetTarget does not
 * write to it, so ids must be added by their own call.
 */
#include "game/board/components/ShooterComponent.h"

#include "game/board/SmartEntity.h"
#include "game/board/components/TransformComponent.h"
#include "game/combat/attack/AttackFSM.h"
#include "game/economy/rules/BattleRules.h"
#include "game/staticdata/records/RecordInterfaces.h"
#include "game/staticdata/records/units/TroopTypeVO.h"

namespace kelvos {

ShooterComponent::ShooterComponent(IShooterVO* shooterVO) : OriginalShooterVO(shooterVO) {
    SetVOData(shooterVO);
}

// May be called again to change weapons: OriginalShooterVO is left alone, so the first record
// stays available. Ranges are squared here to be compared with squared distances.
void ShooterComponent::SetVOData(IShooterVO* shooterVO) {
    ShooterVO = shooterVO;
    MinAttackRangeSquared = shooterVO->MinAttackRange() * shooterVO->MinAttackRange();
    MaxAttackRangeSquared = shooterVO->MaxAttackRange() * shooterVO->MaxAttackRange();
    RetargetingOffsetSquared = shooterVO->RetargetingOffset() * shooterVO->RetargetingOffset();
    // The record must be a troop's: any other shooter counts as ranged, however short its reach.
    IsMelee = Cast<TroopTypeVO>(shooterVO) && shooterVO->MaxAttackRange() < TroopTypeVO::MELEE_RANGE;
}

void ShooterComponent::Reset() {
    target = nullptr;
    TargetOriginalBoardX = 0;
    TargetOriginalBoardZ = 0;
    FirstTargetAcquired = false;
    Searching = true;
    ReevaluateTarget = false;
    TargetingDelayed = false;
    TargetingDelayAmount = 0;
    MinimumFrameCountForNextTargeting = 0;
    ShotsRemainingInClip = 0;
    ShouldCountClips = false;
    NumClipsUsed = 0;
    AttackFSM = nullptr;
}

void ShooterComponent::OnRemove() {
    // The machine and this component refer to each other, and so may two shooters.
    AttackFSM = nullptr;
    target = nullptr;
}

SmartEntity* ShooterComponent::Target() const {
    return target;
}

void ShooterComponent::SetTarget(SmartEntity* newTarget) {
    target = newTarget;
    // Without a transform, or with a null target, the old coordinates stay; PrimaryTargetMoved
    // checks for both cases before it uses them.
    if (newTarget && newTarget->TransformComp) {
        TargetOriginalBoardX = newTarget->TransformComp->CenterGridX();
        TargetOriginalBoardZ = newTarget->TransformComp->CenterGridZ();
    }
}

bool ShooterComponent::PrimaryTargetMoved() {
    if (!target || !target->TransformComp) {
        return false;
    }
    const int32_t x = target->TransformComp->CenterGridX();
    const int32_t z = target->TransformComp->CenterGridZ();
    const int64_t movedSquared = GameUtils::SquaredDistance(TargetOriginalBoardX, TargetOriginalBoardZ, x, z);
    // With an offset of 2 the limit is 4: a squared move of 4 still returns false, while 5 returns
    // true.
    if (movedSquared <= RetargetingOffsetSquared) {
        return false;
    }
    // The new position becomes the base for the next check, so a target that now stands still is
    // not reported again.
    TargetOriginalBoardX = x;
    TargetOriginalBoardZ = z;
    return true;
}

void ShooterComponent::AddEntityTargetIdToHistory(uint32_t id) {
    // The oldest id makes room for the newest: 1 to 5 followed by 6 leaves 2 to 6. Repeated ids
    // are not merged and each takes a place.
    if (LastTargets.size() == MAX_TARGET_HISTORY) {
        LastTargets.erase(LastTargets.begin());
    }
    LastTargets.push_back(id);
}

bool ShooterComponent::IsPotentialTargetNew(uint32_t id) const {
    return !Contains(LastTargets, id);
}

void SecondaryTargetsComponent::Clear() {
    WallTargets.clear();
    CurrentWallTarget = nullptr;
    AlternateTargets.clear();
    CurrentAlternateTarget = nullptr;
    ObstacleTarget = nullptr;
    ObstacleTargetPoint = {};
}

}  // namespace kelvos
