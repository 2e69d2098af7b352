#pragma once

#include "runtime/engine/scene/Component.h"

namespace kelvos::engine {

class LoadContext;
class PropertyBag;
class SceneObject;

// A box in its object's frame that rays can hit while it is active and enabled.
//
// In a bundle: "BoxCollider" with `size` and `center`.
class BoxCollider final : public Component {
public:
    Vec3 Size = Vec3::One();  // A depth of 0 is fine.
    Vec3 Center;

    // The box along the world's axes that holds it.
    Bounds WorldBounds() const;
    // How far along the ray it is hit. A ray that begins inside does not hit.
    std::optional<float> Intersect(const Ray& ray) const;

    void OnLoad(const PropertyBag& properties, LoadContext& context) override;
    void OnEnable() override;
    void OnDisable() override;
};

struct RaycastHit {
    BoxCollider* collider = nullptr;
    SceneObject* object = nullptr;
    Vec3 point;
    float distance = 0.0f;
};

inline constexpr uint32_t ALL_LAYERS = 0xFFFFFFFF;

// The nearest hit of an endless ray among the objects on the mask's layers.
std::optional<RaycastHit> Raycast(const Ray& ray, uint32_t layerMask = ALL_LAYERS);
// Every hit, nearest first.
std::vector<RaycastHit> RaycastAll(const Ray& ray, uint32_t layerMask = ALL_LAYERS);

}  // namespace kelvos::engine
