/*
 * Packs glyph images into one square texture, in shelves filled from left to right. Get looks a
 * glyph up by font, character, size, spread and place within a pixel, and has it rasterized and
 * stored when it is new. When the next shelf no longer fits, the whole cache is emptied and the
 * generation goes up, after which every rectangle of texture coordinates handed out before is
 * stale.
 */
#include "runtime/widgets/text/GlyphCache.h"

#include "runtime/engine/render/Image.h"
#include "runtime/engine/render/Texture.h"

namespace kelvos::widgets {

namespace {

constexpr int32_t FIRST_CACHE_SIDE = 1024;
constexpr int32_t LARGEST_CACHE_SIDE = 2048;
constexpr int32_t SOLID_SIDE = 4;
constexpr int32_t GLYPH_GAP = 1;

}  // namespace

GlyphCache::GlyphCache() : texture(New<engine::Texture2D>(1, 1)) {
    Restart(FIRST_CACHE_SIDE);
}

GlyphCache& GlyphCache::Shared() {
    static Ref<GlyphCache> shared;
    if (!shared) {
        shared = New<GlyphCache>();
    }
    return *shared;
}

void GlyphCache::Restart(int32_t side) {
    engine::Image& image = texture->EditPixels();
    // All pixels are white and transparent, so storing a glyph needs to write alpha only.
    image = engine::Image(side, side, Color32(255, 255, 255, 0));
    for (int32_t y = 0; y < SOLID_SIDE; ++y) {
        for (int32_t x = 0; x < SOLID_SIDE; ++x) {
            image.At(x, y) = Color32::White();
        }
    }
    glyphs.clear();
    // The first shelf begins beside the solid block, which lies in the corner and must not be
    // overwritten.
    shelfX = SOLID_SIDE + GLYPH_GAP;
    shelfY = 0;
    shelfHeight = SOLID_SIDE;
    ++generation;
}

Rect GlyphCache::SolidUv() const {
    // The middle of the block, 2 pixels in, keeps filtering away from its edges. It depends on the
    // texture's side, so it too changes with a restart.
    const float middle = 0.5f * SOLID_SIDE / static_cast<float>(texture->Width());
    return {middle, middle, 0.0f, 0.0f};
}

GlyphCache::Glyph GlyphCache::Get(const Font& font, char32_t character, int32_t pixelsPerEm, int32_t spread, Vec2 pen) {
    constexpr float PLACES_PER_PIXEL = 3.0f;
    const float left = std::floor(pen.x);
    // A pen at 10.5 gives left 10 and place 1, so the glyph is drawn a third of a pixel to the
    // right and its rectangle is moved by the whole 10.
    const int32_t place = FloorToInt((pen.x - left) * PLACES_PER_PIXEL);
    const Key key(font.InstanceId(), character, pixelsPerEm, spread, place);
    if (!glyphs.contains(key)) {
        const Glyph stored =
            Store(font.Rasterize(character, static_cast<float>(pixelsPerEm), static_cast<float>(spread),
                                 static_cast<float>(place) / PLACES_PER_PIXEL));
        // Entered only after Store returns, since Store may restart the cache and clear the map.
        // Blank glyphs are entered too and so are not rasterized again.
        glyphs[key] = stored;
    }
    Glyph glyph = glyphs.at(key);
    glyph.rect.x += left;
    glyph.rect.y += std::round(pen.y);
    return glyph;
}

GlyphCache::Glyph GlyphCache::Store(const Font::Bitmap& bitmap) {
    // The limit of half the first side ensures that a glyph fits beside the solid block after a
    // restart.
    if (bitmap.coverage.empty() || std::max(bitmap.width, bitmap.height) > FIRST_CACHE_SIDE / 2) {
        return {};
    }
    if (shelfX + bitmap.width > texture->Width()) {
        shelfX = 0;
        shelfY += shelfHeight + GLYPH_GAP;
        shelfHeight = 0;
    }
    if (shelfY + bitmap.height > texture->Height()) {
        Restart(LARGEST_CACHE_SIDE);
    }

    engine::Image& image = texture->EditPixels();
    auto coverage = bitmap.coverage.begin();
    // Coverage comes top row first while the image's rows count upward, so the top row goes to the
    // highest y.
    for (int32_t y = bitmap.height - 1; y >= 0; --y) {
        for (int32_t x = 0; x < bitmap.width; ++x) {
            image.At(shelfX + x, shelfY + y).a = *coverage++;
        }
    }

    // Read after a possible restart, which may have changed the side.
    const float side = static_cast<float>(image.width);
    const float width = static_cast<float>(bitmap.width);
    const float height = static_cast<float>(bitmap.height);
    const Glyph glyph{
        .rect = {static_cast<float>(bitmap.left), static_cast<float>(bitmap.top) - height, width, height},
        .uv = {static_cast<float>(shelfX) / side, static_cast<float>(shelfY) / side, width / side, height / side}};
    shelfX += bitmap.width + GLYPH_GAP;
    shelfHeight = std::max(shelfHeight, bitmap.height);
    return glyph;
}

}  // namespace kelvos::widgets
