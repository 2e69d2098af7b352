/*
 * Follows story triggers through QuestController: activating, killing, starting the pending ones
 * from a login and restoring a quest. The second argument of ActivateTrigger chooses the list:
 * true keeps the trigger with the player in ActiveSaveTriggers, false in the controller's
 * ActiveTriggers(). A satisfied trigger leaves its list and starts its reaction as a story, which
 * History() records.
 */
#include "game/staticdata/json/Json.h"
#include "tests/game/story/StoryFixture.h"

namespace kelvos {
namespace {

class Quests : public StoryFixture {
protected:
    static QuestController* Quest() { return Service::QuestController; }
    static std::vector<IStoryTrigger*> Saved() { return ToPointers(Service::CurrentPlayer->ActiveSaveTriggers); }
    static void Click(const std::string& button) { Service::EventManager->SendEvent(EventId::ButtonClicked, button); }
};

TEST_F(Quests, ASatisfiedTriggerIsDestroyedBeforeItsStoryRuns) {
    Load("told, EndChain\n", "now, Auto, IF_PREF|p|1, told\nlater, EventCounter, 1|buttonClicked|Go, told\n");
    Quest()->ActivateTrigger("now", true);
    // The Auto trigger is satisfied on activation, so it is already gone from the saved list when
    // the call returns.
    EXPECT_TRUE(Saved().empty());
    EXPECT_EQ(History(), (std::vector<std::string>{"told"}));

    Quest()->ActivateTrigger("later", false);
    ASSERT_EQ(Quest()->ActiveTriggers().size(), 1u);
    IStoryTrigger* later = Quest()->ActiveTriggers().front();
    Click("Go");
    // The counter needs one click, so the second one finds no trigger; the story runs once and
    // makes the second entry in the history.
    Click("Go");
    EXPECT_TRUE(Quest()->ActiveTriggers().empty());
    EXPECT_TRUE(Cast<AbstractStoryTrigger>(later)->IsDestroyed());
    EXPECT_EQ(History().size(), 2u);
}

TEST_F(Quests, KillingTakesOneTriggerMemoryFirst) {
    Load("", "wait, EventCounter, 1|buttonClicked|Go\n");
    Quest()->ActivateTrigger("wait", true);
    Quest()->ActivateTrigger("wait", false);
    Quest()->ActivateTrigger("wait", false);
    Quest()->KillTrigger("wait");
    EXPECT_EQ(Quest()->ActiveTriggers().size(), 1u);
    EXPECT_EQ(Saved().size(), 1u);
    // One trigger in memory and one saved are left. The second of these three calls takes the
    // saved one, and the last finds nothing and does no harm.
    Quest()->KillTrigger("wait");
    Quest()->KillTrigger("wait");
    Quest()->KillTrigger("wait");
    EXPECT_TRUE(Quest()->ActiveTriggers().empty());
    EXPECT_TRUE(Saved().empty());

    Quest()->ActivateTrigger("wait", true);
    Quest()->ActivateTrigger("wait", false);
    Quest()->KillAllTriggers();
    EXPECT_TRUE(Quest()->ActiveTriggers().empty() && Saved().empty());
}

TEST_F(Quests, PendingTriggersFromTheLoginStartFreshAndSkipWhatContentLost) {
    Load("", "tut_con_1, EventCounter, 2|buttonClicked|Go\nother, Timer, 5\n");
    // Of these six entries only tut_con_1 and other lead to triggers, and other is started once
    // although it is named twice.
    Quest()->SavePendingTriggers(Json::Parse(R"(["tut_con_1", {"uid": "other"}, "", 7, "gone", "other"])"));
    EXPECT_TRUE(Quest()->HasPendingTriggers());
    EXPECT_TRUE(Quest()->DoesPendingTriggersContainPrefix("tut_con_"));
    // A prefix has to match from the start of the uid; "con" stands only inside tut_con_1.
    EXPECT_FALSE(Quest()->DoesPendingTriggersContainPrefix("con"));

    Quest()->StartPendingTriggers();
    EXPECT_EQ(log.Take("The pending story trigger gone has no record and is skipped"), 1);
    // Starting does not use up the pending list, so a second start adds the same two triggers
    // again.
    Quest()->StartPendingTriggers();
    log.Take("gone");
    std::vector<std::string> uids;
    for (IStoryTrigger* trigger : Quest()->ActiveTriggers()) {
        uids.push_back(trigger->Uid());
    }
    EXPECT_EQ(uids, (std::vector<std::string>{"tut_con_1", "other", "tut_con_1", "other"}));
}

TEST_F(Quests, TheRestoredQuestRunsBeforeTheTriggersThatWaitedForIt) {
    Load("resume, EndChain\nreacted, EndChain\n", "early, Auto, IF_PREF|p|1, reacted\n");
    // Set before the trigger is activated: while a quest waits to be restored, even an Auto
    // trigger, otherwise satisfied at once, is held back.
    Service::CurrentPlayer->RestoredQuest = "resume";
    Quest()->ActivateTrigger(StoryTriggerFactory::GenerateStoryTrigger(
                                 Service::StaticDataController->Get<StoryTriggerVO>("early"), Quest()->SessionBuffer()),
                             false);
    EXPECT_TRUE(History().empty());

    EXPECT_TRUE(Quest()->RestoreLastQuest());
    EXPECT_EQ(Service::CurrentPlayer->CurrentQuest, "resume");
    EXPECT_TRUE(Service::CurrentPlayer->RestoredQuest.empty());
    EXPECT_EQ(History(), (std::vector<std::string>{"resume", "reacted"}));
    // The first call has cleared RestoredQuest, so there is nothing left to restore.
    EXPECT_FALSE(Quest()->RestoreLastQuest());
}

TEST_F(Quests, TheHistoryKeepsTheLastForty) {
    std::string rows;
    for (int i = 1; i <= 41; ++i) {
        // Each action names the next as its reaction, as in "s1, EndChain, , s2", and s41 names
        // none. All 41 run in one chain, which pushes out the oldest, s1.
        rows += Format("s{0}, EndChain, , {1}\n", i, i < 41 ? Format("s{0}", i + 1) : std::string());
    }
    Load(rows);
    New<ActionChain>("s1");
    EXPECT_EQ(History().size(), 40u);
    EXPECT_EQ(History().front(), "s2");
}

}  // namespace
}  // namespace kelvos
