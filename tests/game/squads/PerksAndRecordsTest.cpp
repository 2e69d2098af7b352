/*
 * Covers the arithmetic of squad perks and the reading of squad records from JSON. The perk tests
 * load small tables of generators, perks and effects, then pass uids or activated perks to the
 * utilities and compare the numbers. The record tests feed JSON with missing, empty or wrongly
 * typed values to the readers and check which fields change and which keep their value. Both share
 * a server clock set to NOW, which decides whether a perk is active or a reward has expired.
 */
#include "game/core/PlayerSettings.h"
#include "game/core/Service.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/server/ServerAPI.h"
#include "game/server/commands/SquadCommands.h"
#include "game/squads/TroopDonationTrackController.h"
#include "game/squads/perks/PerkManager.h"
#include "game/squads/perks/PerkUtils.h"
#include "game/squads/records/PerksInfo.h"
#include "game/squads/records/PlayerLBEntity.h"
#include "game/squads/records/Squad.h"
#include "game/squads/records/SquadMsg.h"
#include "game/squadwar/SquadWarData.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/json/Json.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "support/CoreFixture.h"
#include "support/SampleData.h"

namespace kelvos {
namespace {

using Perks = std::vector<Ref<ActivatedPerkData>>;

class SquadPerkRules : public CoreFixture {
protected:
    // The expiries of 9999 and 10001 in the war reward test lie one second to either side of it.
    static constexpr uint32_t NOW = 10'000;

    SquadPerkRules() {
        PlayerCredentials::SetPlayerId("player");
        // mint1 makes 30 credits in 60 seconds, half a credit a second, and ruin1 has a cycle of
        // 0. A blank line inside the PerkEffects text begins a block with its own header, so that
        // each kind of effect names just the columns it uses. The uids ending in "Elsewhere" carry
        // a building that their kind of effect must ignore.
        LoadSampleData({
            {"BuildingData",
             "uid,buildingID,type,lvl:int,currency,produce:int,cycleTime:int\n"
             "mint1,mint,resource,1,credits,30,60\nruin1,ruin,resource,1,credits,30,0"},
            {"Perks", "uid,perkGroup,perkEffects:list\ndouble,double,double\nquarry,quarry,quarry"},
            {"PerkEffects",
             "uid,type,currency,generationRate:float\ndouble,generator,credits,1\nquarry,generator,materials,1\n\n"
             "uid,type,building,contractDiscount:float,contractTimeReduction:float\n"
             "cost10,contractCost,resource,0.1,0\ncost15,contractCost,resource,0.15,0\n"
             "costElsewhere,contractCost,barracks,0.5,0\nfaster,contractTime,resource,0,0.3\n\n"
             "uid,type,building,relocationDiscount:int,troopRequestTimeDiscount:int\n"
             "move,relocation,navigation_center,2,0\nmoveElsewhere,relocation,squad,5,0\n"
             "sooner,troopRequestTime,squad,0,30\nsoonerElsewhere,troopRequestTime,navigation_center,0,60"},
        });
        New<CurrentPlayer>()->Init();
        // Decades behind the device's clock.
        New<ServerAPI>("", 0, Service::Engine, nullptr, nullptr, nullptr)->StartSession(NOW);
    }

    // Drops the static constants, so that none reach the next test.
    ~SquadPerkRules() override { GameConstants::Clear(); }

    static BuildingTypeVO* Generator(const std::string& uid) {
        return Service::StaticDataController->Get<BuildingTypeVO>(uid);
    }

