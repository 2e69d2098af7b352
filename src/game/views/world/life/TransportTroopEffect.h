/*
 * Declares the boarding of one unit as an object driven by events and callbacks. The owner
 * constructs it, calls OnTroopReachedPathEnd when the walk is over, and hears through the delegate
 * when the boarding is done.
 */
#pragma once

#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"
#include "game/startup/assets/AssetHandle.h"

namespace kelvos::engine {
class EngineObject;
class Material;
class ParticleSystem;
class SceneObject;
class Texture;
}  // namespace kelvos::engine

namespace kelvos {

class AnimPosition;
class ShuttleAnim;
class SmartEntity;
class TroopTypeVO;
class ViewFader;

// One trained unit's boarding: it waits for the end of its walk and for the shuttle, then slides
// aboard while it fades, and a card with its portrait flies up.
class TransportTroopEffect final : public Object, public virtual IEventObserver {
public:
    using FinishedDelegate = Delegate<void(SmartEntity* troop, SmartEntity* starport)>;

    static constexpr const char* EFFECT_ASSET = "troop_card_spawn";
    static constexpr const char* TROOP_CARD_PARTICLE_SYSTEM = "CardFX";
    static constexpr const char* SHUTTLE_GLOW_PARTICLE_SYSTEM = "UnderGlow";
    static constexpr const char* TROOP_ASSET = "unittransport_event_troop_";
    // A fixed height; only x and z come from the shuttle.
    static constexpr float EFFECT_POS_Y = 1.2f;
    static constexpr float POSITION_TWEEN_TIME = 0.8f;
    // Shorter than the slide, so the end of the fade cuts the slide off after about 0.3 of its 0.8
    // seconds.
    static constexpr float FADE_OUT_TIME = 0.3f;
    static constexpr float EFFECT_DURATION = 2.0f;

    TransportTroopEffect(SmartEntity* troopEntity, TroopTypeVO* troopVO, SmartEntity* starportEntity,
                         ViewFader* entityFader, FinishedDelegate onFinished, bool showFullEffect);

    void OnTroopReachedPathEnd();
    // Ends the boarding without reporting it.
    void Cleanup();

    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

private:
    void LoadAssets();
    void OnTroopCardLoaded(engine::EngineObject* asset, const Cookie& cookie);
    void OnEffectLoaded(engine::EngineObject* asset, const Cookie& cookie);
    void OnLoadFailed();
    bool ShuttleReadyForShowEffect() const;
    void TryShowEffect();
    void Board();
    void ShowCard(Vec3 shuttleCenter);
    void StopSliding();
    void OnFadeOutComplete();
    void OnEffectTimer();
    void Finish();

    Ref<TroopTypeVO> troopVO;
    // Null once Cleanup has run, which tells late callbacks that the boarding is over.
    Ref<SmartEntity> troopEntity;
    Ref<SmartEntity> starportEntity;
    Ref<ViewFader> entityFader;
    FinishedDelegate onFinished;
    Ref<ShuttleAnim> shuttle;
    Ref<engine::SceneObject> effectObj;
    AssetHandle troopHandle{};
    AssetHandle effectHandle{};
    Ref<engine::ParticleSystem> troopCardPS;
    Ref<engine::ParticleSystem> shuttleGlowPS;
    Ref<engine::Texture> troopCardTexture;
    Ref<engine::Material> troopCardMaterial;
    Ref<AnimPosition> animPosition;
    // Starts as the caller's choice and can only change from true to false.
    bool showFullEffect;
    bool pathReached = false;
    // Set by Board and not reset, so one object serves one boarding.
    bool boarding = false;
    // 0 until Board starts the timer, and again once it has fired.
    uint32_t timerId = 0;
};

}  // namespace kelvos
