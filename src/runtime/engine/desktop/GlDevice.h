#pragma once

#include "runtime/engine/desktop/GlProgram.h"
#include "runtime/engine/desktop/GlResources.h"
#include "runtime/engine/render/DrawCall.h"
#include "runtime/engine/render/GraphicsDevice.h"
#include "runtime/engine/render/Image.h"

namespace kelvos::engine {

class Mesh;
class RenderTexture;
class Texture;

// Draws with OpenGL ES 3 into a surface of its own, which Present copies to the window. The context
// must be current for as long as the device lives.
class GlDevice final : public GraphicsDevice {
public:
    // Without a way to swap buffers there is no window. A window is multisampled only on a real GPU;
    // a software rasteriser could not keep up.
    explicit GlDevice(std::function<void()> swapBuffers = {});

    FrameStats DrawFrame(const std::vector<CameraPass>& passes, int32_t width, int32_t height) override;
    Image ReadScreen() override;
    Image ReadTexture(RenderTexture& texture) override;
    void Present() override;

private:
    // Draws what the texture's cameras have recorded since it was last shown.
    GlSurface& BringUpToDate(RenderTexture& texture);
    void DrawPasses(const std::vector<CameraPass>& passes, const GlSurface& surface, bool clearFirst);
    void Draw(const DrawCall& call, const CameraPass& pass, const GlSurface& surface);
    void DrawOutline(const DrawCall& call, const CameraPass& pass, const GlSurface& surface);
    const GlProgram& Prepare(const DrawCall& call, const CameraPass& pass, bool silhouette);
    void BindTexture(Texture* texture, uint32_t unit);
    void DrawMesh(Mesh& mesh);

    std::shared_ptr<const void> life = std::make_shared<bool>();
    std::function<void()> swapBuffers;
    int32_t maxSamples = 0;
    bool multisampleEverything = true;
    std::map<GlProgram::Features, GlProgram> programs;
    std::unique_ptr<GlSurface> screen;
    std::unique_ptr<GlSurface> white;
    FrameStats stats;
};

}  // namespace kelvos::engine
