/*
 * Runs a visit to the galaxy from the moment the base is left until the planets are destroyed
 * again. GoToGalaxyView or GoToPlanetView registers for frame time, and from then on
 * OnViewFrameTime moves the visit forward through galaxyViewState. Flights between the overview, a
 * planet's details and the side view are described in currentTranstion when they begin and
 * advanced from RunState, which picks the next state when they arrive. GoToHome and
 * ResetCameraForBase both finish in EndVisit, with galaxyClosing keeping a second close from
 * running.
 */
#include "game/galaxy/GalaxyViewController.h"

#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/time/ViewTimeEngine.h"
#include "game/galaxy/GalaxyAssets.h"
#include "game/galaxy/GalaxyManipulator.h"
#include "game/galaxy/GalaxyPlanetController.h"
#include "game/galaxy/Planet.h"
#include "game/galaxy/PlanetRef.h"
#include "game/galaxy/details/PlanetDetailsScreen.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/player/progress/CampaignProgress.h"
#include "game/startup/assets/AssetManager.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/startup/states/HomeState.h"
#include "game/startup/states/MapStates.h"
#include "game/startup/world/WorldInitializer.h"
#include "game/startup/world/WorldTransitioner.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/world/PlanetVO.h"
#include "game/story/ActionChain.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/HUD.h"
#include "game/ui/hud/overlays/MiscElementsManager.h"
#include "game/views/camera/CameraManager.h"
#include "game/views/camera/MainCamera.h"
#include "game/views/camera/WipeCamera.h"
#include "game/views/camera/input/UserInputInhibitor.h"
#include "game/views/world/PlanetView.h"
#include "runtime/engine/render/Camera.h"
#include "runtime/engine/scene/EngineObject.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {
namespace {

constexpr const char* STAR_FIELD_ASSET = "planets_starfield";
constexpr const char* SPIRAL_ASSET = "planets_galaxy";
// Wipes open from the middle of the screen.
constexpr float WIPE_CENTER = 0.5f;

MiscElementsManager* GalaxyOverlays() {
    return Service::UXController->MiscElementsManager;
}

// Can be null, because ChooseFrontPlanet passes null on when no planet is near enough to the
// front.
Planet* FrontPlanet() {
    return Service::GalaxyPlanetController->ForegroundedPlanet();
}

// Accepts null, since the scenery loads on its own schedule and a visit may ask for a piece that
// is not there.
void ShowScenery(engine::SceneObject* scenery, bool show) {
    if (scenery) {
        scenery->SetActive(show);
    }
}

// Both entry points ask this before they change any state, so a refused planet leaves the base as
// it was. An unknown uid and a planet that is not player facing are both refused; asker only
// labels the warning in the log.
bool CanVisit(const std::string& planetUID, const char* asker) {
    const auto* planet = Service::StaticDataController->GetOptional<PlanetVO>(planetUID);
    if (!planet) {
        Service::Logger->WarnFormat("{0}: '{1}' not found.", asker, planetUID);
    } else if (!planet->PlayerFacing()) {
        Service::Logger->WarnFormat("{0}: '{1}' PlayerFacing == false", asker, planetUID);
    }
    return planet && planet->PlayerFacing();
}

// Ends a camera move of the base at once instead of letting it run out, so that the galaxy takes
// over a camera at rest.
void SettleBaseCamera() {
    Service::WorldInitializer->View->ResetCameraImmediate();
    Service::CameraManager->MainCamera()->ForceCameraMoveFinish();
}

}  // namespace

// The star field stands off to the side: its offset has the galaxy's height in x as well as in y,
// while the galaxy itself is centred on x = 0. The scenery is not loaded here but when the world
// has finished loading.
GalaxyViewController::GalaxyViewController()
    : galaxyManip(New<GalaxyManipulator>()),
      galaxyPosOffset(0, GalaxyPlanetController::GALAXY_HEIGHT, 0),
      galaxyStarsOffset(GalaxyPlanetController::GALAXY_HEIGHT, GalaxyPlanetController::GALAXY_HEIGHT, 0) {
    Service::GalaxyViewController = this;
    InitForegroundPos();
    Service::EventManager->RegisterObserver(this, EventId::WorldLoadComplete);
}

EatResponse GalaxyViewController::OnEvent(EventId id, const Cookie&) {
    if (id == EventId::WorldLoadComplete) {
        // One world load is enough. Without this, each later one would load the scenery again.
        Service::EventManager->UnregisterObserver(this, id);
        LoadScenery();
    } else if (id == EventId::InventoryCrateCollectionClosed) {
        // This event is observed only from AddPlanetScreen until the planet's screen is given up,
        // so a crate closed elsewhere does not send the player home.
        GoToHome();
    }
    return EatResponse::NotEaten;
}

