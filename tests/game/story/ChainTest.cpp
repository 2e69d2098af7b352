/*
 * Runs story chains from small sheets whose rows hold a uid, an action key, its fields and the uid
 * of the next action. Making an ActionChain with a first uid collects its actions, prepares all of
 * them and then executes them one after another, within the constructor call unless one has to
 * wait. History lists the actions that were executed, Running the chains still at work, and the
 * witness keeps each end and each logged step it was told of. Waiting actions go on only when a
 * test runs frames.
 */
#include "game/story/StoryActionFactory.h"
#include "tests/game/story/StoryFixture.h"

namespace kelvos {
namespace {

class StoryChain : public StoryFixture {};

TEST_F(StoryChain, AStoryWithoutAnEndGetsOneNumberedPerChain) {
    Load("a, EndChain, , b\nb, Bogus\n");
    // An empty uid names no action, so the chain consists of the added end alone. The number in
    // autoEnd goes up from chain to chain, which keeps the names apart in the history.
    ActionChain* empty = New<ActionChain>("");
    ActionChain* story = New<ActionChain>("b");
    EXPECT_EQ(log.Take("no entry in the StoryActionFactory for Bogus"), 1);

    EXPECT_EQ(History(), (std::vector<std::string>{"autoEnd0", "b", "autoEnd1"}));
    ASSERT_EQ(witness->ended.size(), 2u);
    EXPECT_EQ(witness->ended[0].Get(), empty);
    EXPECT_EQ(witness->ended[1].Get(), story);
    EXPECT_TRUE(empty->Valid() && empty->IsDestroyed());
    EXPECT_TRUE(Running().empty());
}

TEST_F(StoryChain, AnEndInTheMiddleEndsTheStoryButTheChainGoesOn) {
    Load("a, EndChain, , b\nb, Bogus, , c\nc, EndChain\n");
    ActionChain* chain = New<ActionChain>("a");
    log.Take("Bogus");
    EXPECT_EQ(History(), (std::vector<std::string>{"a", "b", "c"}));
    // One end comes from "a" and one from "c". The unknown key of "b" is passed over in between,
    // so a single chain may report several ends.
    EXPECT_EQ(witness->ended.size(), 2u);
    EXPECT_TRUE(chain->IsDestroyed());
}

TEST_F(StoryChain, ABrokenStoryNeverRuns) {
    Load(
        "loop, Bogus, , back\nback, Bogus, , loop\n"
        "short, Bogus, , missing\n"
        "self, EndChain, , self\n");
    // A circle of two actions, a next action that has no row, and an action that names itself.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"loop", "The story chain that starts with loop has caused a loop."},
        {"short", "Error in Story Chain Starting with short.  Could not find Action missing."},
        {"self", "The story chain that starts with self has caused a loop."},
    };
    for (const auto& [first, error] : cases) {
        SCOPED_TRACE(first);
        ActionChain* chain = New<ActionChain>(first);
        EXPECT_EQ(log.Take(error), 1);
        // The actions were made while building, so an unknown key was reported; none of them ran.
        log.Take("Bogus");
        EXPECT_FALSE(chain->Valid());
        EXPECT_EQ(chain->ActionCount(), 0u);
    }
    EXPECT_TRUE(History().empty());
    EXPECT_TRUE(witness->ended.empty());
    EXPECT_TRUE(Running().empty());
}

TEST_F(StoryChain, FiveHundredActionsAreTheMostOneChainHolds) {
    // The rows s1 to s<count> each name the next one, except for the last. Every action is an
    // EndChain, so the number of ends equals the number of actions executed.
    const auto story = [](int count) {
        std::string rows;
        for (int i = 1; i <= count; ++i) {
            rows += Format("s{0}, EndChain, , {1}\n", i, i < count ? Format("s{0}", i + 1) : std::string());
        }
        return rows;
    };
    Load(story(501));
    // Cut to 500: the last one still names a reaction, which counts as a loop.
    EXPECT_FALSE(New<ActionChain>("s1")->Valid());
    EXPECT_EQ(log.Take("caused a loop"), 1);

    // From the second on, exactly 500 remain.
    ActionChain* chain = New<ActionChain>("s2");
    EXPECT_TRUE(chain->Valid());
    EXPECT_EQ(witness->ended.size(), 500u);
    EXPECT_EQ(History().size(), QuestController::HISTORY_LENGTH);
    // The history drops its oldest entries: s462 to s501 are the last 40 of the 500.
    EXPECT_EQ(History().front(), "s462");
    EXPECT_EQ(History().back(), "s501");
}

TEST_F(StoryChain, OnlyAStepWithBothALogTypeAndTagIsTold) {
    Load(
        "a, EndChain, , b, start, fue\n"
        "b, EndChain, , c, start\n"
        "c, EndChain, , d, , fue\n"
        "d, EndChain, , , end, fue\n");
    New<ActionChain>("a");
    // "b" has no tag and "c" has no type, so both are executed without being told.
    EXPECT_EQ(witness->logged, (std::vector<std::string>{"a", "d"}));
}

TEST_F(StoryChain, AChainNobodyHoldsRunsOnUntilItsEndAndIsThenFreed) {
    Load("wait, Delay, 2, end\nend, EndChain\n");
    Running();
    RunFrame();
    // Running and a frame come before the count, so that anything they leave behind does not show
    // up as a difference at the end.
    const size_t before = Object::LiveCount();
    New<ActionChain>("wait");
    RunFrames(10);
    // Ten ordinary frames do not add up to the delay of two seconds, so the chain must still wait
    // although the test kept no reference to it.
    ASSERT_EQ(Running().size(), 1u);
    EXPECT_TRUE(witness->ended.empty());
    RunFrame(2.0);
    ASSERT_EQ(witness->ended.size(), 1u);
    EXPECT_EQ(History(), (std::vector<std::string>{"wait", "end"}));
    EXPECT_TRUE(Running().empty());
    // The witness holds references to the ended chains. Without this the chain would still be
    // alive at the final count.
    witness->ended.clear();
    RunFrames(2);
    EXPECT_EQ(Object::LiveCount(), before);
}

TEST_F(StoryChain, ADestroyedChainLetsItsWaitingActionGoAndNeverGoesOn) {
    Load("wait, Delay, 2, end\nend, EndChain\n");
    Running();
    RunFrame();
    const size_t before = Object::LiveCount();
    ActionChain* chain = New<ActionChain>("wait");
    RunFrame(1.0);
    chain->Destroy();
    EXPECT_TRUE(Running().empty());
    // Enough time for the delay to run out, had it not been stopped after its first second.
    RunFrame(5.0);
    EXPECT_TRUE(witness->ended.empty());
    EXPECT_EQ(History(), (std::vector<std::string>{"wait"}));
    // Nothing holds the chain any more: not even the delay's timer.
    EXPECT_EQ(Object::LiveCount(), before);
}

TEST_F(StoryChain, EveryActionIsPreparedBeforeTheFirstExecutes) {
    // The second delay has no number, so it logs while being prepared: before the first has run at all.
    Load("first, Delay, 1, second\nsecond, Delay, soon\n");
    New<ActionChain>("first");
    EXPECT_EQ(log.Take("The StoryAction second has no number in field 1: soon"), 1);
    EXPECT_EQ(History(), (std::vector<std::string>{"first"}));
    // 1.5 seconds pass the first delay of 1. The second one has no usable time and therefore does
    // not wait, and the chain closes with an added end because no row provides one.
    RunFrame(1.5);
    // The one that could not be used stood aside.
    EXPECT_EQ(History(), (std::vector<std::string>{"first", "second", "autoEnd0"}));
}

TEST_F(StoryChain, DestroyingAllStoriesStopsEachOne) {
    Load("wait, Delay, 2\n");
    New<ActionChain>("wait");
    ASSERT_EQ(Running().size(), 1u);
    Service::StoryChainRegistry->DestroyAll();
    EXPECT_TRUE(Running().empty());
    // Longer than the delay of 2, so a chain that had survived would report its end here.
    RunFrame(3.0);
    EXPECT_TRUE(witness->ended.empty());
}

TEST_F(StoryChain, TheFactoryKnowsEveryKeyOnceAndWithCase) {
    Load("");
    const std::vector<std::string> keys = StoryActionFactory::Keys();
    // The total is fixed, so adding or removing a key in the factory means changing this number
    // too.
    EXPECT_EQ(keys.size(), 95u);
    EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()).size(), keys.size());
    EXPECT_TRUE(StoryActionFactory::HasEntry("ShowSetCallSignScreenHackNoAuth"));
    EXPECT_FALSE(StoryActionFactory::HasEntry("endchain"));
    EXPECT_FALSE(StoryActionFactory::HasEntry("AutoLoad"));
    EXPECT_FALSE(StoryActionFactory::HasEntry(""));
}

}  // namespace
}  // namespace kelvos
