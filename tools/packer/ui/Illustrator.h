#pragma once

#include "packer/Canvas.h"

namespace kelvos::widgets {
class Font;
}  // namespace kelvos::widgets

namespace kelvos::packer {

struct LayoutBox;
struct Line;
class Look;

// Whether a line is one of the shapes of a drawing.
bool IsShape(const Line& line);

// Paints the sprites and textures of the interface: shapes, glyphs of the icon font and lettering.
class Illustrator {
public:
    struct Drawing {
        Canvas canvas;
        // Pixels per unit.
        float density;
    };

    explicit Illustrator(const Look& look);

    // Paints the children of a `sprite` or `texture` line.
    Drawing Draw(const Line& line);

private:
    void PaintChildren(const Line& parent, const LayoutBox& inner, Drawing& drawing);
    void PaintOutline(const Line& shape, const Rect& box, Drawing& drawing) const;
    void PaintLettering(const Line& shape, const Rect& box, Drawing& drawing);
    void PaintSpeckles(const Line& shape, const Rect& box, Drawing& drawing) const;
    std::vector<Color> ColorsOf(const Line& shape, std::string_view key) const;
    const widgets::Font& OpenFont(const Line& definition);
    char32_t GlyphNamed(const Line& shape);

    const Look& look;
    std::map<std::string, Ref<widgets::Font>> fonts;
    std::string glyphNames;
};

}  // namespace kelvos::packer
