#pragma once

namespace kelvos::engine {

// Pixels in memory, row by row from the BOTTOM, as the screen and texture coordinates count them.
struct Image {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<Color32> pixels;

    Image() = default;
    Image(int32_t width, int32_t height, Color32 fill = {});

    // Reads PNG or JPEG; nothing for anything else.
    static std::optional<Image> Decode(std::string_view bytes);
    std::string EncodePng() const;

    Color32& At(int32_t x, int32_t y) { return pixels[static_cast<size_t>(y * width + x)]; }
    Color32 At(int32_t x, int32_t y) const { return pixels[static_cast<size_t>(y * width + x)]; }
};

}  // namespace kelvos::engine
