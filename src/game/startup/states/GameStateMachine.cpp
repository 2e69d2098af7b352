/*
 * Holds the table of expected state changes and wraps each change in two events. SetState checks
 * the lock, announces the coming state, lets the base class make the change, releases the lock and
 * then announces the type of the state that was left. During the first event the old state is
 * still current; during the second the new one is.
 */
#include "game/startup/states/GameStateMachine.h"

#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/startup/states/ApplicationLoadState.h"
#include "game/startup/states/BattleStartState.h"
#include "game/startup/states/BattleStates.h"
#include "game/startup/states/EditStates.h"
#include "game/startup/states/HomeState.h"
#include "game/startup/states/MapStates.h"

namespace kelvos {

GameStateMachine::GameStateMachine() {
    // Set in the constructor, so the machine can be found through Service before the first state
    // is entered.
    Service::GameStateMachine = this;

    // Advisory only: a change that is not listed is logged at debug level and made all the same.
    SetLegalTransition<ApplicationLoadState, HomeState>();
    SetLegalTransition<ApplicationLoadState, IntroCameraState>();
    SetLegalTransition<IntroCameraState, FueBattleStartState>();
    SetLegalTransition<IntroCameraState, HomeState>();
    SetLegalTransition<FueBattleStartState, BattlePlayState>();
    SetLegalTransition<BattleStartState, BattlePlayState>();
    SetLegalTransition<BattlePlayState, BattleEndState>();
    // Together with the next line this lets a replay be started again from its own result.
    SetLegalTransition<BattleEndPlaybackState, BattlePlaybackState>();
    SetLegalTransition<BattlePlaybackState, BattleEndPlaybackState>();
    SetLegalTransition<BattleEndPlaybackState, HomeState>();
    SetLegalTransition<BattleEndState, BattlePlaybackState>();
    SetLegalTransition<HomeState, BattlePlaybackState>();
    SetLegalTransition<BattleEndState, HomeState>();
    SetLegalTransition<BattleStartState, HomeState>();
    SetLegalTransition<HomeState, BattleStartState>();
    SetLegalTransition<HomeState, EditBaseState>();
    SetLegalTransition<EditBaseState, HomeState>();
    SetLegalTransition<EditBaseState, BaseLayoutToolState>();
    SetLegalTransition<BaseLayoutToolState, EditBaseState>();
    SetLegalTransition<HomeState, NeighborVisitState>();
    SetLegalTransition<NeighborVisitState, HomeState>();
    SetLegalTransition<HomeState, WarBoardState>();
    SetLegalTransition<WarBoardState, HomeState>();
    SetLegalTransition<WarBoardState, WarBaseEditorState>();
    SetLegalTransition<WarBaseEditorState, WarBoardState>();
    SetLegalTransition<HomeState, GalaxyState>();
    SetLegalTransition<GalaxyState, HomeState>();
    SetLegalTransition<GalaxyState, BattleStartState>();
    SetLegalTransition<BattleStartState, WarBoardState>();
}

bool GameStateMachine::SetState(IState* state) {
    // The lock is held while observers of GameStateAboutToChange run and while the states are left
    // and entered. A call to SetState from one of these ends here with false.
    if (stateLock) {
        Service::Logger->Warn(Concat("While in state: ", curState ? TypeId::Of(curState).Name() : "NO_CURRENT_STATE",
                                     "Tried to change to ", TypeId::Of(state),
                                     " while in middle of another state change. This state change has been ignored."));
        return false;
    }

    bool legal = false;
    {
        // The lock is released at the end of this block, before GameStateChanged is sent, so an
        // observer of that event may ask for the next state.
        const ScopedValue lock(stateLock, true);
        // The first state is the one that makes the event bus.
        if (Service::EventManager) {
            Service::EventManager->SendEvent(EventId::GameStateAboutToChange, state);
        }
        legal = StateMachine::SetState(state);
    }
    // Checked a second time because the bus may have been made during the change. In that case the
    // first event was skipped and this one is sent.
    if (Service::EventManager) {
        Service::EventManager->SendEvent(EventId::GameStateChanged, PreviousStateType());
    }
    return legal;
}

}  // namespace kelvos
