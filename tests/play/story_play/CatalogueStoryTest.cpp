/*
 * Runs chains of story actions in a live game and checks how far each chain gets and what it
 * leaves behind: open screens, a saved preference, server actions and troops on the board. Run
 * starts a chain at its first row, and each row leads to the one that it names last, so an action
 * that hangs shows as a later row that Ran does not find. Rows that name no next row end their
 * chain, which lets a test start the pause or the way home at a moment of its own choosing.
 */
#include "game/player/SharedPlayerPrefs.h"
#include "game/startup/states/HomeState.h"
#include "game/store/screens/StoreScreen.h"
#include "game/ui/screens/firsttime/ParleyxScreen.h"
#include "play/story_play/StoryPlayFixture.h"

namespace kelvos {
namespace {

// Every kind of story action in the place where stories use it: each does its work and the story goes on.
using Catalogue = StoryPlay;

TEST_F(Catalogue, TheBaseAndItsOverlaysFollowAStory) {
    // Nobody taps during this chain, so none of its actions may wait for the player. Several rows
    // undo earlier ones: h2 clears the highlight of h1, and h15 ends the pause of h14.
    StartWithStories(
        "h1, HighlightButton, ButtonStore|bottomleft|persist, h2\n"
        "h2, ClearHighlight, , h3\n"
        "h3, CircleRegion, 0|0|3|3, h4\n"
        "h4, HighlightRegion, 1|1|2|2, h5\n"
        "h5, PressHere, 0|0, h6\n"
        "h6, PressHereScreen, 0.5|0.5, h7\n"
        "h7, ClearPressHere, , h8\n"
        "h8, ShowBuildingTooltips, , h9\n"
        "h9, HideBuildingTooltips, , h10\n"
        "h10, ShowBuildingTooltipByType, Turret|-21|-21|42|42, h11\n"
        "h11, HideBuildingTooltipByType, Resource, h12\n"
        "h12, SetAllBuildingsRepairLevel, 80, h13\n"
        "h13, SetBuildingTypeRepairLevelInArea, 60|Turret|-21|-21|42|42, h14\n"
        "h14, PauseBuildingRepair, , h15\n"
        "h15, UnpauseBuildingRepair, , h16\n"
        "h16, PlayAudio, sfx_button_next|voice, h17\n"
        "h17, SetMusicVolume, 50, h18\n"
        "h18, ActivateSaveTrigger, fue_chose_empire, h19\n"
        "h19, DeactivateTrigger, fue_chose_empire, h20\n"
        "h20, PromptPvp, , h21\n"
        "h21, HighlightBuilding, bld_1, h22\n"
        "h22, EnableClicks, , h23\n"
        "h23, PlayPlanetIntro, planet1, h24\n"
        "h24, EndChain\n");
    Run("h1");
    game.Advance(1s);
    // Row h23 is reached only through the 22 rows before it, so this one check covers them all.
    EXPECT_TRUE(Ran("h23"));
    EXPECT_EQ(Service::SharedPlayerPrefs->GetPref<std::string>("planet1Viewed"), "1");
    EXPECT_GE(Sent("player.fue.setQuest"), 1);
}

TEST_F(Catalogue, TheDialogueShowsItsInfoPanel) {
    StartWithStories(
        "i1, ShowInfoPanel, PlanetEnvIcon-que|s_WhatsNextTitle|CALL_SIGN_TITLE_EMPIRE, i2\n"
        "i2, ShowPlanetPanel, PlanetEnvIcon-mir, i3\n"
        "i3, Delay, 1, i4\n"
        "i4, HideInfoPanel\n");
    Run("i1");
    game.Advance(0.5s);
    // Row i2 follows i1 without a wait, so after half a second only the planet panel is left. The
    // delay of one second in i3 then holds it until i4 closes the dialogue.
    EXPECT_TRUE(game.IsShown(ParleyxScreen::PLANET_TEXTURE_HOLDER));
    EXPECT_FALSE(game.IsShown(ParleyxScreen::INFO_TEXTURE_HOLDER));
    game.Advance(1s);
    EXPECT_TRUE(Ran("i4"));
    EXPECT_FALSE(Opened<ParleyxScreen>());
}

TEST_F(Catalogue, TheStoreIsOpenedLookedUpAndClosed) {
    StartWithStories(
        "s1, OpenStoreScreen, , s2\n"
        "s2, StoreLookup, Structures|empireRepeaterTurret1, s3\n"
        "s3, DisableGridScrolling, StoreGrid2row, s4\n"
        "s4, EnableGridScrolling, StoreGrid2row, s5\n"
        "s5, CloseScreen, , s6\n"
        "s6, EndChain\n");
    Run("s1");
    game.Advance(3s);
    EXPECT_TRUE(Ran("s6"));
    game.Advance(1s);
    EXPECT_FALSE(Opened<StoreScreen>());
}

TEST_F(Catalogue, APlacementBegunByTheStoryIsFinishedByThePlayer) {
    StartWithStories(
        "p1, DisableCancelBuildingPlacement, , p2\n"
        "p2, StartPlaceBuilding, empireRepeaterTurret1, p3\n"
        "p3, EnableCancelBuildingPlacement\n"
        "x1, ExitEditMode\n");
    Run("p1");
    game.Advance(1s);
    // The story goes on as soon as the placement has begun, not when it is accepted: p3 has run
    // before the player's tap below.
    EXPECT_TRUE(Ran("p3"));
    game.Tap("buttonAccept");
    game.Advance(1s);
    EXPECT_EQ(Sent("player.building.construct"), 1);
    Run("x1");
    game.WaitForState<HomeState>();
}

TEST_F(Catalogue, ABattleIsEnteredStagedAndLeft) {
    StartWithStories(
        "b1, TransitionToWorld, camp, b2\n"
        "b2, AllowDeploy, , b3\n"
        "b3, DeployStarfighter, empireStrafer1|20|20, b4\n"
        "b4, SpawnDefensiveTroop, empireRifleman1|18|-18|3\n"
        "pause, PauseBattle\n"
        "resume, ResumeBattle\n"
        "home, TransitionToHome\n");
    Ref<EventTally> placed = New<EventTally>(EventId::TroopPlacedOnBoard);
    Run("b1");
    // The chain crosses a change of world, so the test waits for its last row instead of advancing
    // by a fixed time.
    game.WaitUntil([] { return Ran("b4"); }, "the battle");
    // One defender every 1.5 s of battle time, and none while the battle is paused.
    game.Advance(1.4s);
    EXPECT_EQ(placed->count, 0);
    game.Advance(0.2s);
    EXPECT_EQ(placed->count, 1);
    Run("pause");
    game.Advance(5s);
    EXPECT_EQ(placed->count, 1);
    Run("resume");
    // Battle time is now 1.6 + 3.1 = 4.7 seconds, past the marks at 3 and 4.5; the 5 seconds of
    // the pause count for nothing.
    game.Advance(3.1s);
    EXPECT_EQ(placed->count, 3);
    // The row asked for 3 defenders, so the mark at 6 seconds passes without a fourth.
    game.Advance(3s);
    EXPECT_EQ(placed->count, 3);
    placed->Stop();
    Run("home");
    game.WaitForState<HomeState>(60s);
}

TEST_F(Catalogue, StoriesThatOpenScreensOfTheirOwnWaitThere) {
    StartWithStories("w1, ShowWarHelp, 2, after\ne1, OpenEpisodeInfoScreen, , after\nafter, EndChain\n");
    for (const char* first : {"w1", "e1"}) {
        SCOPED_TRACE(first);
        Ref<ActionChain> chain = Run(first);
        game.Advance(2s);
        EXPECT_TRUE(IsRunning(chain));
        // Ends the waiting chain before the next one starts. Destroying it does not move it on to
        // "after", as the check below the loop shows.
        chain->Destroy();
    }
    EXPECT_FALSE(Ran("after"));
}

}  // namespace
}  // namespace kelvos
