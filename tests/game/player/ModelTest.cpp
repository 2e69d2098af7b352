/*
 * Checks how the player's model reads server objects and content tables, above all what it does
 * with values that are missing, malformed or unknown. Several tests parse a short JSON text into a
 * model object and read its fields back; others load small tables or set constants and then ask
 * the player. The fixture loads the content before it makes and initialises the player, and clears
 * the constants afterwards because they are shared by the whole program.
 */
#include "game/core/PlayerSettings.h"
#include "game/core/utils/DateUtils.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/player/PlayerIdentityInfo.h"
#include "game/player/SharedPlayerPrefs.h"
#include "game/player/inventory/Inventory.h"
#include "game/player/inventory/InventoryCrates.h"
#include "game/player/inventory/InventoryStorage.h"
#include "game/player/inventory/PrizeInventory.h"
#include "game/player/progress/LevelMap.h"
#include "game/player/progress/ObjectiveGroup.h"
#include "game/player/progress/UnlockedLevelData.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/staticdata/json/Json.h"
#include "game/staticdata/json/Serializer.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/story/EpisodeProgressInfo.h"
#include "support/CoreFixture.h"
#include "support/SampleData.h"

namespace kelvos {
namespace {

class PlayerModel : public CoreFixture {
protected:
    PlayerModel() {
        PlayerCredentials::SetPlayerId("player");
        // Two levels of one unit: mule1 takes 1 place and mule2 takes 5, so a research can push an
        // army over its capacity.
        LoadSampleData({{"TroopData",
                         "uid,unitID,type,lvl:int,size:int,projectileType=empireBolt,gunSequence=1,newRotationSpeed:"
                         "int=1\nmule1,mule,infantry,1,1\nmule2,mule,infantry,2,5"}});
        New<GameStateMachine>();
        player = New<CurrentPlayer>();
        player->Init();
    }

    // The constants are static, so values loaded or assigned by one test would otherwise still
    // stand in the next.
    ~PlayerModel() override { GameConstants::Clear(); }

