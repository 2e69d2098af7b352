/*
 * Draws a sprite's description, a tree of shapes, onto a canvas. Draw sets up the canvas, and
 * PaintChildren walks the tree, places the children of each level and hands each shape to the
 * painter for its kind. Layout works in units around the drawing's middle with y running up, while
 * shapes are drawn from the top left corner with y running down; the density turns units into
 * pixels. Outlines and speckles go through Canvas's own notation, and letters are blended in pixel
 * by pixel. Fonts and the table of glyph names are loaded at first use and kept.
 */
#include "packer/ui/Illustrator.h"

#include <random>

#include "packer/Diagnostics.h"
#include "packer/YamlValue.h"
#include "packer/ui/Line.h"
#include "packer/ui/Look.h"
#include "packer/ui/Placing.h"
#include "runtime/widgets/Measuring.h"
#include "runtime/widgets/text/Font.h"

namespace kelvos::packer {

namespace {

// Pixels to a unit: a drawing of 48x48 becomes 96x96 pixels.
constexpr float DEFAULT_DENSITY = 2.0f;
// In pixels. AtlasBuilder relies on this limit: a drawing with its margins has to fit into the
// atlas's width of 2048.
constexpr float LARGEST_DRAWING = 2000.0f;

// One shape in the notation of Canvas, whose y runs down.
class CanvasShape {
public:
    explicit CanvasShape(Where where) : where(std::move(where)) {}

    CanvasShape& Set(const std::string& key, const std::string& text) {
        // Members are appended and never replaced, so a key should be set once for each shape.
        // PaintOutline therefore copies the bare outline before it adds the colours of the halo or
        // the body.
        members.emplace_back(key, YamlValue::Scalar(text, where));
        return *this;
    }

    CanvasShape& Set(const std::string& key, float number) { return Set(key, Spell(number)); }

    // A list in braces does not tell the compiler T, which is why such calls name it, as in
    // SetList<float>.
    template <class T>
    CanvasShape& SetList(const std::string& key, const std::vector<T>& values) {
        std::vector<YamlValue> items;
        for (const T& value : values) {
            items.push_back(YamlValue::Scalar(Spell(value), where));
        }
        members.emplace_back(key, YamlValue::OfItems(std::move(items), where));
        return *this;
    }

    void DrawOn(Canvas& canvas, float density) const {
        // Canvas gets its size in units, so the shape's coordinates need no scaling here.
        const Vec2 pixels(static_cast<float>(canvas.Width()), static_cast<float>(canvas.Height()));
        canvas.Draw(YamlValue::OfMembers(members, where), pixels / density);
    }

private:
    static std::string Spell(float number) { return fmt::format("{:.3f}", number); }
    // Alpha follows as two more hex digits, so an alpha of 128 ends the text in "80".
    static std::string Spell(const Color& color) { return fmt::format("{}{:02X}", color.ToHex(), Color32(color).a); }

