/*
 * Runs short story chains whose steps open first-time screens, and checks when the chain goes on:
 * once the screen has loaded, at once, after an answer, or not at all. The tests add their rows to
 * the story sheet, where the fourth column names the next step, and start a chain by its first
 * uid. They follow it through the quest controller's history of steps, which is shared by all
 * chains of a test. A chain that is left waiting is destroyed by the test that started it.
 */
#include "game/player/GameConstants.h"
#include "game/player/SharedPlayerPrefs.h"
#include "game/staticdata/text/Lang.h"
#include "game/story/ActionChain.h"
#include "game/ui/screens/firsttime/RateAppScreen.h"
#include "game/ui/screens/firsttime/SetCallsignScreen.h"
#include "game/ui/screens/firsttime/TwoButtonFueScreen.h"
#include "game/ui/screens/firsttime/WhatsNextFUEScreen.h"
#include "play/story_play/StoryPlayFixture.h"

namespace kelvos {
namespace {

using ScreenStory = StoryPlay;

TEST_F(ScreenStory, TheFirstTimeScreensHoldTheStoryUntilTheyHaveLoaded) {
    StartWithStories(
        "callsign, ShowSetCallSignScreenHackNoAuth, , again\n"
        "again, ShowSetCallSignScreen, , after\n"
        "after, EndChain\n"
        "next, ShowWhatsNextScreen, , nextAfter\n"
        "nextAgain, ShowWhatsNextScreen, , nextAfter\n"
        "nextAfter, EndChain\n");
    Run("callsign");
    EXPECT_FALSE(Ran("again"));
    game.Advance(1s);
    // The second finds the first open and goes on at once.
    EXPECT_TRUE(Ran("after"));
    Opened<SetCallsignScreen>()->Close({});
    game.Advance(1s);

    Run("next");
    game.Advance(1s);
    EXPECT_TRUE(Ran("nextAfter"));
    // The first chain has already put nextAfter in the history, so Ran could not tell the two
    // apart. The chain itself is asked whether it still waits.
    Ref<ActionChain> again = Run("nextAgain");
    game.Advance(1s);
    EXPECT_TRUE(IsRunning(again));
    again->Destroy();
}

TEST_F(ScreenStory, TheRatingIsAskedOnlyWhenDueAndCountsEachAsking) {
    StartWithStories("rate, ShowRateMyAppScreen, , after\nafter, EndChain\n");
    SharedPlayerPrefs& prefs = *Service::SharedPlayerPrefs;
    // Not asked while rating is off, nor once the player has rated.
    Run("rate");
    EXPECT_TRUE(Ran("after"));
    GameConstants::RATE_MY_APP_ENABLED = true;
    prefs.SetPref("ra", "1");
    Run("rate");
    // No count was stored, so neither of the two runs above asked.
    EXPECT_FALSE(prefs.HasPref("nrap"));

    prefs.SetPref("ra", std::nullopt);
    const size_t before = Service::QuestController->StepsHistory().size();
    Run("rate");
    game.Advance(1s);
    ASSERT_TRUE(Opened<RateAppScreen>());
    EXPECT_EQ(prefs.GetPref<int32_t>("nrap"), 1);
    // While the question is open just the step "rate" has been added. Counting is needed because
    // "after" is in the history from the earlier runs.
    EXPECT_EQ(Service::QuestController->StepsHistory().size(), before + 1);
    game.Tap("BtnSecondary");
    game.Advance(1s);
    EXPECT_EQ(Service::QuestController->StepsHistory().back(), "after");
    // Declining leaves no mark of a rating.
    EXPECT_FALSE(prefs.HasPref("ra"));
}

TEST_F(ScreenStory, TheNotificationQuestionAppliesTheAnswer) {
    StartWithStories("ask, ShowPushNotificationSettingsScreen, , after\nafter, EndChain\n");
    Run("ask");
    game.Advance(1s);
    ASSERT_TRUE(Opened<TwoButtonFueScreen>());
    EXPECT_TRUE(Says(Service::Lang->Get("notif_auth_alert_message")));
    EXPECT_FALSE(Ran("after"));
    game.Tap("BtnSecondary");
    game.Advance(1s);
    EXPECT_TRUE(Ran("after"));
}

TEST_F(ScreenStory, AScreenThatCannotBeNamedIsPassedOrWaitedOn) {
    StartWithStories("empty, ShowScreen, , after\nodd, ShowScreen, Elsewhere, after\nafter, EndChain\n");
    Run("empty");
    EXPECT_EQ(game.Log().Take("ShowScreenStoryAction: empty : lacks a prepare string"), 1);
    EXPECT_TRUE(Ran("after"));
    // A missing name lets the story pass, but an unknown one holds it, so this chain has to be
    // destroyed by hand.
    Ref<ActionChain> odd = Run("odd");
    EXPECT_EQ(game.Log().Take("invalid screen type provided: Elsewhere"), 1);
    EXPECT_TRUE(IsRunning(odd));
    odd->Destroy();
}

}  // namespace
}  // namespace kelvos
