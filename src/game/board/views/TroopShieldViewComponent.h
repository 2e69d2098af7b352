/*
 * Keeps a shield effect's asset and the animator of its clone; the animator is filled in only
 * after the asset arrives.
 */
#pragma once

#include "game/core/entities/Entity.h"
#include "game/startup/assets/AssetHandle.h"

namespace kelvos::engine {
class Animator;
class EngineObject;
}  // namespace kelvos::engine

namespace kelvos {

class TroopTypeVO;

// The bubble of a troop's personal shield.
class TroopShieldViewComponent final : public ComponentBase {
public:
    explicit TroopShieldViewComponent(TroopTypeVO* troopType);

    void PlayActivateAnimation();
    void PlayDeactivateAnimation();
    void OnRemove() override;

private:
    static constexpr int32_t ANIM_SHIELD_OFF = 0;
    static constexpr int32_t ANIM_SHIELD_ON = 1;
    // Seconds between making the clone and trying to activate it.
    static constexpr float ANIM_SHIELD_ON_DELAY = 0.1f;

    void OnEffectLoaded(engine::EngineObject* asset, const Cookie& cookie);
    void ActivateShieldCallback();

    // Held from the load in the constructor until OnRemove releases it.
    AssetHandle assetHandle{};
    Ref<engine::Animator> anim;
};

}  // namespace kelvos