    Where where;
    std::vector<YamlValue::Member> members;
};

std::vector<float> CutCorners(const Rect& box, Vec4 cut) {
    // Starts on the left edge and goes clockwise, two points to a corner. The four cuts are top
    // left, top right, bottom right and bottom left. A box of 100 by 40 at 0, 0 with cuts of 10
    // begins 0,10 then 10,0 then 90,0 then 100,10. A cut of 0 gives the same point twice.
    return {box.x,
            box.y + cut.x,
            box.x + cut.x,
            box.y,
            box.XMax() - cut.y,
            box.y,
            box.XMax(),
            box.y + cut.y,
            box.XMax(),
            box.YMax() - cut.z,
            box.XMax() - cut.z,
            box.YMax(),
            box.x + cut.w,
            box.YMax(),
            box.x,
            box.YMax() - cut.w};
}

// Corners around an ellipse from its top; every second one is drawn in to `innerShare`.
std::vector<float> CornersAround(const Rect& box, int count, float innerShare) {
    std::vector<float> points;
    for (int i = 0; i < count; ++i) {
        const float angle = 2.0f * PI * static_cast<float>(i) / static_cast<float>(count);
        // For a star, count is twice the number of its tips. In a box of 100 by 100 with a share
        // of 0.5, the corners lie 50 and 25 from the middle by turns; a share of 1 gives a plain
        // polygon.
        const Vec2 reach = box.Size() * (i % 2 == 0 ? 0.5f : 0.5f * innerShare);
        points.push_back(box.Center().x + std::sin(angle) * reach.x);
        points.push_back(box.Center().y - std::cos(angle) * reach.y);
    }
    return points;
}

CanvasShape OutlineOf(const Line& shape, const Rect& box) {
    CanvasShape outline(shape.where);
    const Vec2 center = box.Center();
    // Fewer than 3 sides would enclose no area.
    const int sides = std::max(RoundToInt(shape.Number("sides", 5.0f)), 3);
    if (shape.kind == "circle") {
        outline.SetList<float>("ellipse", {center.x, center.y, box.width / 2.0f, box.height / 2.0f});
    } else if (shape.kind == "ngon") {
        outline.SetList("polygon", CornersAround(box, sides, 1.0f));
    } else if (shape.kind == "star") {
        outline.SetList("polygon", CornersAround(box, 2 * sides, shape.Number("inner", 0.5f)));
    } else if (shape.kind == "polygon") {
        std::vector<float> points = shape.ParseNumbers(shape.Required("points"));
        for (size_t i = 0; i < points.size(); ++i) {
            // Points are given from the middle of the box with y running up. With the middle at
            // 50, 50, the pair 10, 20 becomes 60, 30.
            points[i] = i % 2 == 0 ? center.x + points[i] : center.y - points[i];
        }
        // A cut wins over rounding: a shape with both gets cut corners, and its "round" is not
        // read.
        outline.SetList("polygon", points);
    } else if (shape.Value("cut")) {
        outline.SetList("polygon", CutCorners(box, shape.Four("cut")));
    } else {
        outline.SetList<float>("rect", {box.x, box.y, box.width, box.height})
            .Set("radius", shape.Number("round", 0.0f));
    }
    // The sign changes because y runs the other way on the canvas. The pivot is the middle of the
    // box, also for a polygon whose points lie to one side of it.
    outline.Set("turn", -shape.Number("turn", 0.0f)).SetList<float>("pivot", {center.x, center.y});
    return outline;
}

// Lays one canvas over another, fading from full to nothing anticlockwise around a pixel.
void BlendSweep(Canvas& canvas, const Canvas& layer, Vec2 center) {
    for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x) {
            // The arguments are arranged so that the seam lies straight above the center. The
            // layer counts fully there, 0.75 to the left, 0.5 below, 0.25 to the right, and falls
            // to 0 just right of the top.
            const float angle = std::atan2(center.x - static_cast<float>(x), static_cast<float>(y) - center.y);
            canvas.Blend(x, y, layer.At(x, y), 0.5f + angle / (2.0f * PI));
        }
    }
}

// A row of glyphs on one baseline, in pixels with y running down.
struct Lettering {
    Lettering(const widgets::Font& font, const std::u32string& text, float pixelsPerEm, float spread) {
        float pen = 0.0f;
        for (const char32_t character : text) {
            widgets::Font::Bitmap glyph = font.Rasterize(character, pixelsPerEm, spread);
            // Only the glyph's place is rounded. The pen keeps its fraction, so rounding does not
            // add up along the line.
            glyph.left += RoundToInt(pen);
            pen += font.Advance(character) * pixelsPerEm;
            // A blank has nothing to draw, but the pen has already moved on by its width.
            if (glyph.coverage.empty()) {
                continue;
            }
            const Rect box(static_cast<float>(glyph.left), static_cast<float>(-glyph.top),
                           static_cast<float>(glyph.width), static_cast<float>(glyph.height));
            // The first box is taken as it is, since a union with the empty rectangle would pull
            // the ink towards 0, 0.
            ink = glyphs.empty() ? box : widgets::Union(ink, box);
            glyphs.push_back(std::move(glyph));
        }
    }

