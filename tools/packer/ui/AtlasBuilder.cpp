/*
 * Draws the interface's sprites one by one and packs them into a single texture with a table of
 * their places. AddSprite and SpriteOfGlyph fill a map by name; Build reads that map without
 * changing it, so it can be called for several selections. Sprites are laid out in shelves, rows
 * whose height is set by their first sprite.
 */
#include "packer/ui/AtlasBuilder.h"

#include "packer/ui/Illustrator.h"
#include "packer/ui/Line.h"
#include "runtime/engine/render/Texture.h"

namespace kelvos::packer {

namespace {

constexpr int ATLAS_WIDTH = 2048;
// Each sprite's edge is repeated into this margin, so that filtering and the first two reductions
// never reach a neighbour.
constexpr int SPRITE_MARGIN = 4;

int CellLength(int pixels) {
    // Adds a margin on both sides and rounds up to a multiple of the margin: 48 gives 56, and 49
    // gives 60. Cells thus start at multiples of 4, and two halvings never mix pixels of two
    // cells.
    return (pixels + 3 * SPRITE_MARGIN - 1) / SPRITE_MARGIN * SPRITE_MARGIN;
}

void CopyIntoCell(const engine::Image& sprite, engine::Image& atlas, int cellX, int cellY) {
    for (int y = 0; y < CellLength(sprite.height); ++y) {
        for (int x = 0; x < CellLength(sprite.width); ++x) {
            // Clamping repeats the nearest edge pixel in the margin and in the padding from
            // rounding. The sheet must already be tall enough for the whole cell.
            atlas.At(cellX + x, cellY + y) = sprite.At(std::clamp(x - SPRITE_MARGIN, 0, sprite.width - 1),
                                                       std::clamp(y - SPRITE_MARGIN, 0, sprite.height - 1));
        }
    }
}

}  // namespace

AtlasBuilder::AtlasBuilder(Illustrator& illustrator) : illustrator(illustrator) {}

void AtlasBuilder::AddSprite(const Line& line) {
    if (const Drawn* earlier = Find(sprites, line.name)) {
        line.Fail(Concat("this sprite is already defined at ", earlier->where.ToString()));
    }
    const Illustrator::Drawing drawing = illustrator.Draw(line);
    engine::Image image(drawing.canvas.Width(), drawing.canvas.Height());
    image.pixels = drawing.canvas.ToPixels(true);
    sprites[line.name] = {std::move(image), drawing.density, line.Four("border"), line.where};
    // Checked last, once drawing and border have asked for their words.
    line.RequireAllUnderstood();
}

std::string AtlasBuilder::SpriteOfGlyph(const std::string& glyph, const Where& where) {
    // The prefix keeps a glyph apart from a sprite that has the same plain name.
    const std::string name = "glyph:" + glyph;
    if (!HasSprite(name)) {
        Line sprite{.kind = "sprite", .name = name, .words = {{"size", "48x48"}}, .where = where};
        sprite.children.push_back({.kind = "glyph", .name = glyph, .words = {{"size", "46x46"}}, .where = where});
        AddSprite(sprite);
    }
    return name;
}

engine::PropertyBag AtlasBuilder::Build(std::vector<std::string> names) const {
    // Shelves waste least when the tallest come first.
    std::stable_sort(names.begin(), names.end(), [this](const std::string& a, const std::string& b) {
        // Sprites of equal height keep the order they were given in, so the same names in the same
        // order give the same layout.
        return sprites.at(a).image.height > sprites.at(b).image.height;
    });

    engine::PropertyBag atlas;
    engine::Image sheet(ATLAS_WIDTH, 0);
    // Starts at the right edge so that the first sprite opens the first shelf.
    int x = ATLAS_WIDTH;
    int y = 0;
    for (const std::string& name : names) {
        const Drawn& sprite = sprites.at(name);
        // A shelf holds 36 cells of 56 pixels, as a 37th would reach 2072. Illustrator's limit of
        // 2000 pixels a side makes a cell of at most 2008, so a drawn sprite fits on an empty
        // shelf.
        if (x + CellLength(sprite.image.width) > ATLAS_WIDTH) {
            x = 0;
            y = sheet.height;
            sheet.height += CellLength(sprite.image.height);
            // The width is fixed, so growing the sheet adds rows at its end and leaves the sprites
            // above in place.
            sheet.pixels.resize(static_cast<size_t>(sheet.width * sheet.height));
        }
        CopyIntoCell(sprite.image, sheet, x, y);
        // The rectangle covers the sprite without its margin; the first one starts at 4, 4.
        const Vec4 rect(static_cast<float>(x + SPRITE_MARGIN), static_cast<float>(y + SPRITE_MARGIN),
                        static_cast<float>(sprite.image.width), static_cast<float>(sprite.image.height));
        engine::PropertyBag entry;
        entry.Set("name", name).Set("rect", rect).Set("density", sprite.density).Set("border", sprite.border);
        atlas.Add("sprites", entry);
        x += CellLength(sprite.image.width);
    }

    engine::PropertyBag texture;
    texture.Set("width", sheet.width).Set("height", sheet.height);
    texture.Set("filter", ToString(engine::TextureFilter::Mipmapped));
    texture.Set("pixels",
                std::string(reinterpret_cast<const char*>(sheet.pixels.data()), sheet.pixels.size() * sizeof(Color32)));
    return atlas.Set("texture", texture);
}

}  // namespace kelvos::packer
