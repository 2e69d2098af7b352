/*
 * Moves the main camera by springs that are stepped on physics time. Callers set anchors to glide
 * or positions to jump; each step then advances the springs and copies their positions to the
 * camera's object. Turning is separate: its spring turns the outer harness, and while it moves,
 * the eye and look-at springs wait. A focus can hold a ground point under a screen point during a
 * glide, and jumping, stopping or coming to rest ends it. The springs work in the local space of
 * the camera's object, so harness moves and turns come on top of them.
 */
#include "game/views/camera/MainCamera.h"

#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/scene/CameraUtils.h"
#include "game/core/time/ViewTimeEngine.h"
#include "game/economy/rules/Units.h"
#include "runtime/engine/Backend.h"
#include "runtime/engine/render/Camera.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {

namespace {

// What counts is stiffness against mass: about 0.13 for slow, 12 for medium and 180 for fast. The
// greater it is, the harder the spring pulls towards its anchor.
struct SpringFeel {
    float mass;
    float stiffness;
};

constexpr SpringFeel SLOW_SPRING{150.0f, 20.0f};
constexpr SpringFeel MEDIUM_SPRING{10.0f, 120.0f};
constexpr SpringFeel FAST_SPRING{1.0f, 180.0f};

void ApplyFeel(DampedSpring& spring, CameraFeel feel) {
    const SpringFeel chosen =
        feel == CameraFeel::Slow ? SLOW_SPRING : (feel == CameraFeel::Medium ? MEDIUM_SPRING : FAST_SPRING);
    spring.SetSpring(chosen.mass, chosen.stiffness);
}

// A jump leaves the spring at rest on the point: the speed of a glide that it cuts short would otherwise carry the
// camera on past it, out of the limits that the point was chosen within.
void JumpSpring(DampedSpring& spring, Vec3 point) {
    spring.SetPosition(point);
    spring.StopMoving();
    // Still to be taken up by the next step, which puts the camera's object there.
    spring.SetAnchor(point);
}

}  // namespace

MainCamera::MainCamera()
    : physicalCamera(FAST_SPRING.mass, FAST_SPRING.stiffness),
      lookatPoint(FAST_SPRING.mass, FAST_SPRING.stiffness),
      rotationSpring(MEDIUM_SPRING.mass, MEDIUM_SPRING.stiffness) {
    engineCamera = engine::Camera::Main();
    MainPosCameraHarness = engine::SceneObject::Find(HARNESS_NAME);
    if (!engineCamera || !MainPosCameraHarness) {
        throw std::runtime_error("Unable to find the Main Camera");
    }
    GameObj = engineCamera->GetSceneObject();
    defaultNearClipPlane = engineCamera->NearClipPlane;
    defaultFarClipPlane = engineCamera->FarClipPlane;
    // The springs start from where the scene has placed the camera, so the first step does not
    // make it leap.
    PositionCamera(GameObj->LocalPosition());
    PositionLookat(Vec3::Zero());
    OnScreenSizeChange();

    MainRotCameraHarness = New<engine::SceneObject>("Rotate Camera Harness");
    MainPosCameraHarness->SetParent(MainRotCameraHarness);
    MainPosCameraHarness->SetPosition(Vec3::Zero());
    // Registered last, since a step uses the springs and both harnesses.
    Service::ViewTimeEngine->RegisterPhysicsTimeObserver(this);
}

void MainCamera::PositionCamera(Vec3 point) {
    StopAddonBehaviors();
    JumpSpring(physicalCamera, point);
}

void MainCamera::PositionLookat(Vec3 point) {
    StopAddonBehaviors();
    JumpSpring(lookatPoint, point);
}

// Moves the anchors, not the positions, so pans during a glide add up: from an anchor at x 10, two
// pans of 5 lead to 20 wherever the eye is by then. Eye and look-at point shift by the same
// amount, which keeps the viewing direction. An immediate pan then jumps to the new anchors and
// thereby ends any focus.
void MainCamera::Pan(Vec3 amount, bool immediate) {
    AnchorCamera(CurrentCameraAnchor() + amount);
    AnchorLookat(CurrentLookatAnchor() + amount);
    if (immediate) {
        PositionCamera(CurrentCameraAnchor());
        PositionLookat(CurrentLookatAnchor());
    }
}

void MainCamera::StopMoving() {
    StopAddonBehaviors();
    physicalCamera.StopMoving();
    lookatPoint.StopMoving();
}

// Stopped springs leave the next step no glide to carry out, so the object is brought to their
// positions here.
void MainCamera::ForceCameraMoveFinish() {
    physicalCamera.StopMoving();
    lookatPoint.StopMoving();
    GameObj->SetLocalPosition(CurrentCameraPosition());
    GameObj->LookAt(CurrentLookatPosition());
}

void MainCamera::SetupDefaults(float minY, float maxY, float minX, float maxX, float minZ, float maxZ,
                               Vec3 cameraLocation, Vec3 lookatLocation) {
    // The limits arrive with y first and are put in x, y, z order here.
    ultraMin = {minX, minY, minZ};
    ultraMax = {maxX, maxY, maxZ};
    defCameraLocation = cameraLocation;
    defLookatLocation = lookatLocation;
}

