/*
 * Brings the game from nothing to its first playable state. Entering creates the basic services
 * and the loading screen, then queues the start-up tasks, whose progress reports move the loading
 * bar. When the last task is done, polling, input and the HUD are switched on and the returning
 * player's flow is prepared, which usually leads out of this state. Leaving it turns the main
 * camera back on, fades the loading screen and drops the task controller.
 */
#include "game/startup/states/ApplicationLoadState.h"

#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/core/StateMachine.h"
#include "game/core/WWWManager.h"
#include "game/platform/EnvironmentController.h"
#include "game/platform/SocialPlatforms.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/progress/CampaignProgress.h"
#include "game/squads/SocialDataController.h"
#include "game/squads/SquadController.h"
#include "game/startup/assets/AssetManager.h"
#include "game/startup/flow/RUFManager.h"
#include "game/startup/tasks/ContentTasks.h"
#include "game/startup/tasks/LoginTasks.h"
#include "game/startup/tasks/ServerStartupTask.h"
#include "game/startup/tasks/ServiceTasks.h"
#include "game/startup/tasks/StartupTask.h"
#include "game/startup/world/WorldInitializer.h"
#include "game/staticdata/CrashEventDataController.h"
#include "game/staticdata/text/LangUtils.h"
#include "game/ui/framework/screens/LoadingScreen.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/HUD.h"
#include "game/views/camera/CameraManager.h"
#include "game/views/camera/MainCamera.h"
#include "game/views/camera/input/UserInputManager.h"
#include "game/views/world/PlanetView.h"
#include "runtime/engine/render/Camera.h"

namespace kelvos {

void ApplicationLoadState::OnEnter() {
    New<WWWManager>();
    New<EventManager>();
    New<CrashEventDataController>();
    LangUtils::CreateLangService();
    // The main camera stays off while the loading screen is up; OnExit enables it again.
    New<CameraManager>()->MainCamera()->Camera()->SetEnabled(false);
    New<AssetManager>();
    loadingScreen = New<LoadingScreen>();
    loadingScreen->SetVisible(true);
    // Comes last, because the tasks rely on the services above and their progress is drawn on the
    // loading screen.
    InitStartupTasks();
}

void ApplicationLoadState::InitStartupTasks() {
    Service::EnvironmentController->SetupAutoRotation();
    startup = New<StartupTaskController>(Bind(this, &ApplicationLoadState::OnStartupTaskProgress),
                                         Bind(this, &ApplicationLoadState::OnStartupTaskComplete));
    // Each with the percentage of the loading bar at which it begins.
    startup->AddTask(New<StaticInitStartupTask>(0.0f));
    // The percentages rise in the order in which the tasks are added, so the bar moves forward. A
    // new task needs a value between those of its neighbours.
    startup->AddTask(New<SchedulingStartupTask>(10.0f));
    startup->AddTask(New<TelemetryStartupTask>(12.0f));
    startup->AddTask(New<ExternalsStartupTask>(13.0f));
    startup->AddTask(New<ServerStartupTask>(15.0f));
    startup->AddTask(New<EndpointStartupTask>(16.0f));
    startup->AddTask(New<PlayerIdentityStartupTask>(17.0f));
    startup->AddTask(New<PlayerLoginStartupTask>(18.0f));
    startup->AddTask(New<PlayerContentStartupTask>(22.0f));
    startup->AddTask(New<PlayerSquadStartupTask>(23.0f));
    startup->AddTask(New<AssetStartupTask>(25.0f));
    startup->AddTask(New<PreloadStartupTask>(28.0f));
    startup->AddTask(New<GameDataStartupTask>(29.0f));
    startup->AddTask(New<AudioStartupTask>(35.0f));
    startup->AddTask(New<DamageStartupTask>(40.0f));
    startup->AddTask(New<LangStartupTask>(50.0f));
    startup->AddTask(New<UserInputStartupTask>(53.0f));
    startup->AddTask(New<ShowLoadingScreenPopupsStartupTask>(60.0f));
    startup->AddTask(New<BoardStartupTask>(65.0f));
    startup->AddTask(New<GeneralStartupTask>(70.0f));
    // Has the widest stretch of the bar, 20 points, from 75 to the 95 at which the next task
    // begins.
    startup->AddTask(New<WorldStartupTask>(75.0f));
    startup->AddTask(New<DonePreloadingStartupTask>(95.0f));
    startup->AddTask(New<PlacementStartupTask>(96.0f));
    startup->AddTask(New<HomeStartupTask>(97.0f));
    startup->AddTask(New<EditBaseStartupTask>(98.0f));
}

void ApplicationLoadState::OnStartupTaskProgress(float percentage, const std::string& description) {
    // OnExit empties this field, so a report that arrives after the state was left is ignored.
    if (!loadingScreen) {
        return;
    }
    loadingScreen->Progress(percentage, description);
    // The early tasks report before there is a player or an id. The id appears with the first
    // report for which both exist, and is set again with each later one.
    if (Service::CurrentPlayer && !Service::CurrentPlayer->PlayerId.empty()) {
        loadingScreen->SetPlayerId(Service::CurrentPlayer->PlayerId);
    }
}

void ApplicationLoadState::OnStartupTaskComplete() {
    Service::SquadController->ServerManager->EnablePolling();
    GameServicesManager::Startup();
    // A player who has yet to finish the first tutorial step does not get this call here.
    if (!Service::CurrentPlayer->HasNotCompletedFirstFueStep()) {
        GameServicesManager::OnReady();
    }
    // A narrower test than the one above: a player who is past the first step but still in the
    // tutorial gets OnReady, but no Facebook check.
    if (!Service::CurrentPlayer->CampaignProgress->FueInProgress) {
        Service::ISocialDataController->CheckFacebookLoginOnStartup();
    }
    Service::WorldInitializer->View->StartMapManipulation();
    Service::UserInputManager->Enable(true);
    Service::UXController->HUD->SetReadyToToggleVisiblity(true);
    // This usually enters the home state, before the event below is raised.
    Service::RUFManager->PrepareReturningUserFlow();
    // If the flow above has changed the state, OnExit has already run, so loadingScreen and
    // startup may both be null by now.
    Service::EventManager->SendEvent(EventId::StartupTasksCompleted);
}

void ApplicationLoadState::OnExit(IState*) {
    Service::CameraManager->MainCamera()->Camera()->SetEnabled(true);
    // The field is emptied before the fade begins, so progress reported meanwhile no longer
    // touches the screen.
    std::exchange(loadingScreen, nullptr)->Fade();
    KillStartup();
}

void ApplicationLoadState::KillStartup() {
    if (startup) {
        // The exchange clears the field first, which makes a second call harmless, for instance
        // OnExit after a fatal failure. The temporary reference holds the controller until its own
        // KillStartup returns.
        std::exchange(startup, nullptr)->KillStartup();
    }
}

}  // namespace kelvos
