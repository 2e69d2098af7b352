#pragma once

#include "game/core/time/TimeObservers.h"
#include "game/views/camera/projectors/IProjectorRenderer.h"
#include "game/views/camera/projectors/ProjectorConfig.h"

namespace kelvos::widgets {
class Picture;
}  // namespace kelvos::widgets

namespace kelvos::engine {
class RenderTexture;
class SceneObject;
}  // namespace kelvos::engine

namespace kelvos {

class UXSprite;

// The end of a projector's chain: the booth's camera and its texture. A still picture keeps its camera
// for a few frames only.
class AbstractProjectorRenderer : public Object,
                                  public virtual IProjectorRenderer,
                                  public virtual IViewFrameTimeObserver {
public:
    static constexpr int32_t LAYER = 13;

    explicit AbstractProjectorRenderer(int32_t projectorIndex) : projectorIndex(projectorIndex) {}

    static Vec3 BoothPosition(int32_t index);

    void PostRender(ProjectorConfig* /*newConfig*/) override {}
    void Destroy() override;
    bool DoesRenderTextureNeedReload() const override;
    void OnViewFrameTime(float dt) override;

protected:
    void SetupCamera(const std::string& name, const ProjectorConfig& newConfig, float width, float height);
    void StartPicture(ProjectorConfig* newConfig);

    Ref<engine::RenderTexture> renderTexture;

private:
    void DestroyCamera();
    void ReleaseTexture();

    int32_t projectorIndex;
    Ref<engine::SceneObject> cameraSceneObject;
    Ref<ProjectorConfig> config;
    ProjectorConfig::RenderDelegate renderCallback;
    int32_t snapshotFrameCount = 0;
};

// Shows the picture on a texture widget over a sprite.
class SpriteProjectorRenderer final : public AbstractProjectorRenderer {
public:
    SpriteProjectorRenderer(UXSprite* frameSprite, int32_t projectorIndex);

    void Render(ProjectorConfig* newConfig) override;
    void Destroy() override;
    widgets::Picture* GetProjectorUITexture() const override { return uiTexture; }

private:
    void SetupScreen(Color tint);
    void DestroyQuad();

    Ref<UXSprite> frameSprite;
    Ref<engine::SceneObject> quadSceneObject;
    Ref<widgets::Picture> uiTexture;
};

// Hands the picture to the config's callback.
class SurfaceProjectorRenderer final : public AbstractProjectorRenderer {
public:
    using AbstractProjectorRenderer::AbstractProjectorRenderer;

    void Render(ProjectorConfig* newConfig) override;
    widgets::Picture* GetProjectorUITexture() const override { return nullptr; }
};

}  // namespace kelvos
