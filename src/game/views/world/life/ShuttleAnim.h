#pragma once

#include "game/core/time/TimeObservers.h"
#include "game/startup/assets/AssetHandle.h"

namespace kelvos::engine {
class ClipPlayer;
class Material;
class SceneObject;
}  // namespace kelvos::engine

namespace kelvos {

class OutlinedAsset;
class SmartEntity;

// A state's name is also the name of its clip.
KELVOS_ENUM(ShuttleState, None, Landing, Idle, LiftOff, Hover, DropOff);

// The ship of one starport, contraband generator or armory, playing a queue of states.
class ShuttleAnim final : public Object, public virtual IViewFrameTimeObserver {
public:
    static constexpr float EFFECT_DELAY = 0.2f;
    static constexpr float CONTRABAND_EFFECT_DELAY = 3.0f;
    static constexpr float OUTLINE_WIDTH = 0.00125f;
    static constexpr float OUTLINE_DURATION = 0.3f;

    explicit ShuttleAnim(SmartEntity* starport);

    ShuttleState State() const { return state; }
    void EnqueueState(ShuttleState next);
    void Stop();
    // Stops, kills every timer, and destroys and releases the model and the dust.
    void Unload();
    void PulseOutline();

    void OnViewFrameTime(float dt) override;

    Ref<SmartEntity> Starport;
    AssetHandle MainHandle{};
    AssetHandle LandingHandle{};
    AssetHandle TakeoffHandle{};
    Ref<engine::SceneObject> GameObj;
    Ref<engine::ClipPlayer> Anim;  // null until the model is in place
    Ref<engine::SceneObject> CenterOfMass;
    Ref<engine::SceneObject> ShadowSceneObject;
    Ref<engine::Material> ShadowMaterial;
    Ref<engine::SceneObject> LandingEffect;
    Ref<engine::SceneObject> TakeOffEffect;
    float Percentage = 0;  // how full its building is
    bool IsContrabandShuttle = false;
    bool IsArmoryShuttle = false;

private:
    void DequeueState();
    void PlayDust();
    void OnAnimationFinished();
    void OnOutlineTimer(uint32_t id, const Cookie& cookie);

    ShuttleState state = ShuttleState::None;
    std::deque<ShuttleState> states;
    uint32_t timerId = 0;
    uint32_t dustTimerId = 0;
    Ref<OutlinedAsset> shuttleOutline;
    std::vector<uint32_t> outlineTimerIds;
};

}  // namespace kelvos
