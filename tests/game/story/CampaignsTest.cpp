/*
 * Plays missions and achievements against a scripted server, with small sheets in place of the
 * sample ones. Completing a mission unlocks the next one by unlockOrder, and the last one of a
 * chapter opens the next chapter of the same faction. Rewards show up in the inventory at once,
 * while the claims reach the server in batches, so a test calls Wait before it reads them through
 * Actions. The controllers are made inside each test, after the fixture has loaded the sheets and
 * set the faction.
 */
#include "game/economy/UnlockController.h"
#include "game/economy/contracts/SupportController.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/player/SharedPlayerPrefs.h"
#include "game/player/inventory/Inventory.h"
#include "game/player/progress/Campaign.h"
#include "game/player/progress/CampaignProgress.h"
#include "game/server/ScriptedServer.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/missions/CampaignRecords.h"
#include "game/store/rewards/RewardManager.h"
#include "game/story/AchievementController.h"
#include "game/story/CampaignController.h"
#include "support/SampleData.h"

namespace kelvos {
namespace {

// Two chapters of the Empire and one of the Rovuz. Own missions with nothing to count stay where
// they are, so completing them is up to the test.
class Campaigns : public ScriptedServer {
protected:
    Campaigns() {
        LoadSampleDataReplacing({{"CampaignData", R"(uid,faction,unlockOrder:int,reward
first,empire,1,
second,empire,2,bigReward
rovuzFirst,rovuz,1,
)"},
                                 {"CampaignMissionData", R"(uid,campaignUid,unlockOrder:int,missionType,rewards
firstA,first,1,own,crystalReward
firstB,first,2,own,unitReward
firstC,first,3,attack,
secondA,second,1,own,
rovuzA,rovuzFirst,1,own,
)"},
                                 {"RewardData", R"(uid,currencyRewards:list,troopRewards:list
crystalReward,crystals:5,
unitReward,,empireRifleman1:1
bigReward,crystals:50,
)"}});
        // The campaign controller pays rewards and unlocks units through these services, so they
        // are made before a test creates it.
        New<SharedPlayerPrefs>();
        New<RewardManager>();
        New<UnlockController>();
        New<AchievementController>();
        New<SupportController>();
        Service::CurrentPlayer->SetFaction(FactionType::Empire);
        Service::CurrentPlayer->Inventory->Troop->SetTotalStorageCapacity(100);
    }

    static CampaignMissionVO* Mission(std::string_view uid) {
        return Service::StaticDataController->Get<CampaignMissionVO>(uid);
    }

    static CampaignProgress& Progress() { return *Service::CurrentPlayer->CampaignProgress; }

    // The claims sent, one after another.
    std::vector<std::string> Actions() const {
        // Sent gives batches with the action names separated by spaces. They are flattened here,
        // so a test does not depend on how the claims were grouped.
        std::vector<std::string> actions;
        for (const std::string& batch : Sent()) {
            for (const std::string& action : Text::Split(batch, ' ')) {
                // The records that go with each change are left out.
                if ((action.starts_with("player.missions.") || action.starts_with("player.pve.")) &&
                    action != "player.missions.updateProgress") {
                    actions.push_back(action);
                }
            }
        }
        return actions;
    }
};

TEST_F(Campaigns, ANewPlayerGetsTheFirstMissionOfTheFaction) {
    GameConstants::NEW_PLAYER_INITIAL_MISSION_EMPIRE = "firstA";
    const Ref campaigns = New<CampaignController>();
    EXPECT_FALSE(campaigns->HasNewChapterMission());
    campaigns->StartCampaignProgress();
    EXPECT_FALSE(Progress().IsMissionLocked(Mission("firstA")));
    EXPECT_TRUE(Progress().Campaigns.contains("first"));
    EXPECT_TRUE(campaigns->HasNewChapterMission());
    // The stored value is the reverse of the flag: "0" while a new chapter mission waits to be
    // noticed, "1" once the flag is cleared.
    EXPECT_EQ(Service::SharedPlayerPrefs->GetPref<std::string>("cmv"), "0");

    // Starting again and unlocking the same mission again leave one line between them, and neither
    // throws.
    campaigns->StartCampaignProgress();
    campaigns->UnlockMission(Mission("firstA"));
    EXPECT_EQ(log.Take("Unexpected attempt to add a mission that is already unlocked!"), 1);
    campaigns->SetHasNewChapterMission(false);
    EXPECT_EQ(Service::SharedPlayerPrefs->GetPref<std::string>("cmv"), "1");
}

TEST_F(Campaigns, WinningUnlocksTheNextMissionAndTheLastOneTheNextChapter) {
    const Ref campaigns = New<CampaignController>();
    campaigns->UnlockMission(Mission("firstA"));
    // Two stars are enough to unlock the next mission. The reward is still collected, because
    // crystals need no decision and no storage room.
    campaigns->CompleteMission(Mission("firstA"), 2);
    EXPECT_FALSE(Progress().IsMissionLocked(Mission("firstB")));
    // Only crystals: collected at once, and claimed with the server.
    EXPECT_TRUE(Progress().IsMissionCollected(Mission("firstA")));
    EXPECT_EQ(Service::CurrentPlayer->Inventory->GetItemAmount("crystals"), 5);

    // A unit waits for the player.
    campaigns->CompleteMission(Mission("firstB"), 3);
    EXPECT_FALSE(Progress().IsMissionCollected(Mission("firstB")));
    // The chapter now has 2 + 3 + 1 = 6 of its 9 stars. That completes it and opens the second
    // one, but does not earn the chapter's reward.
    campaigns->CompleteMission(Mission("firstC"), 1);
    EXPECT_TRUE(Progress().Campaigns["first"]->Completed);
    EXPECT_FALSE(Progress().IsMissionLocked(Mission("secondA")));
    EXPECT_TRUE(Progress().IsMissionLocked(Mission("rovuzA")));

    Wait(4);
    // Only "firstA" is claimed. The unit of "firstB" still waits, "firstC" was not collected, and
    // the chapter lacks stars, so no claimCampaign is sent.
    EXPECT_EQ(Actions(), std::vector<std::string>{"player.missions.claimMission"});
}

TEST_F(Campaigns, EarningTheLastStarPaysTheChapterOnce) {
    const Ref campaigns = New<CampaignController>();
    campaigns->UnlockMission(Mission("firstA"));
    // Three stars in all three missions, so the first chapter is both completed and fully earned.
    for (const char* uid : {"firstA", "firstB", "firstC"}) {
        campaigns->CompleteMission(Mission(uid), 3);
    }
    // The chapter has a single mission, so its third star is the last one. One and two stars pay
    // nothing, three pay the reward, and the repeated win afterwards must not pay again.
    campaigns->CompleteMission(Mission("secondA"), 1);
    EXPECT_FALSE(Progress().IsCampaignCollected("second"));
    campaigns->CompleteMission(Mission("secondA"), 2);
    EXPECT_FALSE(Progress().IsCampaignCollected("second"));
    campaigns->CompleteMission(Mission("secondA"), 3);
    EXPECT_TRUE(Progress().IsCampaignCollected("second"));
    campaigns->CompleteMission(Mission("secondA"), 3);
    // The first chapter has no reward, which counts as paid; the second pays 50.
    EXPECT_TRUE(Progress().IsCampaignCollected("first"));
    // 5 from "firstA" and 50 from the second chapter.
    EXPECT_EQ(Service::CurrentPlayer->Inventory->GetItemAmount("crystals"), 55);
    Wait(4);
    EXPECT_EQ(std::ranges::count(Actions(), "player.missions.claimCampaign"), 2);
}

TEST_F(Campaigns, AMissionIsClaimedOnce) {
    const Ref campaigns = New<CampaignController>();
    campaigns->UnlockMission(Mission("firstB"));
    campaigns->CompleteMission(Mission("firstB"), 3);
    campaigns->CollectMission(Mission("firstB"));
    EXPECT_EQ(Service::CurrentPlayer->Inventory->Troop->GetItemAmount("empireRifleman1"), 1);

    campaigns->CompleteMission(Mission("firstC"), 3);
    // "firstA" was never completed, so winning the last mission does not complete the chapter and
    // this is reported.
    EXPECT_EQ(log.Take("Unable to complete campaign first"), 1);
    // No reward at all: collected all the same, and an attack is claimed as one.
    campaigns->CollectMission(Mission("firstC"));
    campaigns->CollectMission(Mission("firstC"));
    EXPECT_TRUE(Progress().IsMissionCollected(Mission("firstC")));
    Wait(4);
    // The second CollectMission for "firstC" sends nothing, and the type attack selects
    // player.pve.collect instead of claimMission. The unlock and win of each mission are not among
    // the actions, as they are no claims.
    EXPECT_EQ(Actions(), (std::vector<std::string>{"player.missions.claimMission", "player.pve.collect"}));
}

// Thresholds of wins; the sheet repeats one key and spoils another.
class Achievements : public ScriptedServer {
protected:
    // The faction is set before a test makes the controller, because it decides whether rovuz_data
    // or empire_data applies.
    Achievements() {
        LoadSampleDataReplacing(
            {{"AchievementData", R"(uid,achievement_type_id,rovuz_data,empire_data,google_achievement_id
wins10,pvp_won,10,,w10
wins50,pvp_won,50,,w50
wins100,pvp_won,100,,w100
wins50again,pvp_won,50,,w50b
winsMany,pvp_won,many,,wbad
hq5,building_level,rovuzHQ5,empireHQ5,hq5
hq10,building_level,rovuzHQ10,empireHQ10,hq10
)"}});
        Service::CurrentPlayer->SetFaction(FactionType::Empire);
    }
};

TEST_F(Achievements, EveryThresholdReachedIsUnlocked) {
    const Ref achievements = New<AchievementController>();
    EXPECT_EQ(log.Take("Achievement winsMany has a threshold that is no whole number: many"), 1);
    // Two rows share the threshold 50, and the first one keeps it, so "w50b" is missing. The row
    // with the word "many" is left out as well.
    const std::map<int32_t, std::string> expected = {{10, "w10"}, {50, "w50"}, {100, "w100"}};
    EXPECT_EQ(*achievements->GetAchievementValueListByType(AchievementType::PvpWon), expected);
    // 60 reaches the thresholds 10 and 50 but not 100, and one is enough for true. 5 reaches none.
    EXPECT_TRUE(achievements->TryUnlockAchievementByValue(AchievementType::PvpWon, 60));
    EXPECT_FALSE(achievements->TryUnlockAchievementByValue(AchievementType::PvpWon, 5));
    // The building rows hold uids and no numbers, so there is no threshold that a value could
    // reach.
    EXPECT_FALSE(achievements->TryUnlockAchievementByValue(AchievementType::BuildingLevel, 60));

    // An id must match the column of the player's own faction and belong to the type asked for.
    // The Rovuz building fails the first condition, and PvpWon the second.
    EXPECT_TRUE(achievements->TryUnlockAchievementById(AchievementType::BuildingLevel, "empireHQ5"));
    EXPECT_FALSE(achievements->TryUnlockAchievementById(AchievementType::BuildingLevel, "rovuzHQ5"));
    EXPECT_FALSE(achievements->TryUnlockAchievementById(AchievementType::PvpWon, "empireHQ5"));
}

}  // namespace
}  // namespace kelvos
