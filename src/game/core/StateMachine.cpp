/*
 * Switches between states and judges each switch by the registered type pairs and wildcards.
 * SetState takes its verdict before the old state's OnExit runs, then exits, records the old type,
 * enters the new state and returns the verdict.
 */
#include "game/core/StateMachine.h"

#include "game/core/Logger.h"
#include "game/core/Service.h"

namespace kelvos {

void StateMachine::SetLegalTransition(TypeId fromType, TypeId toType) {
    if (!Contains(legalTransitions, std::pair(fromType, toType))) {
        legalTransitions.emplace_back(fromType, toType);
    }
}

void StateMachine::SetLegalTransition(TypeId wildcardType) {
    wildcardStates.push_back(wildcardType);
}

bool StateMachine::IsLegalTransition(IState* state) const {
    if (!state || !curState) {
        // With no current state, any non-null state is a legal first one.
        return state != nullptr;
    }
    const TypeId from = TypeId::Of(curState);
    const TypeId to = TypeId::Of(state);
    return Contains(wildcardStates, from) || Contains(wildcardStates, to) ||
           Contains(legalTransitions, std::pair(from, to));
}

bool StateMachine::SetState(IState* state) {
    const bool legal = IsLegalTransition(state);
    if (!legal) {
        Service::Logger->DebugFormat("StateMachine should not transition from state {0} to {1}", TypeId::Of(curState),
                                     TypeId::Of(state));
    }
    if (changingState) {
        Service::Logger->Error("Cannot set state while changing state");
    }

    changingState = true;
    // The guard clears the flag even if OnExit or OnEnter throws.
    const ScopeGuard changed([this] { changingState = false; });
    if (curState) {
        curState->OnExit(state);
    }
    // Read after the exit, which may itself have changed the state.
    prevStateType = TypeId::Of(curState);
    // Assigned before OnEnter, so code called from there already sees the new state as current.
    curState = state;
    curState->OnEnter();
    return legal;
}

}  // namespace kelvos
