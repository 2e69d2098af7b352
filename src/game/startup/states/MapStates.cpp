/*
 * Sets up and takes down the HUD, screens and overlays for visiting a neighbor, the war board, the
 * galaxy map and the intro. The first three mainly show things on entry, and the board and the
 * galaxy put them back on exit. The intro instead waits for an event and then chooses the next
 * state itself, the tutorial's battle or home.
 */
#include "game/startup/states/MapStates.h"

#include "game/battle/BattleController.h"
#include "game/board/BuildingController.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/core/StateMachine.h"
#include "game/galaxy/GalaxyViewController.h"
#include "game/platform/SocialPlatforms.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/squadwar/board/WarBoardViewController.h"
#include "game/squadwar/screens/SquadWarScreen.h"
#include "game/startup/states/BattleStartState.h"
#include "game/startup/states/HomeState.h"
#include "game/startup/states/StateHud.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/HUD.h"
#include "game/ui/hud/overlays/MiscElementsManager.h"
#include "game/views/fx/scenes/IntroCameraAnimation.h"

namespace kelvos {

void NeighborVisitState::OnEnter() {
    Service::UXController->HUD->SetVisible(true);
    ConfigureHud({"FriendInfo", "ButtonHome"});
    Service::BuildingController->EnterSelectMode();
}

void WarBoardState::OnEnter() {
    ShowBoard();
}

void WarBoardState::ShowBoard() {
    Service::UXController->MiscElementsManager->HideEventsTickerView();
    ConfigureHud({"SquadScreen"});
    Service::UXController->HUD->SetSquadScreenAlwaysOnTop(true);
    // The old screens are closed before the new one is added, or CloseAll would take it away too.
    Service::ScreenController->CloseAll();
    Service::ScreenController->AddScreen(New<SquadWarScreen>(), false);
    Service::WarBoardViewController->ShowWarBoard();
}

void WarBoardState::OnExit(IState*) {
    Service::WarBoardViewController->HideWarBoard();
    Service::UXController->HUD->SetSquadScreenVisibility(true);
    Service::UXController->MiscElementsManager->ShowEventsTickerView();
    Service::UXController->HUD->SetSquadScreenAlwaysOnTop(false);
}

// The HUD as a whole is hidden, while its squad screen is made visible and kept on top. OnExit
// takes this back, so that the next state does not start with a hidden HUD.
void GalaxyState::OnEnter() {
    HUD* hud = Service::UXController->HUD;
    hud->SetVisible(false);
    hud->SetSquadScreenAlwaysOnTop(true);
    hud->SetSquadScreenVisibility(true);
    MiscElementsManager* overlays = Service::UXController->MiscElementsManager;
    overlays->ShowGalaxyCloseButton([] { Service::GalaxyViewController->GoToHome(); });
    overlays->AddGalaxyTournamentStatus();
}

void GalaxyState::OnExit(IState*) {
    Service::UXController->HUD->SetSquadScreenAlwaysOnTop(false);
    Service::UXController->MiscElementsManager->RemoveGalaxyTournamentStatus();
    Service::UXController->MiscElementsManager->HideGalaxyCloseButton();
    Service::UXController->HUD->SetVisible(true);
}

void IntroCameraState::OnEnter() {
    // Registered before the animation starts, so that its end cannot be missed.
    Service::EventManager->RegisterObserver(this, EventId::IntroComplete);
    Service::EventManager->SendEvent(EventId::PurgeHomeStateRUFTask);
    animation = Service::UXController->Intro;
    animation->Start();
}

void IntroCameraState::OnExit(IState*) {
    Done();
}

// The id needs no check, as OnEnter registers for IntroComplete alone. NotEaten leaves the event
// to other observers.
EatResponse IntroCameraState::OnEvent(EventId, const Cookie&) {
    Done();
    return EatResponse::NotEaten;
}

void IntroCameraState::Done() {
    Service::EventManager->UnregisterObserver(this, EventId::IntroComplete);
    // A set animation also means that the intro is still to be finished. The change of state below
    // leaves this state, and OnExit calls Done again; by then the field is null and the second run
    // stops here, so the next state is chosen once.
    if (!std::exchange(animation, nullptr)) {
        return;
    }
    Service::UXController->Intro = nullptr;
    ConfigureHud({});
    Service::UXController->HUD->SetVisible(true);

    // Both conditions are needed for the battle: with the constant off, even a new player goes
    // home.
    if (Service::CurrentPlayer->HasNotCompletedFirstFueStep() && GameConstants::START_FUE_IN_BATTLE_MODE) {
        Service::GameStateMachine->SetState(New<FueBattleStartState>(GameConstants::FUE_BATTLE));
        Service::CombatController->PrepareWorldForBattle();
    } else {
        GameServicesManager::OnReady();
        HomeState::GoToHomeState(nullptr, true);
    }
}

}  // namespace kelvos
