#pragma once

#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"
#include "game/core/time/TimeObservers.h"
#include "game/ui/framework/elements/UXElement.h"

namespace kelvos::widgets {
class ScrollView;
class TextInput;
}  // namespace kelvos::widgets

namespace kelvos::engine {
class SceneObject;
}  // namespace kelvos::engine

namespace kelvos {

class UXCamera;

// A text field. Whatever goes in or comes out has its white space and emoji
// collapsed.
class UXInput final : public UXElement, public virtual IEventObserver, public virtual IViewFrameTimeObserver {
public:
    UXInput(UXCamera* uxCamera, engine::SceneObject* root, widgets::TextInput* input);

    std::string Text() const;
    void SetText(std::string_view text);
    // What the field shows while it is empty.
    void InitText(const std::string& placeholder);
    widgets::TextInput* GetUIInputComponent() const;
    bool EnableInput() const;
    void SetEnableInput(bool enable);

    // A one-line field inside a scroll view can keep its caret in sight.
    bool CanScroll() const;
    void EnableScrolling();
    void DisableScrolling();
    float GetCurrentCaretPosition() const;
    void UpdateScrollToCaret();
    void ScrollInputBoxBy(float amount);

    // Trims the text and turns each run of white space and emoji into one space.
    static std::string FilterWhitespace(std::string_view text);
    static bool IsEmoji(char32_t codePoint);

    EatResponse OnEvent(EventId id, const Cookie& cookie) override;
    void OnViewFrameTime(float dt) override;
    void InternalDestroyComponent() override;

private:
    static constexpr float SCROLL_WIDTH_OFFSET = 8.0f;

    Ref<widgets::TextInput> input;
    Ref<widgets::ScrollView> containingScrollView;
    float prevCaretPos = 0.0f;
    bool scrollingEnabled = false;
    bool cachedInputHiddenState = false;
};

}  // namespace kelvos
