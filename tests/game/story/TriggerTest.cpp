/*
 * Checks how story triggers are built from sheet rows, when they report to their parent, how they
 * are saved and restored, and which rows stay inert. A test loads rows, has the factory build
 * triggers with a witness as parent, activates them and drives them with button events or frames.
 * The order of the uids in the witness's list is the outcome, and expected errors are taken from
 * the log.
 */
#include "game/core/time/TimerManager.h"
#include "game/staticdata/json/Json.h"
#include "game/staticdata/json/Serializer.h"
#include "game/story/StoryTriggerKinds.h"
#include "tests/game/story/StoryFixture.h"

namespace kelvos {
namespace {

// Notes every report of the triggers that it is the parent of.
class TriggerWitness final : public Object, public virtual ITriggerReactor {
public:
    void SatisfyTrigger(IStoryTrigger* trigger) override { reports.push_back(trigger->Uid()); }
    std::vector<std::string> reports;
};

// Make builds a trigger without starting it, which is enough for questions such as IsPreSatisfied.
// Activated also starts it, and from then on it can react to clicks and frames.
class StoryTriggers : public StoryFixture {
protected:
    AbstractStoryTrigger* Make(std::string_view uid) {
        auto* vo = Service::StaticDataController->Get<StoryTriggerVO>(uid);
        return StoryTriggerFactory::GenerateStoryTrigger(vo, parent);
    }
    AbstractStoryTrigger* Activated(std::string_view uid) {
        AbstractStoryTrigger* trigger = Make(uid);
        // Held before activation and until the fixture goes, so the trigger outlives this call and
        // can answer events that come later in the test.
        held.emplace_back(trigger);
        trigger->Activate();
        return trigger;
    }
    // Sends the event of a button press directly, so counters can be driven without any screen.
    static void Click(const std::string& button) { Service::EventManager->SendEvent(EventId::ButtonClicked, button); }

