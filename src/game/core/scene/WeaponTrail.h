#pragma once

#include "runtime/engine/scene/Component.h"

namespace kelvos::engine {
class CloneMap;
class LoadContext;
class Material;
class Mesh;
class PropertyBag;
class SceneObject;
}  // namespace kelvos::engine

namespace kelvos {

// Draws a fading ribbon between two carried points. The ribbon is an object of its own in world
// space, so it stays behind while the carrier moves on.
//
// In a bundle: "WeaponTrail" with `material`, the nodes `base` and `tip`, and optionally `lifeTime`,
// `colors` (r g b a for each step of age), `sizes`, `minVertexDistance`, `maxVertexDistance`,
// `maxAngle`, `subdivisions` and `emit`.
class WeaponTrail final : public engine::Component {
public:
    // Makes the ribbon again after the component was disabled.
    void Restart();
    void ChangeLifeTime(float time) { lifeTime = time; }
    void SetEmit(bool value) { emit = value; }

    // The spline through the nodes, with `slices` points between each two.
    static std::vector<Vec3> NewCatmullRom(std::span<const Vec3> nodes, int32_t slices);
    static Vec3 CatmullRom(Vec3 previous, Vec3 start, Vec3 end, Vec3 next, float elapsedTime, float duration);

    void OnLoad(const engine::PropertyBag& properties, engine::LoadContext& context) override;
    void OnCloned(const engine::CloneMap& map) override;
    void OnStart() override;
    void OnLateFrame(float dt) override;
    void OnDisable() override;

private:
    struct Point {
        float TimeCreated = 0.0f;
        Vec3 BasePosition;
        Vec3 TipPosition;
    };

    void SetUp();
    void Sample();
    bool NeedsNewPoint(float distanceMoved) const;
    void SmoothNewestSegments();
    void BuildMesh();

    bool emit = true;
    Ref<engine::Material> material;
    float lifeTime = 1.0f;
    std::vector<Color> colors;
    std::vector<float> sizes;
    float minVertexDistance = 0.2f;
    float maxVertexDistance = 2.0f;
    float maxAngle = 10.0f;
    int32_t subdivisions = 4;
    Weak<engine::SceneObject> weaponBase;
    Weak<engine::SceneObject> weaponTip;

    std::vector<Point> points;
    std::vector<Point> smoothedPoints;
    Ref<engine::SceneObject> trailObject;
    Ref<engine::Mesh> trailMesh;
    Vec3 lastPosition;
    bool isSetUp = false;
};

}  // namespace kelvos
