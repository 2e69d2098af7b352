/*
 * Runs the episode controller, the task manager and the widget's queue of gains over sample sheets
 * and a fixed clock. A test calls Load first, since it replaces the static data the others read,
 * then puts a progress record on the player and makes the objects it needs. Progress travels as
 * events: the task manager announces it, the widget's controller queues it, and a witness here
 * writes it down. What cannot be seen in an event is read from the log, from the commands sent or
 * from the objects themselves.
 */
#include "game/core/EventManager.h"
#include "game/events/EpisodeController.h"
#include "game/events/episodes/EpisodeTaskManager.h"
#include "game/events/episodes/EpisodeWidgetViewController.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/player/Map.h"
#include "game/player/SharedPlayerPrefs.h"
#include "game/server/ScriptedServer.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/events/EpisodeRecords.h"
#include "game/staticdata/records/events/EpisodeTaskRecords.h"
#include "game/story/EpisodeProgressInfo.h"
#include "game/story/goals/BaseGoalProcessor.h"
#include "game/story/goals/GoalProcessors.h"
#include "support/SampleData.h"

namespace kelvos {
namespace {

// Listens and answers NotEaten, so it takes no part in the handling. Gains are kept as text such
// as "epTrain1 +5 after 8", which lets a test compare uid, gain and earlier count at once.
class ProgressWitness final : public Object, public virtual IEventObserver {
public:
    ProgressWitness() {
        Service::EventManager->RegisterObserver(
            this, {EventId::EpisodeProgressMade, EventId::EpisodeTaskProgressCompleteFailed});
    }

    EatResponse OnEvent(EventId id, const Cookie& cookie) override {
        // The cookie is tried, not assumed, because the observer is registered for two kinds of
        // event; one without progress data adds no entry and may still count as a failure.
        if (const auto* entry = cookie.TryAs<EpisodeProgressData>()) {
            made.push_back(Concat(entry->taskUid, " +", entry->progress, " after ", entry->prevProgress));
        }
        failures += id == EventId::EpisodeTaskProgressCompleteFailed ? 1 : 0;
        return EatResponse::NotEaten;
    }

    std::vector<std::string> made;
    int failures = 0;
};

// The clock stands at noon on the first of June 2024; the sample episode's schedules are replaced by the test's.
class EpisodeRules : public ScriptedServer {
protected:
    // At the clock's noon, early runs until 9 June and better until 5 June, so both are active.
    // The row later has the lowest priority number but starts on 4 June, so it would win if dates
    // were left out of the choice.
    static constexpr const char* WIDGETS = R"(uid,startDate,duration,priority:int,stateId,colorStyle
early,"00:00,20-05-2024",P20D,2,widgetStateFrontline,episode:#AEFF00FF
better,"00:00,31-05-2024",P5D,1,widgetStateFrontline,episode:#AEFF00FF
later,"00:00,04-06-2024",P20D,0,widgetStateFrontline,episode:#AEFF00FF
)";

    // The default schedules are a header without rows, so no schedule is in force unless a test
    // brings one.
    void Load(const std::string& schedules = "uid,scaleId,priority:int,startDate,duration\n",
              const std::string& widgets = WIDGETS, const CsvSheets& others = {}) {
        // The episode starts on 1 May and lasts 60 days, until 30 June, so the clock falls within
        // it. Its three tasks are in order, which makes epTrain1 index 0 and epPoints1 index 1 for
        // Progress.
        CsvSheets sheets = {{"EpisodeWidgetData", widgets},
                            {"EpisodePointSchedule", schedules},
                            {"EpisodePointScale", R"(uid,objective:list,raid:list,conflict:list,pvp:list
scaleFrontline,5,4 8 12,10,5 10 15
scaleDoubled,10,8 16 24,20,10 20 30
scaleOne,1,1,1,1
)"},
                            {"EpisodeData", R"(uid,startDate,duration,panel,tasks:list,grindTask,pointScale
epTest,"00:00,01-05-2024",P60D,panelFrontline,epTrain1 epPoints1 epTrain2,epGrind,scaleFrontline
)"}};
        sheets.insert(sheets.end(), others.begin(), others.end());
        LoadSampleDataReplacing(sheets);
        Service::CurrentPlayer->Map->ReinitializePlanet("planet1");
        Service::CurrentPlayer->SetFaction(FactionType::Empire);
        New<SharedPlayerPrefs>();
    }

    // The player's progress in the test's episode, on its current task.
    static void Progress(int32_t taskIndex, const std::string& task, const std::string& type, int32_t count,
                         int32_t target, bool introViewed = false) {
        // The action's uid follows from the type: EpisodePoint takes actPointsEmpire1 and anything
        // else actTrainEmpire1. Index and task are not checked against each other, so a test may
        // pair them as it likes. The strings go into the JSON unescaped and must hold no quotes.
        Service::CurrentPlayer->UpdateEpisodeProgressInfo(
            Json::Parse(Concat(R"({"uid":"epTest","currentTaskIndex":)", taskIndex, R"(,"introStoryViewed":)",
                               introViewed ? "true" : "false", R"(,"currentTask":{"uid":")", task, R"(","actionUID":")",
                               type == "EpisodePoint" ? "actPointsEmpire1" : "actTrainEmpire1", R"(","type":")", type,
                               R"(","count":)", count, R"(,"target":)", target, "}}")));
    }