    void Paint(Canvas& canvas, Vec2 origin, const std::vector<Color>& colors) const {
        Gradient gradient;
        for (const Color& color : colors) {
            // Spreads the colours evenly: three get the keys 0, 0.5 and 1. The minimum of 1 avoids
            // dividing by zero for a single colour.
            const float steps = static_cast<float>(std::max(CountOf(colors) - 1, 1));
            gradient.keys.push_back({static_cast<float>(gradient.keys.size()) / steps, color});
        }
        for (const widgets::Font::Bitmap& glyph : glyphs) {
            for (int row = 0; row < glyph.height; ++row) {
                // Measured over the ink of the whole row of glyphs, so that a gradient runs
                // through all letters alike and does not restart in each.
                const Color color = gradient.Evaluate((static_cast<float>(row - glyph.top) - ink.y) / ink.height);
                for (int column = 0; column < glyph.width; ++column) {
                    const uint8_t coverage = glyph.coverage[static_cast<size_t>(row * glyph.width + column)];
                    canvas.Blend(RoundToInt(origin.x) + glyph.left + column, RoundToInt(origin.y) - glyph.top + row,
                                 color, static_cast<float>(coverage) / 255.0f);
                }
            }
        }
    }

    // Holds only the glyphs with something to draw. Their left is counted from the start of the
    // row and their top upwards from the baseline.
    std::vector<widgets::Font::Bitmap> glyphs;
    // The box around all these glyphs. It can start away from 0, so callers center by it and not
    // by the pen.
    Rect ink;
};

}  // namespace

bool IsShape(const Line& line) {
    constexpr std::array<std::string_view, 8> SHAPES = {"rect",    "circle", "ngon", "star",
                                                        "polygon", "glyph",  "text", "speckles"};
    // Groups, rows and columns are not in the list, as they only place their children and draw
    // nothing themselves.
    return Contains(SHAPES, line.kind);
}

Illustrator::Illustrator(const Look& look) : look(look) {}

Illustrator::Drawing Illustrator::Draw(const Line& line) {
    const Vec2 size = ResolveSize(line.Required("size"), {}, line);
    const float density = line.Number("density", DEFAULT_DENSITY);
    const Vec2 pixels = size * density;
    // Checked before the canvas is made, so a mistaken size does not first allocate a huge
    // picture.
    if (std::min(pixels.x, pixels.y) < 1.0f || std::max(pixels.x, pixels.y) > LARGEST_DRAWING) {
        line.Fail(fmt::format("a drawing's sides are from 1 to {} pixels long", LARGEST_DRAWING));
    }
    Drawing drawing{Canvas(RoundToInt(pixels.x), RoundToInt(pixels.y)), density};
    PaintChildren(line, LayoutBox::Centered(size), drawing);
    return drawing;
}

void Illustrator::PaintChildren(const Line& parent, const LayoutBox& inner, Drawing& drawing) {
    std::vector<const Line*> shapes;
    for (const Line& child : parent.children) {
        shapes.push_back(&child);
    }
    // Boxes are placed relative to the middle of the whole drawing at any depth, which is why this
    // is taken from the canvas and not from the parent.
    const Vec2 middle = Vec2(static_cast<float>(drawing.canvas.Width()), static_cast<float>(drawing.canvas.Height())) /
                        (2.0f * drawing.density);
    const std::vector<LayoutBox> boxes = PlaceChildren(parent, shapes, inner);
    // Children are painted in their written order, so later ones cover earlier ones.
    for (size_t i = 0; i < shapes.size(); ++i) {
        const Line& shape = *shapes[i];
        // In a drawing of 48 by 48 units the middle is 24, 24, and a box centered at 10, 5 ends up
        // at 34, 19.
        const Vec2 center = middle + boxes[i].Center() * Vec2(1.0f, -1.0f);
        const Rect box = Rect::FromMinMax(center - boxes[i].Size() * 0.5f, center + boxes[i].Size() * 0.5f);
        if (shape.kind == "group" || shape.kind == "row" || shape.kind == "column") {
            PaintChildren(shape, boxes[i], drawing);
        } else if (shape.kind == "glyph" || shape.kind == "text") {
            PaintLettering(shape, box, drawing);
        } else if (shape.kind == "speckles") {
            PaintSpeckles(shape, box, drawing);
        } else if (IsShape(shape)) {
            PaintOutline(shape, box, drawing);
        } else {
            shape.Fail(fmt::format("'{}' is neither a shape nor a template", shape.kind));
        }
        // Has to follow the painting, which is what reads the shape's words.
        shape.RequireAllUnderstood();
    }
}

