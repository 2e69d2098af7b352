/*
 * Carries a change of world through a chain of callbacks: the wipe-out ends, the old assets are
 * unloaded, garbage collection leads to the preloads, the preloads to the map, and the map to
 * building the world, whose WorldLoadComplete event starts the way in. A soft wipe runs the
 * wipe-out ahead of this chain, and flags record whether the wipe or the decision about its
 * destination came first. With skipTransitions the wipes are left out, but the loading between
 * them is the same. Input is held off again after each step that gives it back too early.
 */
#include "game/startup/world/AbstractTransition.h"

#include "game/combat/specialattacks/SpecialAttackController.h"
#include "game/core/Engine.h"
#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/StateMachine.h"
#include "game/core/math/MathUtils.h"
#include "game/core/math/Rand.h"
#include "game/galaxy/GalaxyViewController.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/Map.h"
#include "game/player/progress/CampaignProgress.h"
#include "game/startup/states/ApplicationLoadState.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/startup/states/HomeState.h"
#include "game/startup/tasks/ContentTasks.h"
#include "game/startup/world/WorldInitializer.h"
#include "game/startup/world/WorldPreloader.h"
#include "game/startup/world/WorldTransitioner.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/RecordInterfaces.h"
#include "game/staticdata/records/world/PlanetVO.h"
#include "game/ui/framework/screens/AlertScreen.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/HUD.h"
#include "game/ui/hud/overlays/MiscElementsManager.h"
#include "game/views/camera/CameraManager.h"
#include "game/views/camera/battle/ProjectileViewManager.h"
#include "game/views/camera/input/UserInputInhibitor.h"
#include "game/views/camera/input/UserInputManager.h"
#include "game/views/fx/scenes/TransitionVisuals.h"
#include "game/views/world/PlanetView.h"

