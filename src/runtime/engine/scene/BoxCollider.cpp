/*
 * Keeps a list of the running box colliders and tests rays against them. OnEnable and OnDisable
 * maintain the list, RaycastAll walks it, filters by layer and sorts the hits, and Raycast takes
 * the first of those. Intersect does the geometry for one box in two passes, rough and exact.
 */
#include "runtime/engine/scene/BoxCollider.h"

#include "runtime/engine/assets/LoadContext.h"
#include "runtime/engine/assets/PropertyBag.h"
#include "runtime/engine/scene/Roster.h"
#include "runtime/engine/scene/SceneObject.h"
#include "runtime/engine/scene/Transform.h"

namespace kelvos::engine {

namespace {

Roster<BoxCollider>& ActiveColliders() {
    static Roster<BoxCollider> colliders;
    return colliders;
}

}  // namespace

Bounds BoxCollider::WorldBounds() const {
    return Bounds(Center, Size).Transformed(GetTransform()->LocalToWorld());
}

std::optional<float> BoxCollider::Intersect(const Ray& ray) const {
    // The cheap test first; it also keeps a box that is scaled to nothing from being hit everywhere.
    constexpr float ROUNDING_MARGIN = 1e-3f;
    Bounds rough = WorldBounds();
    // A flat box, with a size of 0 along one axis, still gets some thickness here, so that
    // rounding does not reject it.
    rough.extents += Vec3::One() * ROUNDING_MARGIN;
    if (!rough.IntersectLine(ray.origin, ray.direction)) {
        return std::nullopt;
    }

    // Tested in the object's turned but unscaled frame, which exists whatever its scale.
    const Transform& transform = *GetTransform();
    const Quat intoFrame = transform.Rotation().Inverse();
    const Vec3 scale = transform.WorldScale();
    const Bounds box(Center * scale, Size * scale);
    const std::optional<float> distance =
        box.IntersectLine(intoFrame * (ray.origin - transform.Position()), intoFrame * ray.direction);
    // An empty optional compares as less than 0, so a miss and a hit at or behind the origin both
    // give nothing.
    return distance > 0.0f ? distance : std::nullopt;
}

void BoxCollider::OnLoad(const PropertyBag& properties, LoadContext&) {
    Size = properties.GetVec3("size", Size);
    Center = properties.GetVec3("center", Center);
}

void BoxCollider::OnEnable() {
    ActiveColliders().Add(this);
}

void BoxCollider::OnDisable() {
    ActiveColliders().Remove(this);
}

std::vector<RaycastHit> RaycastAll(const Ray& ray, uint32_t layerMask) {
    std::vector<RaycastHit> hits;
    for (BoxCollider* collider : ActiveColliders().All()) {
        SceneObject* object = collider->GetSceneObject();
        if (!object->IsInLayers(layerMask)) {
            continue;
        }
        if (const std::optional<float> distance = collider->Intersect(ray)) {
            hits.push_back({collider, object, ray.PointAt(*distance), *distance});
        }
    }
    // Stable, so colliders hit at equal distances keep the list's order.
    std::ranges::stable_sort(hits, {}, &RaycastHit::distance);
    return hits;
}

std::optional<RaycastHit> Raycast(const Ray& ray, uint32_t layerMask) {
    const std::vector<RaycastHit> hits = RaycastAll(ray, layerMask);
    return hits.empty() ? std::nullopt : std::optional(hits.front());
}

}  // namespace kelvos::engine
