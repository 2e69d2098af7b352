/*
 * Runs short stories made of flow actions (delays, gates, forks and clusters) and checks which
 * actions they reach and when. Each test loads rows of uid, type, prepare string and reaction, and
 * starts a story by constructing an ActionChain on its first uid. Time passes only where a test
 * calls Advance, so whatever is checked right after construction happened at once. History() tells
 * which actions were started, and Running() whether a story is still under way.
 */
#include "game/player/progress/CampaignProgress.h"
#include "game/story/actions/FlowStoryActions.h"
#include "game/views/camera/input/UserInputInhibitor.h"
#include "tests/game/story/StoryFixture.h"

namespace kelvos {
namespace {

class FlowActions : public StoryFixture {
protected:
    // Hides the fixture's Load so that the player is also initialised, after the rows are in
    // place. Tests set the faction and FueInProgress after this call.
    void Load(const std::string& actions) {
        StoryFixture::Load(actions);
        Service::CurrentPlayer->Init();
    }

    // Tells that an action was started, not that it has finished: a Delay counts as soon as it
    // begins to wait. It looks through the whole history, including stories run earlier in the
    // same test.
    static bool Ran(std::string_view uid) { return std::ranges::find(History(), uid) != History().end(); }

    // Runs whole frames until their sum reaches the given time, so it can overshoot by up to a
    // frame. Checks therefore keep a margin around a deadline, such as 1.9 and then 2.1 seconds
    // for a delay of 2.
    void Advance(double seconds) {
        for (double passed = 0; passed < seconds; passed += FRAME_SECONDS) {
            RunFrame();
        }
    }
};

TEST_F(FlowActions, ADelayHoldsTheStoryForItsSeconds) {
    Load("wait, Delay, 2, after\nafter, EndChain\n");
    New<ActionChain>("wait");
    Advance(1.9);
    EXPECT_FALSE(Ran("after"));
    Advance(0.2);
    EXPECT_TRUE(Ran("after"));
    EXPECT_TRUE(Running().empty());
}

TEST_F(FlowActions, FieldsThatCannotBeReadMakeTheActionDoNothing) {
    struct Case {
        const char* uid;
        const char* row;
        const char* error;
    };
    // Besides missing and unreadable fields there are numbers that can be read but are refused as
    // a delay: -1 and 1e9.
    const std::vector<Case> cases = {
        {"delay", "Delay, soon", "delay has no number in field 1: soon"},
        {"blocking", "DelayBlocking, ", "blocking lacks field 1"},
        {"backwards", "DelayBlocking, -1", "backwards has no delay in field 1: -1"},
        {"forever", "Delay, 1e9", "forever has no delay in field 1"},
        {"pref", "EditPref, SET_PREF|key", "pref lacks field 3"},
        {"nopref", "EditPref, ", "Missing Save Variable and Value"},
        {"trigger", "ActivateTrigger, ", "trigger lacks field 1"},
        {"mission", "ActivateMission, nowhere", "mission names the mission nowhere"},
        {"cluster", "ClusterAND, missing", "Could not find Action missing"},
    };
    New<UserInputInhibitor>();
    std::string rows = "next, EndChain\n";
    for (const Case& test : cases) {
        // Completes the row with its reaction: the first case becomes "delay, Delay, soon, next",
        // and "blocking" gets an empty prepare string.
        rows += Concat(test.uid, ", ", test.row, ", next\n");
    }
    Load(rows);
    for (const Case& test : cases) {
        SCOPED_TRACE(test.uid);
        // Sizes are compared because earlier cases stay in the history. It keeps only forty
        // entries, so this works while the cases together add no more than that; nine cases of two
        // entries add 18.
        const size_t before = History().size();
        New<ActionChain>(test.uid);
        EXPECT_GE(log.Take(test.error), 1);
        // Taken without a check, since this message is not required of a case.
        log.Take("incorrect number of arguments");
        // The action completes at once and the story goes on past it.
        EXPECT_EQ(History().size(), before + 2);
        EXPECT_EQ(History().back(), "next");
        EXPECT_TRUE(Running().empty());
        EXPECT_FALSE(Service::UserInputInhibitor->IsDenying());
    }
}

TEST_F(FlowActions, AGateThatCannotReadItsFieldsEndsTheStory) {
    Load("pref, IfPrefGate, onlyKey, next\nfork, RovuzEmpireFork, next\nnext, EndChain\n");
    // With the first-time experience over, the fork cannot be refused for that reason, which
    // leaves its single field as the cause.
    Service::CurrentPlayer->CampaignProgress->FueInProgress = false;
    for (const char* gate : {"pref", "fork"}) {
        SCOPED_TRACE(gate);
        New<ActionChain>(gate);
        EXPECT_EQ(log.Take(gate), 1);
        EXPECT_FALSE(Ran("next"));
        EXPECT_TRUE(Running().empty());
    }
}

TEST_F(FlowActions, TheForkFollowsTheFactionAndTheFueGateItsEnd) {
    Load(
        "fork, RovuzEmpireFork, rovuz|empire\nrovuz, EndChain\nempire, EndChain\n"
        "fue, IfMainFUEGate, , after\nafter, EndChain\n");
    CurrentPlayer* player = Service::CurrentPlayer;
    player->CampaignProgress->FueInProgress = false;
    for (const FactionType faction : {FactionType::Rovuz, FactionType::Empire, FactionType::Neutral}) {
        player->SetFaction(faction);
        New<ActionChain>("fork");
        // Only Rovuz takes the first branch; Neutral goes the way of Empire.
        EXPECT_EQ(History().back(), faction == FactionType::Rovuz ? "rovuz" : "empire");
    }
    New<ActionChain>("fue");
    EXPECT_TRUE(Ran("after"));

    // During the first-time experience the fork is a mistake in the data, but the story still goes on.
    player->CampaignProgress->FueInProgress = true;
    New<ActionChain>("fork");
    EXPECT_EQ(log.Take("Cannot do forking actions in FUE"), 1);
    EXPECT_EQ(History().back(), "empire");
    const size_t before = History().size();
    New<ActionChain>("fue");
    ASSERT_EQ(History().size(), before + 2);
    EXPECT_EQ(History()[before], "fue");
    // A closed gate does not follow its reaction. The story ends through an action that is in none
    // of the loaded rows, with a uid beginning with autoEnd.
    EXPECT_TRUE(History().back().starts_with("autoEnd"));
}

TEST_F(FlowActions, AClusterRunsItsChildrenSideBySideAndWaitsForTheSlowest) {
    Load(
        "both, ClusterAND, \"short , long\", after\n"
        "short, Delay, 1, notFollowed\nlong, Delay, 2, notFollowed\n"
        "notFollowed, EndChain\nafter, EndChain\n");
    New<ActionChain>("both");
    Advance(1.5);
    // After 1.5 seconds short is done and long, already started, has half a second left. At 2.1
    // seconds both are done and the cluster's own reaction runs, while the children's reactions
    // are left out.
    EXPECT_TRUE(Ran("short") && Ran("long"));
    EXPECT_FALSE(Ran("after"));
    Advance(0.6);
    EXPECT_TRUE(Ran("after"));
    EXPECT_FALSE(Ran("notFollowed"));
}

TEST_F(FlowActions, ClustersThatHoldThemselvesAreRefused) {
    Load("self, ClusterAND, self, next\nfirst, ClusterAND, second, next\nsecond, ClusterAND, first\nnext, EndChain\n");
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"self", "ClusterAND cannot contain itself as a child"},
        {"first", "ClusterAND contains itself through"},
    };
    for (const auto& [first, error] : cases) {
        SCOPED_TRACE(first);
        const size_t before = History().size();
        New<ActionChain>(first);
        EXPECT_EQ(log.Take(error), 1);
        EXPECT_EQ(History().back(), "next");
        // After the first case the history already ends in "next", so only its growth shows that
        // the second story got there too.
        EXPECT_GT(History().size(), before);
        EXPECT_TRUE(Running().empty());
    }
}

TEST_F(FlowActions, ADestroyedStoryLeavesNoTimerBehind) {
    Load("wait, Delay, 1, after\nafter, EndChain\nboth, ClusterAND, wait\n");
    for (const char* first : {"wait", "both"}) {
        SCOPED_TRACE(first);
        ActionChain* chain = New<ActionChain>(first);
        // Destroyed before a frame has run, while the delay is pending. In the second case the
        // delay belongs to a child of the cluster, so destroying the chain has to reach down to
        // it.
        chain->Destroy();
        Advance(2);
        EXPECT_FALSE(Ran("after"));
        EXPECT_TRUE(Running().empty());
    }
}

}  // namespace
}  // namespace kelvos
