/*
 * Starts the game and, on a reload, takes its global state down. The constructor registers this
 * object and sets the state machine's first state. StaticReset turns cameras off, cancels requests
 * and releases assets and data, while CleanupReferences destroys three further services. Both are
 * static and reach services through their slots, so neither needs a MainController to exist.
 */
#include "game/core/MainController.h"

#include "game/board/EntityController.h"
#include "game/core/Service.h"
#include "game/core/WWWManager.h"
#include "game/core/diagnostics/PerformanceSampler.h"
#include "game/core/scene/SceneUtils.h"
#include "game/platform/BILoggingController.h"
#include "game/platform/SocialPlatforms.h"
#include "game/squads/SocialDataController.h"
#include "game/squads/SquadController.h"
#include "game/startup/assets/AssetManager.h"
#include "game/startup/states/ApplicationLoadState.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/staticdata/StaticDataController.h"
#include "game/ui/framework/screens/ProcessingScreen.h"
#include "game/views/camera/battle/ProjectileViewManager.h"
#include "game/views/fx/audio/AudioManager.h"
#include "game/views/fx/effects/EmitterPool.h"
#include "game/views/world/editing/DynamicRadiusView.h"
#include "runtime/engine/render/Camera.h"

namespace kelvos {

MainController::MainController() {
    // Registered before the state machine starts, so code reached from the first state can find
    // it. A second controller throws here while the slot still holds the first.
    Service::MainController = this;
    New<GameStateMachine>()->SetState(New<ApplicationLoadState>());
    New<PerformanceSampler>();
}

void MainController::StaticReset() {
    for (engine::Camera* camera : engine::Camera::All()) {
        camera->SetEnabled(false);
    }
    SceneUtils::StaticReset();
    GameServicesManager::StaticReset();
    MultipleEmittersPool::StaticReset();
    // The test comes first because -> on an empty slot throws, which would end the teardown with
    // the later steps undone.
    if (Service::AudioManager) {
        Service::AudioManager->CleanUp();
    }
    if (Service::WWWManager) {
        // Requests are aborted before the assets are released below.
        Service::WWWManager->CancelAll();
    }
    if (Service::AssetManager) {
        Service::AssetManager->ReleaseAll();
    }
    if (Service::EntityController) {
        Service::EntityController->StaticReset();
    }
    if (Service::StaticDataController) {
        Service::StaticDataController->Exterminate();
    }
    if (Service::ISocialDataController) {
        Service::ISocialDataController->StaticReset();
    }
    ProcessingScreen::StaticReset();
    DynamicRadiusView::StaticReset();
}

void MainController::CleanupReferences() {
    if (Service::SquadController) {
        Service::SquadController->Destroy();
    }
    if (Service::ProjectileViewManager) {
        Service::ProjectileViewManager->Destroy();
    }
    if (Service::BILoggingController) {
        Service::BILoggingController->Destroy();
    }
}

}  // namespace kelvos