    Ref<TriggerWitness> parent = New<TriggerWitness>();
    std::vector<Ref<AbstractStoryTrigger>> held;
};

TEST_F(StoryTriggers, TheFactoryKnowsItsKindsWithCaseAndTheRestAreInert) {
    // The known key begins with a small s, so the capital in the row makes it a different key.
    // AutoLoad is no key either, and the third row has an empty type.
    Load("", "odd, SquadActiveMembers\nload, AutoLoad\nnone,\n");
    EXPECT_EQ(StoryTriggerFactory::Keys().size(), 25u);
    EXPECT_TRUE(StoryTriggerFactory::HasEntry("squadActiveMembers"));
    for (const char* uid : {"odd", "load", "none"}) {
        SCOPED_TRACE(uid);
        AbstractStoryTrigger* trigger = Activated(uid);
        // typeid compares the exact dynamic type, so any derived kind would fail here. An unknown
        // type falls back to the plain base class and not to null.
        EXPECT_EQ(typeid(*trigger), typeid(AbstractStoryTrigger));
        // Take removes what it counts: the same message is logged on each of the three turns, yet
        // each turn finds one.
        EXPECT_EQ(log.Take("There is no entry in the StoryTriggerFactory"), 1);
    }
    EXPECT_TRUE(parent->reports.empty());
}

TEST_F(StoryTriggers, ACounterReportsOnItsThresholdAndIgnoresCase) {
    Load("",
         "one, EventCounter, 1|buttonClicked|BtnNext\n"
         "three, EventCounter, 3|buttonClicked|BtnNext\n"
         "zero, EventCounter, 0|buttonClicked|BtnNext\n");
    // Activated first on purpose: its place in the reports below shows that they follow the order
    // of activation.
    auto* three = Cast<EventCounterStoryTrigger>(Activated("three"));
    Activated("one");
    Activated("zero");
    // Activation alone never reports, even where nothing needs counting.
    EXPECT_TRUE(parent->reports.empty());

    Click("other");
    // The first click that matches despite its case. It brings the counts to 1, enough for
    // thresholds 1 and 0 but not for 3.
    Click("btnnext");
    EXPECT_EQ(parent->reports, (std::vector<std::string>{"one", "zero"}));
    // The second click adds one and zero. The third brings the remaining counter to its threshold
    // and adds three, one and zero, so counters past their threshold report on every further
    // match.
    Click("BtnNext");
    Click("BtnNext");
    EXPECT_EQ(three->EventCount(), 3);
    // Until destroyed a counter goes on reporting.
    EXPECT_EQ(parent->reports, (std::vector<std::string>{"one", "zero", "one", "zero", "three", "one", "zero"}));
    three->Destroy();
    Click("BtnNext");
    // Counts a single uid because the last click makes the two live counters report again.
    EXPECT_EQ(std::count(parent->reports.begin(), parent->reports.end(), "three"), 1);
}

TEST_F(StoryTriggers, ACounterIsSavedWithItsCountAndRestoredFromIt) {
    Load("", "count, EventCounter, 3|buttonClicked|BtnNext\nplain, Timer, 5\n");
    auto* count = Activated("count");
    Click("BtnNext");
    EXPECT_EQ(Serializer::Write(*count), R"({"uid":"count","cnt":1})");
    // A timer has no progress in its saved form, just its uid, and it can be written without being
    // activated.
    EXPECT_EQ(Serializer::Write(*Make("plain")), R"({"uid":"plain"})");

    // The JSON carries a uid and a count. The threshold 3 and the button name are not in it and
    // come from the sheet row of that uid, so that row has to be loaded first.
    auto* restored = StoryTriggerFactory::DeserializeStoryTrigger(Json::Parse(R"({"uid":"count","cnt":2})"), parent);
    held.emplace_back(restored);
    restored->Activate();
    // This click reaches two live triggers. The restored one goes from 2 to 3 and reports; the one
    // activated earlier goes from 1 to 2 and stays silent, hence a single report.
    Click("BtnNext");
    EXPECT_EQ(parent->reports, (std::vector<std::string>{"count"}));

    // A counter without its count is refused with null instead of starting again from zero. A
    // missing uid is refused as well, since no row can be looked up.
    EXPECT_EQ(StoryTriggerFactory::DeserializeStoryTrigger(Json::Parse(R"({"uid":"count"})"), parent), nullptr);
    EXPECT_EQ(log.Take("Could not find cnt property in trigger count"), 1);
    EXPECT_EQ(StoryTriggerFactory::DeserializeStoryTrigger(Json::Parse(R"({"cnt":2})"), parent), nullptr);
    EXPECT_EQ(log.Take("Trigger Uid not found"), 1);
}

TEST_F(StoryTriggers, UnusableArgumentsLeaveATriggerInert) {
    Load("",
         "words, EventCounter, many|buttonClicked|BtnNext\n"
         "short, EventCounter, 1|buttonClicked\n"
         "event, EventCounter, 1|buttonPressed|BtnNext\n"
         "timer, Timer, soon\n"
         "empty, Timer\n"
         "hq, HQLevel\n"
         "squad, SquadSize, 1\n");
    // The messages number the fields between the bars from 1: "1|buttonClicked" fills fields 1 and
    // 2, so field 3 is the one reported.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"words", "The StoryTrigger words has no whole number in field 1: many"},
        {"short", "The StoryTrigger short lacks field 3"},
        {"event", "No event type associated with buttonPressed"},
        {"timer", "The StoryTrigger timer has no number in field 1: soon"},
        {"empty", "The StoryTrigger empty lacks field 1"},
        {"hq", "HQLevelStoryTrigger: Missing HQ Level REQ for : hq"},
        {"squad", "The StoryTrigger squad lacks field 2"},
    };
    for (const auto& [uid, error] : cases) {
        SCOPED_TRACE(uid);
        Activated(uid);
        EXPECT_EQ(log.Take(error), 1);
    }
    // Drops any further message of this kind that the loop did not take. The number is left
    // unchecked.
    log.Take("lacks field 1");
    // The click and the long frame are what a working counter or timer would answer to, so an
    // empty list shows that these rows stayed inert.
    Click("BtnNext");
    RunFrame(10.0);
    EXPECT_TRUE(parent->reports.empty());
}

TEST_F(StoryTriggers, AllOfAClusterReportOnceTheSlowestHas) {
    // The list of children is quoted because it holds a comma, which would otherwise end the CSV
    // field.
    Load("", "both, ClusterAND, \"now,later\"\nnow, Auto, IF_PREF|seen|1\nlater, Timer, 2\n");
    Activated("both");
    EXPECT_TRUE(parent->reports.empty());
    // The timer of 2 has run for 1.0 here and for 2.5 after the next frame, which is when the
    // cluster reports.
    RunFrame(1.0);
    EXPECT_TRUE(parent->reports.empty());
    RunFrame(1.5);
    EXPECT_EQ(parent->reports, (std::vector<std::string>{"both"}));
}

TEST_F(StoryTriggers, AnOrderRunsItsStepsOnceEachEvenWhenOneWouldRepeat) {
    Load("",
         "steps, ClusterORDER, \"a,b,c\"\n"
         "a, EventCounter, 1|buttonClicked|A\n"
         "b, EventCounter, 1|buttonClicked|B\n"
         "c, EventCounter, 1|buttonClicked|C\n");
    Activated("steps");
    // Comes too early: the order is waiting for A, and this click is not remembered for later.
    Click("B");
    Click("A");
    // The first step is done; pressing it again must not stand in for the second.
    Click("A");
    // Ignored as well, because b is the current step. The clicks that count are the first A, the
    // second B and the second C.
    Click("C");
    EXPECT_TRUE(parent->reports.empty());
    Click("B");
    EXPECT_TRUE(parent->reports.empty());
    Click("C");
    EXPECT_EQ(parent->reports, (std::vector<std::string>{"steps"}));
}

TEST_F(StoryTriggers, ClustersThatContainEachOtherStayInert) {
    // Neither of the first two could ever finish, as outer waits for inner and inner for outer.
    // The error names the cluster that closes the loop; a cluster that lists itself is the
    // shortest such loop.
    Load("", "outer, ClusterAND, inner\ninner, ClusterORDER, outer\nself, ClusterORDER, self\n");
    Activated("outer");
    EXPECT_EQ(log.Take("The cluster trigger inner contains outer, which contains it"), 1);
    Activated("self");
    EXPECT_EQ(log.Take("The cluster trigger self contains self"), 1);
    EXPECT_TRUE(parent->reports.empty());
}

TEST_F(StoryTriggers, ADestroyedTimerNeverReports) {
    Load("", "soon, Timer, 1\n");
    Activated("soon")->Destroy();
    RunFrame(2.0);
    EXPECT_TRUE(parent->reports.empty());
    // A second trigger from the same row does report, so the silence before came from Destroy and
    // not from the row.
    Activated("soon");
    RunFrame(2.0);
    EXPECT_EQ(parent->reports, (std::vector<std::string>{"soon"}));
}

TEST_F(StoryTriggers, AnAutomaticTriggerHoldsWhenItsPreferenceDoes) {
    Load("",
         "unset, Auto, IF_PREF|p|false\n"
         "one, Auto, IF_PREF|p|1\n"
         "short, Auto, IF_PREF|p\n");
    SharedPlayerPrefs* prefs = Service::SharedPlayerPrefs;
    struct Case {
        std::optional<std::string> stored;
        bool unset;
        bool one;
    };
    // A missing or empty preference counts as "false". The value "2" satisfies neither row, so the
    // stored text is compared with the wanted one and not read as true or false.
    for (const Case& test : std::vector<Case>{{std::nullopt, true, false},
                                              {"", true, false},
                                              {"1", false, true},
                                              {"false", true, false},
                                              {"2", false, false}}) {
        SCOPED_TRACE(test.stored.value_or("(none)"));
        prefs->SetPref("p", test.stored, SharedPrefDispatchTypes::DISPATCH_TYPE_NONE);
        EXPECT_EQ(Make("unset")->IsPreSatisfied(), test.unset);
        EXPECT_EQ(Make("one")->IsPreSatisfied(), test.one);
        EXPECT_FALSE(Make("short")->IsPreSatisfied());
        EXPECT_EQ(log.Take("AutoStoryTrigger: short doesn't have enough arguments"), 1);
    }
}

TEST_F(StoryTriggers, OnlyUsableAutomaticTriggersBecomeStartUpTasks) {
    Load("resume_here, EndChain\n",
         "bare, Auto\n"
         "one, Auto, IF_PREF\n"
         "cond, Auto, IF_PREF|p|1\n"
         "resume, Auto, RESUME|where\n"
         "other, Auto, LATER|where\n");
    // Asks for the task straight from the sheet row; no trigger is built or activated.
    const auto task = [](std::string_view uid) {
        return AutoStoryTriggerUtils::GetRUFTaskForAutoTrigger(Service::StaticDataController->Get<StoryTriggerVO>(uid));
    };
    EXPECT_EQ(task("bare"), nullptr);
    EXPECT_EQ(log.Take("AutoStoryTrigger: bare is missing prepare string"), 1);
    EXPECT_EQ(task("one"), nullptr);
    EXPECT_EQ(log.Take("AutoStoryTrigger: one doesn't have enough arguments"), 1);
    // The preference p has not been set in this test, so a task is given for a well-formed
    // condition whether or not it holds yet.
    EXPECT_NE(task("cond"), nullptr);
    EXPECT_EQ(task("other"), nullptr);

    // RESUME reads the uid of a story action from the preference. There is no task while the
    // preference is missing or names an unknown action such as "gone"; resume_here exists in the
    // action sheet, so the last call gives one.
    EXPECT_EQ(task("resume"), nullptr);
    Service::SharedPlayerPrefs->SetPref("where", "gone", SharedPrefDispatchTypes::DISPATCH_TYPE_NONE);
    EXPECT_EQ(task("resume"), nullptr);
    Service::SharedPlayerPrefs->SetPref("where", "resume_here", SharedPrefDispatchTypes::DISPATCH_TYPE_NONE);
    EXPECT_NE(task("resume"), nullptr);
}

}  // namespace
}  // namespace kelvos