    // Times are in server seconds. The accrual tests look at 100 to 200, so a perk from 0 to 500
    // covers them wholly and one that ends at 100 not at all.
    static ActivatedPerkData* Perk(const std::string& uid, uint32_t start, uint32_t end) {
        auto* perk = New<ActivatedPerkData>();
        perk->PerkId = uid;
        perk->StartTime = start;
        perk->EndTime = end;
        return perk;
    }
};

// The span of 100 seconds gives 50 credits plain, and a generationRate of 1 doubles the rate. A
// perk until 140 gives 40 for its 40 seconds and 30 for the other 60, together 70. Until 141 it is
// 41 and 29.5, floored to 29, again 70.
TEST_F(SquadPerkRules, BoostTheSecondsInWhichTheyAreActive) {
    const std::tuple<const char*, Perks, int32_t> cases[] = {
        {"no perk", {}, 50},
        {"another currency's", {Perk("quarry", 0, 500)}, 50},
        {"one that has ended", {Perk("double", 0, 100)}, 50},
        {"all the time", {Perk("double", 0, 500)}, 100},
        {"a part of the time", {Perk("double", 0, 140)}, 70},
        {"boosted and plain seconds are floored apart", {Perk("double", 0, 141)}, 70},
        {"the gap before a perk has its bonus", {Perk("double", 0, 120), Perk("double", 180, 500)}, 100},
    };
    // In the last case the 60 seconds between the two perks count as boosted too, so all 100
    // seconds give one credit each. Counted as plain, they would bring the sum down to 70.
    for (const auto& [name, perks, expected] : cases) {
        EXPECT_EQ(ResourceGenerationPerkUtils::GetPerkAdjustedAccruedCurrency(Generator("mint1"), 100, 200, perks),
                  expected)
            << name;
    }
    // 40 in the 40 boosted seconds, and 60 more at half that rate.
    EXPECT_EQ(ResourceGenerationPerkUtils::GetPerkAdjustSecondsTillFull(Generator("mint1"), 100, 100,
                                                                        {Perk("double", 0, 140)}),
              160);
}

// A cycle of 0 seconds gives no rate to work with, so both results are 0 instead of a division by
// zero. The seconds till full are 0 as well, although such a generator never fills.
TEST_F(SquadPerkRules, AGeneratorWithoutACycleMakesNothing) {
    EXPECT_EQ(ResourceGenerationPerkUtils::GetPerkAdjustedAccruedCurrency(Generator("ruin1"), 100, 200, {}), 0);
    EXPECT_EQ(ResourceGenerationPerkUtils::GetPerkAdjustSecondsTillFull(Generator("ruin1"), 100, 100, {}), 0);
}

// The rate is per hour: 30 in 60 seconds is 1800, doubled to 3600. The perk spans only five
// seconds on each side of NOW, so by the device's clock it would long have ended and the result
// would be 1800.
TEST_F(SquadPerkRules, TheShownRateGoesByTheServersClock) {
    EXPECT_EQ(ResourceGenerationPerkUtils::GetCurrentCurrencyGenerationRate(Generator("mint1"),
                                                                            {Perk("double", NOW - 5, NOW + 5)}),
              3600);
}

// Effects of one kind add up, a uid listed twice counts twice, and each counts only for the building it names.
TEST_F(SquadPerkRules, DiscountsAddUpForTheBuildingsTheyName) {
    BuildingTypeVO* mint = Generator("mint1");
    // The discounts are summed before they are taken off: 1 - (0.10 + 0.15) is 0.75, whereas
    // applying one after the other would give 0.765.
    EXPECT_FLOAT_EQ(ContractCostPerkUtils::GetDiscountedCostMultiplier(mint, {"cost10", "cost15"}), 0.75f);
    EXPECT_FLOAT_EQ(ContractCostPerkUtils::GetDiscountedCostMultiplier(mint, {"cost10", "cost10"}), 0.8f);
    // One effect names the barracks and the other shortens time instead of lowering cost, so
    // neither touches the price.
    EXPECT_FLOAT_EQ(ContractCostPerkUtils::GetDiscountedCostMultiplier(mint, {"costElsewhere", "faster"}), 1.0f);
    EXPECT_FLOAT_EQ(ContractCostPerkUtils::GetDiscountedCostMultiplier(mint, {}), 1.0f);
    // Without a building no effect can match, and the price stays whole.
    EXPECT_FLOAT_EQ(ContractCostPerkUtils::GetDiscountedCostMultiplier(nullptr, {"cost10"}), 1.0f);
    // cost10 is of another kind and leaves the time alone: 1 - 0.3.
    EXPECT_FLOAT_EQ(ContractTimePerkUtils::GetTimeReductionMultiplier(mint, {"faster", "cost10"}), 0.7f);

    // No building is passed here, as the utility itself settles which one counts. move counts
    // twice, 2 + 2, while the 5 of moveElsewhere is left out because it names the squad building.
    EXPECT_EQ(RelocationCostPerkUtils::GetRelocationCostDiscount({"move", "move", "moveElsewhere", "sooner"}), 4);
    // For troop requests it is the squad building that counts, so the 60 seconds given for the
    // navigation center are ignored.
    EXPECT_EQ(TroopRequestPerkUtils::GetTroopRequestPerkTimeReduction({"sooner", "soonerElsewhere", "move"}), 30);
    EXPECT_EQ(TroopRequestPerkUtils::GetTroopRequestPerkTimeReduction({}), 0);
}

// The player was only initialised and never given perk data, so the manager has to answer with
// neutral values: no ids, no first perk and a multiplier of 1.
TEST_F(SquadPerkRules, APlayerWithoutPerkDataHasNoPerks) {
    auto* perks = New<PerkManager>();
    EXPECT_TRUE(perks->GetPlayerActivePerkIds().empty());
    EXPECT_FALSE(perks->HasPlayerActivatedFirstPerk());
    EXPECT_EQ(perks->GetContractCostMultiplier(Generator("mint1")), 1.0f);
}

TEST_F(SquadPerkRules, ALeaderboardEntryThatIsReadAgainTakesTheNewCounts) {
    auto* entry = New<PlayerLBEntity>("player");
    for (const int32_t wins : {1, 2}) {
        entry->ParseTournamentData(
            Json::Parse(Concat(R"({"tournaments":{"spring":{"attacksWon":)", wins, R"(,"defensesWon":0}}})")));
    }
    // The second reading replaces the first: neither the old 1 nor the sum of 3 remains.
    EXPECT_EQ(entry->TournamentBattleHistory.at("spring")->AttacksWon, 2);
}

TEST_F(SquadPerkRules, WarRewardsLeaveOutTheExpiredAndPreferTheTier) {
    auto* member = New<SquadMemberWarData>();
    // With the clock at 10000, a has expired and is dropped. Both b and c name the crate "plain",
    // but c also has a crateTier, which becomes its CrateId.
    member->FromObject(
        Json::Parse(R"({"rewards":{"a":{"expiry":9999,"crateId":"old"},"b":{"expiry":10001,"crateId":"plain"},
                                                  "c":{"expiry":20000,"crateId":"plain","crateTier":"tier"}}})"));
    ASSERT_EQ(member->WarRewards.size(), 2u);
    // c, which expires later, stands before b, although the JSON has them the other way round.
    EXPECT_EQ(member->WarRewards[0]->CrateId, "tier");
    EXPECT_EQ(member->WarRewards[1]->CrateId, "plain");
}

// An id is taken only from a JSON string. The number 42 is not turned into text but reads as
// empty, just like null and a missing key.
TEST_F(SquadPerkRules, AWarSideWhoseIdIsANumberHasNone) {
    const std::pair<const char*, const char*> sides[] = {
        {R"({"guildId":"g1"})", "g1"}, {R"({"guildId":42})", ""}, {R"({"guildId":null})", ""}, {"{}", ""}};
    for (const auto& [side, id] : sides) {
        auto* squad = New<SquadWarSquadData>();
        squad->FromObject(Json::Parse(side));
        EXPECT_EQ(squad->SquadId, id) << side;
    }
}

TEST_F(SquadPerkRules, EachSquadReaderKeepsWhatItIsNotTold) {
    auto* squad = New<Squad>("s1");
    // Set beforehand to show that the rank of 0 in the JSON does not overwrite it.
    squad->Rank = 7;
    squad->FromObject(Json::Parse(R"({"name":"Iron+%26+Ash","icon":"","rank":0,"memberCount":30,"activeMemberCount":40,
        "members":[{"name":"A+b","score":5,"isOwner":true,"isOfficer":true},{"name":"c","score":9}],"level":0,
        "warHistory":[{"warId":"old","endDate":10,"opponentIcon":""},{"warId":"new","endDate":20}]})"));
    EXPECT_EQ(squad->SquadName, "Iron & Ash");
    // An empty icon falls back to the default symbol, and so does the missing one in the war
    // history.
    EXPECT_EQ(squad->Symbol, Squad::DEFAULT_SQUAD_SYMBOL);
    EXPECT_EQ(squad->Rank, 7);
    EXPECT_EQ(squad->HighestRank, 7);
    // The two listed members overrule the memberCount of 30, and the active count of 40 comes down
    // to 2 with it.
    EXPECT_EQ(squad->MemberCount, 2);
    EXPECT_EQ(squad->ActiveMemberCount, 2);
    // This reader accepts a level of 0, whereas FromFeaturedObject below keeps the level of 1.
    EXPECT_EQ(squad->Level, 0);
    ASSERT_EQ(squad->MemberList.size(), 2u);
    // Members are sorted by score, highest first: c with 9 comes before A+b with 5.
    EXPECT_EQ(squad->MemberList[0]->MemberName, "c");
    EXPECT_EQ(squad->MemberList[1]->MemberName, "A+b");  // player names are not decoded
    // Both flags are set for this member, and owner outranks officer.
    EXPECT_EQ(squad->MemberList[1]->Role, SquadRole::Owner);
    EXPECT_EQ(squad->MemberList[0]->Role, SquadRole::Member);
    ASSERT_EQ(squad->WarHistory.size(), 2u);
    // The war that ended last comes first, the reverse of the order in the JSON.
    EXPECT_EQ(squad->WarHistory[0]->WarId, "new");
    EXPECT_EQ(squad->WarHistory[1]->OpponentIcon, Squad::DEFAULT_SQUAD_SYMBOL);

    // An empty list and no members leave the history and the count as they were.
    squad->FromObject(Json::Parse(R"({"memberCount":30,"warHistory":[]})"));
    EXPECT_EQ(squad->MemberCount, 30);
    // Unlike the history, the member list is emptied when the JSON has none, and memberCount is
    // then taken at its word.
    EXPECT_TRUE(squad->MemberList.empty());
    EXPECT_EQ(squad->WarHistory.size(), 2u);

    auto* featured = New<Squad>("s2");
    // Here "members" is a number and not a list, and openEnrollment stands at the top level.
    featured->FromFeaturedObject(
        Json::Parse(R"({"name":"a%20b","members":12,"rank":0,"level":0,"openEnrollment":true})"));
    EXPECT_EQ(featured->SquadName, "a b");
    EXPECT_EQ(featured->MemberCount, 12);
    EXPECT_EQ(featured->Level, 1);
    EXPECT_EQ(featured->InviteType, 1);

    // A squad seen only in leaderboards keeps the best rank that any of them gave.
    auto* listed = New<Squad>("s3");
    for (const int32_t rank : {5, 3, 8}) {
        listed->FromLeaderboardObject(Json::Parse(Concat(R"({"rank":)", rank, "}")));
    }
    EXPECT_EQ(listed->Rank, 8);
    EXPECT_EQ(listed->HighestRank, 0);
}

// A value of the wrong kind, from the server or from another player's squad, leaves its field as it was, and the
// rest of the record is read: one squad of a list or the player's own kept the game at its loading screen.
TEST_F(SquadPerkRules, AValueOfTheWrongKindLeavesItsFieldAndTheRestIsRead) {
    auto* squad = New<Squad>("s1");
    // Neither value is what the JSON below could produce, so finding them again proves that the
    // unreadable restrictions were skipped.
    squad->Faction = FactionType::Empire;
    squad->InviteType = 1;
    EXPECT_NO_THROW(squad->FromObject(Json::Parse(R"({"id":{"a":1},"name":"Iron","currentWarId":[1],"level":"high",
        "membershipRestrictions":{"faction":{"a":1},"openEnrollment":"maybe","minScoreAtEnrollment":"many"},
        "members":[{"name":{"a":1},"playerId":"m1","isOwner":"maybe","isOfficer":true,"score":"lots",
                    "tournamentScores":{"t1":"high","t2":4}}],
        "warHistory":[{"warId":{"a":1},"endDate":10}],
        "perks":{"available":{"g":"perk1"},"inProgress":{"perk2":"text","perk3":12}}})")));
    EXPECT_EQ(squad->SquadID, "s1");
    EXPECT_EQ(squad->SquadName, "Iron");
    // "high" is no number, so the level of a new squad remains.
    EXPECT_EQ(squad->Level, 1);
    EXPECT_EQ(squad->Faction, FactionType::Empire);
    EXPECT_EQ(squad->InviteType, 1);
    // A member whose name cannot be read stays in the list with what could be read of him.
    ASSERT_EQ(squad->MemberList.size(), 1u);
    const SquadMember* member = squad->MemberList[0];
    EXPECT_EQ(member->MemberID, "m1");
    // "maybe" does not count as true for isOwner, so the officer flag decides.
    EXPECT_EQ(member->Role, SquadRole::Officer);
    // Maps are read entry by entry: the text score of t1 is dropped and t2 is kept. The perks in
    // progress below follow the same rule.
    EXPECT_EQ(member->TournamentScore, (OrderedMap<std::string, int32_t>{{"t2", 4}}));
    ASSERT_EQ(squad->WarHistory.size(), 1u);
    EXPECT_EQ(squad->WarHistory[0]->EndDate, 10u);
    EXPECT_EQ(squad->Perks->Available.at("g"), "perk1");
    EXPECT_EQ(squad->Perks->InProgress, (OrderedMap<std::string, int32_t>{{"perk3", 12}}));

    auto* listed = New<Squad>("s2");
    EXPECT_NO_THROW(listed->FromLeaderboardObject(Json::Parse(R"({"rank":3,"account":{"dravane":{"data":{"name":"a",
        "membershipRestrictions":{"faction":["x"],"openEnrollment":"yes please"}}}}})")));
    // A rank and a name on either side of the bad restrictions are both read.
    EXPECT_EQ(listed->Rank, 3);
    EXPECT_EQ(listed->SquadName, "a");
    auto* featured = New<Squad>("s3");
    EXPECT_NO_THROW(featured->FromFeaturedObject(
        Json::Parse(R"({"name":"b","faction":{"a":1},"openEnrollment":[true],"members":"several","score":40})")));
    EXPECT_EQ(featured->SquadName, "b");
    EXPECT_EQ(featured->BattleScore, 40);
}

