/*
 * Turns a camera's settings and its object's position and rotation into matrices, point
 * conversions and a sorted list of draw calls. Enabled cameras enter a shared roster in OnEnable
 * and leave it in OnDisable; All reads it, and Main searches it first. HalfExtentAt gives the size
 * of the view at a depth, and the conversions, the screen ray and the culling all rest on it, so
 * they agree about what is in view. BuildPass lets the drawables submit their calls, drops what
 * cannot be drawn or seen, sorts small keys and then moves the calls into that order.
 */
#include "runtime/engine/render/Camera.h"

#include "runtime/engine/Backend.h"
#include "runtime/engine/assets/LoadContext.h"
#include "runtime/engine/assets/PropertyBag.h"
#include "runtime/engine/render/Material.h"
#include "runtime/engine/render/Mesh.h"
#include "runtime/engine/render/RenderTexture.h"
#include "runtime/engine/render/Renderer.h"
#include "runtime/engine/render/Shader.h"
#include "runtime/engine/scene/ComponentSchedule.h"
#include "runtime/engine/scene/Roster.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos::engine {

namespace {

Roster<Camera>& ActiveCameras() {
    static Roster<Camera> cameras;
    return cameras;
}

// The comparison goes field by field in the order of declaration, so moving a field changes the
// drawing order. Overlays come last because false sorts before true, and the index settles ties by
// order of submission.
struct SortableCall {
    bool overlay = false;
    int32_t rank = 0;       // The queue, or the order among overlays.
    float nearness = 0.0f;  // Rising in drawing order.
    size_t index = 0;

    auto operator<=>(const SortableCall&) const = default;
};

// Whether a box in view space may show.
bool MayBeInView(const Camera& camera, const Bounds& box, Vec2 halfExtentAtFarSide) {
    // Depth is positive in front of the camera: a box with its center at z -10 and an extent of 2
    // covers the depths 8 to 12. The sides are tested against the view at the box's far side,
    // where a perspective view is widest, so some boxes just outside the view are kept but none
    // inside it is lost.
    const float depth = -box.center.z;
    return depth + box.extents.z >= camera.NearClipPlane && depth - box.extents.z <= camera.FarClipPlane &&
           std::abs(box.center.x) - box.extents.x <= halfExtentAtFarSide.x &&
           std::abs(box.center.y) - box.extents.y <= halfExtentAtFarSide.y;
}

}  // namespace

std::vector<Camera*> Camera::All() {
    return ActiveCameras().All();
}

Camera* Camera::Main() {
    for (Camera* camera : All()) {
        if (camera->IsMain) {
            return camera;
        }
    }
    // Disabled cameras are not in the roster, so the scene's objects are searched for one that is
    // marked.
    for (SceneObject* root : SceneObject::Roots()) {
        for (Camera* camera : root->GetComponentsInChildren<Camera>(true)) {
            if (camera->IsMain) {
                return camera;
            }
        }
    }
    return nullptr;
}

int32_t Camera::PixelWidth() const {
    return TargetTexture ? TargetTexture->Width() : Screen::Width();
}

int32_t Camera::PixelHeight() const {
    return TargetTexture ? TargetTexture->Height() : Screen::Height();
}

float Camera::Aspect() const {
    return fixedAspect.value_or(static_cast<float>(PixelWidth()) / static_cast<float>(PixelHeight()));
}

Mat4 Camera::CameraToWorldMatrix() const {
    return Mat4::Compose(GetTransform()->Position(), GetTransform()->Rotation(), {1.0f, 1.0f, -1.0f});
}

Mat4 Camera::WorldToCameraMatrix() const {
    const Mat4 turn = Mat4::Compose(Vec3::Zero(), GetTransform()->Rotation().Inverse(), Vec3::One());
    // Applied from right to left: move the camera to the origin, undo its rotation, then flip z. A
    // point 5 units ahead ends at z -5. The object's scale is left out on purpose of the result,
    // as in CameraToWorldMatrix.
    return Mat4::Scaling({1.0f, 1.0f, -1.0f}) * turn * Mat4::Translation(-GetTransform()->Position());
}

Mat4 Camera::ProjectionMatrix() const {
    if (Orthographic) {
        return Mat4::Orthographic(OrthographicSize, Aspect(), NearClipPlane, FarClipPlane);
    }
    // A camera that was orthographic a moment ago may still have a negative near plane.
    constexpr float MIN_NEAR_PLANE = 0.001f;
    return Mat4::Perspective(FieldOfView, Aspect(), std::max(NearClipPlane, MIN_NEAR_PLANE), FarClipPlane);
}

Vec2 Camera::HalfExtentAt(float depth) const {
    // At 60 degrees and depth 10 this is 10 * tan(30°), about 5.77. An orthographic view has the
    // same size at every depth.
    const float halfHeight = Orthographic ? OrthographicSize : depth * std::tan(FieldOfView * 0.5f * DEG_TO_RAD);
    return {halfHeight * Aspect(), halfHeight};
}

