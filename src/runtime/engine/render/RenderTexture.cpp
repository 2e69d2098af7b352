/*
 * Collects the camera passes aimed at a texture until they are taken for drawing.
 */
#include "runtime/engine/render/RenderTexture.h"

namespace kelvos::engine {

RenderTexture::RenderTexture(int32_t width, int32_t height) : width(std::max(width, 1)), height(std::max(height, 1)) {}

RenderTexture::~RenderTexture() = default;

void RenderTexture::Release() {
    DiscardContents();
    created = false;
}

void RenderTexture::DiscardContents() {
    deferredPasses.clear();
    Gpu.reset();
}

void RenderTexture::DeferPass(CameraPass pass, int64_t frame) {
    if (IsDestroyed()) {
        return;
    }
    // Passes of one frame add up, while a new frame drops those still waiting: frames 7, 7, 8
    // leave one pass.
    if (frame != deferredFrame) {
        deferredFrame = frame;
        deferredPasses.clear();
    }
    deferredPasses.push_back(std::move(pass));
    created = true;
}

std::vector<CameraPass> RenderTexture::TakeDeferredPasses() {
    // Leaves the list empty, so no pass is handed out twice.
    return std::exchange(deferredPasses, {});
}

}  // namespace kelvos::engine
