/*
 * Moves the camera for the galaxy view: the first zoom, turns by drag or snap, and flights to and
 * beside a planet. Angles are measured by projecting planets onto the screen and back to the
 * galaxy's plane, so they hold only for the camera as it stands. A turn is prepared by
 * RotatePlanetToForeground and a flight by StartPlanetTransition; the update methods then advance
 * them frame by frame. Zoom, turns and flights share zoomTime, so only one can run at a time and
 * each must start from zero. SetupCamera records the base's camera, which RestoreBaseCamera needs
 * later.
 */
#include "game/core/Service.h"
#include "game/core/math/MathUtils.h"
#include "game/galaxy/GalaxyPlanetController.h"
#include "game/galaxy/GalaxyTransitionData.h"
#include "game/galaxy/GalaxyViewController.h"
#include "game/galaxy/Planet.h"
#include "game/galaxy/details/PlanetDetailsScreen.h"
#include "game/player/GameConstants.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/startup/states/MapStates.h"
#include "game/staticdata/records/world/PlanetVO.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/overlays/MiscElementsManager.h"
#include "game/views/camera/CameraManager.h"
#include "game/views/camera/MainCamera.h"
#include "runtime/engine/Backend.h"
#include "runtime/engine/render/Camera.h"
#include "runtime/engine/render/DrawCall.h"
#include "runtime/engine/scene/SceneObject.h"

// The camera circles the galaxy's centre at (distance, height, distance) in its turning harness.
// Points on the galaxy's plane are written (x, 0, z), and angles are degrees.

