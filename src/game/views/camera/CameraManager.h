#pragma once

namespace kelvos::engine {
class Camera;
class RenderTexture;
}  // namespace kelvos::engine

namespace kelvos {

class MainCamera;
class UXCamera;
class UXSceneCamera;
class WarBoardCamera;
class WipeCamera;

// Makes and owns every camera of the game, and the render textures of the projectors.
class CameraManager final : public Object {
public:
    CameraManager();

    kelvos::MainCamera* MainCamera() const { return mainCamera; }
    kelvos::UXCamera* UXCamera() const { return uxCamera; }
    kelvos::UXSceneCamera* UXSceneCamera() const { return uxSceneCamera; }
    kelvos::WipeCamera* WipeCamera() const { return wipeCamera; }
    kelvos::WarBoardCamera* WarBoardCamera() const { return warBoardCamera; }

    // Puts the interface over the loading scene, for dialogs that come up during start-up.
    void SetCameraOrderForPreloadScreens();
    void SetRegularCameraOrder();

    // Each request also frees the idle textures of other sizes.
    engine::RenderTexture* GetRenderTexture(int32_t width, int32_t height);
    void ReleaseRenderTexture(engine::RenderTexture* texture, bool destroy);

    // Set by whoever loads them, for the wipes.
    Ref<engine::Camera> HyperspaceCamera;
    Ref<engine::Camera> StarsCamera;
    Ref<engine::Camera> CreditsCamera;

private:
    struct RenderTextureItem {
        Ref<engine::RenderTexture> texture;
        bool inUse = false;
    };

    Ref<kelvos::MainCamera> mainCamera;
    Ref<kelvos::UXCamera> uxCamera;
    Ref<kelvos::UXSceneCamera> uxSceneCamera;
    Ref<kelvos::WipeCamera> wipeCamera;
    Ref<kelvos::WarBoardCamera> warBoardCamera;
    std::vector<RenderTextureItem> renderTextures;
};

}  // namespace kelvos
