/*
 * Tests the story actions that save progress, end the first-time experience, and edit or compare
 * preferences. A save sets the quest to resume at and shuts the server queue through its Enabled
 * flag; the chain of ClearProgress and EndFue empties the quest and opens the queue again. The
 * tests follow this through the actions sent, the length of the queue and the player's state.
 */
#include "game/player/CurrentPlayer.h"
#include "game/player/SharedPlayerPrefs.h"
#include "game/player/progress/CampaignProgress.h"
#include "game/server/ServerAPI.h"
#include "play/story_play/StoryPlayFixture.h"

namespace kelvos {
namespace {

using FlowStory = StoryPlay;

TEST_F(FlowStory, TheSavesKeepTheQueueShutAndTheEndOpensIt) {
    StartWithStories(
        "first, SaveProgress, , second\n"
        "second, SaveProgress, resumeHere\n"
        "again, SaveProgress, resumeHere\n"
        "clear, ClearProgress, , done\n"
        "done, EndFue\n");
    CurrentPlayer& player = Player();
    player.CampaignProgress->FueInProgress = true;
    ServerAPI* server = Service::ServerAPI;
    server->Enabled = true;

    // Counts over everything sent so far, so the checks below compare with the count taken before
    // the first save.
    const auto setQuests = [this] {
        return static_cast<int>(std::ranges::count(game.SentActions(), "player.fue.setQuest"));
    };
    // Sends what is still waiting, so that nothing left over from the start is counted as the work
    // of the saves.
    game.SyncWithServer();
    const int before = setQuests();
    Run("first");
    EXPECT_EQ(player.CurrentQuest, "resumeHere");
    EXPECT_FALSE(server->Enabled);
    game.Advance(5s);
    // The first resume point went at once, although the queue is shut; the second waits for the next opening.
    EXPECT_EQ(setQuests() - before, 1);
    EXPECT_EQ(server->GetQueue().size(), 1u);

    // A resumed story passes its point again: it sends nothing, and shuts the queue.
    server->Enabled = true;
    Run("again");
    // The queue was opened by hand just above, so only this run can have shut it.
    EXPECT_FALSE(server->Enabled);

    Run("clear");
    EXPECT_TRUE(player.CurrentQuest.empty());
    EXPECT_TRUE(server->Enabled);
    EXPECT_FALSE(player.CampaignProgress->FueInProgress);
    game.SyncWithServer();
    // Three in all: the one that went at once, the one held in the queue, and one more from the
    // closing chain.
    EXPECT_EQ(setQuests() - before, 3);
    EXPECT_EQ(Sent("player.fue.complete"), 1);
    EXPECT_EQ(Sent("player.episodes.progress.get"), 1);
}

TEST_F(FlowStory, AnEmptySaveIsRefusedAndTheStoryGoesOn) {
    // The first of two fields is empty: there is no quest to name.
    StartWithStories("empty, SaveProgress, |x, after\nafter, EndChain\n");
    // A mark that the refused save must leave as it is.
    Player().CurrentQuest = "somewhere";
    Run("empty");
    EXPECT_EQ(game.Log().Take("Please use the EndFUE command"), 1);
    EXPECT_EQ(game.Log().Take("incorrect number of arguments"), 1);
    EXPECT_TRUE(Ran("after"));
    EXPECT_EQ(Player().CurrentQuest, "somewhere");
}

TEST_F(FlowStory, PreferencesAreSetClearedAndCompared) {
    StartWithStories(
        "set, EditPref, SET_PREF|seen|1, gate\n"
        "gate, IfPrefGate, seen|1, inside\n"
        "inside, EndChain\n"
        "clear, EditPref, CLEAR_PREF|seen\n"
        "other, EditPref, TOGGLE|seen|2\n");
    SharedPlayerPrefs& prefs = *Service::SharedPlayerPrefs;
    // The gate decided before the preference was set.
    Run("set");
    EXPECT_EQ(prefs.GetPref<std::string>("seen"), "1");
    EXPECT_FALSE(Ran("inside"));
    // The preference is "1" from the first run, so the gate, decided anew for this run, lets the
    // story through.
    Run("set");
    EXPECT_TRUE(Ran("inside"));
    // An operation of another name changes nothing: the value stays "1" and does not become "2".
    Run("other");
    EXPECT_EQ(prefs.GetPref<std::string>("seen"), "1");
    Run("clear");
    EXPECT_FALSE(prefs.HasPref("seen"));

    struct Case {
        std::optional<std::string> stored;
        const char* expected;
        bool goesOn;
    };
    // An unset or empty preference counts as "false" but not as "1". Otherwise the text must match
    // exactly: "1 " with its trailing space is not "1".
    const std::vector<Case> cases = {
        {std::nullopt, "false", true}, {"false", "false", true}, {"", "false", true},
        {std::nullopt, "1", false},    {"1", "1", true},         {"1 ", "1", false},
    };
    std::string rows;
    for (size_t index = 0; index < cases.size(); ++index) {
        // Every case has a flag and rows of its own, such as gate3, flag3 and next3 for index 3,
        // so that Ran cannot answer for an earlier case.
        rows += Format("gate{0}, IfPrefGate, flag{0}|{1}, next{0}\nnext{0}, EndChain\n", index, cases[index].expected);
    }
    AddStories(rows);
    for (size_t index = 0; index < cases.size(); ++index) {
        const Case& test = cases[index];
        SCOPED_TRACE(Concat(test.stored.value_or("(unset)"), " ", test.expected));
        // The flag has to be in place before Run, because the gate decides while the story is
        // being prepared.
        prefs.SetPref(Concat("flag", index), test.stored);
        Run(Concat("gate", index));
        EXPECT_EQ(Ran(Concat("next", index)), test.goesOn);
    }
}

}  // namespace
}  // namespace kelvos
