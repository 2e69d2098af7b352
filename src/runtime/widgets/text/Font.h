#pragma once

#include "runtime/engine/scene/EngineObject.h"

namespace kelvos::engine {
class LoadContext;
class PropertyBag;
}  // namespace kelvos::engine

namespace kelvos::widgets {

// A typeface. Its measures are in ems and do not depend on the size at which it is drawn, so a text
// breaks in the same places on every screen.
//
// In a bundle: "font" with `data`, the bytes of a font file.
class Font final : public engine::EngineObject {
public:
    // The coverage of one glyph, top row first.
    struct Bitmap {
        int32_t width = 0;
        int32_t height = 0;
        // From the pen to the top left corner.
        int32_t left = 0;
        int32_t top = 0;
        std::vector<uint8_t> coverage;
    };

    // The asset that labels without a font of their own use.
    static constexpr const char* DEFAULT_ASSET = "font_regular";

    // Bytes that are no font give one that draws nothing and advances half an em per character.
    explicit Font(std::string fileBytes = {});
    ~Font() override;
    static engine::EngineObject* Load(const engine::PropertyBag& properties, engine::LoadContext& context);
    // Null when the file cannot be read.
    static Font* FromFile(const std::string& path);
    static Font* Default();

    bool IsValid() const;
    float Advance(char32_t character) const;
    float Kerning(char32_t left, char32_t right) const;
    // A `spread` above zero fattens the glyph by that many pixels all round; `shift` moves it right.
    Bitmap Rasterize(char32_t character, float pixelsPerEm, float spread = 0.0f, float shift = 0.0f) const;

private:
    struct Face;
    std::unique_ptr<Face> face;
    mutable std::unordered_map<char32_t, float> advances;
};

}  // namespace kelvos::widgets
