#pragma once

#include "runtime/engine/render/DrawCall.h"
#include "runtime/engine/render/Renderer.h"

namespace kelvos::engine {

class Camera;
class CloneMap;
class LoadContext;
class Mesh;
class PropertyBag;

// A ribbon that faces the camera along the path that its object has lately moved.
//
// In a bundle: "TrailRenderer" with `time`, `startWidth`, `endWidth`, `startColor`, `endColor`, and
// `material` (additive when absent).
class TrailRenderer final : public Renderer {
public:
    // How many seconds a point lasts; 0 or less clears the trail and keeps it empty.
    float Time = 0.5f;
    float StartWidth = 0.3f;
    float EndWidth = 0.0f;
    Color StartColor = Color::White();
    Color EndColor = Color::White().WithAlpha(0.0f);

    void Clear() { points.clear(); }
    int32_t PointCount() const { return CountOf(points); }

    void Submit(const Camera& camera, std::vector<DrawCall>& calls) override;
    void OnLoad(const PropertyBag& properties, LoadContext& context) override;
    void OnCloned(const CloneMap& map) override;
    void OnLateFrame(float dt) override;
    void OnDisable() override;

private:
    struct Point {
        Vec3 position;
        float age = 0.0f;
    };

    std::vector<Point> points;  // Oldest first.
    Ref<Mesh> ribbon;
};

}  // namespace kelvos::engine
