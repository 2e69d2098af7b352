/*
 * Projects a point above a model to the screen and moves, hides and scales a user-interface
 * element to match. SetupElements binds the element and fixes its height, after which
 * UpdateLocation is to be called repeatedly and does its work only when the camera or model has
 * moved. Screen slots shared through BuildingTooltipController keep tooltips apart. A separate
 * view timer runs a callback when the element is due to go, and teardown drops that callback
 * without running it.
 */
#include "game/views/world/editing/TooltipHelper.h"

#include "game/board/views/SceneObjectViewComponent.h"
#include "game/core/Service.h"
#include "game/core/time/TimerManager.h"
#include "game/ui/framework/elements/UXElement.h"
#include "game/views/camera/CameraManager.h"
#include "game/views/camera/MainCamera.h"
#include "game/views/world/editing/BuildingTooltipController.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {

bool TooltipHelper::WouldOverlapAnotherTooltip(SceneObjectViewComponent* view) {
    engine::SceneObject* model = view->MainSceneObject();
    // A view without a live model answers true, as does an anchor behind the camera, so callers
    // treat both as having no room.
    if (!IsAlive(model)) {
        return true;
    }
    Vec3 anchor = model->Position();
    anchor.y = view->TooltipHeightOffset + BASE_HEIGHT_OFFSET + view->SceneObjectHeight;
    const Vec3 onScreen = Service::CameraManager->MainCamera()->WorldPositionToScreenPoint(anchor);
    return onScreen.z <= 0 ||
           Service::BuildingTooltipController->UpdateTooltipScreenSlot(nullptr, onScreen.x, onScreen.y);
}

bool TooltipHelper::SetupElements(SceneObjectViewComponent* viewComp, UXElement* element, float extraHeightOffset,
                                  bool addHeight, bool checkOverlap) {
    tooltipElement = element;
    attachmentView = viewComp;
    // Forgets the previous model's position, so that the unmoved test in UpdateLocation does not
    // skip the first placing.
    ResetLastLocations();
    element->SetWidgetDepth(-1);
    // Computed once here. With offsets of 0.5 and 0, the base of 1 and a model 3 high, the anchor
    // stays at 4.5 until the next setup.
    heightOffGround = viewComp->TooltipHeightOffset + BASE_HEIGHT_OFFSET + extraHeightOffset +
                      (addHeight ? viewComp->SceneObjectHeight : 0);
    return UpdateLocation(checkOverlap);
}

void TooltipHelper::TeardownElements(bool clearOverlap) {
    if (clearOverlap) {
        Service::BuildingTooltipController->ClearTooltipScreenSlot(this);
    }
    KillFadeTimer();
    tooltipElement = nullptr;
    attachmentView = nullptr;
    ResetLastLocations();
}

bool TooltipHelper::UpdateLocation(bool checkOverlap) {
    return !enabled || UpdateLocation(0.0f, checkOverlap);
}

bool TooltipHelper::UpdateLocation(float extraHeightOffGround, bool checkOverlap) {
    if (!tooltipElement) {
        return true;
    }
    MainCamera* camera = Service::CameraManager->MainCamera();
    engine::SceneObject* model = attachmentView->MainSceneObject();
    // Shake is taken out so that a shaking camera neither counts as moved nor changes the scale.
    const Vec3 cameraLocation = camera->CurrentCameraPosition() - camera->CurrentCameraShakeOffset;
    const Vec3 viewLocation = IsAlive(model) ? model->Position() : lastViewLocation;
    const bool cameraMoved = !NearlyEqual(cameraLocation, lastCameraLocation);
    // An extra height always forces a new placing, since it can change while camera and model
    // stand still.
    if (extraHeightOffGround == 0 && !cameraMoved && NearlyEqual(viewLocation, lastViewLocation)) {
        return false;
    }
    lastCameraLocation = cameraLocation;
    lastViewLocation = viewLocation;

    const Vec3 anchor(viewLocation.x, heightOffGround + extraHeightOffGround, viewLocation.z);
    const Vec3 onScreen = camera->WorldPositionToScreenPoint(anchor);
    if (checkOverlap && Service::BuildingTooltipController->UpdateTooltipScreenSlot(this, onScreen.x, onScreen.y)) {
        return true;
    }
    const bool inFront = onScreen.z > 0;
    tooltipElement->SetVisible(inFront);
    if (!inFront) {
        return false;
    }
    tooltipElement->SetLocalPosition({onScreen.x, onScreen.y, 0});
    const float distance = Distance(cameraLocation, anchor);
    if (cameraMoved && distance > 0) {
        // At a distance of 150 the scale is 2, at 600 it is 0.5. Movement of the model alone
        // leaves the scale as it was.
        tooltipElement->Root()->SetLocalScale(Vec3::One() * (SCALE_FACTOR / distance));
    }
    return false;
}

void TooltipHelper::SetEnabled(bool value) {
    enabled = value;
    ResetLastLocations();
    if (tooltipElement) {
        tooltipElement->SetVisible(value);
    }
    // Comes after SetVisible because it may hide the element again when the anchor is behind the
    // camera. When disabling, it returns at once.
    UpdateLocation(false);
}

void TooltipHelper::GoAwayIn(float seconds, Delegate<void()> onFadeComplete) {
    if (seconds <= 0) {
        onFadeComplete();
        return;
    }
    // A health bar is told to go away again at every hit, so the same fade is put off rather than made anew.
    if (HasFadeTimer() && onFadeComplete == fadeComplete &&
        Service::ViewTimerManager->PutOffViewTimer(fadeTimerId, seconds)) {
        return;
    }
    // Must precede the assignment below, since it clears fadeComplete.
    KillFadeTimer();
    fadeComplete = std::move(onFadeComplete);
    fadeTimerId = Service::ViewTimerManager->CreateViewTimer(seconds, false, Bind(this, &TooltipHelper::OnFadeTimer));
}

bool TooltipHelper::PutOffFade(float seconds) {
    return seconds > 0 && HasFadeTimer() && Service::ViewTimerManager->PutOffViewTimer(fadeTimerId, seconds);
}

void TooltipHelper::OnFadeTimer() {
    // The id and callback are cleared before the call, so the callback may tear this helper down
    // or start a new fade without its state being overwritten afterwards.
    fadeTimerId = 0;
    const Delegate<void()> onFadeComplete = std::exchange(fadeComplete, nullptr);
    onFadeComplete();
}

void TooltipHelper::KillFadeTimer() {
    if (HasFadeTimer()) {
        Service::ViewTimerManager->EnsureTimerKilled(fadeTimerId);
    }
    fadeComplete = nullptr;
}

void TooltipHelper::ResetLastLocations() {
    lastViewLocation = {};
    lastCameraLocation = {};
}

}  // namespace kelvos
