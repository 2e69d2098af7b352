#pragma once

#include "game/core/entities/Entity.h"

namespace kelvos {

KELVOS_ENUM(EntityState, Disable, Idle, Moving, Tracking, Turning, WarmingUp, Attacking, AttackingReset, CoolingDown,
            Dying);

// What an entity is doing, and the states it has left since its view last looked.
class StateComponent final : public ComponentBase {
public:
    void Reset();

    EntityState CurState() const { return RawState; }
    void SetCurState(EntityState state);

    bool Dirty() const { return !prevStates.empty(); }
    EntityState DequeuePrevState();

    EntityState RawState = EntityState::Idle;
    bool IsRunning = false;
    bool ForceUpdateAnimation = false;
    int32_t DeathAnimationID = DEFAULT_DEATH_ANIMATION;

private:
    static constexpr int32_t DEFAULT_DEATH_ANIMATION = 2;

    std::deque<EntityState> prevStates;
};

}  // namespace kelvos