// What must be a string reads as empty text when it is not one, a number too; and a player who came without a
// record of his donations is given one at his first.
TEST_F(SquadPerkRules, ATextThatIsNoStringIsEmptyAndTheFirstDonationMakesItsRecord) {
    auto* perk = New<ActivatedPerkData>();
    perk->FromObject(Json::Parse(R"({"perkId":7,"startTime":1,"endTime":2})"));
    // The 7 is not converted to text, and the times after it are still read.
    EXPECT_EQ(perk->PerkId, "");
    EXPECT_EQ(perk->EndTime, 2u);
    auto* invite = New<SquadInvite>();
    invite->FromObject(Json::Parse(R"({"guildId":12,"senderId":"p2","senderName":true})"));
    EXPECT_EQ(invite->SquadId, "");
    EXPECT_EQ(invite->SenderId, "p2");
    EXPECT_EQ(invite->SenderName, "");

    // A null leaves the player without a donation record, which is the state the first donation
    // has to cope with.
    Service::CurrentPlayer->SetTroopDonationProgress(
        Json::Parse(R"({"troopDonationProgress":null})")["troopDonationProgress"]);
    ASSERT_FALSE(Service::CurrentPlayer->TroopDonationProgress);
    auto* donated = New<TroopDonateResponse>();
    donated->FromObject(Json::Parse(R"({"troopDonationProgress":{"donationCount":2}})"));
    // Makes the missing record from the response, where writing to it directly would go through a
    // null reference.
    New<TroopDonationTrackController>()->UpdateTroopDonationProgress(donated);
    ASSERT_TRUE(Service::CurrentPlayer->TroopDonationProgress);
    EXPECT_EQ(Service::CurrentPlayer->TroopDonationProgress->DonationCount, 2);
}

