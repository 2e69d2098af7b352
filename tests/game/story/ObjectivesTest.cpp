/*
 * Checks how ObjectiveManager counts donations toward the objectives of the base's planet, and
 * what it does when a round enters its grace, ends or holds a record it does not know. GiveGroup
 * puts a round into CurrentPlayer->Objectives; the manager takes it up when it is constructed or
 * on Relocate and keeps processors for the active objectives in processorMap. Donate then raises
 * the event that these processors count. Answers from the server are queued in script and arrive
 * during Wait, so a pointer to a group taken before may afterwards be the replaced one.
 */
#include "game/core/EventManager.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/Map.h"
#include "game/player/progress/ObjectiveGroup.h"
#include "game/server/ScriptedServer.h"
#include "game/squads/SquadStateManager.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/missions/ObjectiveRecords.h"
#include "game/story/ObjectiveController.h"
#include "game/story/goals/BaseGoalProcessor.h"
#include "game/story/goals/GoalProcessors.h"
#include "support/SampleData.h"

namespace kelvos {
namespace {

// Writes down which events were raised, with the cookies that were whole numbers.
class EventLog final : public Object, public virtual IEventObserver {
public:
    explicit EventLog(std::initializer_list<EventId> ids) {
        Service::EventManager->RegisterObserver(this, ids);
        listened = ids;
    }

    EatResponse OnEvent(EventId id, const Cookie& cookie) override {
        seen.push_back(id);
        // Cookies of another type are skipped, so numbers can be shorter than seen and the two do
        // not line up by index.
        if (const std::optional<int32_t> number = cookie.TryAs<int32_t>()) {
            numbers.push_back(*number);
        }
        return EatResponse::NotEaten;
    }

    int32_t Count(EventId id) const { return static_cast<int32_t>(std::ranges::count(seen, id)); }

