#pragma once

#include "game/ui/framework/elements/UXElement.h"
#include "runtime/widgets/Pivot.h"

namespace kelvos::widgets {
class Font;
class Label;
}  // namespace kelvos::widgets

namespace kelvos::engine {
class SceneObject;
}  // namespace kelvos::engine

namespace kelvos {

class UXCamera;

// An element that shows text.
class UXLabel final : public UXElement {
public:
    UXLabel(UXCamera* uxCamera, engine::SceneObject* root, widgets::Label* label);

    std::string Text() const;
    void SetText(std::string_view text);
    Color TextColor() const;
    void SetTextColor(const Color& color);
    int FontSize() const;
    void SetFontSize(int size);
    widgets::Font* Font() const;
    void SetFont(widgets::Font* font);
    widgets::Pivot Pivot() const;
    void SetPivot(widgets::Pivot pivot);

    float LineHeight() const;
    float TotalHeight() const;
    float TextWidth() const;
    int CalculateLineCount() const;

    int GetLabelAnchorOffset(UXAnchorSection section) const;
    void SetLabelAnchorOffset(UXAnchorSection section, int offset);
    // The link under the last touch; empty when there is none.
    std::string GetURLAtPosition() const;
    // Null for a missing or discarded label.
    widgets::Label* GetLabelWidget() const;

    void InternalDestroyComponent() override;
    void OnDestroyElement() override;

    // Put back when the element is discarded, since cached screens reuse their
    // widgets.
    Color OriginalTextColor;
    // Glyphs are always rasterised at screen size, so this changes nothing in the
    // picture.
    bool UseFontSharpening = true;

private:
    Ref<widgets::Label> label;
};

}  // namespace kelvos
