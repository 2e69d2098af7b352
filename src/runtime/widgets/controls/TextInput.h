#pragma once

#include "runtime/engine/scene/Component.h"

namespace kelvos::engine {
class CloneMap;
class LoadContext;
class PropertyBag;
}  // namespace kelvos::engine

namespace kelvos::widgets {

class Label;

// A field that edits a text in a label while it has the keyboard, which a press gives it.
//
// In a bundle: "TextInput" with `label` (a node) and `limit`.
class TextInput final : public engine::Component {
public:
    // Gets the text so far and the place of the new character; answers what to insert, or 0 for nothing.
    using ValidateDelegate = Delegate<char32_t(const std::string& text, int32_t index, char32_t character)>;

    std::string Value() const;
    // Goes through the validator and the limit like typed text.
    void SetValue(std::string_view text);
    // Shown, faded, while the field is empty and idle.
    void SetPlaceholder(const std::string& text);
    Label* GetLabel() const { return label; }
    void SetLabel(Label* value);
    bool HasFocus() const;
    void SetFocus(bool focus);
    // From the start of the text, in units.
    float CaretX() const;
    // Takes the frame's keys and typed text while the field has the keyboard, once a frame. A press that takes the
    // keyboard elsewhere hands them here first, since they were typed before it.
    void TypeFrameKeys();

    void OnLoad(const engine::PropertyBag& properties, engine::LoadContext& context) override;
    void OnCloned(const engine::CloneMap& map) override;
    void OnEnable() override;
    void OnFrame(float dt) override;
    void OnDisable() override;
    void OnDestroy() override;
    void ClearCallbacks();

    // In characters; zero for any length.
    int32_t CharacterLimit = 0;
    // Asks a platform's keyboard not to show a field of its own. The desktop has none.
    bool HideInput = false;
    ValidateDelegate Validator;
    Multicast<void()> Changed;
    Multicast<void()> Submitted;

private:
    void Insert(std::string_view text);
    void ReadKeys();
    void SetTyping(bool value);
    void Refresh();

    Weak<Label> label;
    std::u32string characters;
    std::string placeholder;
    size_t caret = 0;
    bool typing = false;
    float blinkTime = 0.0f;
    int64_t keysFrame = -1;
};

}  // namespace kelvos::widgets