std::vector<Color> Illustrator::ColorsOf(const Line& shape, std::string_view key) const {
    std::vector<Color> colors;
    // A missing word gives an empty list, which the outline painter takes as no fill or no stroke.
    // "ff0000..0000ff" gives two colours, the ends of a gradient.
    if (const std::optional<std::string> text = shape.Value(key)) {
        for (const std::string& color : Text::Split(*text, "..")) {
            colors.push_back(look.ParseColor(color, shape));
        }
    }
    return colors;
}

void Illustrator::PaintOutline(const Line& shape, const Rect& box, Drawing& drawing) const {
    const std::vector<Color> stroke = ColorsOf(shape, "stroke");
    const float width = shape.Number("width", 1.0f);
    // The stroke lies inside the box.
    const Vec2 inset = Vec2::One() * (stroke.empty() ? 0.0f : width / 2.0f);
    // A stroke is centered on its outline, so the outline moves in by half the width: in a box of
    // 40, a stroke of 4 follows an outline of 36 and its outer edge meets the box.
    const CanvasShape outline = OutlineOf(shape, Rect::FromMinMax(box.Min() + inset, box.Max() - inset));
    const std::string direction = shape.Value("radial") ? "radial" : (shape.Value("across") ? "across" : "down");
    // The word that names the direction also carries the colours, so with "radial" or "across" a
    // "fill" is not read. "radial" wins if both are there.
    const std::vector<Color> fill = ColorsOf(shape, direction == "down" ? "fill" : direction);

    if (const float glow = shape.Number("glow", 0.0f); glow > 0.0f) {
        // Drawn before the body so that it lies underneath. A shape without a fill glows along its
        // stroke only.
        CanvasShape halo = outline;
        halo.SetList<Color>(fill.empty() ? "stroke" : "fill",
                            {look.ParseColor(shape.Value("glowcolor").value_or("ffffff"), shape)});
        halo.Set("width", width).Set("blur", 2.0f * glow).DrawOn(drawing.canvas, drawing.density);
    }

    CanvasShape body = outline;
    body.Set("gradient", direction).Set("width", width);
    if (!fill.empty()) {
        body.SetList("fill", fill);
    }
    if (!stroke.empty()) {
        body.SetList("stroke", stroke);
    }
    if (!shape.Flag("sweep")) {
        body.DrawOn(drawing.canvas, drawing.density);
        return;
    }
    // The fade depends on each pixel's angle, so the body is first drawn on an empty layer of
    // equal size. A glow is already on the canvas by now and is not swept.
    Canvas layer(drawing.canvas.Width(), drawing.canvas.Height());
    body.DrawOn(layer, drawing.density);
    BlendSweep(drawing.canvas, layer, box.Center() * drawing.density);
}

