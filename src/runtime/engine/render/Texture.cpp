/*
 * Makes textures from raw pixels or an encoded picture and counts changes to them. Load and
 * LoadImage give up before touching a texture when the picture cannot be read. LoadImage replaces
 * the picture through EditPixels, so that the revision rises with it.
 */
#include "runtime/engine/render/Texture.h"

#include "runtime/engine/assets/LoadContext.h"
#include "runtime/engine/assets/PropertyBag.h"

namespace kelvos::engine {

namespace {

std::optional<Image> ImageOfBag(const PropertyBag& properties) {
    if (properties.Has("file")) {
        return Image::Decode(properties.GetTextView("file"));
    }
    const int32_t width = properties.GetInt("width");
    const int32_t height = properties.GetInt("height");
    const std::string_view bytes = properties.GetTextView("pixels");
    // Even the largest sizes fit the 64-bit product. A 2 by 2 picture needs exactly 16 bytes, and
    // other lengths are refused before the copy.
    if (width < 1 || height < 1 || static_cast<uint64_t>(width) * height * sizeof(Color32) != bytes.size()) {
        return std::nullopt;
    }
    Image image(width, height);
    std::memcpy(static_cast<void*>(image.pixels.data()), bytes.data(), bytes.size());
    return image;
}

}  // namespace

Texture2D::Texture2D(int32_t width, int32_t height) : image(width, height) {}

Texture2D::Texture2D(Image image) : image(std::move(image)) {}

EngineObject* Texture2D::Load(const PropertyBag& properties, LoadContext&) {
    std::optional<Image> picture = ImageOfBag(properties);
    if (!picture) {
        return nullptr;
    }
    Texture2D* texture = New<Texture2D>(std::move(*picture));
    texture->Filter = properties.GetEnum("filter", TextureFilter::Smooth);
    texture->Repeats = properties.GetBool("repeat");
    return texture;
}

Image& Texture2D::EditPixels() {
    // Rises when the reference is handed out, not when pixels are written, so call again for each
    // later round of changes.
    revision++;
    return image;
}

bool Texture2D::LoadImage(std::string_view bytes) {
    std::optional<Image> picture = Image::Decode(bytes);
    if (picture) {
        EditPixels() = std::move(*picture);
    }
    return picture.has_value();
}

}  // namespace kelvos::engine
