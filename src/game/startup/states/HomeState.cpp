/*
 * Brings the game to the player's own base. The static methods make a new state and pass it to
 * Setup, which enters it at once if the home world already stands, or else hands it to a
 * transition that loads the home map. On direct entry OnEnter also does the work of arriving: it
 * sends the completion event and calls the caller's callback.
 */
#include "game/startup/states/HomeState.h"

#include "game/battle/DeployerController.h"
#include "game/battle/pvp/PvpManager.h"
#include "game/board/BuildingController.h"
#include "game/combat/specialattacks/SpecialAttackController.h"
#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/core/StateMachine.h"
#include "game/platform/BILoggingController.h"
#include "game/player/CurrentPlayer.h"
#include "game/startup/assets/AssetManager.h"
#include "game/startup/states/MapStates.h"
#include "game/startup/states/StateHud.h"
#include "game/startup/world/MapDataLoaders.h"
#include "game/startup/world/Transitions.h"
#include "game/startup/world/WorldInitializer.h"
#include "game/startup/world/WorldTransitioner.h"
#include "game/store/crates/InventoryCrateRewardController.h"
#include "game/views/camera/battle/ProjectileViewManager.h"
#include "game/views/world/PlanetView.h"

namespace kelvos {

bool HomeState::GoToHomeState(TransitionCompleteDelegate onComplete, bool zoom) {
    Service::DeployerController->ExitAllDeployModes();
    Service::PvpManager->KillTimer();
    // Going out first gives ZoomIn a distance to cover, even if the camera was close already.
    if (zoom) {
        Service::WorldInitializer->View->ZoomOutImmediate();
        Service::WorldInitializer->View->ZoomIn();
    }
    const bool startedTransition = New<HomeState>()->Setup(std::move(onComplete));
    Service::AssetManager->UnloadPreloadables();
    return startedTransition;
}

bool HomeState::GoToHomeStateAndReloadMap() {
    auto* state = New<HomeState>();
    // Read only in FinishDirectEntry. If Setup starts a transition instead, the home map loader
    // given to it supplies the map.
    state->ForceReloadMap = true;
    return state->Setup(nullptr);
}

bool HomeState::Setup(TransitionCompleteDelegate onComplete) {
    WorldTransitioner* transitioner = Service::WorldTransitioner;
    const bool fromWarBoard = Service::GameStateMachine->IsIn<WarBoardState>();
    // The war board counts as being away even when the transitioner reports the home world. In
    // that case the first operand is true, and WarboardToBaseTransition is started rather than a
    // direct entry.
    transitionToHomeState = fromWarBoard || !transitioner->IsCurrentWorldHome();
    if (!transitionToHomeState) {
        // Has to be stored before SetState, which runs OnEnter and with it FinishDirectEntry.
        pendingCompletion = std::move(onComplete);
        Service::GameStateMachine->SetState(this);
    } else if (fromWarBoard) {
        transitioner->StartTransition(New<WarboardToBaseTransition>(this, Service::HomeMapDataLoader, onComplete));
    } else {
        transitioner->StartTransition(
            New<WorldToWorldTransition>(this, Service::HomeMapDataLoader, onComplete, false, true));
    }
    return transitionToHomeState;
}

void HomeState::OnEnter() {
    ConfigureHud({"Currency", "Kobits", "Crystals", "PlayerInfo", "Shield", "ButtonBattle", "ButtonWar", "ButtonLog",
                  "ButtonLeaderboard", "ButtonSettings", "ButtonClans", "ButtonStore", "Newspaper", "SquadScreen",
                  "SpecialPromo"});
    if (!transitionToHomeState) {
        FinishDirectEntry();
    }
    Service::BuildingController->EnterSelectMode();
    Service::DeployerController->ExitAllDeployModes();
    Service::BILoggingController->SchedulePerformanceLogging(true);
    Service::InventoryCrateRewardController->ScheduleGivingNextDailyCrate();
}

// Does what the transition would have done on arriving.
void HomeState::FinishDirectEntry() {
    if (ForceReloadMap) {
        Service::ProjectileViewManager->UnloadProjectileAssetsAndPools();
        Service::SpecialAttackController->UnloadPreloads();
        Service::WorldInitializer->ProcessMapData(Service::CurrentPlayer->Map);
        Service::EventManager->SendEvent(EventId::HomeStateTransitionComplete);
    } else {
        Service::EventManager->SendEvent(EventId::WorldInTransitionComplete);
    }
    // The field is emptied before the callback runs. This happens inside OnEnter, while the state
    // machine is still locked, so a change of state that the callback asks for is refused.
    std::exchange(pendingCompletion, nullptr)();
}

// Stops the logging and the crate timer that OnEnter scheduled, which would otherwise run on in
// the next state.
void HomeState::OnExit(IState*) {
    Service::BuildingController->ExitAllModes();
    Service::BILoggingController->UnschedulePerformanceLogging();
    Service::InventoryCrateRewardController->CancelDailyCrateScheduledTimer();
}

}  // namespace kelvos