namespace kelvos {

AbstractTransition::AbstractTransition(IState* transitionToState, IMapDataLoader* mapDataLoader,
                                       TransitionCompleteDelegate onTransitionComplete, bool skipTransitions,
                                       bool zoomOut, WipeTransition startWipeTransition,
                                       WipeTransition endWipeTransition)
    : transitionToState(transitionToState),
      startWipeTransition(startWipeTransition),
      mapDataLoader(mapDataLoader),
      onTransitionComplete(onTransitionComplete),
      endWipeTransition(endWipeTransition),
      skipTransitions(skipTransitions),
      zoomOut(zoomOut) {
    // Without a destination state the direction stays 0 here. A soft wipe draws its own in
    // StartWipe.
    if (transitionToState) {
        RandomizeWipeDirection();
    }
}

void AbstractTransition::RandomizeWipeDirection() {
    constexpr int32_t DIRECTIONS = 8;
    // Directions are whole multiples of 45 degrees: a draw of 3 gives 3 * PI / 4, or 135 degrees.
    wipeDirection = static_cast<float>(Service::Rand->ViewRangeInt(0, DIRECTIONS)) * MathUtils::QUARTER_PI;
}

void AbstractTransition::BeginTransitioning() {
    worldLoaded = preloadsLoaded = wipingIn = false;
    transitioning = true;
    HoldInput();
    Service::EventManager->SendEvent(EventId::HideAllHolograms);
}

// The one rule for every button, building and gesture that leads to another world: from the moment a change
// of world is asked for, nothing more can be touched until it is done. Input would otherwise stay on while
// the loading screen's pictures arrive, and a second tap there would start a change that the first refuses
// half way. The wipes turn input off while they run and back on at their end, but for those that end before this
// change's way in begins to wipe, such as a wipe of the galaxy's that was under way when the change was asked for.
void AbstractTransition::HoldInput() {
    if (Service::UserInputManager) {
        Service::UserInputManager->Enable(false);
    }
}

void AbstractTransition::StartTransition() {
    BeginTransitioning();
    // The soft wipe is given up only after BeginTransitioning has set transitioning, so HoldsInput
    // stays true without a gap. If the wipe-out has already ended, the loading goes on at once.
    // Otherwise softWipeWorldLoad leaves it to OnSoftWipeComplete.
    if (std::exchange(softWipe, false)) {
        // Joins the wipe that is under way.
        if (softWipeComplete) {
            OnTransitionOutComplete();
        } else {
            softWipeWorldLoad = true;
        }
    } else if (skipTransitions) {
        OnTransitionOutComplete();
    } else {
        StartTransitionOut(mapDataLoader->GetPlanetData(), Bind(this, &AbstractTransition::OnTransitionOutComplete));
        if (zoomOut) {
            Service::WorldInitializer->View->ZoomOut();
        }
    }
}

// Visuals left from an earlier wipe are released first, and a null planet falls back to the
// default one. The wipe itself does not start here but in the callback given to the new visuals,
// so onWipedOut comes later still.
void AbstractTransition::StartTransitionOut(PlanetVO* planet, WipeCompleteDelegate onWipedOut) {
    ReleaseVisuals();
    if (!planet) {
        planet = Service::StaticDataController->Get<PlanetVO>(WorldTransitioner::DEFAULT_PLANET);
    }
    transitionVisuals = New<TransitionVisuals>(planet, Bind(this, [this, onWipedOut] {
                                                   Service::CameraManager->WipeCamera()->StartLinearWipe(
                                                       startWipeTransition, wipeDirection, onWipedOut);
                                               }));
}

// A second call during a soft wipe does nothing. This does not set transitioning, so until
// ContinueWipe is called only softWipe shows that something is under way. Clearing skipTransitions
// makes sure that a wipe-out is matched by a wipe-in, even if the object was made to skip both.
void AbstractTransition::StartWipe(PlanetVO* planet) {
    if (softWipe) {
        return;
    }
    skipTransitions = softWipeComplete = softWipeWorldLoad = false;
    softWipe = true;
    HoldInput();
    RandomizeWipeDirection();
    StartTransitionOut(planet, Bind(this, &AbstractTransition::OnSoftWipeComplete));
}

void AbstractTransition::OnSoftWipeComplete() {
    // The wipe gave input back at its end, but the screen stays wiped until the world to come is known.
    HoldInput();
    softWipeComplete = true;
    if (std::exchange(softWipeWorldLoad, false)) {
        OnTransitionOutComplete();
    } else if (std::exchange(softWipeAutoFinish, false)) {
        StartTransitionIn();
    }
}

void AbstractTransition::ContinueWipe(IState* state, IMapDataLoader* loader, TransitionCompleteDelegate onComplete) {
    if (!softWipe) {
        Service::Logger->Error(NOT_DOING_SOFT_WIPE);
        return;
    }
    // The destination must be in place before StartTransition, which can go straight on to set the
    // state and unload the old world when the wipe-out has already ended.
    mapDataLoader = loader;
    transitionToState = state;
    onTransitionComplete = std::move(onComplete);
    StartTransition();
}

// Wipes back in without loading anything. If the wipe-out is still running, the request is kept in
// softWipeAutoFinish and OnSoftWipeComplete carries it out. Outside a soft wipe this does nothing.
void AbstractTransition::FinishWipe() {
    if (softWipe && softWipeComplete) {
        StartTransitionIn();
    } else if (softWipe) {
        softWipeAutoFinish = true;
    }
}

void AbstractTransition::OnTransitionOutComplete() {
    Service::EventManager->SendEvent(EventId::WorldOutTransitionComplete);
    Service::ScreenController->CloseAll();
    if (transitionToState) {
        // The exchange empties the member, so the state is entered once even though this object
        // lives on through the loading.
        Service::GameStateMachine->SetState(std::exchange(transitionToState, nullptr));
    }

    // The old world's assets go before the new one's come.
    Service::ProjectileViewManager->UnloadProjectileAssetsAndPools();
    if (Service::SpecialAttackController) {
        Service::SpecialAttackController->UnloadPreloads();
    }
    Service::WorldPreloader->Unload();
    // Loading continues from the collector's callback, so the preloads are not requested until the
    // unloading above has been followed by a collection.
    Service::Engine->ForceGarbageCollection(Bind(this, &AbstractTransition::LoadPreloads));
    // A wipe-out that has just ended turned input back on, so it is turned off again for the time
    // of the loading.
    Service::UserInputManager->Enable(false);
}

void AbstractTransition::LoadPreloads() {
    if (!mapDataLoader) {
        return;
    }
    Service::WorldPreloader->Load(mapDataLoader->GetPreloads(), Bind(this, [this] {
                                      // The map is asked for only after the preloads have arrived,
                                      // so preloadsLoaded is already true when OnMapLoaded runs.
                                      preloadsLoaded = true;
                                      mapDataLoader->LoadMapData(Bind(this, &AbstractTransition::OnMapLoaded),
                                                                 Bind(this, &AbstractTransition::OnMapLoadFail));
                                  }));
}

// Which projectiles are needed depends on the map, so their pools can't be made with the other
// preloads. A map without projectiles also skips the special attack assets.
void AbstractTransition::OnMapLoaded(Map* map) {
    const std::vector<IAssetVO*> projectiles = mapDataLoader->GetProjectilePreloads(map);
    Service::ProjectileViewManager->LoadProjectileAssetsAndCreatePools(projectiles);
    if (!projectiles.empty() && Service::SpecialAttackController) {
        Service::SpecialAttackController->PreloadSpecialAttackMiscAssets();
    }
    // Registered before PrepareWorld, so that the event is not missed if the world is finished
    // inside that call.
    Service::EventManager->RegisterObserver(this, EventId::WorldLoadComplete);
    Service::WorldInitializer->PrepareWorld(map);
}

void AbstractTransition::OnMapLoadFail() {
    // This transition ends here, or the one that leads home would be refused.
    transitioning = false;
    // The caller's completion callback is dropped, not called, because the world it waited for
    // never came.
    onTransitionComplete = nullptr;
    ReleaseVisuals();
    Service::CameraManager->UXCamera()->Enable();
    // When there is a way home, the callback given to GoToHomeState shows the HUD again. In the
    // other case it stays hidden behind the alert.
    Service::UXController->HUD->SetVisible(false);

    if (Service::GameStateMachine->IsIn<ApplicationLoadState>() || Service::WorldTransitioner->IsCurrentWorldHome()) {
        // There is no home to go back to.
        AlertScreen::ShowModalWithBI(true, std::nullopt, PlayerContentStartupTask::CONTENT_FAILED_MESSAGE,
                                     "CONTENT ERROR");
    } else {
        HomeState::GoToHomeState([] { Service::UXController->HUD->SetVisible(true); }, false);
    }
}

// Answers one load only: it unregisters first, so the load of a later world does not start this
// change's way in again. When wipes are skipped, the setup in StartTransitionInContinueSetup is
// passed over as well, and with it the onTransitionInStart callback.
EatResponse AbstractTransition::OnEvent(EventId id, const Cookie&) {
    Service::EventManager->UnregisterObserver(this, id);
    worldLoaded = true;
    if (skipTransitions) {
        OnTransitionInComplete();
    } else {
        StartTransitionIn();
    }
    return EatResponse::NotEaten;
}

void AbstractTransition::StartTransitionIn() {
    Service::ScreenController->CloseAll();
    StartTransitionInContinueSetup();
}

void AbstractTransition::StartTransitionInContinueSetup() {
    PlanetView* view = Service::WorldInitializer->View;
    // The member is emptied before the call, so the callback runs once and may itself set a new
    // one without losing it.
    std::exchange(onTransitionInStart, nullptr)();
    Service::UXController->MiscElementsManager->HideHighlight();
    Service::GalaxyViewController->ResetCameraForBase();
    view->ResetCameraImmediate();
    Service::CameraManager->MainCamera()->ForceCameraMoveFinish();
    // Must come before the wipe starts: HoldsInput has to be false by the time that wipe ends, or
    // input would not be given back.
    BeginWipingIn();
    // Adding PI turns the wipe by half a circle: a wipe-out at 135 degrees is followed by a
    // wipe-in at 315.
    Service::CameraManager->WipeCamera()->StartLinearWipe(endWipeTransition, wipeDirection + PI,
                                                          Bind(this, &AbstractTransition::OnTransitionInComplete));

    // During the tutorial the story decides what may be touched.
    if (!Service::CurrentPlayer->CampaignProgress->FueInProgress) {
        Service::UserInputInhibitor->AllowAll();
        view->ResetCameraImmediate();
    }
    view->ZoomOutImmediate();
    view->ZoomTo(PlanetView::MAP_CAMERA_DEFAULT_ZOOM_LEVEL);
    // For a soft wipe finished without a new destination, this is the line that ends HoldsInput,
    // since transitioning was not set for it. From here StartWipe is accepted again.
    softWipe = false;
}

void AbstractTransition::OnTransitionInComplete() {
    // Cleared before the callback runs, so that code in it already sees this change as over and
    // can ask for another.
    transitioning = false;
    std::exchange(onTransitionComplete, nullptr)();
    if (!skipTransitions) {
        Service::EventManager->SendEvent(EventId::WorldInTransitionComplete);
    }
    ReleaseVisuals();
    if (!alertMessage.empty()) {
        AlertScreen::ShowModal(false, std::nullopt, std::exchange(alertMessage, {}));
    }
    Service::Engine->ForceGarbageCollection();
}

// Can be called repeatedly: the member is emptied before Cleanup, so a later call finds nothing to
// release.
void AbstractTransition::ReleaseVisuals() {
    if (transitionVisuals) {
        std::exchange(transitionVisuals, nullptr)->Cleanup();
    }
}

}  // namespace kelvos
