/*
 * Follows one finger from press to release and reports the result to the galaxy view controller.
 * Drags turn the galaxy as they come in and add up a movement and its duration; on release these
 * decide between a tap, a swipe and a plain let-go. Enable and Disable belong in pairs, and denied
 * input drops the gesture in progress.
 */
#include "game/galaxy/GalaxyManipulator.h"

#include "game/core/Service.h"
#include "game/core/time/ViewTimeEngine.h"
#include "game/galaxy/GalaxyViewController.h"
#include "game/player/GameConstants.h"
#include "game/views/camera/CameraManager.h"
#include "game/views/camera/MainCamera.h"
#include "game/views/camera/input/UserInputInhibitor.h"
#include "game/views/camera/input/UserInputManager.h"
#include "runtime/engine/render/Camera.h"
#include "runtime/engine/scene/BoxCollider.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {

void GalaxyManipulator::Enable() {
    Service::ViewTimeEngine->RegisterFrameTimeObserver(this);
    Service::UserInputManager->RegisterObserver(this, UserInputLayer::World);
}

void GalaxyManipulator::Disable() {
    Service::ViewTimeEngine->UnregisterFrameTimeObserver(this);
    Service::UserInputManager->UnregisterObserver(this, UserInputLayer::World);
    Reset();
}

void GalaxyManipulator::Reset() {
    ResetSwipe();
    anchorFingerId = NO_FINGER;
    isPressed = false;
    isMoving = false;
    lastGroundPosition = {};
    lastScreenPosition = {};
    pressedSceneObject = nullptr;
}

void GalaxyManipulator::ResetSwipe() {
    movementAmount = 0;
    movementTime = 0;
}

bool GalaxyManipulator::DropIfInputDenied() {
    const bool denied = Service::UserInputInhibitor->IsDenying();
    if (denied) {
        Reset();
    }
    return denied;
}

EatResponse GalaxyManipulator::OnPress(int id, engine::SceneObject* target, Vec2 screenPosition, Vec3 groundPosition) {
    if (DropIfInputDenied() || (anchorFingerId != NO_FINGER && id != anchorFingerId)) {
        return EatResponse::NotEaten;
    }
    anchorFingerId = id;
    // A repeated press by the same finger keeps the first starting point and target.
    if (!std::exchange(isPressed, true)) {
        initialPos = groundPosition;
        lastGroundPosition = groundPosition;
        lastScreenPosition = screenPosition;
        pressedSceneObject = target;
    }
    return EatResponse::Eaten;
}

EatResponse GalaxyManipulator::OnDrag(int id, engine::SceneObject*, Vec2 screenPosition, Vec3 groundPosition) {
    if (DropIfInputDenied() || id != anchorFingerId) {
        return EatResponse::NotEaten;
    }
    const float turn =
        Service::GalaxyViewController->UpdateGalaxyRotation(groundPosition, lastGroundPosition, initialPos);
    lastGroundPosition = groundPosition;
    lastScreenPosition = screenPosition;
    // A turn of 0.2 degrees has still rotated the galaxy, but it leaves a tap possible and adds
    // nothing to the swipe.
    if (std::abs(turn) < RESET_PRESSED_ROTATION_THRESHOLD) {
        return EatResponse::Eaten;
    }

    isMoving = true;
    pressedSceneObject = nullptr;
    // Opposite signs give a negative product: after 6 degrees, a turn of -2 restarts the swipe at
    // -2. An amount of zero has no direction yet and does not count as reversed.
    const bool reversed = turn * movementAmount < 0;
    if (reversed) {
        ResetSwipe();
    }
    movementAmount += turn;
    return EatResponse::Eaten;
}

EatResponse GalaxyManipulator::OnRelease(int id) {
    if (!DropIfInputDenied() && id == anchorFingerId) {
        // Reads the gesture's state, so it has to come before Reset.
        HandleRelease();
        Reset();
    }
    return EatResponse::NotEaten;
}

void GalaxyManipulator::HandleRelease() {
    GalaxyViewController* galaxy = Service::GalaxyViewController;
    // A tap needs the same object under the finger at both ends; a counted drag has already
    // cleared the pressed one.
    if (pressedSceneObject && pressedSceneObject == GetCurrentHoveredObject()) {
        galaxy->OnGalaxyObjectClicked(pressedSceneObject);
        return;
    }
    const bool flicked = std::abs(movementAmount) >= GameConstants::GALAXY_PLANET_SWIPE_MIN_MOVE &&
                         movementTime <= GameConstants::GALAXY_PLANET_SWIPE_MAX_TIME;
    if (flicked) {
        galaxy->OnTouchReleased(movementAmount > 0 ? GalaxySwipeType::SwipeRight : GalaxySwipeType::SwipeLeft);
    } else {
        galaxy->OnTouchReleased(GalaxySwipeType::None);
    }
}

EatResponse GalaxyManipulator::OnScroll(float, Vec2) {
    return EatResponse::Eaten;
}

void GalaxyManipulator::OnViewFrameTime(float dt) {
    // The clock starts with the first counted turn, so holding still before it does not spoil a
    // swipe.
    if (isMoving) {
        movementTime += dt;
    }
}

engine::SceneObject* GalaxyManipulator::GetCurrentHoveredObject() const {
    const engine::Camera* camera = Service::CameraManager->MainCamera()->Camera();
    // OnRelease brings no position, so the ray goes through the last one seen.
    const std::optional<engine::RaycastHit> hit =
        engine::Raycast(camera->ScreenPointToRay(lastScreenPosition), camera->CullingMask);
    return hit ? hit->object : nullptr;
}

}  // namespace kelvos
