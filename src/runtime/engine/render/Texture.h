#pragma once

#include "runtime/engine/render/GpuCopy.h"
#include "runtime/engine/render/Image.h"
#include "runtime/engine/scene/EngineObject.h"

namespace kelvos::engine {

class LoadContext;
class PropertyBag;

KELVOS_ENUM(TextureFilter, Point, Smooth, Mipmapped);

// A picture that materials can show.
class Texture : public EngineObject {
public:
    virtual int32_t Width() const = 0;
    virtual int32_t Height() const = 0;

    TextureFilter Filter = TextureFilter::Smooth;
    bool Repeats = false;

    std::unique_ptr<GpuCopy> Gpu;  // The graphics device's own.
};

// A texture made of pixels in memory, with straight alpha.
//
// In a bundle: "texture" with `width`, `height` and `pixels` (RGBA bytes, bottom row first), or with
// `file` (PNG or JPEG bytes); optionally `filter` (a TextureFilter) and `repeat`.
class Texture2D final : public Texture {
public:
    Texture2D(int32_t width, int32_t height);
    explicit Texture2D(Image image);

    static EngineObject* Load(const PropertyBag& properties, LoadContext& context);

    int32_t Width() const override { return image.width; }
    int32_t Height() const override { return image.height; }

    const Image& Pixels() const { return image; }
    // For changing the picture or its size; it is uploaded again when next drawn.
    Image& EditPixels();
    // Takes the picture of a PNG or JPEG file; false leaves it as it was.
    bool LoadImage(std::string_view bytes);
    uint32_t Revision() const { return revision; }

private:
    Image image;
    uint32_t revision = 1;
};

}  // namespace kelvos::engine
