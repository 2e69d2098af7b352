/*
 * Checks what touches and keys do to buttons, toggles, text fields and triggers. Each test shows a
 * layout, sends input through the fixture, which steps a frame for each touch, and then reads what
 * handlers reported or what a control holds. Keys and text are queued straight into the engine's
 * input and take effect at the next step, so a test decides which of them share a frame.
 */
#include "runtime/engine/io/Input.h"
#include "runtime/engine/scene/SceneObject.h"
#include "runtime/widgets/Label.h"
#include "runtime/widgets/Widget.h"
#include "runtime/widgets/WidgetFixture.h"
#include "runtime/widgets/camera/UiCamera.h"
#include "runtime/widgets/controls/Button.h"
#include "runtime/widgets/controls/TextInput.h"
#include "runtime/widgets/controls/Toggle.h"
#include "support/TestBasics.h"

namespace kelvos::widgets {

using Touches = WidgetFixture;
constexpr Vec2 SCREEN_MIDDLE(640.0f, 360.0f);

TEST_F(Touches, ATapClicksButADragADisabledButtonOrAMaskedCameraDoesNot) {
    Show("- screen S:\n  - tap Button 200x100");
    auto* recorder = Part("Button")->AddComponent<TouchRecorder>();

    Tap("Button");
    // Exchange reads the record and empties it, so each check sees only the touches since the one
    // before.
    EXPECT_EQ(std::exchange(recorder->Calls, ""), "down up click ");
    Drag(SCREEN_MIDDLE, {40, 0});
    EXPECT_EQ(std::exchange(recorder->Calls, ""), "down up ");

    Touch(engine::TouchPhase::Began, SCREEN_MIDDLE);
    // The mask goes to zero while the finger is down. The button still gets its release, so it
    // cannot stay pressed, but no click.
    const uint32_t mask = std::exchange(camera->EventMask, 0);
    Touch(engine::TouchPhase::Ended, SCREEN_MIDDLE);
    EXPECT_EQ(std::exchange(recorder->Calls, ""), "down up ");

    // The mask is restored first, so that the disabled button is the only reason left for silence.
    camera->EventMask = mask;
    Get<Button>("Button")->SetIsEnabled(false);
    Tap("Button");
    EXPECT_EQ(recorder->Calls, "");
    EXPECT_FALSE(UiCamera::ClickElement("Button"));
}

TEST_F(Touches, TheTopColliderIsByPanelThenDepthThenTreeOrder) {
    Show(R"(
- screen S:
    - panel Over depth=1:
        - tap InPanel 100x100
    - tap Deep 100x100 depth=5
    - tap Earlier 100x100
    - tap Later 100x100:
        - sprite _ image=White alpha=0
)");
    // The names run from the top down. Hiding the one on top lets the next be hit, as a widget
    // with no alpha cannot be touched, until nothing is left. The panel's depth of 1 beats a depth
    // of 5 outside it.
    for (const char* name : {"InPanel", "Deep", "Later", "Earlier"}) {
        EXPECT_EQ(HitAt(SCREEN_MIDDLE), name);
        Get<Widget>(name)->SetAlpha(0.0f);
    }
    EXPECT_EQ(HitAt(SCREEN_MIDDLE), "");
}

TEST_F(Touches, ARadioGroupReportsTheOldMemberOffBeforeTheNewOneOn) {
    Show("- screen S:\n  - row R:\n    - toggle {each} 100x40 radio=tabs each=A,B");
    std::string reports;
    for (const std::string name : {"A", "B"}) {
        // The name is captured by value, because the loop's variable is gone by the time a toggle
        // changes.
        Get<Toggle>(name)->Changed +=
            Callback([&, name] { reports += name + (Get<Toggle>(name)->Value() ? "+" : "-"); });
    }
    Tap("A");
    Tap("B");
    // A second tap on the member that is on, and switching it off by code, report nothing: a radio
    // group keeps one member on.
    Tap("B");
    Get<Toggle>("B")->SetValue(false);
    EXPECT_EQ(reports, "A+A-B+");
}

TEST_F(Touches, TypingGoesThroughTheValidatorAndTheLimit) {
    Show("- screen S:\n  - input Field 300x40 limit=5:\n    - label Shown left *x*");
    TextInput* field = Get<TextInput>("Field");
    field->SetPlaceholder("Name");
    // Returning a zero character rejects the one typed.
    field->Validator = [](const std::string&, int32_t, char32_t c) { return Text::IsDigit(c) ? U'\0' : c; };
    std::string submitted;
    field->Submitted += Callback([&] { submitted = field->Value(); });
    EXPECT_EQ(Get<Label>("Shown")->GetText(), "Name");

    Tap("Field");
    // Without its digits the text is "Zoë two", and the limit of five keeps "Zoë t". The limit
    // counts characters, not bytes, as ë takes two bytes in UTF-8.
    engine::Input::QueueText("Zo9ë 1two");
    Step();
    EXPECT_EQ(Get<Label>("Shown")->GetText(), "Zoë t");
    // Left puts the caret before the t, Backspace removes the space there, and Enter submits
    // "Zoët" and ends the focus.
    for (const engine::InputKey key : {engine::InputKey::Left, engine::InputKey::Backspace, engine::InputKey::Enter}) {
        engine::Input::QueueKey(key);
        Step();
    }
    EXPECT_EQ(submitted, "Zoët");
    EXPECT_FALSE(field->HasFocus());
}

TEST_F(Touches, EveryKeyOfAFrameCountsInTheOrderPressed) {
    Show("- screen S:\n  - input Field 300x40:\n    - label Shown left *x*");
    Tap("Field");
    using engine::InputKey;
    // All of this arrives in one frame. The two Backspaces must remove "ab" before the names are
    // typed; handled after the text, they would eat the end of "Rex".
    engine::Input::QueueText("ab");
    engine::Input::QueueKey(InputKey::Backspace);
    engine::Input::QueueKey(InputKey::Backspace);
    engine::Input::QueueText("Nova");
    engine::Input::QueueText("Rex");
    Step();
    EXPECT_EQ(Get<TextInput>("Field")->Value(), "NovaRex");

    // Three Backspaces take "Rex" away, then Home and End move the caret between the letters of
    // the same frame.
    for (int i = 0; i < 3; ++i) {
        engine::Input::QueueKey(InputKey::Backspace);
    }
    engine::Input::QueueKey(InputKey::Home);
    engine::Input::QueueText("x");
    engine::Input::QueueKey(InputKey::End);
    engine::Input::QueueText("y");
    Step();
    EXPECT_EQ(Get<TextInput>("Field")->Value(), "xNovay");
}

TEST_F(Touches, AClonedTriggerPlaysItsOwnCopyThereAndBack) {
    Show(R"(
- screen S:
    - tap Card 100x100 plays=Drawer:
        - group Drawer:
            - tween position to=50,0 time=0.2
)");
    // The copy stands where the original does and receives the tap. Its trigger must move the
    // drawer inside the copy, while the original's stays at 0.
    engine::SceneObject* copy = Part("Card")->Clone(layout);
    Tap("Card");
    // Twice the length of the tween, so it has surely ended. The next tap plays it backwards.
    Advance(0.4);
    EXPECT_EQ(copy->FindDescendant("Drawer")->LocalPosition().x, 50.0f);
    EXPECT_EQ(Part("Drawer")->LocalPosition().x, 0.0f);
    Tap("Card");
    Advance(0.4);
    EXPECT_EQ(copy->FindDescendant("Drawer")->LocalPosition().x, 0.0f);
}

}  // namespace kelvos::widgets
