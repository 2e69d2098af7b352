#pragma once

namespace kelvos::engine {
class Camera;
}  // namespace kelvos::engine

namespace kelvos {

// The game's face on one engine camera.
class CameraBase : public Object {
public:
    engine::Camera* Camera() const { return engineCamera; }

    Ray ScreenPointToRay(Vec3 screenPoint) const;
    Vec3 ViewportPositionToScreenPoint(Vec3 viewportPosition) const;
    void Enable();
    void Disable();

protected:
    Ref<engine::Camera> engineCamera;
};

// A camera that looks at a ground on which things can be touched.
class WorldCamera : public CameraBase {
public:
    // Pixels from the lower left, with the depth in z.
    Vec3 WorldPositionToScreenPoint(Vec3 worldPoint) const;
    // False, leaving `groundPosition` alone, when the ray through the screen point misses the ground.
    virtual bool GetGroundPosition(Vec3 screenPosition, Vec3& groundPosition) = 0;

    // The height of the plane that ground positions are taken on.
    float GroundOffset = 0.0f;
};

}  // namespace kelvos