// The two loads may finish in either order, so each callback ends in JoinScenery.
void GalaxyViewController::LoadScenery() {
    Service::AssetManager->Load(galaxyStarsHandle, STAR_FIELD_ASSET, Bind(this, &GalaxyViewController::OnStarsLoaded));
    Service::AssetManager->Load(galaxySpiralHandle, SPIRAL_ASSET, Bind(this, &GalaxyViewController::OnSpiralLoaded));
}

void GalaxyViewController::OnStarsLoaded(engine::EngineObject* asset, const Cookie&) {
    stars = GalaxyAssets::TakeSceneObject(asset, STAR_FIELD_ASSET);
    stars->SetPosition(galaxyStarsOffset);
    if (engine::SceneObject* camera = stars->FindDescendant("StarCamera")) {
        Service::CameraManager->StarsCamera = camera->GetComponent<engine::Camera>();
    }
    bgStars = stars->FindDescendant("bgStars");
    // The scenery is kept between visits but shown only during one; InitGalaxy switches it on and
    // EndVisit off.
    stars->SetActive(false);
    JoinScenery();
}

void GalaxyViewController::OnSpiralLoaded(engine::EngineObject* asset, const Cookie&) {
    spiral = GalaxyAssets::TakeSceneObject(asset, SPIRAL_ASSET);
    // Until it hangs on the star field it would stand in the middle of the base.
    spiral->SetPosition(galaxyStarsOffset);
    JoinScenery();
}

// Does nothing for the asset that arrives first and joins the two when the second one is there.
// The local position is cleared after parenting, which puts the spiral exactly at the star field's
// origin.
void GalaxyViewController::JoinScenery() {
    if (stars && spiral) {
        spiral->SetParent(stars);
        spiral->SetLocalPosition({});
    }
}

void GalaxyViewController::GoToGalaxyView(const std::string& planetUID) {
    const std::string startUID = planetUID.empty() ? Service::CurrentPlayer->PlanetId() : planetUID;
    if (!CanVisit(startUID, "GoToGalaxyView")) {
        return;
    }
    // Clears what an earlier visit may have left behind. EndVisit leaves galaxyClosing and
    // galaxyViewState alone, so both have to be set anew here; with galaxyClosing still true,
    // GoToHome would refuse to leave.
    planetScreen = nullptr;
    planetViewUID.clear();
    initialZoomComplete = false;
    galaxyClosing = false;
    ignoreSwipes = false;
    galaxyViewState = GalaxyViewState::Loading;
    planetViewCameraHeight = GameConstants::GALAXY_PLANET_VIEW_HEIGHT;
    ShowScenery(spiral, true);

    SettleBaseCamera();
    Service::CameraManager->WipeCamera()->StartEllipticalWipe(WipeTransition::FromBaseToGalaxy, WIPE_CENTER,
                                                              WIPE_CENTER);
    GalaxyOverlays()->SetGalaxyCloseButtonVisible(true);
    // A positive distance here makes IsDoingInitialZoom true, so the first frames play the zoom,
    // and RunState does not leave Loading before the zoom is over.
    InitGalaxy(GameConstants::GALAXY_INITIAL_GALAXY_ZOOM_DIST);
    GalaxyOverlays()->PrepareGalaxyPlanetUI();
    Service::GalaxyPlanetController->InitPlanets(startUID);
    InitInitialCameraPos();
    Service::EventManager->SendEvent(EventId::GalaxyGoToGalaxyView);
}

// Prepares camera, scenery and input for a visit that starts in the overview. The base's camera is
// settled before SetupCamera takes it over, so that no move of the base is still running on it.
void GalaxyViewController::InitGalaxy(float initialZoomDist) {
    softSnappedToPlanet = false;
    galaxyReleased = false;
    galaxyBeingDragged = false;
    Service::ViewTimeEngine->RegisterFrameTimeObserver(this);
    SettleBaseCamera();
    zoomDist = initialZoomDist;
    zoomTime = 0;

    ShowScenery(stars, true);
    ShowScenery(bgStars, true);
    // The camera comes with the star field asset, so it is null until that has loaded or if the
    // asset has none.
    if (engine::Camera* starsCamera = Service::CameraManager->StarsCamera) {
        starsCamera->SetEnabled(true);
    }
    SetupCamera();
    galaxyManip->Enable();
    // GoToHome refuses to run outside GalaxyState, so from here on the visit can be closed by it.
    Service::GameStateMachine->SetState(New<GalaxyState>());
}

