#pragma once

#include "game/core/StateMachine.h"

namespace kelvos {

class ISimTimeProvider;
class TimeLockedStateMachine;

// A state that stays locked for a while after it is entered. Times are simulation milliseconds.
class TimeLockedState : public Object, public virtual IState {
public:
    TimeLockedState(TimeLockedStateMachine* owner, uint32_t lockDuration);

    void OnEnter() override;
    void OnExit(IState* next) override;

    bool IsUnlocked() const;
    void ForceUnlock() { NextUnlockTime = 0; }

    Weak<TimeLockedStateMachine> Owner;
    uint32_t LockDuration;
    uint32_t NextUnlockTime = 0;
};

// A state machine whose states lock themselves on a simulation clock.
class TimeLockedStateMachine : public StateMachine {
public:
    explicit TimeLockedStateMachine(ISimTimeProvider* timeProvider);

    uint32_t Now() const;
    // The change is always made, but only a legal one becomes the CurrentTimeLockedState.
    bool SetTimeLockedState(TimeLockedState* state);

    Weak<ISimTimeProvider> TimeProvider;
    Ref<TimeLockedState> CurrentTimeLockedState;
};

}  // namespace kelvos
