/*
 * Exercises the elements of a screen and the helpers built on them: sizes and depths, lookup by
 * name or wildcard, cloning and discarding, refused input, tabs, badges and back layers. A test
 * loads a small layout, reaches its elements through the factory, changes or taps them and reads
 * the result back. Several effects arrive some frames later, so the frames run between steps are
 * part of what is checked.
 */
#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/IEventObserver.h"
#include "game/core/Service.h"
#include "game/ui/framework/FactoryFixture.h"
#include "game/ui/framework/UXUtils.h"
#include "game/ui/framework/controls/BackButtonHelper.h"
#include "game/ui/framework/controls/JewelControl.h"
#include "game/ui/framework/controls/TabHelpers.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXCheckbox.h"
#include "game/ui/framework/elements/UXElement.h"
#include "game/ui/framework/elements/UXInput.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/elements/UXSprite.h"
#include "game/ui/framework/lists/UXGrid.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/views/camera/input/UserInputInhibitor.h"
#include "runtime/engine/scene/SceneObject.h"
#include "runtime/widgets/Label.h"
#include "support/TestBasics.h"

namespace kelvos {

namespace {

// Registers itself when built, so it sees clicks from that moment on. Names are joined without a
// separator: "AT" means A, then T.
class ClickLog final : public Object, public virtual IEventObserver {
public:
    ClickLog() { Service::EventManager->RegisterObserver(this, EventId::ButtonClicked); }

    EatResponse OnEvent(EventId, const Cookie& cookie) override {
        Names += cookie.As<std::string>();
        return EatResponse::NotEaten;
    }