// The base stays on screen until the planets and the details have loaded; see OpenPlanetDirectly.
void GalaxyViewController::GoToPlanetView(const std::string& planetUID, CampaignScreenSection section) {
    if (!CanVisit(planetUID, "Planet Details Screen")) {
        return;
    }
    // With a planet already in view the visit is under way, and a second set-up would register for
    // frames and create the planets again. The camera only changes planets.
    if (IsPlanetDetailsScreenOpen()) {
        SwitchToPlanet(Service::GalaxyPlanetController->GetPlanet(planetUID));
        return;
    }
    // Input stays blocked over all the frames that loading takes; OpenPlanetDirectly gives it back
    // once the planet is in view.
    Service::UserInputInhibitor->DenyAll();
    ShowScenery(spiral, true);
    Service::UXController->HUD->SetSquadScreenAlwaysOnTop(true);
    GalaxyOverlays()->HideEventsTickerView();

    planetViewCameraHeight = GameConstants::GALAXY_PLANET_VIEW_HEIGHT;
    galaxyClosing = false;
    planetSection = section;
    // Section and uid are kept because the screen can be created only some frames later, when all
    // planets have loaded.
    planetViewUID = planetUID;
    galaxyViewState = GalaxyViewState::PlanetTransitionInstantStart;

    // zoomDist is still zero here, so OnViewFrameTime skips the initial zoom and calls
    // OpenPlanetDirectly from its first frame on.
    Service::ViewTimeEngine->RegisterFrameTimeObserver(this);
    GalaxyOverlays()->PrepareGalaxyPlanetUI();
    Service::GalaxyPlanetController->InitPlanets();
    GalaxyOverlays()->SetGalaxyCloseButtonVisible(false);
    Service::EventManager->SendEvent(EventId::GalaxyGoToPlanetView);
}

// Called again each frame in PlanetTransitionInstantStart, and gets further as things load: first
// the planets, then the screen, then the camera is placed without a flight. The test for
// planetScreen keeps later frames from creating a second screen.
void GalaxyViewController::OpenPlanetDirectly() {
    GalaxyPlanetController* planets = Service::GalaxyPlanetController;
    if (!planetScreen && planets->AreAllPlanetsLoaded()) {
        planets->SetForegroundedPlanet(planetViewUID);
        auto* screen = New<PlanetDetailsScreen>(FrontPlanet(), false);
        screen->currentSection = planetSection;
        AddPlanetScreen(screen);
    }
    if (!IsScreenLoaded() || softSnappedToPlanet) {
        return;
    }
    // Runs only with the screen loaded. The camera is placed first, then the screen makes its
    // transition, and the position is set once more from the planet view's values.
    InstantlySetCameraForPlanetView();
    planetScreen->Transition();
    AdjustCameraPosition(planetViewDist, planetViewCameraHeight, planetViewLookPos);
    UpdateStarCamera();
    // Leaving the instant start state is what stops the calls to this method.
    galaxyViewState = GalaxyViewState::PlanetView;
    planets->DeactivatePlanetRings(FrontPlanet());
    // In the tutorial the story says when.
    if (!Service::CurrentPlayer->CampaignProgress->FueInProgress) {
        Service::UserInputInhibitor->AllowAll();
    }
}

// Shared by the direct opening and the tap on a planet. The observer registered here is removed in
// TranstionPlanetToGalaxy or EndVisit, whichever gives the screen up.
void GalaxyViewController::AddPlanetScreen(PlanetDetailsScreen* screen) {
    planetScreen = screen;
    Service::ScreenController->AddScreen(screen, /*modal=*/true, /*visibleScrim=*/false);
    Service::EventManager->RegisterObserver(this, EventId::InventoryCrateCollectionClosed);
}

bool GalaxyViewController::IsScreenLoaded() const {
    return planetScreen && planetScreen->IsLoaded();
}

// One frame of the visit. During the initial zoom only the spiral, the zoom, the star camera and
// the planets are updated; states, labels and snapping wait until it is over.
void GalaxyViewController::OnViewFrameTime(float dt) {
    UpdateSpiral(dt);
    if (IsDoingInitialZoom()) {
        UpdateInitialZoom(dt);
    } else {
        // The exchange lets the event out once per visit, on the first frame without a zoom.
        // EndVisit and GoToGalaxyView clear the flag for the next one.
        if (!std::exchange(initialZoomComplete, true)) {
            Service::EventManager->SendEvent(EventId::GalaxyViewMapOpenComplete);
        }
        // OnTouchReleased only leaves a note; the drag ends here, ahead of RunState and
        // UpdatePlanetUI, so both see the galaxy let go in the same frame. A release during the
        // initial zoom is kept until the zoom ends.
        if (std::exchange(galaxyReleased, false)) {
            galaxyBeingDragged = false;
        }
        RunState(dt);
        if (Service::GalaxyPlanetController->AreAllPlanetsLoaded()) {
            UpdatePlanetUI(dt);
        }
        // Tested after RunState, so a snap that begins there is eased in the same frame.
        if (softSnappedToPlanet) {
            UpdateSoftSnap(dt);
        }
    }
    // Last, so that the stars and the planets follow where the camera is now.
    UpdateStarCamera();
    Service::GalaxyPlanetController->UpdatePlanets();
}