    std::vector<EventId> listened;
    std::vector<EventId> seen;
    std::vector<int32_t> numbers;
};

// The objectives of the player's planet, counted by donations: a Heavy takes 4 of housing, a Rifleman 1.
class Objectives : public ScriptedServer {
protected:
    Objectives() {
        // donateAny names no item and takes every troop, donateHeavies only empireHeavy, given
        // without the level that donated uids such as empireHeavy1 carry. The record called
        // nothing has no type.
        LoadSampleData({{"ObjTable", R"(uid,type,item,objString,crateRewardUid
donateAny,donate_troop,,s_Ok,crate
donateHeavies,DonateTroopID,empireHeavy,s_Ok,crate
nothing,,,s_Ok,crate
)"}});
        Service::CurrentPlayer->Map->ReinitializePlanet("planet1");
    }

    // A group of the player's planet; the times are seconds from now.
    ObjectiveGroup* GiveGroup(const std::string& planet, const std::string& progress, int32_t grace = 3600,
                              int32_t end = 7200) {
        // The round started ten seconds ago. A grace of 0 puts the grace time at the present
        // second, and -1 puts it one second in the past.
        const auto now = static_cast<int32_t>(Service::ServerAPI->ServerTime());
        auto* group = New<ObjectiveGroup>(planet);
        group->FromObject(
            Json::Parse(Concat(R"({"groupId":"series_1","startTime":)", now - 10, R"(,"graceTime":)", now + grace,
                               R"(,"endTime":)", now + end, R"(,"progress":[)", progress, "]}")));
        // Replaces the planet's group. A manager that already exists goes on with the round it
        // took up before until Relocate.
        Service::CurrentPlayer->Objectives[planet] = group;
        return group;
    }

    static void Donate(OrderedMap<std::string, int32_t> counts) {
        Service::EventManager->SendEvent(EventId::SquadTroopsDonatedByCurrentPlayer,
                                         New<SquadTroopsDonatedCookie>(std::move(counts)));
    }
};

TEST_F(Objectives, AnObjectiveCountsUpToItsTargetAndThenNoMore) {
    ObjectiveGroup* group = GiveGroup("planet1", R"({"uid":"donateAny","count":8,"target":10},
        {"uid":"donateHeavies","count":0,"target":5})");
    const Ref events = New<EventLog>(std::initializer_list<EventId>{
        EventId::UpdateObjectiveToastData, EventId::ObjectiveCompleted, EventId::ObjectivesUpdated});
    const Ref manager = New<ObjectiveManager>();
    ASSERT_EQ(manager->processorMap.size(), 2u);

    // One Heavy adds 4 to both objectives: 8 + 4 is cut to the target of 10, which completes
    // donateAny, and donateHeavies goes from 0 to 4 of 5.
    Donate({{"empireHeavy1", 1}});
    ObjectiveProgress* any = group->ProgressObjects[0];
    EXPECT_EQ(any->Count, 10);
    EXPECT_EQ(any->State, ObjectiveState::Complete);
    // Both objectives moved, yet one toast event is raised, and among all events heard just one
    // carries a whole number.
    EXPECT_EQ(events->Count(EventId::UpdateObjectiveToastData), 1);
    EXPECT_EQ(events->Count(EventId::ObjectiveCompleted), 1);
    EXPECT_EQ(events->numbers, std::vector<int32_t>{1});
    EXPECT_EQ(manager->processorMap.size(), 1u);
    EXPECT_EQ(group->ProgressObjects[1]->Count, 4);

    // The finished objective's processor has gone; a donation by id weighs by size too.
    Donate({{"empireRifleman1", 3}, {"empireHeavy1", 1}});
    EXPECT_EQ(any->Count, 10);
    // The three Riflemen are not Heavies and add nothing here; the Heavy would make 4 + 4 = 8,
    // which is cut to 5.
    EXPECT_EQ(group->ProgressObjects[1]->Count, 5);
    EXPECT_EQ(manager->GetCompletedObjectivesCount(), 2);
    // The index counts from 1, which leaves 0 for an objective that is not found.
    EXPECT_EQ(manager->GetObjectiveProgressIndex("donateHeavies"), 2);
}

TEST_F(Objectives, OnlyTheActiveObjectivesOfThePlanetOfTheBaseCount) {
    GiveGroup("planet1", R"({"uid":"donateAny","target":10,"state":"Complete"},{"uid":"missing","target":10},
        {"uid":"donateAny","target":10})");
    GiveGroup("planet2", R"({"uid":"donateAny","target":10})");
    // The planet with an unknown objective is drawn again, and counting goes on in the new group.
    script.push_back(Answering({{.result = R"({"groupId":"series_9","graceTime":1900000000,"endTime":1900003600,
        "progress":[{"uid":"donateAny","target":5}]})"}}));
    const Ref manager = New<ObjectiveManager>();
    EXPECT_EQ(log.Take("Planet planet1 has an invalid objective missing"), 1);
    // Of the three objectives of planet1 one is already complete and one unknown, which leaves a
    // single processor. The group of planet2 gets none, as the base is on planet1.
    EXPECT_EQ(manager->processorMap.size(), 1u);
    EXPECT_EQ(manager->GetObjectiveProgressIndex("elsewhere"), 0);
    EXPECT_EQ(log.Take("Failed to get Objective progressIndex for uid:elsewhere"), 1);
    // Held by a Ref because the answer puts another group in its place, and the old one is still
    // read at the end.
    const Ref<ObjectiveGroup> old = Service::CurrentPlayer->Objectives["planet1"];
    Wait(1);
    EXPECT_EQ(Sent(), std::vector<std::string>{"player.objective.forceUpdate"});
    ObjectiveGroup* drawn = Service::CurrentPlayer->Objectives["planet1"];
    ASSERT_EQ(drawn->GroupId, "series_9");
    Donate({{"empireRifleman1", 2}});
    EXPECT_EQ(drawn->ProgressObjects[0]->Count, 2);
    // The third objective of the old group was the one being counted; it stays at 0, so its
    // processor no longer hears donations.
    EXPECT_EQ(old->ProgressObjects[2]->Count, 0);
}

TEST_F(Objectives, AGoalOfNoKnownTypeNeverCounts) {
    const Ref manager = New<ObjectiveManager>();
    auto* record = Service::StaticDataController->Get<ObjectiveVO>("nothing");
    const Ref processor = GoalFactory::GetProcessor(record, manager);
    EXPECT_EQ(log.Take("Goal type not found for goal nothing"), 1);
    // typeid compares the exact class, so a processor of a derived type would fail here. An
    // unknown type gives this plain processor instead of null.
    EXPECT_EQ(typeid(*processor), typeid(BaseGoalProcessor));
    processor->Destroy();
}

TEST_F(Objectives, TheGracePeriodStopsCountingAndTheEndFetchesAFreshGroup) {
    // The grace begins right after the present second and the round ends three seconds from now.
    ObjectiveGroup* group = GiveGroup("planet1", R"({"uid":"donateAny","target":10})", 0, 3);
    const Ref manager = New<ObjectiveManager>();
    // Strictly later than the grace time only.
    manager->Update();
    EXPECT_EQ(manager->processorMap.size(), 1u);
    Wait(1.5);
    manager->Update();
    Donate({{"empireRifleman1", 1}});
    EXPECT_EQ(group->ProgressObjects[0]->Count, 0);
    EXPECT_TRUE(ObjectiveController::IsGracePeriod(group->GraceTimestamp + 1, group));
    EXPECT_FALSE(ObjectiveController::IsGracePeriod(group->EndTimestamp, group));
    // The remaining time runs to the grace time, not to the end, and turns negative after it: here
    // it is 0 - 3 = -3.
    EXPECT_EQ(ObjectiveController::GetRemainingTime(group->EndTimestamp, group),
              group->GraceTimestamp - group->EndTimestamp);

    Wait(3);
    manager->Update();
    // By now 4.5 seconds have passed and the round is over. Its objectives are emptied at once,
    // before an answer has come, and refreshing stays set until one does.
    EXPECT_TRUE(group->ProgressObjects.empty());
    EXPECT_TRUE(manager->refreshing);
    // The answer replaces the groups and refills the processors.
    script.push_back(Answering(
        {{.result = Concat(R"({"planet1":{"groupId":"series_2","graceTime":)", Service::ServerAPI->ServerTime() + 100,
                           R"(,"endTime":)", Service::ServerAPI->ServerTime() + 200,
                           R"(,"progress":[{"uid":"donateAny","target":3}]}})")}}));
    Wait(4);
    EXPECT_EQ(Sent(), std::vector<std::string>{"player.planet.objective"});
    EXPECT_FALSE(manager->refreshing);
    ASSERT_EQ(manager->processorMap.size(), 1u);
    Donate({{"empireRifleman1", 1}});
    // Read through the map again, since group still points to the round that has been replaced.
    EXPECT_EQ(Service::CurrentPlayer->Objectives["planet1"]->ProgressObjects[0]->Count, 1);
}

// A start or a move takes the base's round up afresh, as an answer does: in its grace, once its last active second
// has passed, it counts nothing.
TEST_F(Objectives, ARoundTakenUpInItsGraceCountsNothing) {
    ObjectiveGroup* graced = GiveGroup("planet1", R"({"uid":"donateAny","target":10})", -1);
    const Ref manager = New<ObjectiveManager>();
    Donate({{"empireRifleman1", 1}});
    EXPECT_EQ(graced->ProgressObjects[0]->Count, 0);

    ObjectiveGroup* lastSecond = GiveGroup("planet1", R"({"uid":"donateAny","target":10})", 0);
    // Makes the manager take up the group just given. The grace time itself is still an active
    // second, so this donation counts.
    manager->Relocate();
    Donate({{"empireRifleman1", 1}});
    EXPECT_EQ(lastSecond->ProgressObjects[0]->Count, 1);
    ObjectiveGroup* movedInGrace = GiveGroup("planet1", R"({"uid":"donateAny","target":10})", -1);
    manager->Relocate();
    Donate({{"empireRifleman1", 1}});
    EXPECT_EQ(movedInGrace->ProgressObjects[0]->Count, 0);
}

// Between two ticks of the clock the grace may have begun, and nothing counts from then on. A battle that began
// before it counts toward the round as it stood then, also where the round is taken up afresh meanwhile.
TEST_F(Objectives, WhatComesAfterTheGraceBeganCountsNothingUnlessABattleBeganBefore) {
    ObjectiveGroup* group = GiveGroup("planet1", R"({"uid":"donateAny","target":10})", 0);
    const Ref manager = New<ObjectiveManager>();
    // The stopped clock stands for a battle that began while the round was active. The 1.5 seconds
    // of waiting then lead past the grace time, but both donations count, even the one after
    // Relocate.
    manager->StopClock();
    Wait(1.5);
    Donate({{"empireRifleman1", 1}});
    manager->Relocate();
    Donate({{"empireRifleman1", 1}});
    EXPECT_EQ(group->ProgressObjects[0]->Count, 2);

    manager->StartClock();
    // The processors are still there, so the next donation is turned down because of the time and
    // not for want of a processor.
    ASSERT_FALSE(manager->processorMap.empty());
    Donate({{"empireRifleman1", 1}});
    EXPECT_EQ(group->ProgressObjects[0]->Count, 2);
}

TEST_F(Objectives, AFailedClaimCanBeClaimedAgain) {
    ObjectiveGroup* group = GiveGroup("planet1", R"({"uid":"donateAny","count":10,"target":10,"state":"Complete"})");
    const Ref manager = New<ObjectiveManager>();
    const Ref events = New<EventLog>(std::initializer_list<EventId>{EventId::ClaimObjectiveFailed});
    script.push_back(Answering({{.status = 1000}}));
    manager->Claim(group->ProgressObjects[0]);
    // The claim marks the objective as Rewarded before the server has answered; the failed answer
    // sets it back to Complete, from where it can be claimed again.
    EXPECT_EQ(group->ProgressObjects[0]->State, ObjectiveState::Rewarded);
    Wait(1);
    EXPECT_EQ(group->ProgressObjects[0]->State, ObjectiveState::Complete);
    EXPECT_EQ(events->Count(EventId::ClaimObjectiveFailed), 1);
    // The failure is wanted here, so whatever it left in desyncs is dropped.
    desyncs.clear();
}

}  // namespace
}  // namespace kelvos
