#pragma once

#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"
#include "game/startup/assets/AssetHandle.h"

namespace kelvos::engine {
class EngineObject;
class Material;
class Mesh;
class SceneObject;
class Texture;
}  // namespace kelvos::engine

namespace kelvos {

class AnimColor;

// Shows for a few seconds the cells where an attacker may not deploy, and a frame around the board.
class SpawnProtectionView final : public Object, public virtual IEventObserver {
public:
    SpawnProtectionView();

    // Builds the overlay from the board as it is now.
    void Initialize();
    // Fades in, holds and fades out; a new call begins again. Waits for the texture if need be.
    void DisplaySpawnProtection();
    void CleanUp();
    void Destroy();

    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

private:
    static constexpr float TEXTURE_ANIMATION_SPEED = 0.4f;
    static constexpr float FADE_IN_TIME = 1.0f;
    static constexpr float IDLE_TIME = 3.0f;
    static constexpr float FADE_OUT_TIME = 1.0f;
    static constexpr float ELEVATION = 0.005f;

    void ObserveBoardChanges();
    void IgnoreBoardChanges();
    void CreateSpawnMesh();
    void CreateSpawnSceneObject();
    bool CreateMaterial();
    void CreateFades();
    void OnTextureLoaded(engine::EngineObject* asset, const Cookie& cookie);
    void OnAlphaOutComplete();

    Ref<engine::SceneObject> overlay;
    Ref<engine::Mesh> mesh;
    Ref<engine::Material> material;
    Ref<engine::Texture> texture;
    AssetHandle textureHandle{};
    Ref<AnimColor> animAlphaIn;
    Ref<AnimColor> animAlphaOut;
    bool initialized = false;
    bool sceneObjectVisible = false;
};

}  // namespace kelvos
