#pragma once

#include "runtime/engine/render/DrawCall.h"
#include "runtime/engine/render/Image.h"

namespace kelvos::engine {

class RenderTexture;

struct FrameStats {
    int32_t drawCalls = 0;
    int32_t triangles = 0;
};

// Turns camera passes into pixels.
class GraphicsDevice {
public:
    virtual ~GraphicsDevice() = default;

    // Draws the screen, after the deferred passes of the render textures that it shows.
    virtual FrameStats DrawFrame(const std::vector<CameraPass>& passes, int32_t width, int32_t height) = 0;
    // The frame that was drawn last.
    virtual Image ReadScreen() = 0;
    virtual Image ReadTexture(RenderTexture& texture) = 0;
    // Shows that frame in the window, if there is one.
    virtual void Present() = 0;
};

}  // namespace kelvos::engine
