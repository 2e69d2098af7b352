/*
 * Drives MissionConductor through missions outside a campaign, checking that no story leaves input
 * denied and that goals in the base are counted per run of a mission. The fixture loads small
 * record tables and then creates the services; each test builds a conductor on one mission, calls
 * Resume, and then calls a story hook directly or sends battle events. Results are read from the
 * input inhibitor, the listener list, the log and a CompletionCount, which must exist before the
 * event that completes the mission.
 */
#include "game/core/EventManager.h"
#include "game/economy/contracts/SupportController.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/SharedPlayerPrefs.h"
#include "game/server/ScriptedServer.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/missions/CampaignRecords.h"
#include "game/store/rewards/RewardManager.h"
#include "game/story/AchievementController.h"
#include "game/story/CampaignController.h"
#include "game/story/missions/MissionConductor.h"
#include "game/story/missions/MissionProcessors.h"
#include "game/views/camera/input/UserInputInhibitor.h"
#include "support/SampleData.h"

namespace kelvos {
namespace {

// Counts how often missions were completed.
class CompletionCount final : public Object, public virtual IEventObserver {
public:
    CompletionCount() { Service::EventManager->RegisterObserver(this, EventId::MissionCompleted); }

    EatResponse OnEvent(EventId, const Cookie&) override {
        ++count;
        return EatResponse::NotEaten;
    }

    int32_t count = 0;
};

// Missions outside any campaign: battles against other players whose stories end as soon as they begin, by
// taking input away, or cannot be built, and a goal in the base of two counted events.
class Conductor : public ScriptedServer {
protected:
    Conductor() {
        // A condition's prepare string is a count followed by an event, so StartFive is met by the
        // fifth PvpBattleStarting. No action is called noStory, which is why the stories of
        // hookBroken cannot be built. The missions of type own leave all four story columns empty
        // and list their conditions divided by a space.
        LoadSampleData({{"StoryActions", R"(uid,action_type,prepare_string
quickStory,DisableClicks,
)"},
                        {"Conditions", R"(uid,condition_type,prepare_string
WinOnce,CountEvents,1|PvpBattleWon
StartFive,CountEvents,5|PvpBattleStarting
)"},
                        {"CampaignMissionData",
                         R"(uid,missionType,introStory,winStory,loseStory,goalFailStory,victoryConditions:list
hookQuick,pvp,quickStory,quickStory,quickStory,quickStory,
hookBroken,pvp,noStory,noStory,noStory,noStory,
twoGoals,own,,,,,WinOnce StartFive
sameGoalTwice,own,,,,,WinOnce WinOnce
)"}});
        New<SharedPlayerPrefs>();
        New<RewardManager>();
        New<AchievementController>();
        New<SupportController>();
        New<UserInputInhibitor>();
        New<CampaignController>();
    }

    static CampaignMissionVO* Mission(std::string_view uid) {
        return Service::StaticDataController->Get<CampaignMissionVO>(uid);
    }
};

TEST_F(Conductor, EveryStoryLetsTheMissionGoOnWhetherItEndsAtOnceOrCannotBeBuilt) {
    using Hook = bool (MissionConductor::*)();
    // Each hook is paired with the column whose story it plays, so a broken story has to be
    // reported under that column's name. A null complaint means that no message is looked for.
    const std::tuple<const char*, Hook, const char*> cases[] = {
        {"hookQuick", &MissionConductor::OnIntroHook, nullptr},
        {"hookQuick", &MissionConductor::OnSuccessHook, nullptr},
        {"hookQuick", &MissionConductor::OnFailureHook, nullptr},
        {"hookQuick", &MissionConductor::OnGoalFailureHook, nullptr},
        {"hookBroken", &MissionConductor::OnIntroHook, "Mission hookBroken has an invalid introStory noStory"},
        {"hookBroken", &MissionConductor::OnSuccessHook, "Mission hookBroken has an invalid winStory noStory"},
        {"hookBroken", &MissionConductor::OnFailureHook, "Mission hookBroken has an invalid loseStory noStory"},
        {"hookBroken", &MissionConductor::OnGoalFailureHook, "Mission hookBroken has an invalid goalFailStory noStory"},
    };
    for (const auto& [uid, hook, complaint] : cases) {
        SCOPED_TRACE(uid);
        const Ref conductor = New<MissionConductor>(Mission(uid));
        conductor->Resume();
        // As a battle mission holds the battle while its story plays.
        Service::UserInputInhibitor->DenyAll();
        ASSERT_TRUE(((*conductor).*hook)());
        Wait(0.2);
        // For hookQuick input was denied twice, by DenyAll and by the story's DisableClicks, and
        // for hookBroken by DenyAll alone; it has to be given back either way.
        EXPECT_FALSE(Service::UserInputInhibitor->IsDenying());
        EXPECT_FALSE(Service::EventManager->IsEventListenerRegistered(conductor, EventId::StoryChainCompleted));
        if (complaint) {
            EXPECT_EQ(log.Take(complaint), 1);
            EXPECT_EQ(log.Take("Could not find Action noStory"), 1);
        }
        conductor->CancelMission();
    }
}

TEST_F(Conductor, AGoalInTheBaseCountsEachGoalOnceAndForgetsThemWhenCancelled) {
    const Ref completions = New<CompletionCount>();
    const Ref conductor = New<MissionConductor>(Mission("twoGoals"));
    conductor->Resume();
    // The first goal goes on reporting; it is still one goal of two.
    Service::EventManager->SendEvent(EventId::PvpBattleWon, 3);
    // WinOnce needs one win and has been met since the first event. StartFive has heard nothing
    // yet, so the mission stays open.
    Service::EventManager->SendEvent(EventId::PvpBattleWon, 3);
    EXPECT_EQ(completions->count, 0);

    // Cancelled, its goals hear nothing more, and a new start counts from nothing.
    conductor->CancelMission();
    const Ref again = New<MissionConductor>(Mission("twoGoals"));
    again->Resume();
    for (int32_t start = 0; start < 4; ++start) {
        Service::EventManager->SendEvent(EventId::PvpBattleStarting);
    }
    Service::EventManager->SendEvent(EventId::PvpBattleWon, 1);
    EXPECT_EQ(completions->count, 0);
    // The fifth start meets StartFive after four starts and one win. A count of 1 also shows that
    // the cancelled conductor is silent: with its earlier win and these five starts it would have
    // completed as well, giving 2.
    Service::EventManager->SendEvent(EventId::PvpBattleStarting);
    EXPECT_EQ(completions->count, 1);
}

TEST_F(Conductor, AGoalInTheBaseThatListsAGoalTwiceIsMetWhenBothAre) {
    const Ref completions = New<CompletionCount>();
    const Ref conductor = New<MissionConductor>(Mission("sameGoalTwice"));
    conductor->Resume();
    // One win reaches both entries of WinOnce, so the mission completes on this single event, and
    // it completes once rather than once per entry.
    Service::EventManager->SendEvent(EventId::PvpBattleWon, 3);
    EXPECT_EQ(completions->count, 1);
}

}  // namespace
}  // namespace kelvos