// Moves on by one state at most per call. The flight functions answer true on arrival, and until
// then the state stays and is tried again next frame.
void GalaxyViewController::RunState(float dt) {
    using enum GalaxyViewState;
    switch (galaxyViewState) {
        case Loading:
            // Dragging and clicking need ManualRotate, so neither works before all planets are
            // there.
            if (Service::GalaxyPlanetController->AreAllPlanetsLoaded()) {
                galaxyViewState = ManualRotate;
            }
            break;
        case ManualRotate:
            AttemptSoftSnapToCurrentPlanet();
            break;
        case PlanetTransitionWithinGalaxy:
            if (UpdateOverviewTurn(dt)) {
                galaxyViewState = ManualRotate;
            }
            break;
        case PlanetTransitionTowardCamera:
            if (FlyWithScreen(dt)) {
                planetScreen->UpdateCurrentPlanet(FrontPlanet());
                galaxyViewState = GalaxyViewState::PlanetView;
            }
            break;
        case PlanetTransitionTowardGalaxy:
        case PlanetTransitionFromLeftTowardGalaxy:
            // Flights back to the overview do not go through FlyWithScreen:
            // TranstionPlanetToGalaxy has already dropped the screen, and waiting for it would
            // hold the camera here for good.
            if (InterpolatePlanetCamera(dt, currentTranstion)) {
                galaxyViewState = ManualRotate;
                Service::EventManager->SendEvent(EventId::ReturnToGalaxyViewMapComplete);
            }
            break;
        case PlanetTransitionTowardLeft:
            if (FlyWithScreen(dt)) {
                galaxyViewState = LeftView;
                // Set by FlyToSideView for a new planet. The screen gets its new content on
                // arrival, and the exchange keeps a later flight to the side with the same planet
                // from doing it again.
                if (std::exchange(doesObjectivesNeedUpdate, false)) {
                    planetScreen->UpdateCurrentPlanet(FrontPlanet());
                }
            }
            break;
        case PlanetTransitionTowardCenter:
            if (FlyWithScreen(dt)) {
                galaxyViewState = GalaxyViewState::PlanetView;
            }
            break;
        case PlanetTransitionInstantStart:
            OpenPlanetDirectly();
            break;
        // PlanetView and LeftView rest here until someone calls for a flight;
        // PlanetTransitionPanTo is finished by UpdateSoftSnap instead.
        default:
            break;
    }
}

// A flight towards a planet is measured on the screen's layout, and so waits for it.
bool GalaxyViewController::FlyWithScreen(float dt) {
    // The order matters: while the screen is loading the flight is not stepped at all, so it loses
    // none of its time.
    return IsScreenLoaded() && InterpolatePlanetCamera(dt, currentTranstion);
}

// Turns the galaxy towards its ease target, with a separate duration for a pan that was asked for.
// Only the pan has an end to report; an ordinary snap happens within ManualRotate and changes no
// state.
void GalaxyViewController::UpdateSoftSnap(float dt) {
    const bool panning = galaxyViewState == GalaxyViewState::PlanetTransitionPanTo;
    EaseGalaxyRotation(
        dt, panning ? GameConstants::GALAXY_EASE_ROTATION_TRANSITION_TIME : GameConstants::GALAXY_EASE_ROTATION_TIME);
    if (panning && IsEaseDone()) {
        // Set before the event, so that observers already find the galaxy draggable. The event
        // carries an empty uid if no planet is in front.
        galaxyViewState = GalaxyViewState::ManualRotate;
        Service::EventManager->SendEvent(EventId::GalaxyStatePanToPlanetComplete,
                                         FrontPlanet() ? FrontPlanet()->VO->Uid() : "");
    }
}

void GalaxyViewController::UpdatePlanetUI(float dt) {
    // Read before the status is cleared and a new planet chosen, as the comparison below needs
    // last frame's planet.
    const Planet* previous = FrontPlanet();
    Service::GalaxyPlanetController->ClearForegroundPlanetStatus();
    // During a flight, and close to a planet, the front planet is left as it is, so that the
    // screen and the camera keep the one they were opened for.
    if (!Transitioning()) {
        ChooseFrontPlanet();
    }
    Planet* front = FrontPlanet();
    if (front != previous && galaxyBeingDragged) {
        ignoreSwipes = true;
    }

    // Four outcomes follow. A planet well in front gets its label; no planet, or a flight towards
    // one, clears it; a front planet not yet close enough for its label in the overview counts as
    // being between planets; in all other states the label is left untouched.
    const bool labelled = front && !Transitioning() && IsPlanetUIForegrounded(front);
    if (labelled) {
        GalaxyOverlays()->ShowPlanetFrontUI(front);
        GalaxyOverlays()->AttachPlanetFrontUI(front);
    } else if (!front || galaxyViewState == GalaxyViewState::PlanetTransitionTowardCamera) {
        GalaxyOverlays()->ClearPlanetFrontUI();
    } else if (!Transitioning()) {
        GalaxyOverlays()->PanBetweenPlanets();
    }
    if (front) {
        front->UpdateThrashingPopulation(dt);
    }

    // The small marker is for planets without the big label: it is hidden for the labelled planet,
    // which would otherwise show both, and for all of them outside the overview.
    for (Planet* planet : Service::GalaxyPlanetController->PlanetsWithActiveEvents()) {
        if (Transitioning() || (labelled && planet == front)) {
            GalaxyOverlays()->HidePlanetBackUI(planet);
        } else {
            GalaxyOverlays()->ShowPlanetBackUI(planet);
        }
    }
}

