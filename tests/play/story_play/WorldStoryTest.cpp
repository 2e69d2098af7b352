/*
 * Runs story steps that act on the planets, the battle clock, the camera and the dialogue, and
 * checks whether the chain goes on or waits. Steps that cannot be done differ in this: a failed
 * pan passes on, while a spin without a planet or an unknown button holds the chain. Log lines and
 * the history of steps show what happened, and chains that still wait are destroyed at the end.
 */
#include "game/core/time/SimTimeEngine.h"
#include "game/staticdata/text/Lang.h"
#include "game/story/ActionChain.h"
#include "game/ui/screens/firsttime/ParleyxScreen.h"
#include "play/story_play/StoryPlayFixture.h"

namespace kelvos {
namespace {

using WorldStory = StoryPlay;

TEST_F(WorldStory, APanThatCannotBeDoneStillLetsTheStoryRunInOrder) {
    StartWithStories(
        "pan, PanToPlanet, planet1, next\n"
        "next, TransitionToHome, , after\n"
        "after, EndChain\n");
    Run("pan");
    EXPECT_EQ(game.Log().Take("PanToPlanetStoryAction: "), 1);
    game.Log().Take("No Planet found with UID: planet1");
    EXPECT_EQ(game.Log().Take("TransitionToHomeStoryAction executed but already home."), 1);
    // Only the last three steps are compared, since the history may hold earlier ones. The size
    // check keeps end() - 3 inside the vector.
    const std::vector<std::string>& steps = Service::QuestController->StepsHistory();
    ASSERT_GE(steps.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(steps.end() - 3, steps.end()),
              (std::vector<std::string>{"pan", "next", "after"}));
}

TEST_F(WorldStory, ASpinWithoutAPlanetHoldsTheStory) {
    StartWithStories("spin, SpinPlanetForward, , after\nafter, EndChain\n");
    Ref<ActionChain> chain = Run("spin");
    game.Log().Take("unlocked planets");
    game.Advance(2s);
    EXPECT_TRUE(IsRunning(chain));
    EXPECT_FALSE(Ran("after"));
    chain->Destroy();
}

TEST_F(WorldStory, PausingTheBattleClockAndResumingIt) {
    StartWithStories("pause, PauseBattle\nresume, ResumeBattle\nzoom, ZoomCamera, 0, move\nmove, MoveCamera, 3|4\n");
    Run("pause");
    EXPECT_TRUE(Service::SimTimeEngine->IsPaused());
    Run("resume");
    EXPECT_FALSE(Service::SimTimeEngine->IsPaused());
    // No time passes between the run and the check, so the zoom does not hold the chain until the
    // camera arrives.
    Run("zoom");
    EXPECT_TRUE(Ran("move"));
}

TEST_F(WorldStory, TheDialogueWaitsForAPressAndGoesWhenEmpty) {
    // The chain stops at "button" until the press, then hides the transcript and ends. The row
    // "wrong" asks for a button that does not exist.
    StartWithStories(
        "line, ShowTranscript, CALL_SIGN_DESCRIPTION|CALL_SIGN_CONFIRMATION_TITLE, button\n"
        "button, DisplayButton, next, hide\n"
        "hide, HideTranscript, , after\n"
        "after, EndChain\n"
        "wrong, DisplayButton, later, after\n");
    Run("line");
    game.Advance(1s);
    ASSERT_TRUE(Opened<ParleyxScreen>());
    EXPECT_TRUE(Says(Service::Lang->Get("CALL_SIGN_DESCRIPTION")));
    EXPECT_FALSE(Ran("hide"));
    game.TapAt({640, 500});
    game.Advance(0.5s);
    EXPECT_TRUE(Ran("after"));
    // The story has moved on already, but the screen is given another second to close.
    game.Advance(1s);
    EXPECT_FALSE(Opened<ParleyxScreen>());

    Ref<ActionChain> wrong = Run("wrong");
    EXPECT_EQ(game.Log().Take("No button with id later for DisplayButtonStoryAction!"), 1);
    EXPECT_TRUE(IsRunning(wrong));
    wrong->Destroy();
}

}  // namespace
}  // namespace kelvos
