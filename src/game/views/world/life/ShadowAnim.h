#pragma once

#include "game/core/time/TimeObservers.h"

namespace kelvos::engine {
class Material;
class SceneObject;
}  // namespace kelvos::engine

namespace kelvos {

// Keeps a ship's shadow on the ground under it, fainter and wider the higher the ship flies.
class ShadowAnim final : public Object, public virtual IViewFrameTimeObserver {
public:
    static constexpr float FADE_FACTOR = 15.0f;
    static constexpr float SCALE_FACTOR = 50.0f;
    static constexpr float SHADOW_POS_Y = 1.1f;
    static constexpr float SHADOW_MIN_ALPHA = 0.1f;
    static constexpr const char* CENTER_OF_MASS = "center_of_mass";

    explicit ShadowAnim(engine::SceneObject* model, float shadowYPosition = SHADOW_POS_Y);

    // Gives the shadow object a material of its own that can fade; null when it has no renderer.
    static engine::Material* MakeShadowMaterial(engine::SceneObject* shadow);
    // Puts a follower at this height under the ship, turned as the ship is. Either may be missing.
    static void PlaceUnder(engine::SceneObject* centerOfMass, engine::SceneObject* follower, float height);
    static void PlaceShadow(engine::SceneObject* centerOfMass, engine::SceneObject* shadow, engine::Material* material,
                            float height);

    void EnsureShadowAnimSetup(engine::SceneObject* model);
    // A wish to play before the set-up is remembered.
    void PlayShadowAnim(bool play);

    void OnViewFrameTime(float dt) override;

    Ref<engine::SceneObject> CenterOfMass;
    Ref<engine::SceneObject> ShadowSceneObject;
    Ref<engine::Material> ShadowMaterial;

private:
    bool setup = false;
    bool playing = false;
    float shadowYPosition;
};

}  // namespace kelvos