// Takes the planet nearest to the front among those that count as foregrounded. The comparison is
// strict, so on a tie the earlier one stays: distances 5, 3 and 3 choose the second planet. With
// none foregrounded it sets null, which also drops the planet chosen before.
void GalaxyViewController::ChooseFrontPlanet() {
    Planet* nearest = nullptr;
    for (Planet* planet : Service::GalaxyPlanetController->Planets()) {
        planet->IsForegrounded = IsPlanetForegrounded(planet);
        if (planet->IsForegrounded &&
            (!nearest || GetPlanetDistToForeground(planet) < GetPlanetDistToForeground(nearest))) {
            nearest = planet;
        }
    }
    Service::GalaxyPlanetController->SetForegroundedPlanet(nearest);
}

// Ignores objects without a PlanetRef, and any click outside ManualRotate or during the initial
// zoom, so a second tap cannot start another flight while one is running. A planet whose intro
// story is due plays that instead of opening.
void GalaxyViewController::OnGalaxyObjectClicked(engine::SceneObject* galaxyObject) {
    const auto* link = galaxyObject->GetComponent<PlanetRef>();
    if (!link || IsDoingInitialZoom() || !IsDraggable()) {
        return;
    }
    const std::string uid = link->Planet->VO->Uid();
    if (PlanetIntroStoryUtil::ShouldPlanetIntroStoryBePlayed(uid)) {
        PlanetIntroStoryUtil::PlayPlanetIntroStoryChain(uid);
    } else {
        HandlePlanetClicked(link->Planet);
    }
}

// An unknown planet does nothing, and so does one without its scene object while no screen is
// open, as there would be nothing to fly to.
void GalaxyViewController::OpenPlanetDetailsForPlanet(const std::string& planetUID) {
    Planet* planet = Service::GalaxyPlanetController->GetPlanet(planetUID);
    if (planet && planetScreen) {
        // An open screen has set up its flight already, and needs to be told of a new one.
        SwitchToPlanet(planet);
    } else if (planet && planet->PlanetSceneObject) {
        HandlePlanetClicked(planet);
    }
}

// The turn comes before GoToPlanetScreen, which builds the screen for whatever planet is in front.
// The state is set before the screen has loaded; RunState then holds the flight back until it has.
void GalaxyViewController::HandlePlanetClicked(Planet* planet) {
    GalaxyOverlays()->ClearPlanetFrontUI();
    GalaxyOverlays()->SetGalaxyCloseButtonVisible(false);
    galaxyBeingDragged = false;
    RotatePlanetToForeground(planet, false);
    galaxyViewState = GalaxyViewState::PlanetTransitionTowardCamera;
    GoToPlanetScreen();
}

void GalaxyViewController::GoToPlanetScreen() {
    GalaxyOverlays()->HideEventsTickerView();
    AddPlanetScreen(New<PlanetDetailsScreen>(FrontPlanet(), true));
    const PlanetVO* planet = FrontPlanet()->VO;
    // The cookie is one string, the name in lower case and the status around a bar: "Abc" with
    // status "x" gives "abc | x".
    Service::EventManager->SendEvent(
        EventId::GalaxyPlanetTapped,
        Concat(Text::ToLower(planet->PlanetBIName()), " | ", Service::CurrentPlayer->GetPlanetStatus(planet->Uid())));
}

// A swipe to the right brings the previous planet, one to the left the next. The release is noted
// and ignoreSwipes cleared for every type of swipe, so a suppressed swipe does not suppress the
// one after it.
void GalaxyViewController::OnTouchReleased(GalaxySwipeType type) {
    if (!ignoreSwipes && type == GalaxySwipeType::SwipeRight) {
        TransitionToPrevPlanet();
    } else if (!ignoreSwipes && type == GalaxySwipeType::SwipeLeft) {
        TransitionToNextPlanet();
    }
    galaxyReleased = true;
    ignoreSwipes = false;
}

// The answer may be null, in which case SwitchToPlanet returns at once and nothing moves.
Planet* GalaxyViewController::TransitionToNextPlanet() {
    Planet* planet = Service::GalaxyPlanetController->TransitionToPlanet(true);
    SwitchToPlanet(planet);
    return planet;
}

Planet* GalaxyViewController::TransitionToPrevPlanet() {
    Planet* planet = Service::GalaxyPlanetController->TransitionToPlanet(false);
    SwitchToPlanet(planet);
    return planet;
}

