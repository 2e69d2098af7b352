/*
 * Turns a string into wrapped lines and then into glyph quads. Most setters end in Invalidate,
 * which drops the cached `layout`, and Layout() builds it again from `styled`, the font and the
 * box when it is next needed. PenOf, AddGlyphs and AddCaret read `layout` directly, so Layout()
 * has to run before them, as BuildQuads and LinkAt make sure. The text block is placed about the
 * origin by the pivot, with y pointing up.
 */
#include "runtime/widgets/Label.h"

#include "runtime/engine/assets/LoadContext.h"
#include "runtime/engine/assets/PropertyBag.h"
#include "runtime/engine/render/Texture.h"
#include "runtime/engine/scene/SceneObject.h"
#include "runtime/widgets/Pivot.h"
#include "runtime/widgets/Quads.h"
#include "runtime/widgets/text/Font.h"
#include "runtime/widgets/text/GlyphCache.h"

namespace kelvos::widgets {

namespace {

// Shrinking stops here. A label whose own font size is already this small or smaller keeps it.
constexpr float SMALLEST_FONT_SIZE = 6.0f;
// Shares of the font size. With this baseline, capitals sit in the middle of a line's box.
constexpr float BASELINE_DROP = 0.83f;
constexpr float STRIKE_RISE = 0.28f;
constexpr float STROKE_THICKNESS = 0.08f;
constexpr float EFFECT_REACH = 0.07f;
constexpr Color EFFECT_INK(0.01f, 0.03f, 0.07f, 0.8f);

}  // namespace

void Label::SetText(std::string_view value) {
    if (value == text) {
        return;
    }
    text = value;
    // `styled` must be renewed before Invalidate, which may lay the text out at once.
    styled = markupEnabled ? StyledText::Parse(text) : StyledText::Plain(text);
    Invalidate();
}

Font* Label::GetFont() const {
    return font ? font.Get() : Font::Default();
}

void Label::SetFont(Font* value) {
    font = value;
    Invalidate();
}

void Label::SetFontSize(int32_t value) {
    fontSize = std::max(value, 0);
    Invalidate();
}

void Label::SetOverflow(Overflow value) {
    if (value != overflow) {
        overflow = value;
        Invalidate();
    }
}

void Label::SetMaxLineCount(int32_t value) {
    maxLines = std::max(value, 0);
    Invalidate();
}

void Label::SetMarkupEnabled(bool value) {
    if (value != markupEnabled) {
        markupEnabled = value;
        // Emptying `text` first makes SetText see a change and parse again; with the same string
        // still in place it would return early.
        SetText(std::exchange(text, {}));
    }
}

void Label::SetCaret(std::optional<size_t> index) {
    if (index != caret) {
        caret = index;
        // The caret does not affect line breaks, so the layout is kept.
        InvalidateQuads();
    }
}

void Label::OnResized() {
    // Invalidate resizes the label itself; reacting to that would throw away the layout it has
    // just made and start over.
    if (!resizingItself) {
        Invalidate();
    }
}

// A label that sizes itself does so at once; the others lay out when they are drawn or asked.
void Label::Invalidate() {
    layout.reset();
    InvalidateQuads();
    if (overflow != Overflow::ResizeFreely && overflow != Overflow::ResizeHeight) {
        return;
    }
    // Measured before resizing. The layout stays valid afterwards, because it depends on no box at
    // all or only on the width, which ResizeHeight keeps.
    const Vec2 size = Layout().Size();
    const ScopedValue resizing(resizingItself, true);
    // Rounded up so that the text still fits: 40.2 by 23.1 becomes 41 by 24.
    SetSize(overflow == Overflow::ResizeFreely ? CeilToInt(size.x) : Width(), CeilToInt(size.y));
}

const TextLayout& Label::Layout() {
    if (layout) {
        return *layout;
    }
    const float maxWidth = overflow == Overflow::ResizeFreely ? TextLayout::UNLIMITED : LocalSize().x;
    layout = overflow == Overflow::ShrinkToFit
                 ? ShrunkLayout()
                 : TextLayout::Build(styled, *GetFont(), static_cast<float>(fontSize), maxWidth);

    // The strictest limit wins: of 5 lines, with a maximum of 3 and room for 2, a clamping label
    // keeps 2. The resizing modes ignore the height, since it follows from the text.
    size_t lineCount = layout->lines.size();
    if (maxLines > 0) {
        lineCount = std::min(lineCount, static_cast<size_t>(maxLines));
    }
    if (overflow == Overflow::Clamp || overflow == Overflow::ShrinkToFit) {
        lineCount = std::min(lineCount, layout->LinesThatFit(LocalSize().y));
    }
    // Drawing and link lookup go through these lines, so characters on removed lines are neither
    // drawn nor found, though they remain in `styled`.
    layout->lines.resize(lineCount);
    return *layout;
}

// Tries whole sizes downwards from `fontSize` and returns the first layout that fits without
// splitting a word. At the smallest size it returns whatever came out, and Layout() cuts the lines
// that are too many.
TextLayout Label::ShrunkLayout() const {
    const Font& face = *GetFont();
    const Vec2 box = LocalSize();
    for (float size = static_cast<float>(fontSize);; size -= 1.0f) {
        TextLayout attempt = TextLayout::Build(styled, face, size, box.x);
        const bool fewEnoughLines = maxLines == 0 || CountOf(attempt.lines) <= maxLines;
        if ((attempt.Size().y <= box.y && fewEnoughLines && !attempt.splitsWords) || size <= SMALLEST_FONT_SIZE) {
            return attempt;
        }
        // Only a word that would fit at a readable size is worth shrinking for.
        if (attempt.Size().y <= box.y && fewEnoughLines && size * 3.0f <= static_cast<float>(fontSize) * 2.0f) {
            // With a font size of 30, split words are refused from 30 down to 21 and accepted from
            // 20 on, as 20 * 3 <= 30 * 2.
            return attempt;
        }
    }
}

Vec2 Label::PrintedSize() {
    return Layout().Size();
}

// Uses the nominal font size, not a shrunk one, and leaves the cached layout alone.
float Label::MeasureWidth(std::string_view plainText) const {
    const StyledText plain = StyledText::Plain(plainText);
    return TextLayout::Build(plain, *GetFont(), static_cast<float>(fontSize), TextLayout::UNLIMITED).Size().x;
}

std::vector<size_t> Label::LineStarts(std::string_view plainText) const {
    const StyledText plain = StyledText::Plain(plainText);
    const TextLayout wrapped = TextLayout::Build(plain, *GetFont(), static_cast<float>(fontSize), LocalSize().x);
    std::vector<size_t> starts;
    for (const TextLayout::Line& line : wrapped.lines) {
        starts.push_back(line.begin);
    }
    return starts;
}

size_t Label::ShownLineCount(std::string_view plainText) const {
    const StyledText plain = StyledText::Plain(plainText);
    const TextLayout wrapped = TextLayout::Build(plain, *GetFont(), static_cast<float>(fontSize), LocalSize().x);
    // A limit counts even when the text is shorter: with a maximum of 4, a text of 2 lines gives 4
    // before the height is considered.
    size_t shown = maxLines > 0 ? static_cast<size_t>(maxLines) : wrapped.lines.size();
    if (overflow == Overflow::Clamp) {
        shown = std::min(shown, wrapped.LinesThatFit(LocalSize().y));
    }
    return std::max<size_t>(shown, 1);
}

Vec2 Label::PenOf(size_t line) const {
    const Vec2 share = PivotShare(GetPivot());
    const float top = layout->Size().y * (1.0f - share.y);
    const float drop = BASELINE_DROP + TextLayout::LINE_PITCH * static_cast<float>(line);
    return {-layout->lines[line].width * share.x, top - layout->fontSize * drop};
}

std::string Label::LinkAt(Vec3 worldPosition) {
    const Vec2 point(GetSceneObject()->InverseTransformPoint(worldPosition));
    // This call also brings `layout` up to date for the loop below.
    const float size = Layout().fontSize;
    for (size_t line = 0; line < layout->lines.size(); ++line) {
        const Vec2 pen = PenOf(line);
        for (size_t i = layout->lines[line].begin; i < layout->lines[line].end; ++i) {
            // The box starts below the baseline to take in descenders, 3.4 units at size 20, and
            // is one line pitch high.
            const Rect box(pen.x + layout->offsets[i], pen.y - size * (1.0f - BASELINE_DROP), layout->advances[i],
                           size * TextLayout::LINE_PITCH);
            // A negative index marks a character outside any link.
            if (styled.characters[i].link >= 0 && box.Contains(point)) {
                return styled.links[static_cast<size_t>(styled.characters[i].link)];
            }
        }
    }
    return {};
}

engine::Texture* Label::GetTexture() const {
    return GlyphCache::Shared().GetTexture();
}

bool Label::AreQuadsStale() const {
    // The quads hold texture coordinates handed out by the shared cache, so they are good only for
    // the generation they were built from.
    return glyphGeneration != GlyphCache::Shared().Generation();
}

void Label::BuildQuads(Quads& target, float pixelsPerUnit) {
    // Noted before any glyph is fetched, so if the cache moves on during this build the quads
    // count as stale and are built again.
    glyphGeneration = GlyphCache::Shared().Generation();
    // Whole pixels, at least one: size 20 at 2 pixels a unit gives 2.8, so 3.
    const int32_t reach = std::max(RoundToInt(Layout().fontSize * EFFECT_REACH * pixelsPerUnit), 1);
    // The effect goes in before the text so that the text lies over it.
    if (effect == TextEffect::Shadow) {
        AddGlyphs(target, pixelsPerUnit, {0.0f, -static_cast<float>(reach)}, 0, EFFECT_INK);
    } else if (effect == TextEffect::Outline) {
        AddGlyphs(target, pixelsPerUnit, {}, reach, EFFECT_INK);
    }
    AddGlyphs(target, pixelsPerUnit, {}, 0, std::nullopt);
    if (caret) {
        AddCaret(target);
    }
}

// `shift` and `spread` are in pixels. Without an ink each character has its own colour.
void Label::AddGlyphs(Quads& target, float pixelsPerUnit, Vec2 shift, int32_t spread, std::optional<Color> ink) const {
    GlyphCache& cache = GlyphCache::Shared();
    const Font& face = *GetFont();
    const float size = layout->fontSize;
    const int32_t pixelsPerEm = RoundToInt(size * pixelsPerUnit);
    for (size_t line = 0; line < layout->lines.size(); ++line) {
        const Vec2 pen = PenOf(line);
        for (size_t i = layout->lines[line].begin; i < layout->lines[line].end; ++i) {
            const StyledText::Character& character = styled.characters[i];
            const std::optional<Color> color = ink ? ink : character.color;
            const float x = pen.x + layout->offsets[i];
            // Spaces and control characters get no glyph but can still be struck through.
            if (character.code > U' ') {
                // The cache works in pixels, so the pen is scaled up here and the glyph's
                // rectangle is scaled back below.
                const Vec2 pixel = Vec2(x, pen.y) * pixelsPerUnit + shift;
                const GlyphCache::Glyph glyph = cache.Get(face, character.code, pixelsPerEm, spread, pixel);
                const Rect rect = Rect::FromMinMax(glyph.rect.Min() / pixelsPerUnit, glyph.rect.Max() / pixelsPerUnit);
                target.Add(rect, glyph.uv, color.value_or(Color::White()), !color);
            }
            // Strokes belong to the text pass only. Each is as wide as its character's advance, so
            // neighbouring ones join into a line.
            if (character.struck && !ink) {
                const Rect stroke(x, pen.y + size * STRIKE_RISE, layout->advances[i], size * STROKE_THICKNESS);
                target.Add(stroke, cache.SolidUv(), color.value_or(Color::White()), !color);
            }
        }
    }
}

void Label::AddCaret(Quads& target) const {
    size_t line = 0;
    while (line + 1 < layout->lines.size() && *caret > layout->lines[line].end) {
        ++line;
    }
    const TextLayout::Line& extent = layout->lines[line];
    const Vec2 pen = PenOf(line);
    const float size = layout->fontSize;
    const float x = pen.x + (*caret < extent.end ? layout->offsets[*caret] : extent.width);
    target.Add({x, pen.y - size * (1.0f - BASELINE_DROP), size * STROKE_THICKNESS, size},
               GlyphCache::Shared().SolidUv());
}

void Label::OnLoad(const engine::PropertyBag& properties, engine::LoadContext& context) {
    Widget::OnLoad(properties, context);
    font = context.GetAsset<Font>(properties, "font", "font");
    fontSize = properties.GetInt("fontSize", fontSize);
    overflow = properties.GetEnum("overflow", overflow);
    maxLines = properties.GetInt("maxLines");
    effect = properties.GetEnum("effect", effect);
    text = properties.GetText("text");
    styled = StyledText::Parse(text);
    // The fields are set directly and invalidated once, when all are in place.
    Invalidate();
}

}  // namespace kelvos::widgets
