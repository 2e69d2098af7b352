#pragma once

namespace kelvos::engine {

class Material;
class Mesh;

// One mesh to draw with one material.
//
// Ordinary calls draw by queue; within a blended queue, the farthest first. Overlay calls (the
// interface) draw after all of those, without a depth test, by rising `overlayOrder` and then in the
// order in which they were submitted.
struct DrawCall {
    Ref<Mesh> mesh;
    Ref<Material> material;
    Mat4 localToWorld;
    std::optional<int32_t> overlayOrder;
    // Only what lies inside this rectangle of the mesh's own x and y shows, fading out over
    // `clipSoftness` toward its edges.
    std::optional<Rect> clip;
    Vec2 clipSoftness;
};

enum class ClearMode { SolidColor, DepthOnly };

// What one camera draws in one frame, in drawing order.
struct CameraPass {
    Mat4 worldToView;
    Mat4 projection;
    ClearMode clear = ClearMode::SolidColor;
    Color background;
    std::vector<DrawCall> calls;
};

}  // namespace kelvos::engine