    std::string Names;
};

}  // namespace

using Elements = FactoryFixture;

TEST_F(Elements, WrittenLengthsRoundHalfToEvenAndDepthsKeepTheirDistances) {
    Load("- screen S:\n  - group G:\n    - box A 10x10 depth=7\n    - box B 10x10 depth=3");
    camera->SetScale(2.0f);
    // At scale 2 the width becomes 50.5 units, rounds to the even 50 and reads back as 100. The
    // position below becomes 1.5, -1.5 and 0.5, which round to 2, -2 and 0.
    Get("A")->SetWidth(101);
    Get("A")->SetLocalPosition({3, -3, 1});
    EXPECT_EQ(Get("A")->Width(), 100);
    EXPECT_EQ(Get("A")->Root()->LocalPosition(), Vec3(2, -2, 0));

    // A group's depth is the lowest among its widgets, here 3 from B. Setting it to 10 moves all
    // of them by 7, so A goes from 7 to 14 and stays 4 above B.
    EXPECT_EQ(Get("G")->WidgetDepth(), 3);
    Get("G")->SetWidgetDepth(10);
    EXPECT_EQ(Get("A")->WidgetDepth(), 14);
    EXPECT_EQ(UXController::ComputeDepth({10, 0, 20}), -5544);
    EXPECT_EQ(UXController::ComputeDepth({-150, 0, -150}), 433);
}

TEST_F(Elements, AMissingOrMistypedNameLogsAndGivesAnInertStandIn) {
    Load("- screen S:\n  - sprite Icon image=White");
    // The wrong name and the wrong type both give an object that can be called without a null
    // check; a text set on it is not kept.
    Get<UXLabel>("Nope")->SetText("x");
    Get<UXButton>("Icon")->VisuallyDisableButton();
    Get<UXGrid>("Nope")->RepositionItems();
    EXPECT_EQ(Get<UXLabel>("Nope")->Text(), "");
    EXPECT_EQ(factory->GetOptionalElement<UXLabel>("Nope"), nullptr);
    // One message for each of the four lookups through Get. The optional lookup returns null and
    // adds none.
    EXPECT_EQ(log.Take("Could not find"), 4);

    Get<UXSprite>("Icon")->SetSpriteName("Framed");
    Get<UXSprite>("Icon")->SetSpriteName("Unknown");
    EXPECT_EQ(Get<UXSprite>("Icon")->SpriteName(), "White");
}

TEST_F(Elements, RenamingAndDiscardingActOnTheElementOfThatVeryObject) {
    Load("- screen S:\n  - group Card:\n    - group Frame");
    UXElement* original = Get("Frame");
    auto* clone = factory->CloneElement<UXElement>(Get("Card"), "u1", factory->Root());
    // Reverting takes the "u1" suffix off the clone's objects, so two objects are now called
    // Frame. The name goes on leading to the first one, and the clash is logged.
    factory->RevertToOriginalNameRecursively(clone->Root(), "u1");
    EXPECT_EQ(Get("Frame"), original);
    EXPECT_EQ(log.Take("duplicate elements named Frame"), 1);

    // The clone's Frame has the same name as the original, so discarding by name alone would drop
    // the wrong entry.
    factory->DestroyElement(clone);
    EXPECT_EQ(Get("Frame"), original);
    // This object was never registered with the factory. Renaming it changes the object and leaves
    // the factory's entry for Frame alone.
    auto* stranger = New<engine::SceneObject>("Frame");
    factory->RenameElement(stranger, "Other");
    EXPECT_EQ(stranger->Name(), "Other");
    EXPECT_EQ(Get("Frame"), original);
    EXPECT_FALSE(factory->HasElement("Other"));
}

TEST_F(Elements, ADiscardedElementIsInertAndLetsGoOfItsTagAfterTheFrame) {
    Load("- screen S:\n  - label L text=kept");
    const Ref<UXLabel> label = Get<UXLabel>("L");
    // The label becomes its own tag. The tag is still set right after the discard and is let go
    // once a frame has run.
    label->Tag = label;
    factory->DestroyElement(label, false);
    // Calls on a discarded element do nothing: the widget beneath keeps its text and its object
    // stays active.
    label->SetText("changed");
    label->SetVisible(false);
    EXPECT_EQ(label->Root()->GetComponent<widgets::Label>()->GetText(), "kept");
    EXPECT_TRUE(label->Root()->ActiveSelf());
    EXPECT_TRUE(label->Tag);
    RunFrame();
    EXPECT_FALSE(label->Tag);
}

TEST_F(Elements, WildcardsFindTheEarliestMatchAndBadPalettesAreSurvived) {
    Load("- screen S palette=main:#000000:\n  - box Slot{each} styled=main each=9,1,5\n  - group ButtonContext");
    const auto wild = [&](const std::string& pattern) {
        return factory->GetElementByWildcardMatch<UXElement>(pattern);
    };
    // The earliest match is the first in the layout, where 9 comes before 1 and 5. The pattern
    // ends at the t while the name goes on, so it need not reach the end of a name.
    EXPECT_EQ(wild("Sl*t"), Get("Slot9"));
    EXPECT_EQ(wild("S*o*5"), Get("Slot5"));
    // Only "*" is special: the brackets, dots and spaces of a name stand for themselves.
    UXElement* upgrade = Get("ButtonContext");
    factory->RenameElement(upgrade->Root(), "ButtonContext (ButtonContextParent_Upgrade)");
    EXPECT_EQ(wild("ButtonContext (ButtonContextParent_Upg*)"), upgrade);
    EXPECT_EQ(wild("*(ButtonContextParent_*"), upgrade);
    EXPECT_EQ(wild("Slot.*"), nullptr);
    EXPECT_EQ(wild("Slot(*"), nullptr);
    EXPECT_EQ(wild("[S]lot*"), nullptr);

    // The first entry has no colour and the last an unreadable one. Both are passed over, and the
    // valid entry between them still recolours the boxes styled with main.
    factory->SetStyleDefinitions("broken main:#f00 odd:nocolour");
    RunFrame();
    EXPECT_EQ(Get("Slot1")->GetUIWidget()->GetColor(), Color::Red());
}

TEST_F(Elements, TheInhibitorRefusesButtonsAndTakesBackARadioChoice) {
    Load("- screen S:\n  - row R:\n    - tap {each} 80x40 each=A,B,Mute\n    - toggle T 80x40 radio=1");
    std::string calls;
    Get<UXButton>("A")->OnClicked = Callback([&] { calls += "A"; });
    Get<UXButton>("B")->OnClicked = Callback([&] { calls += "B"; });
    Get<UXCheckbox>("T")->OnSelected = Callback([&] { calls += "T"; });
    const Ref<ClickLog> clicks = New<ClickLog>();
    // This button has no OnClicked, and its tap leaves nothing in the log, as the final "AT"
    // shows.
    Tap("Mute");

    // From here A alone is allowed. B is refused without a call or an event, while T still sends
    // its click event although its choice will be undone.
    Service::UserInputInhibitor->AllowOnly(Get("A"));
    for (const char* name : {"B", "A", "T"}) {
        Tap(name);
    }
    EXPECT_TRUE(Get<UXCheckbox>("T")->Selected());
    // The toggle has already switched when the refusal comes, so its choice is taken back some
    // frames later. OnSelected is not called for it, and calls stays at "A".
    RunFrames(5);
    EXPECT_FALSE(Get<UXCheckbox>("T")->Selected());
    EXPECT_EQ(calls, "A");
    EXPECT_EQ(clicks->Names, "AT");

    // Writing Selected asks the inhibitor first; SetSelected writes whatever it says.
    Get<UXCheckbox>("T")->Selected(true);
    EXPECT_FALSE(Get<UXCheckbox>("T")->Selected());
    Get<UXCheckbox>("T")->SetSelected(true);
    EXPECT_TRUE(Get<UXCheckbox>("T")->Selected());
}

TEST_F(Elements, TabsReportOnlyThePlayersChoice) {
    Load(R"(
- screen S:
    - group FilterPanel:
        - grid FilterGrid cell=100x40:
            - group FilterTemplate:
                - toggle BtnFilter radio=tabs
                - label LabelBtnFilter
)");
    int changes = 0;
    const Ref<TroopTabHelper> tabs = New<TroopTabHelper>();
    // The last argument picks the starting tab by its id, 4. Setting that up must not count as a
    // change, so the counter is still 0 after three frames.
    tabs->CreateTabs(factory, Callback([&] { ++changes; }), {{4, "All"}, {7, "Heroes"}}, 4);
    RunFrames(3);
    EXPECT_EQ(changes, 0);
    // Tabs are cloned from the template with suffixes counted from 1, so tab_2 is the entry with
    // id 7. Choosing it also gives the first label the inactive colour.
    Tap("BtnFilter (tab_2)");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(tabs->CurrentTab, 7);
    EXPECT_EQ(Get<UXLabel>("LabelBtnFilter (tab_1)")->TextColor(), UXUtils::COLOR_INACTIVE_TROOP_TAB);
}

TEST_F(Elements, BadgesAndBackLayersShowWhatTheyShould) {
    Load(R"(
- screen S:
    - group ContainerJewelClans:
        - label LabelMesageCountClans
    - tap BtnBack 80x40
    - group {each} each=List,Details
)");
    const Ref<JewelControl> badge = JewelControl::Create(factory, JewelControl::JEWEL_ID_CLANS);
    // A new badge stays hidden until it is given a value. Counts beyond two digits are cut, so 100
    // shows as 99+.
    EXPECT_FALSE(Get("ContainerJewelClans")->Visible());
    badge->SetValue(100);
    EXPECT_EQ(Get<UXLabel>("LabelMesageCountClans")->Text(), "99+");

    const Ref<BackButtonHelper> layers = New<BackButtonHelper>(factory);
    layers->InitWithSingleElementLayer(Get("List"));
    // Adding a layer hides the one beneath it. Going back brings List up again, and as no layer is
    // left to go back to, the button hides too.
    layers->AddLayer(Get("Details"));
    EXPECT_FALSE(Get("List")->Visible());
    Tap("BtnBack");
    EXPECT_TRUE(Get("List")->Visible());
    EXPECT_FALSE(Get("Details")->Visible() || Get("BtnBack")->Visible());
}

TEST(InputFilter, CollapsesWhiteSpaceAndEmoji) {
    EXPECT_EQ(UXInput::FilterWhitespace("  Hello \tworld  "), "Hello world");
    // The first emoji turns into the gap between the words, the last into a gap at the end that is
    // trimmed. The one in the next line is outside the filtered range and stays.
    EXPECT_EQ(UXInput::FilterWhitespace("Hi\U0001F600there\U0001F680"), "Hi there");
    EXPECT_EQ(UXInput::FilterWhitespace("a\U0001F9D0b"), "a\U0001F9D0b");
}

}  // namespace kelvos
