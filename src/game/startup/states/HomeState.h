#pragma once

#include "game/startup/states/GameStateMachine.h"
#include "game/startup/world/IMapDataLoader.h"

namespace kelvos {

// The player's own base.
class HomeState final : public Object, public virtual IGameState {
public:
    // Both tell whether a world transition was started; if not, the state was entered at once.
    static bool GoToHomeState(TransitionCompleteDelegate onComplete, bool zoom);
    // Rebuilds the base from the player's map.
    static bool GoToHomeStateAndReloadMap();

    void OnEnter() override;
    void OnExit(IState* nextState) override;
    bool CanUpdateHomeContracts() const override { return true; }

    bool ForceReloadMap = false;

private:
    bool Setup(TransitionCompleteDelegate onComplete);
    void FinishDirectEntry();

    TransitionCompleteDelegate pendingCompletion;
    bool transitionToHomeState = false;
};

}  // namespace kelvos
