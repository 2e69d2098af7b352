/*
 * Turns screen positions into world-space rays and ground points. CalculateDistanceFromEyeToScreen
 * gives the depth, in pixels, that ScreenToRay joins with the pixel offset from the screen's
 * centre, so both parts of the vector share one unit.
 */
#include "game/core/scene/CameraUtils.h"

#include "runtime/engine/Backend.h"
#include "runtime/engine/render/Camera.h"

namespace kelvos::CameraUtils {

bool HasDragged(Vec2 screenPosition, Vec2 lastScreenPosition) {
    constexpr float DRAG_THRESHOLD_SCREEN_WIDTH_PERCENTAGE = 0.01f;
    const float threshold = DRAG_THRESHOLD_SCREEN_WIDTH_PERCENTAGE * engine::Screen::Size().x;
    // Comparing squares avoids a square root.
    return (screenPosition - lastScreenPosition).LengthSquared() >= threshold * threshold;
}

float CalculateDistanceFromEyeToScreen(engine::Camera* camera) {
    // Half the screen's height over the tangent of half the field of view: 1000 pixels and 90
    // degrees give 500.
    return engine::Screen::Size().y * 0.5f / std::tan(camera->FieldOfView * 0.5f * DEG_TO_RAD);
}

void ScreenToRay(engine::Camera* camera, Vec2 screenPosition, float distanceFromEyeToScreen, Vec3& direction) {
    // View space looks down -z.
    const Vec3 inView(screenPosition - engine::Screen::Size() * 0.5f, -distanceFromEyeToScreen);
    direction = camera->CameraToWorldMatrix().MultiplyVector(inView).Normalized();
}

bool GetGroundPositionHelper(engine::Camera* camera, Vec2 screenPosition, Vec3 rayOrigin, float distanceFromEyeToScreen,
                             float groundOffset, Vec3& groundPosition) {
    Vec3 direction;
    ScreenToRay(camera, screenPosition, distanceFromEyeToScreen, direction);
    // Also keeps the division below from meeting a zero; groundPosition is left untouched.
    if (direction.y >= 0.0f) {
        return false;
    }
    // From a height of 10 with direction.y -0.5 and no offset, the ray runs for 20 units.
    const Vec3 hit = rayOrigin + direction * ((groundOffset - rayOrigin.y) / direction.y);
    groundPosition = {hit.x, 0.0f, hit.z};
    return true;
}

}  // namespace kelvos::CameraUtils