// Turns to another planet wherever the camera is: within the overview without a screen, to the
// side view if that is in use, otherwise to the details view. The pose beside the planet is read
// first, because the camera is moved to the overview a few lines on.
void GalaxyViewController::SwitchToPlanet(Planet* planet, bool instant) {
    if (!planet) {
        return;
    }
    // Beside a planet the camera turns to the next one from where it stands, at the side view's distance.
    const std::optional<FlightPose> beside = planetScreen && InObjectivesState() ? PoseBesideThePlanet() : std::nullopt;
    // Angles are measured from the overview, so every switch starts there.
    zoomTime = 0;
    planetViewLookAtRotation = Quat::Identity();
    AdjustCameraPosition(GameConstants::GALAXY_CAMERA_DISTANCE_OFFSET, GameConstants::GALAXY_CAMERA_HEIGHT_OFFSET,
                         galaxyPosOffset);
    // The planets follow the camera, so they are updated after it has jumped and before
    // RotatePlanetToForeground measures the angle to the new one.
    Service::GalaxyPlanetController->UpdatePlanets();
    RotatePlanetToForeground(planet, false);
    currentTranstion.Reset();

    if (!planetScreen) {
        GalaxyOverlays()->ClearPlanetFrontUI();
        galaxyViewState = GalaxyViewState::PlanetTransitionWithinGalaxy;
    } else if (InObjectivesState()) {
        planetScreen->Transition();
        FlyToSideView(true, beside);
    } else {
        galaxyViewState = GalaxyViewState::PlanetTransitionTowardCamera;
        planetScreen->Transition();
    }
    // Comes last, because the Reset above would clear the flag again.
    currentTranstion.Instant = instant;
}

void GalaxyViewController::TransitionToPlanet(Planet* planet, bool instant) {
    SwitchToPlanet(planet, instant);
    // Steps a frame with no time passed, so that an instant flight ends within this call and not
    // on the next frame. While the screen is still loading, FlyWithScreen holds even this one
    // back.
    if (instant) {
        OnViewFrameTime(0);
    }
}

// A turn within the overview: no screen opens, and UpdateSoftSnap returns to ManualRotate when the
// ease is done.
void GalaxyViewController::PanToPlanet(Planet* planet) {
    galaxyViewState = GalaxyViewState::PlanetTransitionPanTo;
    RotatePlanetToForeground(planet, true);
}

// The pose of a running flight is taken before FlyToSideView begins a new one, which resets the
// time that the pose depends on. For a new planet it is left out, and the flight starts from the
// details view.
void GalaxyViewController::SwitchToObjectiveDetails(bool newPlanet) {
    FlyToSideView(newPlanet, newPlanet ? std::nullopt : FlightUnderWay());
}

// From the pose given, or else from the details view; a new planet turns the camera to it.
void GalaxyViewController::FlyToSideView(bool newPlanet, const std::optional<FlightPose>& underWay) {
    GalaxyOverlays()->HideEventsTickerView();
    galaxyViewState = GalaxyViewState::PlanetTransitionTowardLeft;
    // The spiral is hidden beside the planet; SwitchFromObjectiveDetails and
    // TranstionPlanetToGalaxy bring it back.
    ShowScenery(spiral, false);

    BeginFlight();
    // Turned round in mid-flight: it starts where the camera stands, so nothing jumps, and
    // completes the rotation still to go. At rotation 10 of an end rotation of 25 it turns from 10
    // to 25, and the look-at offset is worked out for the remaining 15 degrees. An update still
    // owed to the screen stays pending for the arrival.
    if (underWay && !newPlanet) {
        currentTranstion.SetTransitionDistance(underWay->distance, objectiveViewDist);
        currentTranstion.SetTransitionHeight(underWay->height, objectiveViewCameraHeight);
        currentTranstion.SetTransitionRotation(underWay->rotation, underWay->endRotation);
        currentTranstion.SetTransitionLookAt(underWay->lookAt,
                                             GetObjectiveDetailOffset(underWay->endRotation - underWay->rotation));
        return;
    }
    currentTranstion.SetTransitionDistance(underWay ? underWay->distance : planetViewDist, objectiveViewDist);
    currentTranstion.SetTransitionHeight(underWay ? underWay->height : planetViewCameraHeight,
                                         objectiveViewCameraHeight);
    // Stays zero for the same planet. For a new one it is the whole turn: from 30 to 75 degrees
    // gives 45, and the look-at target is offset for that angle.
    float turn = 0;
    if (newPlanet) {
        currentTranstion.SetTransitionRotation(planetStartRotation, planetTargetRotaion);
        turn = planetTargetRotaion - planetStartRotation;
        doesObjectivesNeedUpdate = true;
    }
    currentTranstion.SetTransitionLookAt(underWay ? underWay->lookAt : planetViewLookPos,
                                         GetObjectiveDetailOffset(turn));

    // Without a new planet the camera is close up and turned already, where angles cannot be measured.
    if (newPlanet) {
        // The two calls belong together: the first puts the camera where the screen's look offset
        // can be measured, the second puts it back using the angle returned.
        const float previousAngle = PrepareCameraForDistanceCalculation(planetViewLookPos);
        planetViewLookAtRotation = planetScreen->GetTransitionLookOffset();
        ResetCameraAfterDistanceCalculation(previousAngle);
    }
}

