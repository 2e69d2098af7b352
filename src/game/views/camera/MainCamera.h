#pragma once

#include "game/core/math/DampedSpring.h"
#include "game/core/time/TimeObservers.h"
#include "game/views/camera/CameraBase.h"

namespace kelvos::engine {
class SceneObject;
}  // namespace kelvos::engine

namespace kelvos {

KELVOS_ENUM(CameraFeel, NoChange, Slow, Medium, Fast);

// The camera of bases, battles and the galaxy map. Its eye, its look-at point and its turn about the
// vertical each hang on a spring, so that every move glides.
class MainCamera final : public WorldCamera, public virtual IViewPhysicsTimeObserver {
public:
    static constexpr const char* HARNESS_NAME = "Main Camera Harness";

    // Throws when the scene has no main camera.
    MainCamera();

    // These jump.
    void PositionCamera(Vec3 point);
    void PositionLookat(Vec3 point);
    // These glide.
    void AnchorCamera(Vec3 point) { physicalCamera.SetAnchor(point); }
    void AnchorLookat(Vec3 point) { lookatPoint.SetAnchor(point); }
    void Pan(Vec3 amount, bool immediate);
    void StopMoving();
    void ForceCameraMoveFinish();

    Vec3 CurrentCameraAnchor() const { return physicalCamera.Anchor(); }
    Vec3 CurrentLookatAnchor() const { return lookatPoint.Anchor(); }
    Vec3 CurrentCameraPosition() const { return physicalCamera.Position(); }
    Vec3 CurrentLookatPosition() const { return lookatPoint.Position(); }
    bool IsStillMoving() const { return physicalCamera.IsStillMoving() || lookatPoint.IsStillMoving(); }

    // An eye that leaves the box jumps back to the given places.
    void SetupDefaults(float minY, float maxY, float minX, float maxX, float minZ, float maxZ, Vec3 cameraLocation,
                       Vec3 lookatLocation);
    Vec3 DefCameraLocation() const { return defCameraLocation; }
    Vec3 DefLookatLocation() const { return defLookatLocation; }
    void CheckBounds();

    // NoChange counts as Fast: callers that mean it do not call.
    void SetCameraFeel(CameraFeel feel);
    void SetRotationFeel(CameraFeel feel);

    // Holds a world point under its present screen point for the length of the current glide.
    void KeepFocus(Vec3 worldPoint);
    void AdjustFocus();
    void StopAddonBehaviors();
    // The ground that will be under the screen point once the springs have settled.
    Vec3 ScreenPointToGroundAnchor(Vec3 screenPoint);

    bool GetGroundPosition(Vec3 screenPosition, Vec3& groundPosition) override;
    void GetLookatBoardCell(int32_t& x, int32_t& z) const;
    static float DistanceToOrigin(Vec3 eye);

    void SetFov(float fov);
    void SetClipPlanes(float nearPlane, float farPlane);
    void ResetClipPlanes();
    void OnScreenSizeChange();

    void SetHarnessPosition(Vec3 point);
    // Takes effect at the next physics step.
    void UpdateHarnessPosition(Vec3 point) { nextHarnessPos = point; }
    void ResetHarness(Vec3 lookAtPoint);
    void SetRotationHarnessPosition(Vec3 point);
    void SetLookAtPositionImmediately(Vec3 lookAtPoint, Quat rotationOffset);

    // Its x is the turn about RotateAboutPoint, in degrees.
    DampedSpring& RotationSpring() { return rotationSpring; }
    void UpdateRotationAnchor(float delta);
    void UpdateRotationImmediatelyTo(float angle);
    void UpdateRotationImmediatelyBy(float delta);
    void ResetAndStopRotation();
    bool IsStillRotating() const { return rotationSpring.IsStillMoving(); }

    void OnViewPhysicsTime(float dt) override;

    // The camera's object hangs under the position harness, and that under the rotation harness.
    Ref<engine::SceneObject> GameObj;
    Ref<engine::SceneObject> MainPosCameraHarness;
    Ref<engine::SceneObject> MainRotCameraHarness;
    Vec3 RotateAboutPoint;
    Vec3 CurrentCameraShakeOffset;

private:
    static constexpr float UNBOUNDED = 1e10f;

    void MoveEyeAndLookat(float dt);
    float DistanceFromEyeToScreen();
    void TurnHarness(float degrees);

    DampedSpring physicalCamera;
    DampedSpring lookatPoint;
    DampedSpring rotationSpring;
    Vec3 ultraMin = Vec3::One() * -UNBOUNDED;
    Vec3 ultraMax = Vec3::One() * UNBOUNDED;
    Vec3 defCameraLocation;
    Vec3 defLookatLocation = Vec3::Forward();
    float distanceFromEyeToScreen = 0.0f;  // Pixels.
    float measuredScreenHeight = 0.0f;     // The screen height that distance was taken for.
    float defaultNearClipPlane = 0.0f;
    float defaultFarClipPlane = 0.0f;

    bool isMoving = false;
    bool focusing = false;
    Vec3 groundFocusPosition;
    Vec3 screenFocusPosition;
    std::optional<Vec3> nextHarnessPos;
};

}  // namespace kelvos
