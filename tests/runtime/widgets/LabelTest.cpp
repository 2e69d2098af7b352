/*
 * Checks how marked-up text becomes characters with colours, strikes and links, how HTML colours
 * are read, and how a label sizes itself around its text. The first three tests call the parsers
 * directly, without a scene. The label tests show a small layout through the fixture and then read
 * sizes, or the link under a touch, from the live label.
 */
#include "runtime/engine/io/Input.h"
#include "runtime/widgets/Label.h"
#include "runtime/widgets/WidgetFixture.h"
#include "runtime/widgets/camera/UiCamera.h"
#include "runtime/widgets/controls/StyleOverrides.h"
#include "runtime/widgets/text/Markup.h"

namespace kelvos::widgets {

using Labels = WidgetFixture;

// The lambda prints each character followed by its colour in hex, or by nothing when it has none,
// so one string shows both the text and its colouring.
TEST(Markup, TagsNestAndAnythingElseIsText) {
    const auto shown = [](std::string_view markup) {
        std::string text;
        for (const StyledText::Character& character : StyledText::Parse(markup).characters) {
            text += Text::Encode(character.code) + (character.color ? character.color->ToHex() : "");
        }
        return text;
    };
    // A [-] returns to the colour before the last one: d is red again after the green c, and e has
    // no colour. The last [-] has nothing left to close and still prints nothing.
    EXPECT_EQ(shown("a[ff0000]b[00ff00]c[-]d[-]e[-]"), "abFF0000c00FF00dFF0000e");
    // Brackets that form no tag come back letter for letter, such as [ff000], which is one digit
    // short.
    for (const char* malformed : {"[TAG] Ann", "[ff00zz]x", "a[b", "[[]]", "[]", "[ff000]"}) {
        EXPECT_EQ(shown(malformed), malformed);
    }
}

// A character's link is an index into the links of the text, and a negative one means none. The
// strings have seven places, as the space after d counts: b and c are struck, and e at index 5 is
// linked.
TEST(Markup, StrikesAndLinksMarkTheirCharacters) {
    const StyledText styled = StyledText::Parse("a[s]bc[/s]d [url=https://example.org]e[/url]f");
    std::string struck;
    std::string linked;
    for (const StyledText::Character& character : styled.characters) {
        struck += character.struck ? "s" : ".";
        linked += character.link >= 0 ? "l" : ".";
    }
    EXPECT_EQ(struck, ".ss....");
    EXPECT_EQ(linked, ".....l.");
    EXPECT_EQ(styled.links, std::vector<std::string>{"https://example.org"});
}

// Short forms double each digit, so #f80 reads as FF8800. ToHex leaves out the alpha, which is why
// #f80c gives the same six digits; its c becomes CC, 204 of 255 or 0.8, and is checked apart.
TEST(HtmlColors, ShortLongAndNamedFormsAreRead) {
    const std::tuple<const char*, std::optional<std::string>> cases[] = {
        {"#f80", "FF8800"},       {"#ff8800", "FF8800"},      {"Orange", "FFA500"}, {"#f80c", "FF8800"},
        {"#ff880", std::nullopt}, {"nonsense", std::nullopt}, {"", std::nullopt},
    };
    for (const auto& [text, hex] : cases) {
        SCOPED_TRACE(text);
        const std::optional<Color> color = ParseHtmlColor(text);
        EXPECT_EQ(color ? std::optional(color->ToHex()) : std::nullopt, hex);
    }
    EXPECT_NEAR(ParseHtmlColor("#f80c")->a, 0.8f, 0.01f);
}

// In 80 units eight characters fit, so "one two" takes 70 and "three" goes to a second line, 20 +
// 23 = 43 high. A word of eleven letters is broken after the eighth. With clamp the second line is
// dropped, as 43 exceeds the height of 20. With shrink ten characters need 100 units, so the size
// falls from 20 to 16.
TEST_F(Labels, EachOverflowModeGivesWayInItsOwnManner) {
    struct Case {
        const char* words;
        const char* text;
        Vec2 size;
        Vec2 printed;
    };
    // A character is 10 wide at this size, and a further line adds 23.
    const Case cases[] = {
        {"overflow=free", "one two\nthree", {70, 43}, {70, 43}},
        {"overflow=height", "one two three", {80, 43}, {70, 43}},
        {"overflow=height", "abcdefghijk", {80, 43}, {80, 43}},
        {"overflow=height lines=1", "one two three", {80, 20}, {70, 20}},
        {"overflow=clamp", "one two three", {80, 20}, {70, 20}},
        {"overflow=shrink", "0123456789", {80, 20}, {80, 16}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(Concat(each.words, ": ", each.text));
        Show(Concat("- screen S:\n  - label L 80x20 fontsize=20 ", each.words));
        Get<Label>("L")->SetText(each.text);
        EXPECT_EQ(Get<Label>("L")->LocalSize(), each.size);
        EXPECT_EQ(Get<Label>("L")->PrintedSize(), each.printed);
    }
}

// The ten characters are 100 wide and centred on x 640, from 590 to 690. The link begins at 640,
// so 660 is on it and 620 is on the plain word before it.
TEST_F(Labels, ALinkIsFoundUnderTheLastTouch) {
    Show("- screen S:\n  - label L 200x20 fontsize=20 block");
    Get<Label>("L")->SetText("read [url=https://example.org]terms[/url]");
    Touch(engine::TouchPhase::Began, {660, 360});
    EXPECT_EQ(Get<Label>("L")->LinkAt(UiCamera::LastWorldPosition()), "https://example.org");
    Touch(engine::TouchPhase::Ended, {660, 360});
    Touch(engine::TouchPhase::Began, {620, 360});
    EXPECT_EQ(Get<Label>("L")->LinkAt(UiCamera::LastWorldPosition()), "");
}

}  // namespace kelvos::widgets
