/*
 * Projects the corners of a board rectangle through the main camera and fits a UI element to the
 * result. The constructor works out the corners once in world space, places the element and
 * registers for frame time. Each later frame repeats the projection, so the element follows the
 * camera until Destroy ends the registration.
 */
#include "game/ui/hud/overlays/RegionHighlight.h"

#include "game/core/Service.h"
#include "game/core/time/ViewTimeEngine.h"
#include "game/economy/rules/Units.h"
#include "game/ui/framework/elements/UXAnchor.h"
#include "game/ui/framework/elements/UXElement.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/views/camera/CameraManager.h"
#include "game/views/camera/MainCamera.h"
#include "game/views/camera/UXCamera.h"

namespace kelvos {

RegionHighlight::RegionHighlight(UXElement* highlight, float boardX, float boardZ, int width, int depth)
    : buttonHighlight(highlight) {
    UXCamera::SetParent(highlight->Root(), Service::UXController->WorldAnchor->Root());

    // The camera looks along the board's diagonal, so on screen the rectangle stands on a corner.
    const auto corner = [&](float towardsX, float towardsZ) {
        // Each corner lies half the size from the centre: with boardX 10 and width 4, top and left
        // get board x 8, bottom and right get 12.
        return Vec3(Units::BoardToWorldX(boardX + towardsX * static_cast<float>(width) * 0.5f), 0,
                    Units::BoardToWorldZ(boardZ + towardsZ * static_cast<float>(depth) * 0.5f));
    };
    top = corner(-1, -1);
    bottom = corner(1, 1);
    left = corner(-1, 1);
    right = corner(1, -1);

    UpdateHighlightPosition(0);
    Service::ViewTimeEngine->RegisterFrameTimeObserver(this);
}

void RegionHighlight::OnViewFrameTime(float dt) {
    UpdateHighlightPosition(dt);
}

void RegionHighlight::UpdateHighlightPosition(float dt) {
    buttonHighlight->SetVisible(true);
    // The constructor's own call takes this branch and sets the flag, so later frames don't
    // trigger the animation again.
    if (!std::exchange(haveStartedAnim, true)) {
        buttonHighlight->SetTrigger("Show");
    }
    age += dt;
    // The factor falls linearly from 1.7 at age 0 through 1.35 at 0.15 to 1 at 0.3; the max holds
    // it there afterwards.
    const float size = 1.0f + SHRINK_SIZE * std::max(0.0f, 1.0f - age / SHRINK_DURATION);

    const MainCamera* camera = Service::CameraManager->MainCamera();
    const auto onScreen = [camera](Vec3 point) { return Vec2(camera->WorldPositionToScreenPoint(point)); };
    // The midpoint is taken in the world and then projected, so the element sits on the
    // rectangle's centre as the camera sees it.
    buttonHighlight->SetLocalPosition(Vec3(onScreen((left + right) * 0.5f)));
    buttonHighlight->SetWidth(size * (onScreen(right).x - onScreen(left).x));
    buttonHighlight->SetHeight(size * (onScreen(bottom).y - onScreen(top).y));
}

Vec2 RegionHighlight::ScreenExtent() const {
    const MainCamera* camera = Service::CameraManager->MainCamera();
    const auto onScreen = [camera](Vec3 point) { return Vec2(camera->WorldPositionToScreenPoint(point)); };
    return {std::abs(onScreen(right).x - onScreen(left).x), std::abs(onScreen(bottom).y - onScreen(top).y)};
}

void RegionHighlight::Destroy() {
    buttonHighlight = nullptr;
    Service::ViewTimeEngine->UnregisterFrameTimeObserver(this);
}

}  // namespace kelvos
