#pragma once

#include "runtime/engine/render/DrawCall.h"
#include "runtime/engine/scene/Component.h"

namespace kelvos::engine {

class LoadContext;
class PropertyBag;
class RenderTexture;

// Looks along its object's +z and draws while it is active and enabled. Its object's scale has no
// effect on it. Screen points are pixels from the lower left, with the depth in world units in z;
// viewport points run from 0 to 1.
//
// In a bundle: "Camera" with `fieldOfView`, `orthographic`, `orthographicSize`, `near`, `far`,
// `depth`, `layers` (a list of layer numbers; all when absent), `clearColor` (depth only when absent).
class Camera final : public Component {
public:
    // The cameras that are drawing, in order of creation.
    static std::vector<Camera*> All();
    // The camera marked IsMain, also while it is disabled; null when there is none.
    static Camera* Main();

    bool IsMain = false;
    // Cameras draw by rising depth.
    float Depth = 0.0f;
    uint32_t CullingMask = 0xFFFFFFFF;
    ClearMode Clear = ClearMode::SolidColor;
    Color BackgroundColor = Color::Black();
    bool Orthographic = false;
    float FieldOfView = 60.0f;      // Vertical, in degrees.
    float OrthographicSize = 5.0f;  // Half the height.
    float NearClipPlane = 0.3f;     // May be negative for an orthographic camera.
    float FarClipPlane = 1000.0f;
    // Null draws to the screen.
    Ref<RenderTexture> TargetTexture;

    int32_t PixelWidth() const;
    int32_t PixelHeight() const;
    // That of the target, unless one was set.
    float Aspect() const;
    void SetAspect(float value) { fixedAspect = value; }

    // View space looks down -z, although the object's forward is +z.
    Mat4 CameraToWorldMatrix() const;
    Mat4 WorldToCameraMatrix() const;
    Mat4 ProjectionMatrix() const;

    Vec3 WorldToViewportPoint(Vec3 worldPoint) const;
    Vec3 WorldToScreenPoint(Vec3 worldPoint) const;
    Vec3 ViewportToWorldPoint(Vec3 viewportPoint) const;
    Vec3 ScreenToWorldPoint(Vec3 screenPoint) const;
    Vec3 ViewportToScreenPoint(Vec3 viewportPoint) const;
    Vec3 ScreenToViewportPoint(Vec3 screenPoint) const;
    // Begins on the near plane.
    Ray ScreenPointToRay(Vec2 screenPoint) const;
    Ray ScreenPointToRay(Vec3 screenPoint) const { return ScreenPointToRay(Vec2(screenPoint)); }

    // Gathers, culls and sorts what this camera sees now.
    CameraPass BuildPass() const;

    void OnLoad(const PropertyBag& properties, LoadContext& context) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // Half the width and height of the view at that depth.
    Vec2 HalfExtentAt(float depth) const;

    std::optional<float> fixedAspect;
};

}  // namespace kelvos::engine
