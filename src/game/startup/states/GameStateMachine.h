#pragma once

#include "game/core/StateMachine.h"

namespace kelvos {

// A state of the game as a whole. A state object is made afresh for each entry.
class IGameState : public virtual IState {
public:
    // Whether work on the home base may go on while this state is current.
    virtual bool CanUpdateHomeContracts() const = 0;
};

// Decides which game state is current, and tells everybody before and after each change.
class GameStateMachine final : public StateMachine {
public:
    GameStateMachine();

    // A change that is asked for during another one is refused, not queued.
    bool SetState(IState* state) override;

private:
    bool stateLock = false;
};

}  // namespace kelvos