namespace kelvos {
namespace {

MainCamera* GalaxyCamera() {
    return Service::CameraManager->MainCamera();
}

float CurrentGalaxyRotation() {
    return GalaxyCamera()->RotationSpring().Position().x;
}

// Quick at first, gentle at the end; exactly 1 once the time is up.
float EaseOutOver(float elapsed, float duration) {
    // Halfway through the time the share is sin(45°), about 0.71. A duration of 0 answers 1 at
    // once and never reaches the division.
    return elapsed >= duration ? 1.0f : std::sin(elapsed / duration * MathUtils::HALF_PI);
}

}  // namespace

// The front is the direction of the top of the screen, on the far side of the centre. Planets are
// mirrored before they are compared with it (GetGalaxyScreenPos), so the nearest one stands in front.
void GalaxyViewController::InitForegroundPos() {
    foregroundPlateauAngle = std::min(GameConstants::GALAXY_PLANET_FOREGROUND_THRESHOLD,
                                      GameConstants::GALAXY_PLANET_FOREGROUND_PLATEAU_THRESHOLD);
    // In pixels, halfway across and at the full height of the screen, so it belongs to the screen
    // size at the time of the call.
    foregroundPos = {static_cast<float>(engine::Screen::Width()) * 0.5f, static_cast<float>(engine::Screen::Height())};
}

Vec2 GalaxyViewController::GetGalaxyScreenPos(const Vec3& pos) const {
    // The planet's own height is replaced by that of the galaxy's plane, so planets above or below
    // it are compared by direction alone. The mirroring is vertical: on a screen 1000 high, a
    // point at 300 becomes 700.
    const Vec3 onScreen = GalaxyCamera()->WorldPositionToScreenPoint({pos.x, galaxyPosOffset.y, pos.z});
    return {onScreen.x, static_cast<float>(engine::Screen::Height()) - onScreen.y};
}

Vec3 GalaxyViewController::GetPositionOnGalaxyPlane(const Vec2& screenPos) const {
    Vec3 ground;
    GalaxyCamera()->GetGroundPosition(Vec3(screenPos), ground);
    return {ground.x, 0, ground.z};
}

float GalaxyViewController::CalculateGalaxyRotation(const Vec3& curPos, const Vec3& prevPos) {
    // The signed angle from prevPos to curPos around the origin, between -180 and 180. From (1, 0,
    // 0) to (0, 0, 1) it is atan2(1, 0), or 90; swapping the two gives -90. The lengths of the
    // vectors do not matter.
    return std::atan2(curPos.z * prevPos.x - curPos.x * prevPos.z, Dot(prevPos, curPos)) * RAD_TO_DEG;
}

float GalaxyViewController::GetAngleToForeground(const Vec3& pos) const {
    // Signed, from the front to the mirrored planet. Added to the current rotation, it gives the
    // rotation that brings the planet to the front.
    return CalculateGalaxyRotation(GetPositionOnGalaxyPlane(GetGalaxyScreenPos(pos)),
                                   GetPositionOnGalaxyPlane(foregroundPos));
}

float GalaxyViewController::GetAngleToForeground(Planet* planet) const {
    // A planet without a scene object answers 0, the same as one standing exactly in front.
    return planet->PlanetSceneObject ? GetAngleToForeground(planet->PlanetSceneObject->Position()) : 0.0f;
}

float GalaxyViewController::GetPlanetDistToForeground(Planet* planet) const {
    return std::abs(GetAngleToForeground(planet));
}

bool GalaxyViewController::IsPlanetForegrounded(Planet* planet) const {
    return GetPlanetDistToForeground(planet) <= GameConstants::GALAXY_PLANET_FOREGROUND_THRESHOLD;
}

bool GalaxyViewController::IsPlanetUIForegrounded(Planet* planet) const {
    return GetPlanetDistToForeground(planet) <= GameConstants::GALAXY_PLANET_FOREGROUND_UI_THRESHOLD;
}

float GalaxyViewController::GetPlanetScaleFactor(Planet* planet) const {
    if (!planet) {
        // No planet means the neutral scale.
        return 1.0f;
    }
    const float angle = GetPlanetDistToForeground(planet);
    const float plateauLeft = std::max(foregroundPlateauAngle - angle, 0.0f);
    return 1.0f - (angle - plateauLeft) / GameConstants::GALAXY_PLANET_FOREGROUND_THRESHOLD;
}

void GalaxyViewController::SetupCamera() {
    constexpr float NEAR_CLIP_PLANE = 0.1f;
    constexpr float FAR_CLIP_PLANE = 5000.0f;

    MainCamera* camera = GalaxyCamera();
    engine::Camera* lens = camera->Camera();
    // Recorded only on the way in. A later call from within the galaxy, as UpdateGalaxyConstants
    // can make, would otherwise store the galaxy's own lens as the base's.
    if (!Service::GameStateMachine->IsIn<GalaxyState>()) {
        baseCamera = {lens->FieldOfView, lens->NearClipPlane, lens->FarClipPlane, camera->CurrentLookatAnchor()};
    }
    // The stars are a picture of their own, drawn first.
    if (const engine::Camera* starsCamera = Service::CameraManager->StarsCamera) {
        // Clearing only the depth keeps the star picture that is already on the screen. The field
        // of view is matched below so that both pictures shift alike as the camera turns.
        lens->Clear = engine::ClearMode::DepthOnly;
        camera->SetFov(starsCamera->FieldOfView);
    }
    camera->RotateAboutPoint = galaxyPosOffset;
    camera->SetRotationFeel(CameraFeel::Medium);
    camera->SetRotationHarnessPosition(galaxyPosOffset);
    camera->SetClipPlanes(NEAR_CLIP_PLANE, FAR_CLIP_PLANE);
    camera->GroundOffset = galaxyPosOffset.y;

    InitForegroundPos();
    // Drops the look offset that a planet view may have left; AdjustCameraPosition applies it on
    // every call.
    planetViewLookAtRotation = Quat::Identity();
    AdjustCameraPosition(GameConstants::GALAXY_CAMERA_DISTANCE_OFFSET + zoomDist,
                         GameConstants::GALAXY_CAMERA_HEIGHT_OFFSET, galaxyPosOffset);
}

void GalaxyViewController::RestoreBaseCamera() {
    // Puts back what SetupCamera recorded in baseCamera, so that must have run first. The solid
    // colour replaces the depth-only clear, which relies on the stars being drawn beforehand.
    MainCamera* camera = GalaxyCamera();
    camera->GroundOffset = 0;
    camera->ResetAndStopRotation();
    camera->ResetHarness(baseCamera.lookAt);
    camera->ForceCameraMoveFinish();
    camera->SetClipPlanes(baseCamera.nearClipPlane, baseCamera.farClipPlane);
    camera->Camera()->Clear = engine::ClearMode::SolidColor;
    camera->SetFov(baseCamera.fieldOfView);
}

void GalaxyViewController::AdjustCameraPosition(float dist, float height, const Vec3& look) {
    // The camera keeps its place over the base; the harness makes up the difference.
    MainCamera* camera = GalaxyCamera();
    // For a target of (100, 60, 100) and a camera at (40, 50, 40), the harness goes to (60, 10,
    // 60).
    camera->SetHarnessPosition(Vec3(dist, height, dist) - camera->CurrentCameraPosition());
    camera->SetLookAtPositionImmediately(look, planetViewLookAtRotation);
}

void GalaxyViewController::InitInitialCameraPos() {
    const float distance = GameConstants::GALAXY_CAMERA_DISTANCE_OFFSET;
    const float height = GameConstants::GALAXY_CAMERA_HEIGHT_OFFSET;
    // Measured where the zoom will end.
    AdjustCameraPosition(distance, height, galaxyPosOffset);
    // The former rotation that this answers is dropped on purpose: the first planet is to stay in
    // front. Afterwards the camera only moves back out by zoomDist.
    PrepareCameraForDistanceCalculation(Service::GalaxyPlanetController->InitialPlanetPosition);
    AdjustCameraPosition(distance + zoomDist, height, galaxyPosOffset);
}

void GalaxyViewController::InstantlySetCameraForPlanetView() {
    InitGalaxy(0);
    easeVelocity = 0;
    // Here too the turn is kept, since the planet view opens with its planet already in front.
    PrepareCameraForDistanceCalculation(Service::GalaxyPlanetController->GetCurrentPlanetPosition());
    planetViewLookAtRotation = planetScreen->GetTransitionLookOffset();
}

void GalaxyViewController::UpdateInitialZoom(float dt) {
    // Time spent waiting for another movement is not counted, so the zoom plays in full
    // afterwards.
    if (GalaxyCamera()->IsStillMoving()) {
        return;
    }
    zoomTime += dt;
    const float duration = GameConstants::GALAXY_INITIAL_GALAXY_ZOOM_TIME;
    // Linear: after a quarter of the time, three quarters of the distance are left. Once the time
    // is up it is exactly 0, and a duration of 0 is never divided by.
    zoomDist =
        zoomTime < duration ? Lerp(GameConstants::GALAXY_INITIAL_GALAXY_ZOOM_DIST, 0.0f, zoomTime / duration) : 0.0f;
    AdjustCameraPosition(GameConstants::GALAXY_CAMERA_DISTANCE_OFFSET + zoomDist,
                         GameConstants::GALAXY_CAMERA_HEIGHT_OFFSET, galaxyPosOffset);
}

// Answers whether the turn has ended.
bool GalaxyViewController::UpdateOverviewTurn(float dt) {
    // zoomTime is not reset here or in RotatePlanetToForeground; whoever starts a turn has to set
    // it to 0.
    zoomTime += dt;
    const float share = EaseOutOver(zoomTime, GameConstants::GALAXY_PLANET_SWIPE_TIME);
    GalaxyCamera()->UpdateRotationImmediatelyTo(LerpAngle(planetStartRotation, planetTargetRotaion, share));
    return share >= 1.0f;
}

// Once the camera has turned, the same finger is over `start` again: the result is this event's share.
float GalaxyViewController::UpdateGalaxyRotation(const Vec3& curPos, const Vec3&, const Vec3& start) {
    if (!IsDraggable()) {
        return 0;
    }
    // A drag undoes the snap, so that the galaxy can settle on a planet again later. While
    // galaxyBeingDragged is set, AttemptSoftSnapToCurrentPlanet holds back.
    softSnappedToPlanet = false;
    galaxyBeingDragged = true;
    // If the finger has moved 3 degrees from the start, the camera turns by 3 and the finger is
    // back over it. Another 2 degrees then give 2, not 5, so the results of a drag can be added
    // up.
    const float turn = CalculateGalaxyRotation(curPos, start);
    GalaxyCamera()->UpdateRotationImmediatelyBy(turn);
    return turn;
}

void GalaxyViewController::AttemptSoftSnapToCurrentPlanet() {
    Planet* front = Service::GalaxyPlanetController->ForegroundedPlanet();
    // One snap is enough: RotatePlanetToForeground sets softSnappedToPlanet, and this does nothing
    // more until that is cleared, as a drag does.
    if (front && !softSnappedToPlanet && !galaxyBeingDragged) {
        galaxyReleased = false;
        RotatePlanetToForeground(front, true);
    }
}

void GalaxyViewController::RotatePlanetToForeground(Planet* planet, bool soft) {
    if (!planet) {
        return;
    }
    Service::GalaxyPlanetController->SetForegroundedPlanet(planet);
    softSnappedToPlanet = soft;
    // Stopped before the rotation is read, or the spring would go on moving away from the angle
    // that the target is built on.
    GalaxyCamera()->RotationSpring().StopMoving();
    // The target may leave the range of one turn, as 350 + 20 = 370 does. The angle-aware helpers
    // that use it take the short way round.
    const float target = CurrentGalaxyRotation() + GetAngleToForeground(planet);
    // A soft turn is eased by EaseGalaxyRotation toward easeTargetRotation, starting from rest. A
    // hard one fixes both ends, which UpdateOverviewTurn and SetupTransitionTowardCamera read.
    if (soft) {
        easeTargetRotation = target;
        easeVelocity = 0;
    } else {
        planetStartRotation = CurrentGalaxyRotation();
        planetTargetRotaion = target;
    }
}

void GalaxyViewController::EaseGalaxyRotation(float dt, float totalTime) {
    constexpr float NO_SPEED_LIMIT = std::numeric_limits<float>::infinity();
    // easeVelocity is carried from frame to frame by reference. A frame in which no time has
    // passed leaves both it and the rotation alone.
    if (dt > 0) {
        GalaxyCamera()->UpdateRotationImmediatelyTo(
            SmoothDampAngle(CurrentGalaxyRotation(), easeTargetRotation, easeVelocity, totalTime, NO_SPEED_LIMIT, dt));
    }
}

bool GalaxyViewController::IsEaseDone() const {
    constexpr float MIN_EASE_DIFF = 0.01f;
    // Compared as angles, so a rotation of 10 has reached a target of 370.
    return std::abs(DeltaAngle(CurrentGalaxyRotation(), easeTargetRotation)) <= MIN_EASE_DIFF;
}

// Turns the point to the front and answers the rotation that there was before.
float GalaxyViewController::PrepareCameraForDistanceCalculation(const Vec3& planetPos) {
    const float previous = CurrentGalaxyRotation();
    // With a rotation of 30 and the planet 50 from the front, the camera goes to 80. A caller that
    // only wants to measure must hand the answer to ResetCameraAfterDistanceCalculation.
    GalaxyCamera()->UpdateRotationImmediatelyTo(previous + GetAngleToForeground(planetPos));
    return previous;
}

void GalaxyViewController::ResetCameraAfterDistanceCalculation(float prevAngle) {
    GalaxyCamera()->UpdateRotationImmediatelyTo(prevAngle);
}

// Measures the planet view and the side view with the planet turned to the front for a moment,
// then turns the camera back, so that a flight starts from what the player sees.
void GalaxyViewController::StartPlanetTransition() {
    // The side view is this much nearer and lower than the planet view.
    constexpr float SIDE_VIEW_APPROACH = 5.0f;
    constexpr float SIDE_VIEW_DESCENT = 4.0f;

    Planet* planet = Service::GalaxyPlanetController->ForegroundedPlanet();
    // The player may have left while the screen was loading.
    if (!planet || !IsScreenLoaded()) {
        return;
    }
    zoomTime = 0;
    if (galaxyViewState != GalaxyViewState::PlanetTransitionInstantStart) {
        Service::GalaxyPlanetController->DeactivatePlanetRings(planet);
    }
    Service::UXController->MiscElementsManager->HidePlanetLockedUI();
    planetViewLookPos = Service::GalaxyPlanetController->GetCurrentPlanetPosition();
    const float previousAngle = PrepareCameraForDistanceCalculation(planetViewLookPos);

    const float range = planetScreen->GetPlanetFrustumDistance(planet->ObjectExtents.y) + planet->VO->Radius();
    // The height is held within half the range, which keeps the root below from going negative. A
    // range of 100 with a height of 60 gives 50 and a distance of about 86.6; a range of 50 with a
    // height of 14 stays at 14 and gives 48.
    planetViewCameraHeight = Clamp(planetViewCameraHeight, -range * 0.5f, range * 0.5f);
    planetViewDist = std::sqrt(range * range - planetViewCameraHeight * planetViewCameraHeight);
    objectiveViewDist = planetViewDist - SIDE_VIEW_APPROACH;
    objectiveViewCameraHeight = planetViewCameraHeight - SIDE_VIEW_DESCENT;

    // Only this state gets its flight laid out here. It needs the distance and height just
    // computed.
    if (galaxyViewState == GalaxyViewState::PlanetTransitionTowardCamera) {
        SetupTransitionTowardCamera();
        planetViewLookAtRotation = planetScreen->GetTransitionLookOffset();
    }
    // Without this the view would jump to the planet before the flight has begun.
    ResetCameraAfterDistanceCalculation(previousAngle);
}

void GalaxyViewController::BeginFlight() {
    // Comes before the ends of a flight are set, since the transition is reset here.
    zoomTime = 0;
    currentTranstion.Reset();
    currentTranstion.TransitionDuration = GameConstants::GALAXY_PLANET_GALAXY_ZOOM_TIME;
}

// Nothing once the flight to, beside or back to the planet has ended, or before it has been measured. A flight
// that replaces one under way begins where the camera is and completes its turn, so that the planet comes to the
// front at its size and in its light.
std::optional<GalaxyViewController::FlightPose> GalaxyViewController::FlightUnderWay() const {
    using enum GalaxyViewState;
    constexpr std::array FLIGHTS_AT_A_PLANET = {PlanetTransitionTowardCamera, PlanetTransitionTowardLeft,
                                                PlanetTransitionTowardCenter};
    const GalaxyTransitionData& flight = currentTranstion;
    // A duration of 0 on a flight that is not instant means that BeginFlight has not laid it out
    // yet.
    if (!Contains(FLIGHTS_AT_A_PLANET, galaxyViewState) || (!flight.Instant && flight.TransitionDuration <= 0)) {
        return std::nullopt;
    }
    // The same share that InterpolatePlanetCamera uses, so the pose is the one on the screen.
    const float share = flight.Instant ? 1.0f : EaseOutOver(zoomTime, flight.TransitionDuration);
    const float rotation = CurrentGalaxyRotation();
    // The end is written relative to the present rotation. At 350 with an end of 10, it becomes
    // 350 + 20 = 370, so even a plain interpolation goes the short way. Equal ends mean that the
    // flight does not turn.
    const bool turns = flight.StartViewRotation != flight.EndViewRotation;
    return FlightPose{
        .distance = Lerp(flight.StartViewDistance, flight.EndViewDistance, share),
        .height = Lerp(flight.StartViewHeight, flight.EndViewHeight, share),
        .lookAt = Lerp(flight.StartViewLookAt, flight.EndViewLookAt, share),
        .rotation = rotation,
        .endRotation = turns ? rotation + DeltaAngle(rotation, flight.EndViewRotation) : rotation,
    };
}

// Where the camera stands beside the planet, or is on its way there; nothing elsewhere.
std::optional<GalaxyViewController::FlightPose> GalaxyViewController::PoseBesideThePlanet() const {
    if (galaxyViewState != GalaxyViewState::LeftView) {
        return FlightUnderWay();
    }
    // The flight that led here has ended, but its end values still say where the camera stands.
    // Both rotations are the present one, as no turn is left to complete.
    const GalaxyTransitionData& flight = currentTranstion;
    const float rotation = CurrentGalaxyRotation();
    return FlightPose{.distance = flight.EndViewDistance,
                      .height = flight.EndViewHeight,
                      .lookAt = flight.EndViewLookAt,
                      .rotation = rotation,
                      .endRotation = rotation};
}

void GalaxyViewController::SetupTransitionTowardCamera() {
    BeginFlight();
    // Starts from the overview's place, with the zoom finished. The rotations are those of the
    // last hard turn, so RotatePlanetToForeground must have run before.
    currentTranstion.SetTransitionDistance(GameConstants::GALAXY_CAMERA_DISTANCE_OFFSET, planetViewDist);
    currentTranstion.SetTransitionHeight(GameConstants::GALAXY_CAMERA_HEIGHT_OFFSET, planetViewCameraHeight);
    currentTranstion.SetTransitionRotation(planetStartRotation, planetTargetRotaion);
    currentTranstion.SetTransitionLookAt(galaxyPosOffset, planetViewLookPos);
}

// Answers whether the flight has ended.
bool GalaxyViewController::InterpolatePlanetCamera(float dt, const GalaxyTransitionData& transitionData) {
    const GalaxyTransitionData& flight = transitionData;
    zoomTime += dt;
    // An instant flight is over on its first call, whatever its duration.
    const float share = flight.Instant ? 1.0f : EaseOutOver(zoomTime, flight.TransitionDuration);
    // With equal ends the rotation is left as it is, not forced to the value stored in the flight.
    if (flight.StartViewRotation != flight.EndViewRotation) {
        GalaxyCamera()->UpdateRotationImmediatelyTo(LerpAngle(flight.StartViewRotation, flight.EndViewRotation, share));
    }
    AdjustCameraPosition(Lerp(flight.StartViewDistance, flight.EndViewDistance, share),
                         Lerp(flight.StartViewHeight, flight.EndViewHeight, share),
                         Lerp(flight.StartViewLookAt, flight.EndViewLookAt, share));
    return share >= 1.0f;
}

// Where the side view looks, for a camera that is still to be turned by `rotation`.
Vec3 GalaxyViewController::GetObjectiveDetailOffset(float rotation) const {
    constexpr float TO_THE_RIGHT = 2.0f;
    constexpr float ABOVE = 0.5f;
    const engine::SceneObject* eye = GalaxyCamera()->GameObj;
    // The eye's right and up are those of now; turning them about the vertical gives those after
    // the turn. Looking 2 to the right of the planet and 0.5 above it puts the planet left of and
    // below the middle of the screen.
    return planetViewLookPos +
           Quat::AngleAxis(rotation, Vec3::Up()) * (eye->Right() * TO_THE_RIGHT + eye->Up() * ABOVE);
}

void GalaxyViewController::UpdateSpiral(float dt) {
    if (spiral) {
        // Scaled by the frame's time, so the speed does not depend on the frame rate.
        spiral->Rotate(Vec3::Up(), GameConstants::GALAXY_AUTO_ROTATE_SPEED * dt);
    }
}

// The stars stand apart from the planets, and are seen from the same place relative to their centre.
void GalaxyViewController::UpdateStarCamera() {
    if (const engine::Camera* starsCamera = Service::CameraManager->StarsCamera) {
        engine::SceneObject* eye = starsCamera->GetSceneObject();
        // A main camera at (10, 5, 10) from the galaxy's centre puts this one at (10, 5, 10) from
        // the stars' centre. It copies the current position, so it has to run after the main
        // camera has moved or the stars lag behind.
        eye->SetPosition(GalaxyCamera()->GameObj->Position() - galaxyPosOffset + galaxyStarsOffset);
        eye->LookAt(galaxyStarsOffset);
    }
}

void GalaxyViewController::UpdateGalaxyConstants() {
    if (!Service::GalaxyPlanetController->AreAllPlanetsLoaded()) {
        return;
    }
    // Takes the height afresh, since StartPlanetTransition may have narrowed it for a planet.
    planetViewCameraHeight = GameConstants::GALAXY_PLANET_VIEW_HEIGHT;
    MainCamera* camera = GalaxyCamera();
    // The camera is first brought to rest at the base's look-at point, because SetupCamera works
    // out the harness from where the camera is.
    camera->ResetAndStopRotation();
    camera->ResetHarness(baseCamera.lookAt);
    camera->ForceCameraMoveFinish();
    SetupCamera();
    // Comes last, when the camera that planets are measured through is in place.
    Service::GalaxyPlanetController->UpdatePlanetConstants();
}

}  // namespace kelvos