TEST_F(SquadPerkRules, ANotificationIsReadByTheKeysThatItHas) {
    // One notification may fill several parts of a message, each according to the keys present:
    // the owner, the chat text, the application and the troop request.
    const SquadMsg* msg = SquadMsg::FromNotification(Json::Parse(R"({"id":"n1","playerId":"p","name":"A+b",
        "message":"hi+there%21","data":{"acceptor":"x","rejector":"y","totalCapacity":5,"amount":2}})"));
    ASSERT_TRUE(msg);
    // The plus sign stays in a player's name, while the chat text below is URL-decoded.
    EXPECT_EQ(msg->OwnerData->PlayerName, "A+b");
    EXPECT_EQ(msg->ChatData->Message, "hi there!");
    // With both keys present the rejector is taken and the acceptor stays empty.
    EXPECT_EQ(msg->ApplyData->RejectorId, "y");
    EXPECT_EQ(msg->ApplyData->AcceptorId, "");
    EXPECT_EQ(msg->RequestData->TotalCapacity, 5);
    // The data has no troopDonationLimit, so the game constant steps in and the gap is logged
    // once.
    EXPECT_EQ(msg->RequestData->TroopDonationLimit, GameConstants::MAX_PER_USER_TROOP_DONATION);
    EXPECT_EQ(log.Take("Missing troop request data param: troopDonationLimitdefaulting to "), 1);
    // JSON that is not an object gives null, so callers have to check the result.
    EXPECT_FALSE(SquadMsg::FromNotification(Json::Parse("[]")));
}

}  // namespace
}  // namespace kelvos
