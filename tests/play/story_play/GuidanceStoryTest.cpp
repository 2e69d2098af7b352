#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/staticdata/text/Lang.h"
#include "game/story/ActionChain.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXElement.h"
#include "game/ui/framework/screens/ScreenBase.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "game/ui/hud/HUD.h"
#include "game/ui/screens/firsttime/TwoButtonFueScreen.h"
#include "game/views/camera/input/UserInputInhibitor.h"
#include "play/story_play/StoryPlayFixture.h"

namespace kelvos {
namespace {

class GuidanceStory : public StoryPlay {
protected:
    // A question whose yes is the button to press; the answer is kept.
    void AskQuestion() {
        answer.reset();
        auto* screen =
            New<TwoButtonFueScreen>(false, OnScreenModalResult{}, Cookie{}, "notif_auth_alert_message", false);
        screen->OnModalResult =
            Bind(screen, [this](const Cookie& result, const Cookie&) { answer = static_cast<bool>(result); });
        Show(screen);
    }

    static UXButton* Yes() { return Opened<TwoButtonFueScreen>()->GetElement<UXButton>(YES); }
    static bool InputIsFree() { return Service::UserInputInhibitor->IsAllowable(Service::UXController->HUD.Get()); }

    static constexpr const char* YES = "BtnPrimary_2option";
    std::optional<bool> answer;
};

TEST_F(GuidanceStory, APressOnTheHighlightedButtonDoesItsWorkThenTheStoryGoesOn) {
    StartWithStories("circle, CircleButton, BtnPrimary_2option|bottomright, after\nafter, EndChain\n");
    AskQuestion();
    Run("circle");
    EXPECT_FALSE(InputIsFree());
    EXPECT_FALSE(Ran("after"));
    game.Tap(YES);
    EXPECT_EQ(answer, true);  // the button's own work
    game.Advance(1s);
    EXPECT_TRUE(Ran("after"));
    EXPECT_TRUE(InputIsFree());
}

// The brackets of a context button's name are part of the name; only the "*" is a wildcard.
TEST_F(GuidanceStory, AWildcardNameFindsTheContextButtonOfTheSelectedBuilding) {
    StartWithStories("circle, CircleButton, ButtonContext (ButtonContextParent_Upg*), after\nafter, EndChain\n");
    game.TapBuilding(game.KeyOf("HQ"));
    game.Advance(1s);
    Run("circle");
    EXPECT_FALSE(Ran("after"));
    EXPECT_FALSE(InputIsFree());
    game.Tap("ButtonContext (ButtonContextParent_Upgrade)");
    game.Advance(1s);
    EXPECT_TRUE(Ran("after"));
    EXPECT_TRUE(InputIsFree());
}

// Every way the highlight ends reports once and leaves nothing behind.
TEST_F(GuidanceStory, EveryEndOfAHighlightIsFinal) {
    StartWithStories(
        "missing, CircleButton, NoSuchButton, after\n"
        "wild, CircleButton, BtnPrim*2opt*|topright|PERSIST, after\n"
        "waiting, CircleButton, BtnPrimary_2option, after\n"
        "clear, ClearCircleButton, , \n"
        "after, EndChain\n");
    struct Case {
        const char* first;
        std::function<void(ActionChain* chain)> then;
        bool goesOn;
    };
    const std::vector<Case> cases = {
        {"missing", {}, true},
        // Persisting completes at once and leaves the frame up; a refresh then changes nothing.
        {"wild", [](ActionChain*) { Service::EventManager->SendEvent(EventId::ScreenRefreshed); }, true},
        // The screen goes, and a refresh finds no button any more.
        {"waiting",
         [this](ActionChain*) {
             Opened<TwoButtonFueScreen>()->Close({});
             game.Advance(1s);
             Service::EventManager->SendEvent(EventId::ScreenRefreshed);
         },
         true},
        // The story is cut short while it waits for the press.
        {"waiting", [](ActionChain* chain) { chain->Destroy(); }, false},
        // Another story takes the frame down while the button stands unpressed: the highlight lets go, also of a
        // refresh, and leaves its own story where it was.
        {"waiting",
         [this](ActionChain*) {
             Run("clear");
             game.Advance(1s);
             Service::EventManager->SendEvent(EventId::ScreenRefreshed);
         },
         false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.first);
        AskQuestion();
        Ref<UXButton> yes = Yes();
        const UXButtonClickedDelegate own = yes->OnClicked;
        const size_t before = Service::QuestController->StepsHistory().size();
        Ref<ActionChain> chain = Run(test.first);
        if (test.then) {
            test.then(chain);
        }
        game.Advance(1s);
        const std::vector<std::string>& steps = Service::QuestController->StepsHistory();
        EXPECT_EQ(std::count(steps.begin() + static_cast<std::ptrdiff_t>(before), steps.end(), "after"),
                  test.goesOn ? 1 : 0);
        EXPECT_TRUE(InputIsFree());
        if (Opened<TwoButtonFueScreen>()) {
            EXPECT_TRUE(yes->OnClicked == own);
            // The button works as it always did, and moves no story.
            game.Tap(YES);
            EXPECT_EQ(answer, true);
        }
        game.Advance(1s);
    }
}

TEST_F(GuidanceStory, AnAreaWithoutItsButtonOrGridIsPassed) {
    StartWithStories(
        "nobutton, HighlightAreaRectangle, GridNone|NoSuchButton|1|2, after\n"
        "nogrid, HighlightAreaRectangle, GridNone|BtnPrimary_2option|1|2, after\n"
        "badnumber, HighlightAreaRectangle, GridNone|NoSuchButton|one|2, after\n"
        "after, EndChain\n");
    AskQuestion();
    Run("nobutton");
    EXPECT_TRUE(Ran("after"));
    Run("nogrid");
    EXPECT_EQ(game.Log().Take("wrong name used.story action requires grid"), 1);
    Run("badnumber");
    EXPECT_EQ(game.Log().Take("has no whole number in field 3"), 1);
    EXPECT_TRUE(InputIsFree());
}

TEST_F(GuidanceStory, InstructionsElementsAndControlsFollowTheStory) {
    StartWithStories(
        "say, ShowInstruction, CALL_SIGN_DESCRIPTION, hide\n"
        "hide, HideUIElement, ButtonStore, missing\n"
        "missing, ShowUIElement, NoSuchElement, lock\n"
        "lock, DisableClicks, , unlock\n"
        "unlock, EnableClicks\n"
        "clear, HideInstruction\n"
        "none, ConfigureControls, NONE\n"
        "some, ConfigureControls, ButtonStore\n");
    Run("say");
    EXPECT_EQ(game.Log().Take("No element of name NoSuchElement exists in the UI currently!"), 1);
    EXPECT_TRUE(Says(Service::Lang->Get("CALL_SIGN_DESCRIPTION")));
    EXPECT_FALSE(game.IsShown("ButtonStore"));
    EXPECT_TRUE(InputIsFree());
    game.Advance(10s);
    // Without its times the line stays until it is hidden.
    EXPECT_TRUE(Says(Service::Lang->Get("CALL_SIGN_DESCRIPTION")));
    Run("clear");
    game.Advance(1s);
    EXPECT_FALSE(Says(Service::Lang->Get("CALL_SIGN_DESCRIPTION")));
    Run("none");
    game.Advance(1s);
    EXPECT_FALSE(game.IsShown("ButtonLog"));
    Run("some");
    game.Advance(1s);
    EXPECT_TRUE(game.IsShown("ButtonStore"));
    EXPECT_FALSE(game.IsShown("ButtonLog"));
}

}  // namespace
}  // namespace kelvos
