#pragma once

#include "game/core/time/TimeObservers.h"
#include "game/startup/assets/AssetHandle.h"

namespace kelvos::engine {
class SceneObject;
}  // namespace kelvos::engine

namespace kelvos {

// Keeps a starship's dust under it. The owner loads the effects and registers the frame updates.
class LandingTakeOffEffectAnim final : public Object, public virtual IViewFrameTimeObserver {
public:
    static constexpr float EFFECT_POS_Y = 1.1f;

    explicit LandingTakeOffEffectAnim(engine::SceneObject* shipModel);

    void OnViewFrameTime(float dt) override;

    Ref<engine::SceneObject> ShipCenterOfMass;
    Ref<engine::SceneObject> LandingEffect;
    Ref<engine::SceneObject> TakeOffEffect;
    AssetHandle LandingHandle{};
    AssetHandle TakeoffHandle{};
};

}  // namespace kelvos
