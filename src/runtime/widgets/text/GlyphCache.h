#pragma once

#include "runtime/widgets/text/Font.h"

namespace kelvos::engine {
class Texture2D;
}  // namespace kelvos::engine

namespace kelvos::widgets {

// The one texture that holds every glyph in use, so that all text can be drawn together.
//
// When it is full it starts afresh, and its generation tells the labels to ask again.
class GlyphCache final : public Object {
public:
    struct Glyph {
        // In pixels; empty for a blank.
        Rect rect;
        Rect uv;
    };

    GlyphCache();
    static GlyphCache& Shared();

    // `pen` is in pixels. Each glyph is kept at a few places within a pixel, for even spacing.
    Glyph Get(const Font& font, char32_t character, int32_t pixelsPerEm, int32_t spread, Vec2 pen);
    // A fully covered spot, for strokes and carets.
    Rect SolidUv() const;
    engine::Texture2D* GetTexture() const { return texture; }
    uint32_t Generation() const { return generation; }

private:
    using Key = std::tuple<int32_t, char32_t, int32_t, int32_t, int32_t>;

    void Restart(int32_t side);
    Glyph Store(const Font::Bitmap& bitmap);

    Ref<engine::Texture2D> texture;
    std::map<Key, Glyph> glyphs;
    int32_t shelfX = 0;
    int32_t shelfY = 0;
    int32_t shelfHeight = 0;
    uint32_t generation = 0;
};

}  // namespace kelvos::widgets
