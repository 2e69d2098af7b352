#pragma once

#include "runtime/widgets/Widget.h"
#include "runtime/widgets/text/Markup.h"
#include "runtime/widgets/text/TextLayout.h"

namespace kelvos::engine {
class LoadContext;
class PropertyBag;
class Texture;
}  // namespace kelvos::engine

namespace kelvos::widgets {

class Font;
struct Quads;

// What gives way when a text does not fit its label.
KELVOS_ENUM(Overflow, ResizeFreely, ShrinkToFit, ResizeHeight, Clamp);
KELVOS_ENUM(TextEffect, None, Shadow, Outline);

// A widget that shows text, aligned to its pivot. See StyledText for the markup.
//
// In a bundle: "Label" with `text`, `font`, `fontSize`, `overflow`, `maxLines` and `effect`.
class Label final : public Widget {
public:
    const std::string& GetText() const { return text; }
    void SetText(std::string_view value);
    Font* GetFont() const;
    void SetFont(Font* value);
    int32_t FontSize() const { return fontSize; }
    void SetFontSize(int32_t value);
    Overflow GetOverflow() const { return overflow; }
    void SetOverflow(Overflow value);
    // Zero for any number.
    int32_t MaxLineCount() const { return maxLines; }
    void SetMaxLineCount(int32_t value);
    void SetMarkupEnabled(bool value);

    // The size of the text as it is drawn.
    Vec2 PrintedSize();
    // The width of a plain text on one line, in this label's font and size.
    float MeasureWidth(std::string_view plainText) const;
    // Where each line of a plain text begins, in characters, wrapped to this label's width in its font and size.
    std::vector<size_t> LineStarts(std::string_view plainText) const;
    // How many lines the label shows at most: its limit, and for one that clamps also as many as its height holds.
    size_t ShownLineCount(std::string_view plainText) const;
    // The address of the link at that place; empty when there is none.
    std::string LinkAt(Vec3 worldPosition);
    // Draws a caret before that character.
    void SetCaret(std::optional<size_t> index);

    bool IsBare() const override { return false; }
    bool SnapsToPixels() const override { return true; }
    engine::Texture* GetTexture() const override;
    void OnLoad(const engine::PropertyBag& properties, engine::LoadContext& context) override;

private:
    void BuildQuads(Quads& target, float pixelsPerUnit) override;
    bool AreQuadsStale() const override;
    void OnResized() override;
    void Invalidate();
    const TextLayout& Layout();
    TextLayout ShrunkLayout() const;
    // The left end of a line's baseline.
    Vec2 PenOf(size_t line) const;
    void AddGlyphs(Quads& target, float pixelsPerUnit, Vec2 shift, int32_t spread, std::optional<Color> ink) const;
    void AddCaret(Quads& target) const;

    std::string text;
    Ref<Font> font;
    int32_t fontSize = 20;
    Overflow overflow = Overflow::ShrinkToFit;
    int32_t maxLines = 0;
    TextEffect effect = TextEffect::None;
    bool markupEnabled = true;
    std::optional<size_t> caret;
    StyledText styled;
    std::optional<TextLayout> layout;
    bool resizingItself = false;
    uint32_t glyphGeneration = 0;
};

}  // namespace kelvos::widgets
