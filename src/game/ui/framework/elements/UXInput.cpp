#include "game/ui/framework/elements/UXInput.h"

#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/core/time/ViewTimeEngine.h"
#include "game/views/camera/UXCamera.h"
#include "runtime/engine/scene/SceneObject.h"
#include "runtime/widgets/Panel.h"
#include "runtime/widgets/Widget.h"
#include "runtime/widgets/controls/TextInput.h"
#include "runtime/widgets/lists/ScrollView.h"

namespace kelvos {

UXInput::UXInput(UXCamera* uxCamera, engine::SceneObject* root, widgets::TextInput* input)
    : UXElement(uxCamera, root), input(input) {
    containingScrollView = root->Parent() ? root->Parent()->GetComponent<widgets::ScrollView>() : nullptr;
    Service::EventManager->RegisterObserver(this, {EventId::DenyUserInput, EventId::AllowUserInput});
}

std::string UXInput::Text() const {
    return input ? FilterWhitespace(input->Value()) : std::string();
}

void UXInput::SetText(std::string_view text) {
    if (input) {
        input->SetValue(FilterWhitespace(text));
    }
}

void UXInput::InitText(const std::string& placeholder) {
    if (input) {
        input->SetPlaceholder(placeholder);
    }
}

widgets::TextInput* UXInput::GetUIInputComponent() const {
    return input;
}

bool UXInput::EnableInput() const {
    return input && input->Enabled();
}

void UXInput::SetEnableInput(bool enable) {
    if (input) {
        input->SetEnabled(enable);
    }
}

bool UXInput::CanScroll() const {
    return containingScrollView != nullptr;
}

void UXInput::EnableScrolling() {
    if (!CanScroll() || !input || scrollingEnabled) {
        return;
    }
    cachedInputHiddenState = std::exchange(input->HideInput, true);
    scrollingEnabled = true;
    Service::ViewTimeEngine->RegisterFrameTimeObserver(this);
}

void UXInput::DisableScrolling() {
    if (!std::exchange(scrollingEnabled, false)) {
        return;
    }
    input->HideInput = cachedInputHiddenState;
    if (Service::ViewTimeEngine) {
        Service::ViewTimeEngine->UnregisterFrameTimeObserver(this);
    }
}

float UXInput::GetCurrentCaretPosition() const {
    return input ? input->CaretX() : 0.0f;
}

void UXInput::UpdateScrollToCaret() {
    if (!CanScroll() || !containingScrollView->GetPanel()) {
        return;
    }
    const float width = containingScrollView->GetPanel()->LocalRect().width - SCROLL_WIDTH_OFFSET;
    const float caret = GetCurrentCaretPosition();
    const float previous = std::exchange(prevCaretPos, caret);
    if (caret > width && caret > previous) {
        ScrollInputBoxBy(std::max(width - caret, previous - caret));
    } else if (caret < previous && previous > width) {
        ScrollInputBoxBy(std::min(previous - width, previous - caret));
    }
}

void UXInput::ScrollInputBoxBy(float amount) {
    if (CanScroll()) {
        containingScrollView->MoveRelative({amount, 0.0f, 0.0f});
    }
}

std::string UXInput::FilterWhitespace(std::string_view text) {
    std::u32string kept;
    bool separated = false;
    for (const char32_t character : kelvos::Text::Decode(text)) {
        if (kelvos::Text::IsWhiteSpace(character) || IsEmoji(character)) {
            separated = !kept.empty();
            continue;
        }
        if (std::exchange(separated, false)) {
            kept += U' ';
        }
        kept += character;
    }
    return kelvos::Text::Encode(kept);
}

bool UXInput::IsEmoji(char32_t codePoint) {
    return codePoint >= 0x1F000 && codePoint <= 0x1F77F;
}

// A disabled widget cannot be touched, so the field cannot take the keyboard while input is denied.
EatResponse UXInput::OnEvent(EventId id, const Cookie&) {
    if (widgets::Widget* widget = GetUIWidget()) {
        widget->SetEnabled(id == EventId::AllowUserInput);
    }
    return EatResponse::NotEaten;
}

void UXInput::OnViewFrameTime(float) {
    UpdateScrollToCaret();
}

void UXInput::InternalDestroyComponent() {
    if (Service::EventManager) {
        Service::EventManager->UnregisterObserver(this, {EventId::DenyUserInput, EventId::AllowUserInput});
    }
    DisableScrolling();
    if (input) {
        input->ClearCallbacks();
    }
    input = nullptr;
    containingScrollView = nullptr;
}

}  // namespace kelvos