void MainCamera::CheckBounds() {
    // Written so that an eye that has become NaN is outside too.
    const Vec3 eye = CurrentCameraPosition();
    // Clamping changes only an eye outside the box: with a limit of 100, an x of 120 becomes 100
    // and no longer equals the eye, while one of exactly 100 still passes.
    if (ComponentMax(ComponentMin(eye, ultraMax), ultraMin) == eye) {
        return;
    }
    Service::Logger->WarnFormat("Camera reached ultra bounds: ({0:F1}, {1:F1}, {2:F1})", eye.x, eye.y, eye.z);
    PositionCamera(defCameraLocation);
    PositionLookat(defLookatLocation);
    // The jumps above still leave a step to be taken up; this settles both springs at the default
    // places.
    StopMoving();
}

void MainCamera::SetCameraFeel(CameraFeel feel) {
    ApplyFeel(physicalCamera, feel);
    ApplyFeel(lookatPoint, feel);
}

void MainCamera::SetRotationFeel(CameraFeel feel) {
    ApplyFeel(rotationSpring, feel);
}

// Call it after the anchors of the glide are set, because the correction is worked out from where
// they lead. A point that is off the screen is ignored, and an earlier focus then stays as it was.
void MainCamera::KeepFocus(Vec3 worldPoint) {
    const Vec3 screenPoint = WorldPositionToScreenPoint(worldPoint);
    if (!Rect::FromMinMax({}, engine::Screen::Size()).Contains(Vec2(screenPoint))) {
        return;
    }
    groundFocusPosition = {worldPoint.x, 0.0f, worldPoint.z};
    screenFocusPosition = screenPoint;
    focusing = true;
    // If the screen point would end up over x 12 and the focus is at x 10, both anchors shift by
    // -2, so the glide ends with the point in place. The pan must not be immediate, as a jump
    // would end the focus just set.
    Pan(groundFocusPosition - ScreenPointToGroundAnchor(screenFocusPosition), false);
}

// Corrects the drift within a glide. Only positions are shifted, by the same amount for eye and
// look-at point, so the anchors chosen by KeepFocus still decide where the glide ends. The object
// takes up the shift at its next step.
void MainCamera::AdjustFocus() {
    Vec3 ground;
    GetGroundPosition(screenFocusPosition, ground);
    const Vec3 drift = groundFocusPosition - ground;
    physicalCamera.SetPosition(CurrentCameraPosition() + drift);
    lookatPoint.SetPosition(CurrentLookatPosition() + drift);
}

void MainCamera::StopAddonBehaviors() {
    focusing = false;
    groundFocusPosition = Vec3::Zero();
    screenFocusPosition = Vec3::Zero();
}

Vec3 MainCamera::ScreenPointToGroundAnchor(Vec3 screenPoint) {
    const Vec3 position = GameObj->LocalPosition();
    const Quat rotation = GameObj->LocalRotation();
    // The ray is cast through the real engine camera, so its object is posed at the anchors for
    // the moment and put back below. Without that, the camera would show the end of the glide at
    // once.
    GameObj->SetLocalPosition(CurrentCameraAnchor());
    GameObj->LookAt(CurrentLookatAnchor());

    Vec3 ground;
    CameraUtils::GetGroundPositionHelper(engineCamera, Vec2(screenPoint), CurrentCameraAnchor(),
                                         DistanceFromEyeToScreen(), GroundOffset, ground);
    GameObj->SetLocalPosition(position);
    GameObj->SetLocalRotation(rotation);
    return ground;
}

bool MainCamera::GetGroundPosition(Vec3 screenPosition, Vec3& groundPosition) {
    // The spring is ahead of the object after a jump, and does not tremble with the harness.
    const Vec3 origin = GroundOffset != 0.0f ? GameObj->Position() : CurrentCameraPosition();
    return CameraUtils::GetGroundPositionHelper(engineCamera, Vec2(screenPosition), origin, DistanceFromEyeToScreen(),
                                                GroundOffset, groundPosition);
}

void MainCamera::GetLookatBoardCell(int32_t& x, int32_t& z) const {
    // Uses the anchor, so during a glide this is the cell where the view will come to rest.
    Vec3 lookat = CurrentLookatAnchor();
    Units::SnapWorldToGridX(lookat.x);
    Units::SnapWorldToGridZ(lookat.z);
    x = Units::WorldToBoardX(lookat.x);
    z = Units::WorldToBoardZ(lookat.z);
}

float MainCamera::DistanceToOrigin(Vec3 eye) {
    // The length of the line from the eye to the origin. For an eye at (0, 30, 40) the direction
    // has y -0.6, and -30 / -0.6 gives 50. The eye must not be at height zero, where this divides
    // zero by zero.
    return -eye.y / (-eye).Normalized().y;
}

void MainCamera::SetFov(float fov) {
    engineCamera->FieldOfView = fov;
    // The distance to the screen depends on the field of view, and DistanceFromEyeToScreen by
    // itself notices only a change of height.
    OnScreenSizeChange();
}

