/*
 * Adds a clock to the plain state machine: entering a state sets when it unlocks, and leaving it
 * clears the lock.
 */
#include "game/combat/attack/TimeLockedStateMachine.h"

#include "game/combat/attack/ISimTimeProvider.h"

namespace kelvos {

TimeLockedState::TimeLockedState(TimeLockedStateMachine* owner, uint32_t lockDuration)
    : Owner(owner), LockDuration(lockDuration) {}

void TimeLockedState::OnEnter() {
    // Entered at 1000 with a lock of 300, the state is unlocked from 1300 on, that moment
    // included.
    NextUnlockTime = Owner->Now() + LockDuration;
}

void TimeLockedState::OnExit(IState*) {
    ForceUnlock();
}

bool TimeLockedState::IsUnlocked() const {
    return Owner->Now() >= NextUnlockTime;
}

TimeLockedStateMachine::TimeLockedStateMachine(ISimTimeProvider* timeProvider) : TimeProvider(timeProvider) {}

uint32_t TimeLockedStateMachine::Now() const {
    return TimeProvider->Now();
}

bool TimeLockedStateMachine::SetTimeLockedState(TimeLockedState* state) {
    // While SetState runs, CurrentTimeLockedState still names the state being left.
    const bool legal = SetState(state);
    if (legal) {
        CurrentTimeLockedState = state;
    }
    return legal;
}

}  // namespace kelvos