    CurrentPlayer* player = nullptr;
};

TEST_F(PlayerModel, ACurrencyChangeStopsAtTheCapacityAndAnswersTheRest) {
    struct Case {
        int32_t amount, capacity, delta, expectedAmount, expectedRest;
    };
    // The capacity caps the sum and the return value is what did not fit: 90 + 25 against 100
    // stores 100 and returns 15. A capacity of -1 means no limit, and there is no floor at zero,
    // as 10 - 30 gives -20. In the last row 150 - 10 is 140, which is cut to 100 and leaves 40.
    const Case cases[] = {
        {90, 100, 5, 95, 0},
        {90, 100, 25, 100, 15},
        {90, -1, 25, 115, 0},
        {10, 100, -30, -20, 0},
        // Even a loss pulls an amount above the capacity down to it.
        {150, 100, -10, 100, 40},
    };
    for (const Case& row : cases) {
        Inventory* inventory = New<Inventory>();
        // The outer capacity of -1 leaves the inventory as a whole unlimited, so only the capacity
        // of the credits is at work.
        inventory->FromObject(Json::Parse(Concat(R"({"capacity":-1,"storage":{"credits":{"amount":)", row.amount,
                                                 R"(,"capacity":)", row.capacity, "}}}")));
        EXPECT_EQ(inventory->ModifyCredits(row.delta), row.expectedRest) << row.amount << " + " << row.delta;
        EXPECT_EQ(inventory->GetItemAmount("credits"), row.expectedAmount) << row.amount << " + " << row.delta;
    }
}

TEST_F(PlayerModel, ACurrencyThatTheLoginLeftOutIsEmptyAndUnlimited) {
    Inventory& inventory = *player->Inventory;
    EXPECT_TRUE(inventory.CanStoreAll(1'000'000, CurrencyType::Contraband));
    // A rest of 0 means that the whole amount was stored, although the entry did not exist before.
    EXPECT_EQ(inventory.ModifyContraband(40), 0);
    EXPECT_EQ(inventory.ModifyReputation(3), 0);
    EXPECT_EQ(player->CurrentContrabandAmount(), 40);
}

TEST_F(PlayerModel, ResearchKeepsAnArmyThatNoLongerFitsAndSkipsUnknownUnits) {
    InventoryStorage& troops = *player->Inventory->Troop;
    // Eight mule1 fill 8 of the 10 places, while eight mule2 need 40. The upgrade must still turn
    // all of them over, and it must get past "retired1", for which the content has no unit.
    troops.FromObject(Json::Parse(
        R"({"capacity":10,"storage":{"retired1":{"amount":1,"capacity":-1},"mule1":{"amount":8,"capacity":-1}}})"));

    // Takes the uid of the new level, whereas the level reached is looked up by the unit's id,
    // "mule".
    player->UnlockedLevels->UpgradeTroopsOrStarships("mule2", false);
    EXPECT_EQ(troops.GetItemAmount("mule1"), 0);
    EXPECT_EQ(troops.GetItemAmount("mule2"), 8);
    EXPECT_EQ(player->UnlockedLevels->Troops->GetLevel("mule"), 2);
}

TEST_F(PlayerModel, APreferenceThatDoesNotConvertIsZero) {
    SharedPlayerPrefs* prefs = New<SharedPlayerPrefs>();
    // "huge" consists of digits only but lies beyond the 2,147,483,647 that an int32_t can hold.
    prefs->Populate(Json::Parse(R"({"good":"12","word":"twelve","huge":"99999999999","none":null})"));
    EXPECT_EQ(prefs->GetPref<int32_t>("good"), 12);
    for (const char* name : {"word", "huge", "none", "missing"}) {
        EXPECT_EQ(prefs->GetPref<int32_t>(name), 0) << name;
    }
    // Four names read as zero but three log lines are expected in all, so not every zero is
    // reported.
    EXPECT_EQ(log.Take("SharedPref"), 3);
}

// The server notes the time at which each identity of an account was left; the one switched to last has 0.
TEST_F(PlayerModel, AnIdentityIsActiveUnlessItsSwitchTimeSaysItWasLeft) {
    // The identity in question is p1. A time of 0 makes it active, and so does having no entry, as
    // in the third row, or no table at all, as in the last; a time other than 0 says that it was
    // left.
    const std::vector<std::pair<std::string, bool>> cases = {
        {R"({"p1":0,"p1_1":1700000000})", true},
        {R"({"p1":1700000000,"p1_1":0})", false},
        {R"({"p1_1":1700000000})", true},
        {"null", true},
    };
    for (const auto& [times, active] : cases) {
        auto* info = New<PlayerIdentityInfo>();
        info->FromObject(Json::Parse(Concat(R"({"playerId":"p1","playerModel":{"identitySwitchTimes":)", times, "}}")));
        EXPECT_EQ(info->ActiveIdentity, active) << times;
    }
}

TEST_F(PlayerModel, AnObjectiveGroupsSeriesIsItsIdUpToTheLastUnderscore) {
    // The cut is at the last underscore and not the first, so "obj_daily_3" keeps "obj_daily". An
    // id without an underscore is its own series.
    for (const auto& [groupId, seriesId] : {std::pair("obj_daily_3", "obj_daily"), std::pair("plain", "plain")}) {
        auto* group = New<ObjectiveGroup>("planet1");
        group->FromObject(Json::Parse(Concat(R"({"groupId":")", groupId, R"("})")));
        EXPECT_EQ(group->GroupSeriesId, seriesId);
    }
}

TEST_F(PlayerModel, ARaidThatTheContentLacksIsNoRaid) {
    // An unknown uid stops neither this call nor the initialisation after it; together they log it
    // twice and leave the raid null.
    player->SetCurrentRaid("gone");
    player->DoPostContentInitialization();
    EXPECT_EQ(player->CurrentRaid, nullptr);
    EXPECT_EQ(log.Take("gone"), 2);
}

TEST_F(PlayerModel, TheDailyCrateListBeginsWithSaturdayAndEndsWithSunday) {
    InventoryCrates& crates = *player->Prizes->Crates;
    // The first of June 2024 was a Saturday, so the days 1, 2 and 3 stand for Saturday, Sunday and
    // Monday. Noon keeps the time well away from the change of date.
    const auto crateOn = [&](int32_t dayOfJune2024) {
        crates.NextDailyCrateTime = static_cast<uint32_t>(DateTime(2024, 6, dayOfJune2024, 12).UnixSeconds());
        return crates.GetNextDailyCrateId();
    };
    // Sunday takes the seventh entry although it follows Saturday, which takes the first. An index
    // that simply counted on from Saturday would give "mon" for day 2.
    GameConstants::CRATE_DAY_OF_THE_WEEK_REWARD = "sat mon tue wed thu fri sun";
    EXPECT_EQ(crateOn(1), "sat");
    EXPECT_EQ(crateOn(2), "sun");
    EXPECT_EQ(crateOn(3), "mon");

    GameConstants::CRATE_DAY_OF_THE_WEEK_REWARD = "";
    EXPECT_EQ(crateOn(1), "");
    EXPECT_EQ(log.Take("list invalid"), 1);
}

TEST_F(PlayerModel, ABadConstantIsLoggedAndTheOthersAreStillRead) {
    // The constants are read one by one, so "soon" costs only its own value and the 7 in the next
    // row still arrives. The list stands in quotes because it contains the commas that separate
    // the columns.
    LoadSampleData({{"GameConstants",
                     "uid,value\npvp_match_duration,soon\npvp_match_countdown,7\n"
                     "war_buff_base_hq_level_map,\"1,x,3\"\nstarsperrelocation,1"}});
    EXPECT_EQ(GameConstants::PVP_MATCH_DURATION, 0);
    EXPECT_EQ(GameConstants::PVP_MATCH_COUNTDOWN, 7);
    // The entry that is no number becomes 0 instead of being dropped, so the 3 keeps its position
    // in the mapping.
    EXPECT_EQ(GameConstants::WAR_BUFF_BASE_HQ_TO_LEVEL_MAPPING, (std::vector<int32_t>{1, 0, 3}));
    EXPECT_EQ(log.Take("GameConstants."), 3);
}

TEST_F(PlayerModel, EpisodeProgressKeepsWhatTheServerLeftOut) {
    auto* bare = New<EpisodeProgressInfo>();
    bare->FromObject(Json::Parse(R"({"uid":"spring","finishedTasks":[]})"));
    EXPECT_EQ(bare->uid, "spring");
    EXPECT_TRUE(bare->finishedTasks.empty());
    EXPECT_EQ(bare->currentTaskIndex, 0);
    EXPECT_FALSE(bare->currentTask);
    EXPECT_FALSE(bare->grindInfo);

    auto* full = New<EpisodeProgressInfo>();
    full->FromObject(Json::Parse(R"({"uid":"spring","endTime":4294967295,"finishedTasks":["first"],
        "currentTaskIndex":1,"currentTask":{"uid":"second","count":3,"target":5,"completed":false},"grind":null})"));
    // This is the largest value of an unsigned 32-bit number; read as a signed one it would turn
    // into -1.
    EXPECT_EQ(full->endTime, DateUtils::DateFromSeconds(4294967295u));
    EXPECT_EQ(full->finishedTasks, std::vector<std::string>{"first"});
    ASSERT_TRUE(full->currentTask);
    EXPECT_EQ(full->currentTask->uid, "second");
    EXPECT_EQ(full->currentTask->count, 3);
    EXPECT_EQ(full->currentTask->endTimestamp, 0u);
    // A key that is present with null still makes an object, with its numbers at zero. In the
    // first half the key is missing, and grindInfo stays empty.
    ASSERT_TRUE(full->grindInfo);
    EXPECT_EQ(full->grindInfo->Started, 0);
    EXPECT_EQ(full->grindInfo->LastStartTime, 0u);

    // The client never writes them back.
    Serializer serializer = Serializer::Start();
    full->ToJson(serializer);
    EXPECT_EQ(log.Take("Attempting to inappropriately serialize EpisodeProgressInfo"), 1);
}

}  // namespace
}  // namespace kelvos
