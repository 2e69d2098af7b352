#pragma once

#include "game/board/grid/Point.h"
#include "game/core/entities/Entity.h"

namespace kelvos {

class AttackFSM;
class IShooterVO;
class SmartEntity;

// The weapon of a troop or turret, its target, and where it is in the search for one.
class ShooterComponent final : public ComponentBase {
public:
    static constexpr size_t MAX_TARGET_HISTORY = 5;

    explicit ShooterComponent(IShooterVO* shooterVO);

    void SetVOData(IShooterVO* shooterVO);
    // Forgets the target, the clip and the state machine; keeps the weapon and the target history.
    void Reset();

    void OnRemove() override;

    SmartEntity* Target() const;
    void SetTarget(SmartEntity* newTarget);
    // True once each time the target has strayed further than the retargeting offset.
    bool PrimaryTargetMoved();

    void AddEntityTargetIdToHistory(uint32_t id);
    bool IsPotentialTargetNew(uint32_t id) const;

    Ref<IShooterVO> ShooterVO;
    Ref<IShooterVO> OriginalShooterVO;
    uint32_t MinAttackRangeSquared = 0;
    uint32_t MaxAttackRangeSquared = 0;
    uint32_t RetargetingOffsetSquared = 0;
    bool IsMelee = false;
    bool IsSkinned = false;

    int32_t TargetOriginalBoardX = 0;
    int32_t TargetOriginalBoardZ = 0;
    std::vector<uint32_t> LastTargets;
    bool FirstTargetAcquired = false;
    bool Searching = true;
    bool ReevaluateTarget = false;
    bool TargetingDelayed = false;
    int32_t TargetingDelayAmount = 0;
    uint32_t MinimumFrameCountForNextTargeting = 0;

    uint32_t ShotsRemainingInClip = 0;
    bool ShouldCountClips = false;
    uint32_t NumClipsUsed = 0;
    Ref<kelvos::AttackFSM> AttackFSM;

private:
    Ref<SmartEntity> target;
};

// How much a turret wants its current target; -1 while it has none.
class TurretShooterComponent final : public ComponentBase {
public:
    int32_t TargetWeight = 0;
};

// What a troop must get through before it can shoot at its primary target.
class SecondaryTargetsComponent final : public ComponentBase {
public:
    void Clear();

    // Walls that a wall crusher walks through.
    std::deque<Ref<SmartEntity>> WallTargets;
    Ref<SmartEntity> CurrentWallTarget;
    // Buildings and walls on the path or in the line of fire.
    std::deque<Ref<SmartEntity>> AlternateTargets;
    Ref<SmartEntity> CurrentAlternateTarget;
    // A shield border, and the cell at which the line of fire meets it.
    Ref<SmartEntity> ObstacleTarget;
    Point ObstacleTargetPoint;
};

}  // namespace kelvos