void GalaxyViewController::SwitchFromObjectiveDetails() {
    // Has to be read before the state changes and BeginFlight resets the flight's time; afterwards
    // the camera's place in the old flight is lost.
    const std::optional<FlightPose> underWay = FlightUnderWay();
    GalaxyOverlays()->HideEventsTickerView();
    galaxyViewState = GalaxyViewState::PlanetTransitionTowardCenter;
    ShowScenery(spiral, true);

    BeginFlight();
    // Called back before reaching the side, the camera returns from where it is and still finishes
    // its rotation. Otherwise it starts from the resting side view below, where no rotation is
    // left to do.
    if (underWay) {
        currentTranstion.SetTransitionDistance(underWay->distance, planetViewDist);
        currentTranstion.SetTransitionHeight(underWay->height, planetViewCameraHeight);
        currentTranstion.SetTransitionRotation(underWay->rotation, underWay->endRotation);
        currentTranstion.SetTransitionLookAt(underWay->lookAt, planetViewLookPos);
        return;
    }
    currentTranstion.SetTransitionDistance(objectiveViewDist, planetViewDist);
    currentTranstion.SetTransitionHeight(objectiveViewCameraHeight, planetViewCameraHeight);
    currentTranstion.SetTransitionLookAt(GetObjectiveDetailOffset(0), planetViewLookPos);
}

void GalaxyViewController::TranstionPlanetToGalaxy() {
    // With the screen gone, a crate closing must no longer send the player home.
    Service::EventManager->UnregisterObserver(this, EventId::InventoryCrateCollectionClosed);
    planetScreen = nullptr;
    planetStartRotation = 0;
    planetTargetRotaion = 0;
    planetViewLookAtRotation = Quat::Identity();
    ShowScenery(bgStars, true);
    ShowScenery(spiral, true);
    Service::GalaxyPlanetController->ActivateAllPlanetRings();
    GalaxyOverlays()->ShowPlanetLockedUI();
    Service::GalaxyPlanetController->ClearForegroundedPlanet();

    // Read before the state is overwritten. It decides which resting pose the flight starts from,
    // the side view's or the details view's; both flights end at the distance and height of the
    // overview.
    const bool fromSide = galaxyViewState == GalaxyViewState::LeftView;
    galaxyViewState = fromSide ? GalaxyViewState::PlanetTransitionFromLeftTowardGalaxy
                               : GalaxyViewState::PlanetTransitionTowardGalaxy;
    BeginFlight();
    currentTranstion.SetTransitionDistance(fromSide ? objectiveViewDist : planetViewDist,
                                           GameConstants::GALAXY_CAMERA_DISTANCE_OFFSET);
    currentTranstion.SetTransitionHeight(fromSide ? objectiveViewCameraHeight : planetViewCameraHeight,
                                         GameConstants::GALAXY_CAMERA_HEIGHT_OFFSET);
    currentTranstion.SetTransitionLookAt(fromSide ? GetObjectiveDetailOffset(0) : planetViewLookPos, galaxyPosOffset);

    GalaxyOverlays()->SetGalaxyCloseButtonVisible(true);
    GalaxyOverlays()->ShowEventsTickerView();
}

void GalaxyViewController::ReturnPlanetScreenToMainSelect() {
    if (IsScreenLoaded()) {
        planetScreen->CloseSubScreenAndReturnToMainSelect();
    }
}

void GalaxyViewController::GoToHome(bool playWipe, Delegate<void(const Cookie&)> completeCallback,
                                    const Cookie& completeCookie) {
    // A transition to another world, a battle say, is leaving the galaxy already; a way home begun now would
    // be refused half way, with the planets and the galaxy's camera already given up.
    const WorldTransitioner* transitioner = Service::WorldTransitioner;
    // The transitioner may be null, and a transition whose current world is home does not block
    // the way.
    const bool leavingForElsewhere =
        transitioner && transitioner->IsTransitioning() && !transitioner->IsCurrentWorldHome();
    if (galaxyClosing || !Service::GameStateMachine->IsIn<GalaxyState>() || leavingForElsewhere) {
        return;
    }
    // Set before anything is closed, so that a call back into GoToHome or ResetCameraForBase from
    // the steps below returns at once.
    galaxyClosing = true;
    // What was opened over the galaxy goes with it: a dialog of the planet's screen left standing at home would
    // still act for a screen that is gone, and take the player's crystals for a search that never begins.
    Service::ScreenController->CloseShown();
    if (planetScreen) {
        planetScreen->CloseNoTransition(nullptr);
    }
    if (playWipe) {
        // The callback is moved into the wipe and must not be used after this.
        Service::CameraManager->WipeCamera()->StartEllipticalWipe(
            WipeTransition::FromGalaxyToBase, WIPE_CENTER, WIPE_CENTER, std::move(completeCallback), completeCookie);
    }
    // The camera and the visit are dealt with before the home state takes over, so that no galaxy
    // frame runs on top of it.
    RestoreBaseCamera();
    EndVisit();
    HomeState::GoToHomeState(nullptr, false);
    Service::WorldInitializer->View->ZoomIn();
    GalaxyOverlays()->SetGalaxyCloseButtonVisible(false);
}

