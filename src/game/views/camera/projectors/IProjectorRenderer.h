#pragma once

namespace kelvos::widgets {
class Picture;
}  // namespace kelvos::widgets

namespace kelvos {

class ProjectorConfig;

// One link of the chain that prepares a projector's model and draws it.
class IProjectorRenderer {
public:
    virtual ~IProjectorRenderer() = default;

    // Does nothing before the config's assets are ready; may be called again.
    virtual void Render(ProjectorConfig* config) = 0;
    virtual void PostRender(ProjectorConfig* config) = 0;
    virtual void Destroy() = 0;
    virtual bool DoesRenderTextureNeedReload() const = 0;
    // The widget that shows the picture; null when there is no sprite.
    virtual widgets::Picture* GetProjectorUITexture() const = 0;
};

}  // namespace kelvos
