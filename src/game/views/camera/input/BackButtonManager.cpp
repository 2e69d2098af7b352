#include "game/views/camera/input/BackButtonManager.h"

#include "game/board/BuildingController.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/core/time/ViewTimeEngine.h"
#include "game/galaxy/GalaxyViewController.h"
#include "game/platform/EnvironmentController.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/progress/CampaignProgress.h"
#include "game/startup/states/EditStates.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/startup/states/HomeState.h"
#include "game/startup/states/MapStates.h"
#include "game/startup/world/AbstractTransition.h"
#include "game/startup/world/WorldTransitioner.h"
#include "game/staticdata/text/Lang.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/lists/AbstractUXList.h"
#include "game/ui/framework/screens/AlertScreen.h"
#include "game/ui/framework/screens/ClosableScreen.h"
#include "game/ui/framework/screens/ScreenBase.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/HUD.h"
#include "game/ui/hud/HUDBaseLayoutToolView.h"
#include "game/views/camera/input/UserInputInhibitor.h"
#include "game/views/fx/scenes/HoloController.h"
#include "game/views/fx/scenes/IntroCameraAnimation.h"
#include "runtime/engine/Application.h"
#include "runtime/engine/io/Input.h"
#include "runtime/widgets/camera/UiCamera.h"

namespace kelvos {

DefaultBackButtonManager::DefaultBackButtonManager() {
    Service::IBackButtonManager = this;
}

BackButtonManager::BackButtonManager() {
    Service::IBackButtonManager = this;
    Service::ViewTimeEngine->RegisterFrameTimeObserver(this);
}

void BackButtonManager::RegisterBackButtonHandler(IBackButtonHandler* handler) {
    if (!Contains(backButtonHandlers, handler)) {
        backButtonHandlers.emplace_back(handler);
    }
}

void BackButtonManager::UnregisterBackButtonHandler(IBackButtonHandler* handler) {
    RemoveFirst(backButtonHandlers, handler);
}

void BackButtonManager::OnViewFrameTime(float) {
    if (engine::Input::WasKeyPressed(engine::InputKey::Escape)) {
        HandleBackButton();
    }
}

void BackButtonManager::HandleBackButton() {
    // While the world is being changed there is nothing to go back to, and a second change would be refused
    // half way, after the screens and the galaxy had already been left.
    // Asked of the transition itself: until the first one has begun, as while the game loads again, the
    // transitioner would log each question as an error.
    // A soft wipe counts: the screen is covered while the next world is asked of the server, and a way out
    // started then would take the wipe from the world that comes with the answer.
    const AbstractTransition* transition =
        Service::WorldTransitioner ? Service::WorldTransitioner->GetCurrentTransition() : nullptr;
    if (transition && (transition->IsTransitioning() || transition->IsSoftWipeing())) {
        return;
    }
    const bool handled = BackOutOfIntro() || OfferToHandlers() || BackOutOfInterface() || BackOutOfWorld();
    if (!handled) {
        TryQuit();
    }
}

bool BackButtonManager::BackOutOfIntro() {
    if (!Service::GameStateMachine->IsIn<IntroCameraState>()) {
        return false;
    }
    if (IntroCameraAnimation* intro = Service::UXController->Intro) {
        intro->FinishUp(true);
    }
    return true;
}

bool BackButtonManager::OfferToHandlers() {
    const std::vector<IBackButtonHandler*> handlers = ToPointers(backButtonHandlers);
    return std::any_of(handlers.rbegin(), handlers.rend(),
                       [](IBackButtonHandler* handler) { return handler->HandleBackButtonPress(); });
}

bool BackButtonManager::BackOutOfInterface() {
    widgets::UiCamera::SetSelectedObject(nullptr);
    widgets::UiCamera::SetHoveredObject(nullptr);
    if (engine::Input::IsOnScreenKeyboardVisible()) {
        return true;
    }

    const ScreenController* screens = Service::ScreenController;
    AlertScreen* alert = screens ? screens->GetHighestLevelScreen<AlertScreen>() : nullptr;
    if (alert && alert->IsAlwaysOnTop) {
        HandleScreenBack(alert);
        return true;
    }
    // Under another screen, such as a celebration, the dialogue is out of sight, and the key is that screen's.
    if (Service::HoloController && Service::HoloController->HasCharacterInSight()) {
        Service::EventManager->SendEvent(EventId::StoryNextButtonClicked);
        return true;
    }
    if (!screens) {
        return false;
    }

    ScreenBase* highest = screens->GetHighestLevelScreen<ScreenBase>();
    const bool isScripted =
        Service::CurrentPlayer->CampaignProgress->FueInProgress || Service::UserInputInhibitor->IsDenying();
    if (!isScripted) {
        return HandleScreenBack(highest) || HandleScreenBack(screens->GetHighestLevelScreen<ClosableScreen>());
    }
    // The script has the say, so the only other way out is out of the game.
    if (!highest || !highest->AllowFUEBackButton || !HandleScreenBack(highest)) {
        TryQuit();
    }
    return true;
}

bool BackButtonManager::BackOutOfWorld() {
    const GameStateMachine& states = *Service::GameStateMachine;
    if (states.IsIn<EditBaseState>()) {
        HomeState::GoToHomeState(nullptr, false);
    } else if (Service::BuildingController && Service::BuildingController->SelectedBuilding()) {
        Service::BuildingController->EnsureDeselectSelectedBuilding();
    } else if (states.IsIn<BaseLayoutToolState>()) {
        Service::UXController->HUD->BaseLayoutToolView->CancelBaseLayoutTool();
    } else if (Service::GalaxyViewController && states.IsIn<GalaxyState>()) {
        Service::GalaxyViewController->GoToHome();
    } else {
        return false;
    }
    return true;
}

bool BackButtonManager::HandleScreenBack(ScreenBase* screen) {
    if (!screen || !screen->CurrentBackDelegate) {
        return false;
    }
    UXButton* button = screen->CurrentBackButton;
    // Read first: closing the screen may take the button's object with it.
    const std::string buttonName = button ? button->RootName() : std::string();
    screen->CurrentBackDelegate(button);
    if (button) {
        Service::EventManager->SendEvent(EventId::ButtonClicked, buttonName);
    }
    return true;
}

void BackButtonManager::TryQuit() {
    const Lang& lang = *Service::Lang;
    Service::EventManager->RegisterObserver(this, EventId::NativeAlertBoxDismissed);
    Service::EnvironmentController->ShowAlert(lang.Get("EXIT_APP_SCREEN_TITLE"), lang.Get("EXIT_APP_SCREEN_MESSAGE"),
                                              lang.Get("EXIT_APP_SCREEN_YES_BUTTON"),
                                              lang.Get("EXIT_APP_SCREEN_NO_BUTTON"));
}

EatResponse BackButtonManager::OnEvent(EventId, const Cookie& cookie) {
    Service::EventManager->UnregisterObserver(this, EventId::NativeAlertBoxDismissed);
    if (cookie.As<bool>()) {
        engine::Application::Quit();
    }
    return EatResponse::NotEaten;
}

}  // namespace kelvos
