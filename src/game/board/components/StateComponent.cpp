/*
 * Queues each state as it is left, so Idle to Moving to Attacking leaves Idle, then Moving to be
 * read. Setting the same state again queues nothing.
 */
#include "game/board/components/StateComponent.h"

namespace kelvos {

void StateComponent::Reset() {
    RawState = EntityState::Idle;
    IsRunning = false;
    ForceUpdateAnimation = false;
    DeathAnimationID = DEFAULT_DEATH_ANIMATION;
    prevStates.clear();
}

void StateComponent::SetCurState(EntityState state) {
    if (state != EntityState::Moving) {
        IsRunning = false;
    }
    if (state != RawState) {
        prevStates.push_back(RawState);
        RawState = state;
    }
}

EntityState StateComponent::DequeuePrevState() {
    // Throws on an empty queue, so check Dirty first.
    const EntityState oldest = prevStates.at(0);
    prevStates.pop_front();
    return oldest;
}

}  // namespace kelvos
