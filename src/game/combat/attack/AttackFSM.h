#pragma once

#include "game/board/components/StateComponent.h"
#include "game/board/grid/Point.h"
#include "game/combat/attack/TimeLockedStateMachine.h"
#include "game/combat/damage/HealthFragment.h"
#include "game/combat/targeting/Target.h"

namespace kelvos::engine {
class SceneObject;
}  // namespace kelvos::engine

namespace kelvos {

class ISimTimeProvider;
class ShooterComponent;
class SmartEntity;
class TransformComponent;

// One shooter's cycle: turn, warm up, fire volleys until the clip is empty, cool down, warm up again.
//
// The attack controllers start it and step it once per update. Leaving the pre-fire state fires the
// volley whatever comes next, also when the shooter is stopped or stunned there.
class AttackFSM final : public TimeLockedStateMachine {
public:
    AttackFSM(ISimTimeProvider* timeProvider, SmartEntity* entity, ShooterComponent* shooterComp,
              HealthType healthType);

    // Wakes a defending champion.
    void Activate();
    bool StartAttack();
    void Update();
    // Refused while idle and during a strict cool-down.
    bool StopAttacking(bool isTroop);
    void Stun(int32_t millisecondsToStun);

    bool IsAttacking() const;
    bool IsUnlocked() const;
    bool CanSwitchAbility() const;
    bool InStrictCoolDownState() const;
    bool IsGunSequenceDone() const { return shotIndex == 0; }
    void ResetGunSequence() { shotIndex = 0; }
    uint32_t GetTurnDelayInMs() const;

    // For the states.
    void Fire();
    void SetEntityState(EntityState state);

    Ref<SmartEntity> Entity;
    // Kept apart from the entity, which loses it when it is killed.
    Ref<ShooterComponent> ShooterComp;

private:
    void RegisterTransitions();
    void LoadGunSequences();
    uint32_t GetTurnTime(Point wantedFacing) const;
    void FireAShot(const Vec3& startPos, const std::optional<Target>& target, engine::SceneObject* gunLocator);

    Ref<StateComponent> stateComp;
    Ref<TransformComponent> transform;
    HealthType healthType;

    Ref<TimeLockedState> idleState;
    Ref<TimeLockedState> turnState;
    Ref<TimeLockedState> warmupState;
    Ref<TimeLockedState> preFireState;
    Ref<TimeLockedState> postFireState;
    Ref<TimeLockedState> cooldownState;
    Ref<TimeLockedState> stunState;

    // The board vector that the shooter last faced along; (0, 0) before its first attack.
    Point lastLookAt;
    // Gun step (from 1) to the number of guns that fire in it, and the step fired last (from 0).
    OrderedMap<int32_t, int32_t> gunSequences;
    int32_t shotIndex = 0;
};

}  // namespace kelvos