void Illustrator::PaintLettering(const Line& shape, const Rect& box, Drawing& drawing) {
    constexpr float TRIAL_SIZE = 64.0f;
    // The icon font leaves a margin around each glyph.
    constexpr float GLYPH_ENLARGEMENT = 1.1f;
    const bool isGlyph = shape.kind == "glyph";
    // This must come before the next line: if the look has no icon font, GlyphNamed fails here,
    // and Glyphs is not dereferenced while unset.
    const std::u32string text = isGlyph ? std::u32string(1, GlyphNamed(shape)) : Text::Decode(shape.name);
    const Line* definition = isGlyph ? &*look.Glyphs : Find(look.Fonts, shape.Value("font").value_or("bold"));
    if (!definition) {
        shape.Fail("there is no such font");
    }
    const widgets::Font& font = OpenFont(*definition);

    const std::vector<Color> stroke = ColorsOf(shape, "stroke");
    const float spread = shape.Number("width", 1.0f) * drawing.density;
    const Vec2 room = box.Size() * drawing.density;
    float pixelsPerEm = std::min(room.x, room.y) * GLYPH_ENLARGEMENT;
    if (!isGlyph) {
        // Text is set once at a trial size to measure its ink, then scaled to touch the box in the
        // tighter direction. Ink of 160 by 40 in a room of 80 by 40 gives a factor of 0.5, so 32
        // pixels to the em.
        const Rect trial = Lettering(font, text, TRIAL_SIZE, 0.0f).ink;
        // The stroke adds its spread on either side, so the letters must leave twice that free.
        const Vec2 inside = room - Vec2::One() * (stroke.empty() ? 0.0f : 2.0f * spread);
        pixelsPerEm = TRIAL_SIZE * std::min(inside.x / trial.width, inside.y / trial.height);
    }

    const Lettering body(font, text, pixelsPerEm, 0.0f);
    // Centers the visible ink and not the line of text, so letters without descenders still sit in
    // the middle.
    const Vec2 origin = box.Center() * drawing.density - body.ink.Center();
    if (!stroke.empty()) {
        // The wider letters go underneath and share the body's origin, which leaves an even rim
        // showing around it.
        Lettering(font, text, pixelsPerEm, spread).Paint(drawing.canvas, origin, stroke);
    }
    body.Paint(drawing.canvas, origin, ColorsOf(shape, "fill"));
}

void Illustrator::PaintSpeckles(const Line& shape, const Rect& box, Drawing& drawing) const {
    const Color color = look.ParseColor(shape.Value("fill").value_or("ffffff"), shape);
    // This generator's sequence is fixed by the standard, so the picture is the same everywhere.
    std::minstd_rand generator;
    // Gives steps of 0.0001 from 0 up to 0.9999. The generator starts anew for each shape, so
    // equal shapes get equal speckles.
    const auto next = [&] { return static_cast<float>(generator() % 10000) / 10000.0f; };
    for (int left = RoundToInt(shape.Number("count", 100.0f)); left > 0; --left) {
        // Each number is drawn in a statement of its own because the order in which arguments of a
        // call are evaluated is not fixed, and the picture depends on the order.
        const float x = box.x + box.width * next();
        const float y = box.y + box.height * next();
        const float brightness = next();
        CanvasShape(shape.where)
            .SetList<float>("circle", {x, y, 0.5f + brightness * brightness * brightness})
            .SetList<Color>("fill", {color.WithAlpha(color.a * Lerp(0.25f, 1.0f, brightness))})
            .DrawOn(drawing.canvas, drawing.density);
    }
}

const widgets::Font& Illustrator::OpenFont(const Line& definition) {
    // One font is kept for each definition name, and the reference returned stays valid while this
    // map holds it. A font that could not be read leaves an empty entry, so the next request tries
    // again.
    Ref<widgets::Font>& font = fonts[definition.name];
    if (!font) {
        font = widgets::Font::FromFile(definition.name);
    }
    if (!font) {
        definition.Fail("cannot read this font; scripts/packages.txt lists the packages to install");
    }
    return *font;
}

// The style sheet has entries of the form `.mdi-name:before { content: "\F123"; }`.
char32_t Illustrator::GlyphNamed(const Line& shape) {
    if (look.Glyphs && glyphNames.empty()) {
        // A file that cannot be read counts as empty, so the failure shows up below as a glyph
        // that was not found.
        glyphNames = Files::Read(look.Glyphs->Required("names")).value_or("");
    }
    // Including ":before" keeps a name from matching a longer one that starts with it.
    const size_t entry = glyphNames.find(Concat(".mdi-", shape.name, ":before"));
    // If the name was not found, entry is npos and this search finds nothing either, so one test
    // covers both. For the entry shown above, the text between backslash and quote is "F123",
    // which is read as hex.
    const size_t start = glyphNames.find('\\', entry);
    const std::optional<uint32_t> code =
        start == std::string::npos ? std::nullopt
                                   : ParseHex(glyphNames.substr(start + 1, glyphNames.find('"', start) - start - 1));
    if (!code) {
        shape.Fail("the icon font has no glyph of this name");
    }
    return *code;
}

}  // namespace kelvos::packer
