/*
 * Edits a line of text with a caret and shows it through a label. Focus is not stored here: the
 * field has it while its object is the one selected in UiCamera, and OnFrame turns that into
 * typing. Keys are read once per frame, either there or earlier, when UiCamera::Press is about to
 * move the selection. Text is held as code points, and the caret is an index into them that must
 * stay within 0 and their count.
 */
#include "runtime/widgets/controls/TextInput.h"

#include "runtime/engine/Application.h"
#include "runtime/engine/assets/LoadContext.h"
#include "runtime/engine/assets/PropertyBag.h"
#include "runtime/engine/io/Clock.h"
#include "runtime/engine/io/Input.h"
#include "runtime/engine/scene/CloneMap.h"
#include "runtime/engine/scene/SceneObject.h"
#include "runtime/widgets/Label.h"
#include "runtime/widgets/camera/UiCamera.h"

namespace kelvos::widgets {

namespace {

// One full blink; the caret shows in its first half.
constexpr float CARET_BLINK_SECONDS = 1.0f;
constexpr float PLACEHOLDER_ALPHA = 0.45f;

}  // namespace

std::string TextInput::Value() const {
    return Text::Encode(characters);
}

// The text goes through Insert, so the limit and the validator apply to it as well. Changed is
// raised only if the outcome differs from the old text.
void TextInput::SetValue(std::string_view text) {
    const std::u32string before = std::exchange(characters, {});
    caret = 0;
    Insert(text);
    Refresh();
    if (characters != before) {
        Changed();
    }
}

void TextInput::SetPlaceholder(const std::string& text) {
    placeholder = text;
    Refresh();
}

void TextInput::SetLabel(Label* value) {
    label = value;
    Refresh();
}

bool TextInput::HasFocus() const {
    return IsActiveAndEnabled() && UiCamera::SelectedObject() == GetSceneObject();
}

// Dropping focus clears the selection only if it is this field's, so another field keeps its own.
// Typing itself follows in the next OnFrame.
void TextInput::SetFocus(bool focus) {
    if (focus || UiCamera::SelectedObject() == GetSceneObject()) {
        UiCamera::SetSelectedObject(focus ? GetSceneObject() : nullptr);
    }
}

float TextInput::CaretX() const {
    return label ? label->MeasureWidth(Text::Encode(characters.substr(0, caret))) : 0.0f;
}

void TextInput::Insert(std::string_view text) {
    for (char32_t character : Text::Decode(text)) {
        // A limit of zero or less means none. Text that is too long is cut: at a limit of 5,
        // pasting "defg" after "abc" leaves "abcde".
        if (CharacterLimit > 0 && CountOf(characters) >= CharacterLimit) {
            return;
        }
        if (Validator) {
            // The validator sees the text as it stands before this character and may replace the
            // character; a result below a space drops it.
            character = Validator(Value(), static_cast<int32_t>(caret), character);
        }
        // Control characters are left out, so line breaks and tabs in pasted text vanish.
        if (character >= U' ') {
            characters.insert(caret++, 1, character);
        }
    }
}

void TextInput::ReadKeys() {
    using engine::InputKey;
    // Keys and text go in as pressed: a quick "a", Backspace, "b" within one frame leaves "b".
    for (const engine::KeyStroke& stroke : engine::Input::KeyStrokes()) {
        if (!stroke.key) {
            Insert(stroke.text);
            continue;
        }
        switch (*stroke.key) {
            case InputKey::Paste:
                Insert(engine::Application::Clipboard());
                break;
            case InputKey::Backspace:
                if (caret > 0) {
                    characters.erase(--caret, 1);
                }
                break;
            case InputKey::Delete:
                // At the end of the text this erases nothing, which the string allows as long as
                // the caret is not past its size.
                characters.erase(caret, 1);
                break;
            case InputKey::Left:
                caret -= caret > 0 ? 1 : 0;
                break;
            case InputKey::Right:
                caret += caret < characters.size() ? 1 : 0;
                break;
            case InputKey::Home:
                caret = 0;
                break;
            case InputKey::End:
                caret = characters.size();
                break;
            case InputKey::Escape:
            // Enter is dealt with in TypeFrameKeys, once all strokes are in.
            case InputKey::Enter:
                break;
        }
    }
}

void TextInput::SetTyping(bool value) {
    // The keyboard is shared: a field that loses it to another must not switch it off.
    static Weak<TextInput> typist;
    if (value == typing) {
        return;
    }
    typing = value;
    caret = characters.size();
    blinkTime = 0.0f;
    // If another field has started typing before this one stops, it is the typist by now and the
    // keyboard stays on.
    if (value || typist == this) {
        typist = value ? this : nullptr;
        engine::Input::SetTextInputActive(value);
    }
    Refresh();
}

void TextInput::Refresh() {
    if (!label) {
        return;
    }
    const bool idle = characters.empty() && !typing;
    // A field of fixed size shows the part of the text that has the caret: a one-line field its line's end, a field
    // of several lines the last lines that it holds up to the caret.
    size_t first = 0;
    if (label->MaxLineCount() == 1 && label->GetOverflow() == Overflow::Clamp) {
        // Characters are dropped from the front until the stretch up to the caret fits: at 10
        // units each in a width of 100, a caret at 15 gives a first of 5.
        while (first < caret &&
               label->MeasureWidth(Text::Encode(characters.substr(first, caret - first))) > label->LocalSize().x) {
            ++first;
        }
    } else if (label->GetOverflow() == Overflow::Clamp) {
        const std::string upToCaret = Text::Encode(characters.substr(0, caret));
        const std::vector<size_t> starts = label->LineStarts(upToCaret);
        const size_t shown = label->ShownLineCount(upToCaret);
        if (starts.size() > shown) {
            // With five lines up to the caret and room for three, the text starts at the third.
            first = starts[starts.size() - shown];
        }
    }
    const bool caretShows = typing && std::fmod(blinkTime, CARET_BLINK_SECONDS) < CARET_BLINK_SECONDS * 0.5f;
    label->SetMarkupEnabled(false);
    label->SetText(idle ? placeholder : Text::Encode(characters.substr(first)));
    label->Tint.a = idle ? PLACEHOLDER_ALPHA : 1.0f;
    // The label holds the text only from first on, so the caret is counted from there.
    label->SetCaret(caretShows ? std::optional(caret - first) : std::nullopt);
}

void TextInput::OnFrame(float dt) {
    SetTyping(HasFocus());
    if (!typing) {
        return;
    }
    blinkTime += dt;
    TypeFrameKeys();
    // Needed without any keys too, for the caret to blink.
    Refresh();
}

void TextInput::TypeFrameKeys() {
    const int64_t frame = engine::Time::FrameCount();
    // Typing is tested first, so a call on an idle field does not use up the frame. A second call
    // in the same frame returns here and no key is typed twice.
    if (!typing || std::exchange(keysFrame, frame) == frame) {
        return;
    }
    const std::u32string before = characters;
    const size_t caretBefore = caret;
    ReadKeys();
    if (caret != caretBefore) {
        // Restarts the blink, so the caret is visible right after it moves.
        blinkTime = 0.0f;
    }
    // The label is brought up to date before the listeners of Changed run.
    Refresh();
    if (characters != before) {
        Changed();
    }
    if (engine::Input::WasKeyPressed(engine::InputKey::Enter)) {
        // Focus goes before Submitted is raised, so a listener may give it back or pass it on
        // without having that undone.
        SetFocus(false);
        Submitted();
    }
}

void TextInput::OnLoad(const engine::PropertyBag& properties, engine::LoadContext& context) {
    const engine::SceneObject* labelObject = context.GetNode(properties, "label");
    label = labelObject ? labelObject->GetComponent<Label>() : nullptr;
    CharacterLimit = properties.GetInt("limit");
}

void TextInput::OnCloned(const engine::CloneMap& map) {
    map.Remap(label);
    // A clone is not the selected object, so it starts idle, and without the callbacks that were
    // set for the source.
    typing = false;
    ClearCallbacks();
}

void TextInput::OnEnable() {
    Refresh();
}

void TextInput::OnDisable() {
    SetFocus(false);
    // Ends typing at once and lets go of the keyboard, without waiting for another OnFrame.
    SetTyping(false);
}

void TextInput::OnDestroy() {
    ClearCallbacks();
}

void TextInput::ClearCallbacks() {
    Validator = nullptr;
    Changed.Clear();
    Submitted.Clear();
}

}  // namespace kelvos::widgets
