/*
 * Declares a view that owns one parent object with two ring children and reuses them for each
 * building it highlights. Frame time reaches it only between ShowHighlight and HideHighlight.
 */
#pragma once

#include "game/core/time/TimeObservers.h"
#include "game/startup/assets/AssetHandle.h"

namespace kelvos::engine {
class Material;
class SceneObject;
}  // namespace kelvos::engine

namespace kelvos {

class RadiusView;
class SceneObjectViewComponent;
class SmartEntity;

// The slowly turning rings around the selected building: the band where it hits, and the line at
// which it reacts. One view is moved from building to building.
class DynamicRadiusView final : public Object, public virtual IViewFrameTimeObserver {
public:
    static constexpr const char* RADIUS_KEY = "dynamicRadius";
    static constexpr float AVERAGE_MAX_RADIUS = 15.0f;  // cells
    // In world units, unlike the ranges, which are converted from cells.
    static constexpr float TRIGGER_WIDTH = 0.4f;
    // Height given to the upper of the two rings, so that they don't lie in the same plane where
    // they overlap.
    static constexpr float DEPTH_DELTA = 0.01f;
    // Degrees per unit of frame time when the trigger range equals AVERAGE_MAX_RADIUS; shorter
    // ranges turn faster.
    static constexpr float ROTATION_FACTOR = 4.0f;

    DynamicRadiusView();

    static void StaticReset();

    void ShowHighlight(SmartEntity* entity);
    void HideHighlight();
    bool IsShowing(SceneObjectViewComponent* view) const;

    void OnViewFrameTime(float dt) override;

private:
    struct RingStyle {
        const char* textureUid;
        Color color;
        float tint;
        const char* speedProperty;
        Vec2 textureScale;
        Vec2 textureOffset;
    };

    struct Ring {
        Ref<engine::SceneObject> sceneObject;
        Ref<engine::Material> material;
        AssetHandle textureHandle{};
    };

    static constexpr RingStyle EFFECT_STYLE{"effect_radius", {1, 0, 0, 0.9f}, 0.9f, "_SpeedY", {1, 1}, {}};
    static constexpr RingStyle TRIGGER_STYLE{"trigger_radius", {0.4f, 0, 0, 0.7f}, 1, "_SpeedX", {1, 0.8f}, {0, 0.1f}};

    void EnsureMaterial(Ring& ring, const RingStyle& style);

    // Shared by all views, to give their scene objects distinct names.
    static inline int LastIdentity = 0;

    Ref<engine::SceneObject> radiusParent;
    Ring effectRadius;
    Ring triggerRadius;
    float inverseSpeedFactor = 0;
    // The component the rings are attached to; null while hidden.
    Ref<SceneObjectViewComponent> govc;
    bool showing = false;
    Ref<RadiusView> particleView;
};

}  // namespace kelvos