void GalaxyViewController::ResetCameraForBase() {
    // Loading is also the state before any visit, when there is nothing to tear down. After
    // GoToHome it is galaxyClosing that stops this, as EndVisit leaves the last state standing.
    if (galaxyClosing || galaxyViewState == GalaxyViewState::Loading) {
        return;
    }
    galaxyClosing = true;
    Service::UXController->HUD->SetSquadScreenAlwaysOnTop(false);
    Service::CameraManager->MainCamera()->SetFov(baseCamera.fieldOfView);
    EndVisit();
}

// The teardown shared by both ways out. Frame updates stop first and the planets go last, after
// the labels attached to them have been cleared. zoomDist returns to zero so that a following
// GoToPlanetView does not start with a zoom.
void GalaxyViewController::EndVisit() {
    Service::EventManager->UnregisterObserver(this, EventId::InventoryCrateCollectionClosed);
    Service::ViewTimeEngine->UnregisterFrameTimeObserver(this);
    galaxyManip->Disable();
    planetScreen = nullptr;
    planetViewUID.clear();
    initialZoomComplete = false;
    ignoreSwipes = false;
    softSnappedToPlanet = false;
    zoomDist = 0;

    ShowScenery(stars, false);
    GalaxyOverlays()->ClearPlanetFrontUI();
    GalaxyOverlays()->HideGalaxyPlanetUI();
    Service::GalaxyPlanetController->DestroyAllPlanets();
}

GalaxyViewState GalaxyViewController::State() const {
    return galaxyViewState;
}

// The game state is tested too, because galaxyViewState keeps its last value after a visit and
// would still say PlanetView at home.
bool GalaxyViewController::IsPlanetDetailsScreenOpen() const {
    return Service::GameStateMachine->IsIn<GalaxyState>() &&
           (galaxyViewState == GalaxyViewState::PlanetView ||
            galaxyViewState == GalaxyViewState::PlanetTransitionInstantStart);
}

// Wider than IsPlanetDetailsScreenOpen: true for the whole of GalaxyState, the overview included,
// and for a direct opening while the base is still on screen.
bool GalaxyViewController::IsPlanetDetailsScreenOpeningOrOpen() const {
    return Service::GameStateMachine->IsIn<GalaxyState>() ||
           galaxyViewState == GalaxyViewState::PlanetTransitionInstantStart;
}

// True as soon as the screen has been created, even if it is still loading.
bool GalaxyViewController::IsInPlanetScreen() const {
    return planetScreen != nullptr;
}

bool GalaxyViewController::ShouldAnimateCurrent(Planet* planet) const {
    return planet && planet->IsCurrentAndNeedsAnim() && !Transitioning();
}

// Lists the overview's states and answers true for the rest, so PlanetView and LeftView count even
// when the camera is at rest there.
bool GalaxyViewController::Transitioning() const {
    constexpr std::array OVERVIEW_STATES = {
        GalaxyViewState::Loading, GalaxyViewState::ManualRotate, GalaxyViewState::PlanetTransitionWithinGalaxy,
        GalaxyViewState::PlanetViewSwitching, GalaxyViewState::PlanetTransitionPanTo};
    return !Contains(OVERVIEW_STATES, galaxyViewState);
}

// Covers the flights to and from the side view as well as the view itself, so a switch of planets
// in the middle of one still leads to the side view.
bool GalaxyViewController::InObjectivesState() const {
    constexpr std::array SIDE_VIEW_STATES = {GalaxyViewState::PlanetTransitionTowardLeft,
                                             GalaxyViewState::PlanetTransitionFromLeftTowardGalaxy,
                                             GalaxyViewState::PlanetTransitionTowardCenter, GalaxyViewState::LeftView};
    return Contains(SIDE_VIEW_STATES, galaxyViewState);
}

bool GalaxyViewController::IsDraggable() const {
    return galaxyViewState == GalaxyViewState::ManualRotate;
}

bool GalaxyViewController::IsDoingInitialZoom() const {
    return zoomDist > 0;
}

bool GalaxyViewController::CanRotatePlanetToFront() const {
    return softSnappedToPlanet;
}

}  // namespace kelvos
