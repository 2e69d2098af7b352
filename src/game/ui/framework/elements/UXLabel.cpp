#include "game/ui/framework/elements/UXLabel.h"

#include "game/core/Service.h"
#include "game/staticdata/text/Lang.h"
#include "game/views/camera/UXCamera.h"
#include "runtime/engine/scene/SceneObject.h"
#include "runtime/widgets/Label.h"
#include "runtime/widgets/camera/UiCamera.h"
#include "runtime/widgets/text/Font.h"

namespace kelvos {

UXLabel::UXLabel(UXCamera* uxCamera, engine::SceneObject* root, widgets::Label* label)
    : UXElement(uxCamera, root), label(label) {
    OriginalTextColor = TextColor();
    if (Service::Lang && Service::Lang->IsJapanese() && Service::Lang->CustomJapaneseFont()) {
        SetFont(Service::Lang->CustomJapaneseFont());
    }
}

std::string UXLabel::Text() const {
    return label ? label->GetText() : std::string();
}

void UXLabel::SetText(std::string_view text) {
    if (label) {
        label->SetText(text);
    }
}

Color UXLabel::TextColor() const {
    return label ? label->GetColor() : Color::White();
}

void UXLabel::SetTextColor(const Color& color) {
    if (label) {
        label->SetColor(color);
    }
}

int UXLabel::FontSize() const {
    return label ? label->FontSize() : 0;
}

void UXLabel::SetFontSize(int size) {
    if (label) {
        label->SetFontSize(size);
    }
}

widgets::Font* UXLabel::Font() const {
    return label ? label->GetFont() : nullptr;
}

void UXLabel::SetFont(widgets::Font* font) {
    if (label) {
        label->SetFont(font);
    }
}

widgets::Pivot UXLabel::Pivot() const {
    return label ? label->GetPivot() : widgets::Pivot::Center;
}

void UXLabel::SetPivot(widgets::Pivot pivot) {
    if (label) {
        label->SetPivot(pivot);
    }
}

float UXLabel::LineHeight() const {
    return RoundHalfEven(static_cast<float>(FontSize()) * UnitScale());
}

float UXLabel::TotalHeight() const {
    return label ? label->LocalSize().y * UnitScale() : 0.0f;
}

float UXLabel::TextWidth() const {
    return label ? RoundHalfEven(label->LocalSize().x * UnitScale()) : 0.0f;
}

int UXLabel::CalculateLineCount() const {
    return LineHeight() == 0.0f ? 0 : RoundToInt(TotalHeight() / LineHeight());
}

int UXLabel::GetLabelAnchorOffset(UXAnchorSection section) const {
    return AnchorOffset(label, section);
}

void UXLabel::SetLabelAnchorOffset(UXAnchorSection section, int offset) {
    SetAnchorOffset(label, section, offset);
}

std::string UXLabel::GetURLAtPosition() const {
    return label ? label->LinkAt(widgets::UiCamera::LastWorldPosition()) : std::string();
}

widgets::Label* UXLabel::GetLabelWidget() const {
    return label;
}

void UXLabel::InternalDestroyComponent() {
    SetTextColor(OriginalTextColor);
    label = nullptr;
}

void UXLabel::OnDestroyElement() {
    SetTextColor(OriginalTextColor);
    UXElement::OnDestroyElement();
}

}  // namespace kelvos
