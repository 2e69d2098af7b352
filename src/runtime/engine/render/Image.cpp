/*
 * Turns PNG or JPEG bytes into pixels and pixels back into PNG bytes. Both directions go through
 * CopyRowsFlipped, because files start at the top row and an Image at the bottom one. Decode looks
 * at the signature and the header before it unpacks anything, and answers with nothing when one of
 * these steps fails.
 */
#include "runtime/engine/render/Image.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

namespace kelvos::engine {

namespace {

constexpr int IMAGE_CHANNELS = 4;
// Profile pictures come from strangers, so their size is checked before any memory is spent.
constexpr int MAX_IMAGE_SIDE = 8192;

// stb_image reads more formats than these two, so the first bytes decide before it sees the data.
bool IsPngOrJpeg(std::string_view bytes) {
    return bytes.starts_with("\x89PNG") || bytes.starts_with("\xFF\xD8\xFF");
}

// Files count their rows from the top.
void CopyRowsFlipped(const void* from, void* to, int32_t width, int32_t height) {
    const size_t rowSize = static_cast<size_t>(width) * sizeof(Color32);
    // With height 3, rows 0, 1 and 2 are taken from rows 2, 1 and 0. The buffers must not overlap,
    // as memcpy requires.
    for (int32_t row = 0; row < height; row++) {
        std::memcpy(static_cast<char*>(to) + row * rowSize,
                    static_cast<const char*>(from) + (height - 1 - row) * rowSize, rowSize);
    }
}

}  // namespace

// Negative sizes become 0. The pixel count reads the clamped members through `this`, since the
// bare names mean the parameters.
Image::Image(int32_t width, int32_t height, Color32 fill)
    : width(std::max(width, 0)),
      height(std::max(height, 0)),
      pixels(static_cast<size_t>(this->width) * this->height, fill) {}

std::optional<Image> Image::Decode(std::string_view bytes) {
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int size = CountOf(bytes);
    int fileWidth = 0;
    int fileHeight = 0;
    if (!IsPngOrJpeg(bytes) || !stbi_info_from_memory(data, size, &fileWidth, &fileHeight, nullptr) ||
        fileWidth > MAX_IMAGE_SIDE || fileHeight > MAX_IMAGE_SIDE) {
        return std::nullopt;
    }
    // Four channels are asked for whatever the file holds, so that each decoded pixel fills one
    // Color32.
    stbi_uc* decoded = stbi_load_from_memory(data, size, &fileWidth, &fileHeight, nullptr, IMAGE_CHANNELS);
    if (!decoded) {
        return std::nullopt;
    }
    // Frees the stb buffer on each way out, even if allocating the image throws.
    const ScopeGuard release([decoded] { stbi_image_free(decoded); });
    Image image(fileWidth, fileHeight);
    CopyRowsFlipped(decoded, image.pixels.data(), image.width, image.height);
    return image;
}

std::string Image::EncodePng() const {
    std::vector<Color32> topDown(pixels.size());
    CopyRowsFlipped(pixels.data(), topDown.data(), width, height);
    std::string file;
    const auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
    };
    // A stride of 0 means tightly packed rows. If encoding fails, nothing is appended and the
    // result is an empty string.
    stbi_write_png_to_func(append, &file, width, height, IMAGE_CHANNELS, topDown.data(), 0);
    return file;
}

}  // namespace kelvos::engine
