/*
 * Passes ray casts, point conversions and switching on and off straight to the engine camera. That
 * camera is held by the base class but set by the derived one, which must do so before any of
 * these calls.
 */
#include "game/views/camera/CameraBase.h"

#include "runtime/engine/render/Camera.h"

namespace kelvos {

Ray CameraBase::ScreenPointToRay(Vec3 screenPoint) const {
    return engineCamera->ScreenPointToRay(screenPoint);
}

Vec3 CameraBase::ViewportPositionToScreenPoint(Vec3 viewportPosition) const {
    return engineCamera->ViewportToScreenPoint(viewportPosition);
}

void CameraBase::Enable() {
    engineCamera->SetEnabled(true);
}

void CameraBase::Disable() {
    engineCamera->SetEnabled(false);
}

Vec3 WorldCamera::WorldPositionToScreenPoint(Vec3 worldPoint) const {
    return engineCamera->WorldToScreenPoint(worldPoint);
}

}  // namespace kelvos