Vec3 Camera::WorldToViewportPoint(Vec3 worldPoint) const {
    const Vec3 seen = GetTransform()->Rotation().Inverse() * (worldPoint - GetTransform()->Position());
    const Vec2 half = HalfExtentAt(seen.z);
    // At depth 0 a perspective view has no size, and the divisions below would give no usable
    // numbers. Behind the camera the size is negative, which mirrors the point; callers can tell
    // by the negative z.
    if (half.y == 0.0f) {
        return Vec3::Zero();
    }
    return {0.5f + 0.5f * seen.x / half.x, 0.5f + 0.5f * seen.y / half.y, seen.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 worldPoint) const {
    return ViewportToScreenPoint(WorldToViewportPoint(worldPoint));
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewportPoint) const {
    // Undoes WorldToViewportPoint: 0 to 1 becomes -1 to 1, so 0.75 lies at half of the half
    // extent. The z must hold the depth, since it sets that extent.
    const Vec2 across = (Vec2(viewportPoint) * 2.0f - Vec2::One()) * HalfExtentAt(viewportPoint.z);
    return GetTransform()->Position() + GetTransform()->Rotation() * Vec3(across, viewportPoint.z);
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screenPoint) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screenPoint));
}

Vec3 Camera::ViewportToScreenPoint(Vec3 viewportPoint) const {
    return viewportPoint * Vec3(static_cast<float>(PixelWidth()), static_cast<float>(PixelHeight()), 1.0f);
}

Vec3 Camera::ScreenToViewportPoint(Vec3 screenPoint) const {
    return {screenPoint.x / static_cast<float>(PixelWidth()), screenPoint.y / static_cast<float>(PixelHeight()),
            screenPoint.z};
}

Ray Camera::ScreenPointToRay(Vec2 screenPoint) const {
    const Vec3 viewportPoint = ScreenToViewportPoint(Vec3(screenPoint, NearClipPlane));
    // The extent at depth 1 gives the sideways movement per unit of depth, so the ray passes
    // through the same screen point at every depth. Orthographic rays all run parallel to the
    // object's forward.
    const Vec2 slope = Orthographic ? Vec2::Zero() : (Vec2(viewportPoint) * 2.0f - Vec2::One()) * HalfExtentAt(1.0f);
    return {ViewportToWorldPoint(viewportPoint), GetTransform()->Rotation() * Vec3(slope, 1.0f)};
}

CameraPass Camera::BuildPass() const {
    std::vector<DrawCall> submitted;
    for (Drawable* drawable : Drawable::All()) {
        if (drawable->GetSceneObject()->IsInLayers(CullingMask)) {
            CallGuarded("drawing", [&] { drawable->Submit(*this, submitted); });
        }
    }

    CameraPass pass{WorldToCameraMatrix(), ProjectionMatrix(), Clear, BackgroundColor, {}};
    std::vector<SortableCall> visible;
    for (size_t i = 0; i < submitted.size(); i++) {
        const DrawCall& call = submitted[i];
        // The sorting below reads the shader's preset, so a call without a material or shader must
        // be dropped first.
        if (!call.mesh || !call.mesh->IsDrawable() || !call.material || !call.material->GetShader()) {
            continue;
        }
        const Bounds box = call.mesh->LocalBounds().Transformed(pass.worldToView * call.localToWorld);
        // The far side's depth is extents.z - center.z: 2 + 10 = 12 for a center at z -10.
        if (!MayBeInView(*this, box, HalfExtentAt(box.extents.z - box.center.z))) {
            continue;
        }
        // Overlays get equal nearness, so that within one order only the index decides.
        if (call.overlayOrder) {
            visible.push_back({true, *call.overlayOrder, 0.0f, i});
            continue;
        }
        // Solid things go front to back, which saves shading what is hidden. Decals go bottom to top.
        const ShaderPreset& preset = call.material->GetShader()->Preset();
        // Smaller values draw first. For depths 8 and 12, opaque calls get 8 and 12, so the nearer
        // leads; blended ones get -8 and -12, so the farther leads.
        const float byDistance = preset.blend == BlendMode::Opaque ? -box.center.z : box.center.z;
        visible.push_back(
            {false, call.material->RenderQueue(), preset.decal ? call.localToWorld.Column(3).y : byDistance, i});
    }

    std::stable_sort(visible.begin(), visible.end());
    pass.calls.reserve(visible.size());
    for (const SortableCall& call : visible) {
        // Each index occurs once among the keys, so no call is used after it has been moved out.
        pass.calls.push_back(std::move(submitted[call.index]));
    }
    return pass;
}

void Camera::OnLoad(const PropertyBag& properties, LoadContext&) {
    Depth = properties.GetFloat("depth", Depth);
    FieldOfView = properties.GetFloat("fieldOfView", FieldOfView);
    Orthographic = properties.GetBool("orthographic", Orthographic);
    OrthographicSize = properties.GetFloat("orthographicSize", OrthographicSize);
    NearClipPlane = properties.GetFloat("near", NearClipPlane);
    FarClipPlane = properties.GetFloat("far", FarClipPlane);
    Clear = properties.Has("clearColor") ? ClearMode::SolidColor : ClearMode::DepthOnly;
    BackgroundColor = properties.GetColor("clearColor", BackgroundColor);
    if (properties.Has("layers")) {
        // A list replaces the default of all layers, so the mask starts empty: layers 0 and 3 give
        // 1 + 8 = 9. The clamp keeps the shift below 32, beyond which it would be undefined.
        CullingMask = 0;
        for (const float layer : properties.GetNumbers("layers")) {
            CullingMask |= 1u << Clamp(RoundToInt(layer), 0, 31);
        }
    }
}

void Camera::OnEnable() {
    ActiveCameras().Add(this);
}

void Camera::OnDisable() {
    ActiveCameras().Remove(this);
}

}  // namespace kelvos::engine
