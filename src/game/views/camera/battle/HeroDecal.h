#pragma once

#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"
#include "game/core/time/TimeObservers.h"
#include "game/startup/assets/AssetHandle.h"

namespace kelvos::engine {
class EngineObject;
class Material;
class SceneObject;
}  // namespace kelvos::engine

namespace kelvos {

class SmartEntity;

// The mark on the ground under a hero or a champion, which turns grey when it dies.
class HeroDecal final : public Object, public virtual IViewFrameTimeObserver {
public:
    explicit HeroDecal(SmartEntity* entity);

    // Attaches the decal once both its model and the unit's are there.
    void TrySetupView();
    void FadeToGray();
    void Cleanup();
    static void SetupDecal(engine::SceneObject* decal, float decalScale);

    void OnViewFrameTime(float dt) override;

    Ref<SmartEntity> Entity;

private:
    static constexpr float FADE_TIME = 1.5f;

    void OnLoad(engine::EngineObject* asset, const Cookie& cookie);
    void TrySetMaterial();
    void SetMaterialSaturation(float value);

    std::string name;  // Also the key of the attachment.
    float scale = 1.0f;
    AssetHandle heroHandle{};
    Ref<engine::SceneObject> view;
    Ref<engine::Material> material;
    bool loaded = false;
    bool fading = false;
    float fadingTime = 0.0f;
};

// Keeps a decal under every hero and champion of a battle.
class HeroIdentifier final : public Object, public virtual IEventObserver {
public:
    HeroIdentifier();

    // Null when the entity has none.
    HeroDecal* FindDecal(const SmartEntity* entity) const;
    void CleanupAllDecals();

    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

private:
    std::vector<Ref<HeroDecal>> decals;
};

}  // namespace kelvos
