#pragma once

#include "game/startup/assets/AssetHandle.h"

namespace kelvos::engine {
class EngineObject;
class ParticleSystem;
class SceneObject;
}  // namespace kelvos::engine

namespace kelvos {

class SceneObjectViewComponent;
class SmartEntity;

// A ring of particles at the attack range of the selected building.
class RadiusView : public Object {
public:
    static constexpr const char* ASSET_NAME = "fx_radius_ring";
    static constexpr const char* RADIUS_KEY = "radius";
    static constexpr float PARTICLE_SCALE = 8.7f;  // particle size per cell of range
    static constexpr float PREWARM_DURATION = 5.0f;

    // Requests the asset at once; a show that comes before it is remembered.
    explicit RadiusView(const std::string& assetName = ASSET_NAME);

    void ShowHighlight(SmartEntity* entity);
    void HideHighlight();
    void Destroy();

protected:
    virtual void SetupAssetOnLoad();
    // False when the entity has no range to show.
    virtual bool SetupParticlesOnShow(SmartEntity* entity);

    engine::ParticleSystem* FindRing(const std::string& childName);
    static void SetupParticleSystemWithRange(engine::ParticleSystem* particles, float range, float prewarm);

private:
    void OnRingLoaded(engine::EngineObject* asset, const Cookie& cookie);

    Ref<engine::SceneObject> radiusSceneObject;
    Ref<engine::ParticleSystem> whiteRingParticles;
    Ref<engine::ParticleSystem> redRingParticles;
    Ref<engine::ParticleSystem> topRingParticles;
    Ref<SceneObjectViewComponent> govc;
    AssetHandle handle{};
    bool ready = false;
    Ref<SmartEntity> pendingEntity;
};

}  // namespace kelvos
