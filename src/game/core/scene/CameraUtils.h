#pragma once

namespace kelvos::engine {
class Camera;
}  // namespace kelvos::engine

namespace kelvos {

// The screen-to-world maths of the map cameras.
namespace CameraUtils {

// Whether a finger has moved at least 1 % of the screen's width.
bool HasDragged(Vec2 screenPosition, Vec2 lastScreenPosition);
// In pixels.
float CalculateDistanceFromEyeToScreen(engine::Camera* camera);
void ScreenToRay(engine::Camera* camera, Vec2 screenPosition, float distanceFromEyeToScreen, Vec3& direction);
// Where the ray meets the plane y = groundOffset, reported at height 0; false unless it goes down.
bool GetGroundPositionHelper(engine::Camera* camera, Vec2 screenPosition, Vec3 rayOrigin, float distanceFromEyeToScreen,
                             float groundOffset, Vec3& groundPosition);

}  // namespace CameraUtils

}  // namespace kelvos