void MainCamera::SetClipPlanes(float nearPlane, float farPlane) {
    engineCamera->NearClipPlane = nearPlane;
    engineCamera->FarClipPlane = farPlane;
}

void MainCamera::ResetClipPlanes() {
    SetClipPlanes(defaultNearClipPlane, defaultFarClipPlane);
}

void MainCamera::OnScreenSizeChange() {
    distanceFromEyeToScreen = CameraUtils::CalculateDistanceFromEyeToScreen(engineCamera);
    measuredScreenHeight = engine::Screen::Size().y;
}

// The window can be resized at any time, and a ray cast with the lens of the old height would meet the
// ground elsewhere than what is drawn under the finger.
float MainCamera::DistanceFromEyeToScreen() {
    if (engine::Screen::Size().y != measuredScreenHeight) {
        OnScreenSizeChange();
    }
    return distanceFromEyeToScreen;
}

void MainCamera::SetHarnessPosition(Vec3 point) {
    // Drops a queued position, which would otherwise replace this one at the next step.
    nextHarnessPos.reset();
    MainPosCameraHarness->SetLocalPosition(point);
}

void MainCamera::ResetHarness(Vec3 lookAtPoint) {
    MainRotCameraHarness->ResetLocalPose();
    MainPosCameraHarness->ResetLocalPose();
    // The queued zero also makes the next step move the eye and look-at point even if their
    // springs are at rest, unless a turn is under way.
    UpdateHarnessPosition(Vec3::Zero());
    PositionLookat(lookAtPoint);
}

void MainCamera::SetRotationHarnessPosition(Vec3 point) {
    MainRotCameraHarness->SetPosition(point);
}

// Goes past the look-at spring, so it lasts only until the next step that moves the eye, which
// aims the object at the spring's position again.
void MainCamera::SetLookAtPositionImmediately(Vec3 lookAtPoint, Quat rotationOffset) {
    GameObj->LookAt(lookAtPoint);
    GameObj->SetRotation(rotationOffset * GameObj->Rotation());
}

void MainCamera::UpdateRotationAnchor(float delta) {
    // Added to the anchor, so turns asked for during a turn add up.
    rotationSpring.SetAnchor({rotationSpring.Anchor().x + delta, 0.0f, 0.0f});
}

void MainCamera::UpdateRotationImmediatelyTo(float angle) {
    const Vec3 turned = rotationSpring.Position();
    // The harness can only be turned by a difference: from 30 degrees, a call for 90 turns it by
    // 60. The spring is then set to match, so that later differences start from the right angle.
    TurnHarness(angle - turned.x);
    rotationSpring.SetPosition({angle, turned.y, 0.0f});
    rotationSpring.StopMoving();
}

void MainCamera::UpdateRotationImmediatelyBy(float delta) {
    UpdateRotationImmediatelyTo(rotationSpring.Position().x + delta);
}

void MainCamera::ResetAndStopRotation() {
    JumpSpring(rotationSpring, Vec3::Zero());
    // The jump alone would count as a turn still to be made. This cancels it; the harness itself
    // is not turned back here.
    rotationSpring.StopMoving();
}

void MainCamera::TurnHarness(float degrees) {
    MainRotCameraHarness->RotateAround(RotateAboutPoint, Vec3::Up(), degrees);
}

void MainCamera::OnViewPhysicsTime(float dt) {
    // Keeps the state of the last step and takes the new one, so that coming to rest can be
    // noticed below.
    const bool wasMoving = std::exchange(isMoving, IsStillMoving());
    if (IsStillRotating()) {
        rotationSpring.Move(dt);
        // The harness is turned by this step's share: 90 degrees a second over 0.02 seconds is 1.8
        // degrees.
        TurnHarness(rotationSpring.Velocity().x * dt);
    } else if (isMoving || nextHarnessPos) {
        MoveEyeAndLookat(dt);
    } else {
        // True only at the first step after a glide, so the event goes out once and not at every
        // idle step.
        if (wasMoving && Service::EventManager) {
            Service::EventManager->SendEvent(EventId::CameraFinishedMoving);
        }
        StopAddonBehaviors();
    }
    if (nextHarnessPos) {
        SetHarnessPosition(*nextHarnessPos);
    }
}

void MainCamera::MoveEyeAndLookat(float dt) {
    constexpr float NO_MOVE_SQUARED = 1e-8f;
    physicalCamera.Move(dt);
    lookatPoint.Move(dt);
    // Checked before the object is moved, so an eye out of bounds is replaced by the default place
    // and never shown.
    CheckBounds();

    // Measured before the object is moved, as it compares the old place with the new one. A step
    // shorter than 0.0001 units counts as arrived and ends the focus.
    const float stepSquared = (GameObj->LocalPosition() - CurrentCameraPosition()).LengthSquared();
    GameObj->SetLocalPosition(CurrentCameraPosition());
    GameObj->LookAt(CurrentLookatPosition());
    if (focusing && stepSquared > NO_MOVE_SQUARED) {
        // Needs the object in its new pose, because the ground under the screen point is found
        // through the engine camera.
        AdjustFocus();
    } else {
        StopAddonBehaviors();
    }
}

}  // namespace kelvos