    // Clears what a test left in these services, so that the next one starts without it.
    ~EpisodeRules() override {
        Service::EpisodeWidgetViewController.Clear();
        Service::EpisodeTaskManager.Clear();
        Service::EpisodeController.Clear();
    }
};

TEST_F(EpisodeRules, TheLowerPriorityWinsUnlessTheOneChosenIsStillActive) {
    Load();
    Progress(0, "epTrain1", "TrainTroop", 0, 5);
    const Ref controller = New<EpisodeController>();
    ASSERT_NE(controller->CurrentEpisodeData, nullptr);
    EXPECT_EQ(controller->CurrentEpisodeData->Uid(), "epTest");
    EXPECT_EQ(controller->CurrentWidgetData->Uid(), "better") << "of the two active ones";

    // The row early has the worse priority, 2 against 1, so it stays because it was chosen and not
    // because it wins.
    controller->CurrentWidgetData = Service::StaticDataController->Get<EpisodeWidgetDataVO>("early");
    controller->RefreshEpisodeStates();
    EXPECT_EQ(controller->CurrentWidgetData->Uid(), "early") << "a chosen one that is still active stays";
}

TEST_F(EpisodeRules, AnEpisodeWithoutARecordLeavesTheOneBeforeIt) {
    Load();
    Progress(0, "epTrain1", "TrainTroop", 0, 5);
    const Ref controller = New<EpisodeController>();
    // No EpisodeData row is called nowhere. The refresh has to keep the record it had instead of
    // ending up with none.
    Service::CurrentPlayer->UpdateEpisodeProgressInfo(Json::Parse(R"({"uid":"nowhere","currentTaskIndex":0})"));
    controller->RefreshEpisodeStates();
    EXPECT_EQ(controller->CurrentEpisodeData->Uid(), "epTest");
}

TEST_F(EpisodeRules, ThePointScaleOfTheLowestPriorityScheduleInForceIsUsed) {
    // All three compete on paper, and over has the best priority, 0, but it ended on 22 May. Of
    // the two that run until 3 June, priority 1 beats 2, which gives scaleOne.
    Load(R"(uid,scaleId,priority:int,startDate,duration
two,scaleDoubled,2,"00:00,01-06-2024",P2D
one,scaleOne,1,"00:00,01-06-2024",P2D
over,scaleDoubled,0,"00:00,20-05-2024",P2D
)");
    Progress(0, "epTrain1", "TrainTroop", 0, 5);
    EXPECT_EQ(New<EpisodeController>()->GetCurrentEpisodePointScaleVO()->Uid(), "scaleOne");
}

TEST_F(EpisodeRules, AScheduleOfAScaleThatDoesNotExistFallsBackToTheEpisodesOwn) {
    // The row lost wins on priority although its scale is missing. The fallback then goes straight
    // to scaleFrontline, the episode's own, and does not try the runner-up, which would have given
    // scaleDoubled.
    Load(R"(uid,scaleId,priority:int,startDate,duration
lost,nowhere,1,"00:00,01-06-2024",P2D
two,scaleDoubled,2,"00:00,01-06-2024",P2D
)");
    Progress(0, "epTrain1", "TrainTroop", 0, 5);
    EXPECT_EQ(New<EpisodeController>()->GetCurrentEpisodePointScaleVO()->Uid(), "scaleFrontline");
}

TEST_F(EpisodeRules, ATaskIsCompletedOnlyAtItsTargetAndItsActionFitsBySideAndHeadquarters) {
    Load();
    Progress(1, "epPoints1", "EpisodePoint", 4, 5);
    const Ref controller = New<EpisodeController>();
    const Ref witness = New<ProgressWitness>();
    // Lets whatever is already waiting go out before the batches are emptied, so that Sent() below
    // can show nothing but what CompleteTaskProgress causes.
    Wait(1);
    batches.clear();
    controller->CompleteTaskProgress();
    Wait(1);
    EXPECT_EQ(log.Take("Trying to complete a task. actiondUID:actPointsEmpire1 target progress:5 != count:4 "), 1);
    EXPECT_EQ(witness->failures, 1);
    // With 4 of 5 done the refusal is made on this side: a log line and an event, and no command
    // to the server.
    EXPECT_TRUE(Sent().empty());

    auto* task = Service::StaticDataController->Get<EpisodeTaskVO>("epTrain1");
    EXPECT_EQ(controller->getValidActionForTask(task)->Uid(), "actTrainEmpire1");
    auto* rovuz = Service::StaticDataController->Get<EpisodeTaskActionVO>("actTrainRovuz1");
    EXPECT_FALSE(controller->doesPlayerQualifyForTaskAction(rovuz));
    // The amount depends on the headquarters level handed in and not on the side: this action
    // gives 8 at level 3 although the player does not qualify for it. Level 12 has no amount, so
    // the answer is 0 with a line in the log.
    EXPECT_EQ(controller->getTaskActionTargetAmount(rovuz, 3), 8);
    EXPECT_EQ(controller->getTaskActionTargetAmount(rovuz, 12), 0);
    EXPECT_EQ(log.Take("EpisodeController: Unhandled HQ level of 12"), 1);
}

TEST_F(EpisodeRules, TheIntroPlaysOnlyOnTheFirstTaskBeforeItWasSeen) {
    Load();
    // Breaks one condition at a time. Here the intro is unseen but the index is 1; below, the
    // index is 0 but the intro was seen. The new record is put in under a living controller, which
    // has to answer by it.
    Progress(1, "epPoints1", "EpisodePoint", 0, 5);
    const Ref controller = New<EpisodeController>();
    EXPECT_FALSE(controller->PlayIntroStoryAction()) << "on the second task";
    Progress(0, "epTrain1", "TrainTroop", 0, 5, true);
    EXPECT_FALSE(controller->PlayIntroStoryAction()) << "seen already";
    EXPECT_FALSE(controller->PlayStoryActionForTaskUid("nothing"));
    EXPECT_EQ(log.Take("EpisodeController: Cannot play story action! Missing EpisodeTaskVO data for uid:nothing"), 1);
}

TEST_F(EpisodeRules, ProgressIsCappedAtTheTargetAndOnlyAnOrdinaryTaskCompletesItself) {
    Load();
    New<EpisodeController>();
    const Ref witness = New<ProgressWitness>();
    const struct {
        std::string task;
        std::string type;
        bool completes;
    } cases[] = {{"epTrain1", "TrainTroop", true}, {"epPoints1", "EpisodePoint", false}};
    for (const auto& [uid, type, completes] : cases) {
        // Starts at 8 of 10, so a gain of 5 would make 13 and the count has to stop at 10.
        Progress(0, uid, type, 8, 10);
        const Ref manager = New<EpisodeTaskManager>();
        ASSERT_EQ(manager->ProcessorCount(), 1u);
        // Reaching the target makes the manager drop its processor during Progress; the Ref held
        // here keeps the object alive through that call.
        Ref<BaseGoalProcessor> processor = manager->Processor();
        witness->made.clear();
        manager->Progress(processor, 5, {});
        const EpisodeTaskProgressInfo* task = manager->GetCurrentEpisodeTaskProgress();
        EXPECT_EQ(task->count, 10) << type;
        EXPECT_EQ(task->completed, completes) << type;
        EXPECT_EQ(manager->ProcessorCount(), 0u) << "the target is reached";
        // The event tells the whole gain of 5, not the 2 that still fitted under the target.
        EXPECT_EQ(witness->made, std::vector<std::string>{uid + " +5 after 8"});
        // The next round makes a manager for another task, so this one leaves its service first.
        Service::EpisodeTaskManager.Clear();
    }
}

// The action's type is a data cell like any other: "train_troop" names TrainTroop, as it does for an objective, and
// the task counts what that goal counts.
TEST_F(EpisodeRules, AnActionsTypeInAnyFormNamesItsGoal) {
    Load("uid,scaleId,priority:int,startDate,duration\n", WIDGETS,
         {{"EpisodeTaskAction", "uid,faction,type,scaleId\nactTrainEmpire1,empire,train_troop,scaleTrain1\n"}});
    New<EpisodeController>();
    Progress(0, "epTrain1", "TrainTroop", 2, 10);
    const Ref manager = New<EpisodeTaskManager>();
    // Asked with null, the manager still names a goal, so the type comes from the task in progress
    // and not from the argument.
    EXPECT_EQ(manager->GetGoalType(nullptr), GoalType::TrainTroop);
    ASSERT_EQ(manager->ProcessorCount(), 1u);
    EXPECT_NE(dynamic_cast<TrainTroopGoalProcessor*>(manager->Processor()), nullptr);
}

TEST_F(EpisodeRules, AReportFromAnotherTasksProcessorOnlyTellsOfIt) {
    Load();
    New<EpisodeController>();
    Progress(0, "epTrain1", "TrainTroop", 2, 10);
    const Ref manager = New<EpisodeTaskManager>();
    const Ref witness = New<ProgressWitness>();
    // This processor is made for epTrain2 and reports to the same manager, while the current task
    // is epTrain1. The count must stay at 2 instead of going to 5, yet the gain is still announced
    // once, and the manager's own processor stays in place.
    const Ref<BaseGoalProcessor> stray =
        GoalFactory::GetProcessor(Service::StaticDataController->Get<EpisodeTaskVO>("epTrain2"), manager);
    manager->Progress(stray, 3, {});
    // The stray is not the processor the manager holds, so the test ends it itself.
    stray->Destroy();
    EXPECT_EQ(manager->GetCurrentEpisodeTaskProgress()->count, 2);
    EXPECT_EQ(witness->made.size(), 1u);
    EXPECT_EQ(manager->ProcessorCount(), 1u);

    // A new record of the server's replaces the processor.
    Progress(0, "epTrain2", "TrainTroop", 0, 10);
    // Still one and not two: the processor of epTrain1 has made way for the new one instead of
    // standing beside it.
    EXPECT_EQ(manager->ProcessorCount(), 1u);
    EXPECT_EQ(manager->Processor()->GetGoalUid(), "epTrain2");
}

TEST_F(EpisodeRules, GainsOfATaskWaitingForTheWidgetAddUpButEachSourceOfPointsKeepsItsOwn) {
    Load();
    Progress(0, "epTrain1", "TrainTroop", 0, 50);
    New<EpisodeController>();
    // Made before the gains are sent, as it learns of them by event alone.
    const Ref widgets = New<EpisodeWidgetViewController>();
    // Sends the event by hand, without a task manager, so that episode, task, amount and source
    // can be varied freely. The earlier count of 7 and the last argument are the same throughout.
    const auto gain = [](const std::string& episode, const std::string& task, int32_t amount, EventId source) {
        Service::EventManager->SendEvent(EventId::EpisodeProgressMade,
                                         New<EpisodeProgressData>(episode, task, amount, 7, source, 1));
    };
    gain("epTest", "epTrain1", 1, EventId::EpisodeComplexTask);
    gain("epTest", "epTrain1", 2, EventId::EpisodeComplexTask);
    gain("epTest", "epTrain1", 3, EventId::EpisodeComplexTask);
    // The three gains above share a source and merge into one entry, 1 + 2 + 3 = 6. A raid and a
    // won battle are sources of their own and stay apart from it and from each other. The last
    // three calls, of another episode, of another task and of nothing gained, leave no entry.
    gain("epTest", "epTrain1", 4, EventId::RaidComplete);
    gain("epTest", "epTrain1", 5, EventId::PvpBattleWon);
    gain("other", "epTrain1", 9, EventId::EpisodeComplexTask);
    gain("epTest", "epTrain2", 9, EventId::EpisodeComplexTask);
    gain("epTest", "epTrain1", 0, EventId::EpisodeComplexTask);
    std::vector<std::string> queued;
    for (const EpisodeProgressData* entry : widgets->progressQueue) {
        queued.push_back(Concat(ToString(entry->progressType), " ", entry->progress));
    }
    // The order is that in which the sources first came in.
    EXPECT_EQ(queued, (std::vector<std::string>{"EpisodeComplexTask 6", "RaidComplete 4", "PvpBattleWon 5"}));
}

}  // namespace
}  // namespace kelvos
