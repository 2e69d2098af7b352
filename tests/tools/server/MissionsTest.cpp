#include "game/server/ServerActions.h"
#include "tools/server/ServerFixture.h"

namespace kelvos::server {
namespace {

constexpr int64_t HOUR = 3600;

// Missions, objectives and raids of an Empire player, as the sample content has them.
class ServerMissions : public ServerFixture {
protected:
    ServerMissions() { SignUp(); }

    // Changes the saved player, as an attack by somebody else would.
    void EditPlayer(const std::function<void(JsonDocument& player)>& edit) {
        server->WithWorld([&](World& world) {
            JsonDocument saved = world.Player(player.playerId);
            edit(saved);
            world.SavePlayer(player.playerId, saved);
        });
    }

    void Unlock(const std::string& mission) {
        EditPlayer([&](JsonDocument& saved) {
            saved["playerModel"]["missions"][mission] = {
                {"uid", mission}, {"campaignUid", "empireFrontier"}, {"earnedStars", 0}, {"status", "default"}};
        });
    }

    // As if what the player did had counted up to the objectives' targets, which the game claims only then.
    void CompleteObjectives() {
        EditModel([](JsonDocument& model) {
            for (JsonDocument& objective : model["playerObjectives"]["planet1"]["progress"]) {
                objective["count"] = objective["target"];
                objective["state"] = "complete";
            }
        });
    }

