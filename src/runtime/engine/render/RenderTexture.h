#pragma once

#include "runtime/engine/render/DrawCall.h"
#include "runtime/engine/render/Texture.h"

namespace kelvos::engine {

// A texture, with alpha and a depth buffer, that cameras draw into. It keeps its picture after they have gone.
class RenderTexture final : public Texture {
public:
    // Sizes below 1 count as 1.
    RenderTexture(int32_t width, int32_t height);
    ~RenderTexture() override;

    int32_t Width() const override { return width; }
    int32_t Height() const override { return height; }

    // False from Release until a camera draws into it again.
    bool IsCreated() const { return created; }
    // Frees the picture and its memory.
    void Release();
    void DiscardContents();

    // Drawing waits until the picture is shown, so frames that nobody looks at cost no pixels.
    // These are the camera passes of the latest frame in which any camera had this target.
    void DeferPass(CameraPass pass, int64_t frame);
    std::vector<CameraPass> TakeDeferredPasses();

protected:
    void Dismantle() override { Release(); }

private:
    int32_t width;
    int32_t height;
    bool created = true;
    std::vector<CameraPass> deferredPasses;
    int64_t deferredFrame = -1;
};

}  // namespace kelvos::engine