    // Of any level.
    int64_t Rifles() {
        int64_t count = 0;
        const JsonDocument model = LogIn();
        for (const auto& [uid, entry] : model["inventory"]["subStorage"]["troop"]["storage"].items()) {
            if (uid.starts_with("empireRifleman")) {
                count += entry["amount"].get<int64_t>();
            }
        }
        return count;
    }
};

// The squad's troops that the player sent into battle are gone from his squad building, or it would stay full and
// refuse his next request for troops, while his client shows it empty.
TEST_F(ServerMissions, TheSquadsTroopsSpentInABattleLeaveTheSquadBuilding) {
    Do("guild.create", {{"openEnrollment", true},
                        {"minScoreAtEnrollment", 0},
                        {"icon", "SquadSymbols_02"},
                        {"name", "Spenders"},
                        {"description", ""}});
    EditPlayer([](JsonDocument& saved) {
        saved["playerModel"]["donatedTroops"] = {{"empireRifleman1", {{"giverA", 2}, {"giverB", 3}}},
                                                 {"empireHeavy1", {{"giverA", 1}}}};
    });
    Do("player.pve.start", {{"missionUid", "empireFrontier1"}});
    Do("player.pve.complete",
       {{"stars", 1}, {"attackerGuildTroopsSpent", {{"empireRifleman1", 3}, {"empireHeavy1", 1}}}});
    EXPECT_EQ(LogIn()["donatedTroops"], (JsonDocument{{"empireRifleman1", {{"giverB", 2}}}}));
}

TEST_F(ServerMissions, AClaimThatIsSentAgainGrantsNothing) {
    Do("player.pve.start", {{"missionUid", "empireFrontier1"}});
    Do("player.pve.complete", {{"stars", 3}});
    Do("player.pve.collect", {{"missionUid", "empireFrontier1"}});
    Do("player.pve.collect", {{"missionUid", "empireFrontier1"}});
    EXPECT_EQ(LogIn()["missions"]["empireFrontier1"]["status"], "claimed");

    // A goal in the base is won on the client: its claim completes it, unlocks the next, and pays units once.
    Unlock("empireFrontier5");
    EditPlayer([](JsonDocument& saved) {
        saved["playerModel"]["inventory"]["subStorage"]["troop"]["storage"] = JsonDocument::object();
    });
    const int64_t before = Rifles();
    Do("player.missions.claimMission", {{"missionUid", "empireFrontier5"}});
    Do("player.missions.claimMission", {{"missionUid", "empireFrontier5"}});
    const JsonDocument missions = LogIn()["missions"];
    EXPECT_EQ(missions["empireFrontier5"]["earnedStars"], 3);
    EXPECT_EQ(missions["empireFrontier6"]["status"], "default");
    EXPECT_EQ(Rifles(), before + 4);

    EXPECT_NE(StatusOf("player.missions.claimMission", {{"missionUid", "empireFrontier9"}}), 0);
    EXPECT_EQ(Do("player.missions.missionMap", {{"missionUid", "empireFrontier1"}}), "fueCamp");
}

// The client claims a goal in the base also when its units found no room there: the win and the next mission are
// kept, and the units wait, as on the client, for the claim after the player has made room.
TEST_F(ServerMissions, AClaimWhoseUnitsFindNoRoomKeepsTheWinAndPaysLater) {
    Unlock("empireFrontier5");
    const auto setRifles = [&](int64_t amount) {
        EditPlayer([amount](JsonDocument& saved) {
            saved["playerModel"]["inventory"]["subStorage"]["troop"]["storage"] = {
                {"empireRifleman1", {{"amount", amount}, {"capacity", -1}}}};
        });
    };
    setRifles(1000);
    Do("player.missions.claimMission", {{"missionUid", "empireFrontier5"}});
    JsonDocument missions = LogIn()["missions"];
    EXPECT_EQ(missions["empireFrontier5"]["status"], "completed");
    EXPECT_EQ(missions["empireFrontier6"]["status"], "default");
    EXPECT_EQ(Rifles(), 1000) << "all or none, as the client grants them";

    setRifles(0);
    Do("player.missions.claimMission", {{"missionUid", "empireFrontier5"}});
    Do("player.missions.claimMission", {{"missionUid", "empireFrontier5"}});
    missions = LogIn()["missions"];
    EXPECT_EQ(missions["empireFrontier5"]["status"], "claimed");
    EXPECT_EQ(Rifles(), 4);
}

// A mission's reward units come at the level that the reward names, as the client grants them, also once the player
// has researched a higher one, where the server granted them at the researched level and a restart showed other
// units than the client had.
TEST_F(ServerMissions, AMissionsRewardUnitsComeAtTheLevelThatItNames) {
    Unlock("empireFrontier5");
    EditPlayer([](JsonDocument& saved) {
        saved["playerModel"]["inventory"]["subStorage"]["troop"]["storage"] = JsonDocument::object();
        saved["playerModel"]["upgrades"]["troop"]["empireRifleman"] = 2;
    });
    Do("player.missions.claimMission", {{"missionUid", "empireFrontier5"}});
    EXPECT_EQ(LogIn()["inventory"]["subStorage"]["troop"]["storage"],
              (JsonDocument{{"empireRifleman1", {{"amount", 4}, {"capacity", -1}}}}));
}

// A mission of battles against players is won by the battle that its start names, with that battle's stars: a win
// with one star keeps one through its claim, and only a better battle of the same mission raises it.
TEST_F(ServerMissions, APlayerBattleMissionKeepsTheStarsOfTheBattleThatWonIt) {
    Unlock("empireFrontier7");
    const auto fight = [&](int stars, bool forTheMission) {
        const JsonDocument target = Search();
        JsonDocument start = {{"targetId", target["playerId"]}};
        if (forTheMission) {
            start["missionUid"] = "empireFrontier7";
        }
        Do("player.pvp.battle.start", start);
        Do("player.pvp.battle.complete",
           {{"battleId", target["battleId"]}, {"stars", stars}, {"baseDamagePercent", stars * 30}});
    };
    fight(0, true);
    EXPECT_EQ(LogIn()["missions"]["empireFrontier7"]["status"], "default");
    fight(3, false);
    EXPECT_EQ(LogIn()["missions"]["empireFrontier7"]["earnedStars"], 0);

    fight(1, true);
    Do("player.missions.claimMission", {{"missionUid", "empireFrontier7"}});
    JsonDocument missions = LogIn()["missions"];
    EXPECT_EQ(missions["empireFrontier7"]["earnedStars"], 1);
    EXPECT_EQ(missions["empireFrontier7"]["status"], "claimed");
    EXPECT_EQ(missions["empireFrontier8"]["status"], "default");
    fight(2, true);
    EXPECT_EQ(LogIn()["missions"]["empireFrontier7"]["earnedStars"], 2);
}

TEST_F(ServerMissions, TheLastMissionOfAChapterOpensTheNext) {
    Unlock("empireFrontier9");
    Do("player.pve.start", {{"missionUid", "empireFrontier9"}});
    Do("player.pve.complete", {{"stars", 1}});
    Do("player.missions.claimCampaign", {{"campaignUid", "empireFrontier"}, {"missionUid", "empireFrontier9"}});
    Do("player.missions.claimCampaign", {{"campaignUid", "empireFrontier"}, {"missionUid", "empireFrontier9"}});
    const JsonDocument model = LogIn();
    EXPECT_EQ(model["campaigns"]["empireFrontier"]["completed"], true);
    EXPECT_EQ(model["campaigns"]["empireFrontier"]["collected"], true);
    EXPECT_EQ(model["missions"]["empireBadlands1"]["status"], "default");
}

TEST_F(ServerMissions, ObjectivesRenewWithTheRoundAndPayOnce) {
    const JsonDocument group = LogIn()["playerObjectives"]["planet1"];
    ASSERT_EQ(group["progress"].size(), 3u);
    EXPECT_TRUE(group["groupId"].get<std::string>().starts_with("planet1Daily_"));
    EXPECT_LT(group["startTime"].get<int64_t>(), now);
    EXPECT_GT(group["endTime"].get<int64_t>(), now);
    EXPECT_EQ(group["graceTime"].get<int64_t>() + 4 * HOUR, group["endTime"].get<int64_t>());

    CompleteObjectives();
    const std::string objective = group["progress"][0]["uid"];
    const JsonDocument crate = Do("player.objective.claim", {{"planetId", "planet1"}, {"objectiveId", objective}});
    EXPECT_EQ(crate["crateId"], "crateObjective");
    // Confirmed by the claim, it is not confirmed again as its collection closes.
    EXPECT_EQ(crate["context"], ServerAction::OBJECTIVE_CRATE_CONTEXT);
    // The crate comes opened, with what it drew, one from each of its pools, and is not kept to be opened again.
    ASSERT_TRUE(crate.contains("resolvedSupplies"));
    EXPECT_EQ(crate["resolvedSupplies"].size(), 3u);
    EXPECT_TRUE(Do("player.objective.claim", {{"planetId", "planet1"}, {"objectiveId", objective}}).is_null());
    const JsonDocument model = LogIn();
    EXPECT_EQ(model["playerObjectives"]["planet1"]["progress"][0]["state"], "rewarded");
    EXPECT_FALSE(model["prizes"]["crates"]["available"].contains(crate["uid"]));

    // Past the end, the old round can no longer be claimed, and the next one brings other objectives.
    now = group["endTime"].get<int64_t>() + 1;
    EXPECT_NE(StatusOf("player.objective.claim", {{"planetId", "planet1"}, {"objectiveId", objective}}), 0);
    const JsonDocument next = Do("player.planet.objective")["planet1"];
    EXPECT_NE(next["groupId"], group["groupId"]);
    EXPECT_NE(next["progress"][0]["uid"], objective);
    EXPECT_EQ(next["progress"][0]["state"], "active");
    EXPECT_EQ(Do("player.objective.forceUpdate", {{"planetId", "planet1"}})["groupId"], next["groupId"]);
}

// The round's last second still belongs to its grace, as the game has it: a complete objective claimed then is paid,
// and only a claim after it is refused.
TEST_F(ServerMissions, AnObjectiveClaimedInItsRoundsLastSecondIsPaid) {
    const JsonDocument group = LogIn()["playerObjectives"]["planet1"];
    ASSERT_EQ(group["progress"].size(), 3u);
    CompleteObjectives();
    now = group["endTime"].get<int64_t>();
    const JsonDocument claim = {{"planetId", "planet1"}, {"objectiveId", group["progress"][0]["uid"]}};
    EXPECT_EQ(Do("player.objective.claim", claim)["crateId"], "crateObjective");
    now += 1;
    EXPECT_NE(
        StatusOf("player.objective.claim", {{"planetId", "planet1"}, {"objectiveId", group["progress"][1]["uid"]}}), 0);
}

TEST_F(ServerMissions, ARaidComesAtNightAndPaysByItsStars) {
    BringTheRaids();
    JsonDocument raid = Do("player.raids.update", {{"planetId", "planet1"}});
    EXPECT_EQ(raid["raidPoolId"], "empireRaidPool");
    EXPECT_EQ(raid["endTime"], 0);
    EXPECT_NE(StatusOf("player.raids.start", {{"planetId", "planet1"}, {"raidMissionId", raid["raidMissionId"]}}), 0);

    now = raid["startTime"].get<int64_t>() + 10;
    raid = Do("player.raids.update", {{"planetId", "planet1"}});
    ASSERT_GT(raid["endTime"].get<int64_t>(), now);
    const JsonDocument started =
        Do("player.raids.start", {{"planetId", "planet1"}, {"raidMissionId", raid["raidMissionId"]}});
    const JsonDocument ended = Do("player.raids.complete", {{"battleId", started["battleId"]}, {"stars", 3}});
    const std::string crate = ended["awardedCrateUid"];
    EXPECT_EQ(ended["crates"]["available"][crate]["crateId"], "crateRaid3");
    // That night's raid is over; the next comes a day later.
    EXPECT_EQ(ended["raidData"]["endTime"], 0);
    EXPECT_EQ(ended["raidData"]["startTime"], raid["startTime"].get<int64_t>() + 24 * HOUR);
    EXPECT_NE(StatusOf("player.raids.complete", {{"battleId", started["battleId"]}, {"stars", 3}}), 0);
}

// Only while the attack lasts is the answer "under attack"; once it is over, by its end or by its time, the answer
// is a refusal of another kind, which the client takes for the end.
TEST_F(ServerMissions, TheStatusSaysWhileAnAttackLasts) {
    EXPECT_EQ(StatusOf("player.pvp.status"), 2103);
    EditPlayer([&](JsonDocument& saved) { saved["currentlyDefending"] = {{"expiration", now + 60}}; });
    EXPECT_EQ(StatusOf("player.pvp.status"), 2101);
    EXPECT_EQ(LogIn().is_object(), true);
    now += 61;
    EXPECT_EQ(StatusOf("player.pvp.status"), 2103);
    LogIn();
    EXPECT_EQ(SavedText().find("currentlyDefending"), std::string::npos);
}

}  // namespace
}  // namespace kelvos::server
