#include "support/ProtocolPlayer.h"
#include "tools/server/ServerFixture.h"

namespace kelvos::server {
namespace {

// Objectives of every kind that the server counts, all in one round, on a copy of the sample content, their types
// written as the game reads them ("train_troop_id" would name no member, as "TrainTroopId" does not). The targets
// are out of reach, so that each count shows whole. An episode's task action of every kind that the objectives have
// is there too.
class ServerObjectives : public ServerFixture {
protected:
    struct Goal {
        const char* uid;
        const char* type;
        const char* item;
    };
    static constexpr Goal GOALS[] = {
        {"trainAny", "train_troop", ""},
        {"trainInfantry", "train_troop_type", "infantry"},
        {"trainVehicles", "train_troop_type", "vehicle"},
        {"trainHeavies", "TrainTroopID", "empireHeavy"},
        {"deployAny", "deploy_troop", ""},
        {"deployHeroes", "deploy_troop_type", "hero"},
        {"deployRiflemen", "DeployTroopID", "empireRifleman"},
        {"deployStarships", "deploy_special_attack", ""},
        {"deployStrafers", "DeploySpecialAttackID", "empireStrafer"},
        {"destroyAny", "destroy_building", ""},
        {"destroyTurrets", "destroy_building_type", "turret"},
        {"lootCredits", "loot", "credits"},
        {"donateAny", "donate_troop", ""},
        {"receiveAny", "ReceiveDonatedTroops", ""},
    };
    static constexpr int64_t TARGET = 100000;

    // The objectives count in other battles too when the flag `allowPvE` is set.
    explicit ServerObjectives(bool allowPvE = false) {
        UseSheets([&](JsonDocument& sheets) {
            sheets["ObjTable"] = JsonDocument::array();
            for (const Goal& goal : GOALS) {
                sheets["ObjTable"].push_back({{"uid", goal.uid},
                                              {"objBucket", "planet1Daily"},
                                              {"type", goal.type},
                                              {"item", goal.item},
                                              {"hq4", std::to_string(TARGET)},
                                              {"crateRewardUid", "crateObjective"},
                                              {"allowPvE", allowPvE}});
                sheets["EpisodeTaskAction"].push_back(
                    {{"uid", goal.uid}, {"faction", "empire"}, {"type", goal.type}, {"item", goal.item}});
            }
            sheets["ObjSeries"][0]["objCount"] = std::to_string(std::size(GOALS));
        });
        // In the morning, long before the round's grace.
        now -= 12 * 3600;
        StartServer();
        SignUp();
    }

    // Each objective's count, of those that have one.
    std::map<std::string, int64_t> Counts() {
        std::map<std::string, int64_t> counts;
        const JsonDocument model = LogIn();
        for (const JsonDocument& objective : model["playerObjectives"]["planet1"]["progress"]) {
            if (objective["count"] != 0) {
                counts[objective["uid"]] = objective["count"];
            }
        }
        return counts;
    }

    int64_t GraceTime() { return LogIn()["playerObjectives"]["planet1"]["graceTime"]; }

    void Train(const std::string& uid, int quantity) {
        Do("player.deployable.train", {{"constructor", "bld_7"}, {"unitTypeId", uid}, {"quantity", quantity}});
    }
};

// Troops by their room, or one for each of their kind or name, as each comes out; nothing once the round's grace
// has begun.
TEST_F(ServerObjectives, UnitsCountAsTheyComeOutOfTraining) {
    // Heavies come out of the second barracks.
    EditModel([](JsonDocument& model) {
        for (JsonDocument& building : model["map"]["buildings"]) {
            if (building["key"] == "bld_7") {
                building["uid"] = "empireBarracks2";
            }
        }
    });
    Train("empireRifleman1", 3);
    Train("empireHeavy1", 2);
    EXPECT_TRUE(Counts().empty()) << "nothing has come out yet";
    now += 3600;
    const std::map<std::string, int64_t> trained = {{"trainAny", 3 + 2 * 4}, {"trainInfantry", 5}, {"trainHeavies", 2}};
    EXPECT_EQ(Counts(), trained);

    now = GraceTime() + 1;
    Train("empireRifleman1", 1);
    now += 3600;
    EXPECT_EQ(Counts(), trained);
}

// A battle against a player counts the units that went in, the squad's among them but no hero, the buildings that
// fell, where rocks count only for a goal that names them, and what it took of the base's loot, whether or not the
// attacker had room for it. A mission's battle counts nothing.
TEST_F(ServerObjectives, ABattleAgainstAPlayerCountsWhatWentInWhatFellAndWhatItTook) {
    const JsonDocument target = Search();
    std::string headquarters;
    std::string turret;
    std::string rock;
    std::string looted;
    for (const JsonDocument& building : target["map"]["buildings"]) {
        const std::string uid = building["uid"];
        const std::string key = building["key"];
        if (Text::Contains(uid, "HQ")) {
            headquarters = key;
        } else if (Text::Contains(uid, "Turret")) {
            turret = key;
        } else if (Text::Contains(uid, "rock")) {
            rock = key;
        } else if (target["resources"].contains(key) && target["resources"][key].contains("credits")) {
            looted = key;
        }
    }
    ASSERT_FALSE(headquarters.empty() || turret.empty() || rock.empty() || looted.empty()) << target["map"];
    const int64_t taken = target["resources"][headquarters]["credits"].get<int64_t>() +
                          target["resources"][looted]["credits"].get<int64_t>() * 55 / 100;

    Do("player.pvp.battle.start", {{"targetId", target["playerId"]}});
    Do("player.deployable.spend", {{"battleId", target["battleId"]},
                                   {"units",
                                    {{{"uid", "empireRifleman1"}},
                                     {{"uid", "empireRifleman1"}},
                                     {{"uid", "empireHeavy1"}},
                                     {{"uid", "empireCommander1"}}}}});
    Do("player.pvp.battle.complete",
       {{"battleId", target["battleId"]},
        {"stars", 2},
        {"baseDamagePercent", 40},
        {"damagedBuildings", {{headquarters, 100}, {turret, 100}, {rock, 100}, {looted, 55}}},
        {"attackerGuildTroopsSpent", {{"empireRifleman1", 3}}},
        {"loot", {{"credits", 1}}},
        {"replayData", JsonDocument::object()}});
    const std::map<std::string, int64_t> fought = {{"deployAny", 2 + 4 + 3}, {"deployHeroes", 1},
                                                   {"deployRiflemen", 5},    {"destroyAny", 2},
                                                   {"destroyTurrets", 1},    {"lootCredits", taken}};
    EXPECT_EQ(Counts(), fought);

    Do("player.pve.start", {{"missionUid", "empireFrontier1"}});
    Do("player.pve.complete", {{"stars", 3}, {"loot", {{"credits", 500}}}, {"damagedBuildings", {{"bld_1", 100}}}});
    EXPECT_EQ(Counts(), fought);
}

// The game stops counting at the grace only at home: a battle whose opponent was found before it counts, however
// long the player looked at the base before the first troop went in, and one found after it counts nothing.
TEST_F(ServerObjectives, ABattleCountsByTheTimeAtWhichItsOpponentWasFound) {
    const auto fight = [this](int64_t foundAt) {
        now = foundAt;
        const JsonDocument target = Search();
        now += 60;
        Do("player.pvp.battle.start", {{"targetId", target["playerId"]}});
        Do("player.deployable.spend", {{"battleId", target["battleId"]}, {"units", {{{"uid", "empireRifleman1"}}}}});
        Do("player.pvp.battle.complete", {{"battleId", target["battleId"]},
                                          {"stars", 0},
                                          {"baseDamagePercent", 0},
                                          {"damagedBuildings", JsonDocument::object()},
                                          {"replayData", JsonDocument::object()}});
        return Counts()["deployAny"];
    };
    const int64_t grace = GraceTime();
    EXPECT_EQ(fight(grace - 30), 1);
    EXPECT_EQ(fight(grace + 1), 1);
}

// Troops given to a squad mate count by their room.
TEST_F(ServerObjectives, TroopsGivenToASquadMateCountByTheirRoom) {
    ProtocolPlayer asker(*server, "key", [this] { return now; });
    asker.SignUp("empire");
    server->WithWorld([&](World& world) {
        JsonDocument document = world.Player(asker.Id());
        document["playerModel"]["map"]["buildings"].push_back(
            {{"key", "bld_squad"}, {"uid", "empireSquadBuilding1"}, {"x", 20}, {"z", 20}});
        world.SavePlayer(asker.Id(), document);
        document = world.Player(player.playerId);
        document["playerModel"]["inventory"]["subStorage"]["troop"]["storage"]["empireRifleman1"] = {{"amount", 10},
                                                                                                     {"capacity", -1}};
        world.SavePlayer(player.playerId, document);
    });
    LogIn();
    Do("guild.join", {{"guildId", asker.FoundSquad({.name = "Givers", .description = "a squad"})}});
    asker.Do("guild.troops.request", {{"payToSkip", false}, {"message", "help"}});
    const JsonDocument request = Do("guild.notifications.get", {{"since", 0}, {"battleVersion", "32.0"}}).back();
    Do("guild.troops.donate",
       {{"recipientId", asker.Id()}, {"requestId", request["id"]}, {"troopsDonated", {{"empireRifleman1", 3}}}});
    EXPECT_EQ(Counts(), (std::map<std::string, int64_t>{{"donateAny", 3}}));
}

// What another player keeps goes by the server's clock: a gift counts for the receiver's objectives as his squad
// building takes it, nothing once his round's grace has begun, however early the giver's game stamped it.
TEST_F(ServerObjectives, AGiftCountsForTheReceiverByTheServersClock) {
    int64_t giversLag = 0;
    ProtocolPlayer giver(*server, "key", [&] { return now - giversLag; });
    giver.SignUp("empire");
    server->WithWorld([&](World& world) {
        JsonDocument document = world.Player(giver.Id());
        document["playerModel"]["inventory"]["subStorage"]["troop"]["storage"]["empireRifleman1"] = {{"amount", 10},
                                                                                                     {"capacity", -1}};
        world.SavePlayer(giver.Id(), document);
    });
    EditModel([](JsonDocument& model) {
        model["map"]["buildings"].push_back(
            {{"key", "bld_squad"}, {"uid", "empireSquadBuilding1"}, {"x", 20}, {"z", 20}});
    });
    Do("guild.join", {{"guildId", giver.FoundSquad({.name = "Givers", .description = "a squad"})}});
    Do("guild.troops.request", {{"payToSkip", false}, {"message", "help"}});
    const JsonDocument request = giver.Do("guild.notifications.get", {{"since", 0}, {"battleVersion", "32.0"}}).back();
    const auto give = [&](int count) {
        giver.Do("guild.troops.donate", {{"recipientId", player.playerId},
                                         {"requestId", request["id"]},
                                         {"troopsDonated", {{"empireRifleman1", count}}}});
    };
    give(1);
    EXPECT_EQ(Counts(), (std::map<std::string, int64_t>{{"receiveAny", 1}}));
    now = GraceTime() + 5;
    giversLag = 10;
    give(2);
    EXPECT_EQ(Counts(), (std::map<std::string, int64_t>{{"receiveAny", 1}}));
}

// The same objectives, each of which counts in other battles too.
class ServerObjectivesInOtherBattles : public ServerObjectives {
protected:
    ServerObjectivesInOtherBattles() : ServerObjectives(true) {}

    // Riflemen, the commander, a strafer: what the player sends into a battle.
    void SendUnitsIn(const JsonDocument& battleId) {
        Do("player.deployable.spend", {{"battleId", battleId},
                                       {"units",
                                        {{{"uid", "empireRifleman1"}},
                                         {{"uid", "empireRifleman1"}},
                                         {{"uid", "empireCommander1"}},
                                         {{"uid", "empireStrafer1"}}}}});
    }
};

// A mission's attack counts the player's units and the squad's troops that went in, as an attack on a player does,
// the mission base's buildings that fell, by the uids that the report names, and the loot that went into the
// player's storages.
TEST_F(ServerObjectivesInOtherBattles, AMissionsAttackCountsWhatWentInWhatFellAndWhatItsStoragesTook) {
    const JsonDocument battleId = Do("player.pve.start", {{"missionUid", "empireFrontier1"}})["battleId"];
    SendUnitsIn(battleId);
    Do("player.pve.complete",
       {{"battleId", battleId},
        {"stars", 3},
        {"loot", {{"credits", 500}, {"materials", 200}}},
        {"attackerGuildTroopsSpent", {{"empireRifleman1", 3}}},
        {"damagedBuildings", {{"b1", 100}, {"b2", 100}, {"b3", 100}, {"b4", 60}}},
        {"buildingUids",
         {{"b1", "rovuzHQ2"}, {"b2", "rovuzRepeaterTurret1"}, {"b3", "rovuzWall1"}, {"b4", "rovuzRepeaterTurret1"}}}});
    EXPECT_EQ(Counts(), (std::map<std::string, int64_t>{{"deployAny", 2 + 3},
                                                        {"deployHeroes", 1},
                                                        {"deployRiflemen", 5},
                                                        {"deployStarships", 1},
                                                        {"deployStrafers", 1},
                                                        {"destroyAny", 2},
                                                        {"destroyTurrets", 1},
                                                        {"lootCredits", 500}}));
}

// A defence against a mission's waves, and one against a raid, count the defender's own buildings that fell and what
// the waves took of his loot, which he keeps. His units go in for the defending side, where only the starship counts,
// for the goal that names it; the squad's troops count for nothing.
TEST_F(ServerObjectivesInOtherBattles, ADefenceCountsTheDefendersBuildingsThatFellAndWhatTheWavesTook) {
    const JsonDocument report = {
        {"stars", 2},
        {"loot", {{"credits", 300}}},
        {"attackerGuildTroopsSpent", {{"empireRifleman1", 3}}},
        {"damagedBuildings", {{"bld_1", 100}, {"bld_9", 100}, {"bld_10", 40}, {"bld_11", 100}}}};
    const std::map<std::string, int64_t> defended = {
        {"deployStrafers", 1}, {"destroyAny", 2}, {"destroyTurrets", 1}, {"lootCredits", 300}};
    EditModel([](JsonDocument& model) {
        model["missions"]["empireFrontier4"] = {
            {"uid", "empireFrontier4"}, {"campaignUid", "empireFrontier"}, {"earnedStars", 0}, {"status", "default"}};
    });
    JsonDocument args = report;
    args["battleId"] = Do("player.pve.start", {{"missionUid", "empireFrontier4"}})["battleId"];
    SendUnitsIn(args["battleId"]);
    Do("player.pve.complete", args);
    EXPECT_EQ(Counts(), defended) << "a mission's defence";

    BringTheRaids();
    const JsonDocument raid = Do("player.raids.update", {{"planetId", "planet1"}});
    now = raid["startTime"].get<int64_t>() + 10;
    ASSERT_LT(now, GraceTime());
    args["battleId"] =
        Do("player.raids.start", {{"planetId", "planet1"}, {"raidMissionId", raid["raidMissionId"]}})["battleId"];
    SendUnitsIn(args["battleId"]);
    Do("player.raids.complete", args);
    std::map<std::string, int64_t> twice;
    for (const auto& [uid, count] : defended) {
        twice[uid] = 2 * count;
    }
    EXPECT_EQ(Counts(), twice) << "and a raid";
}

// An episode's task counts what an objective of its kind counts at home and in an attack on a player's base, but
// nothing of a mission's battle, as the game's tasks do not count in such battles.
TEST_F(ServerObjectivesInOtherBattles, AnEpisodesTaskCountsNothingOfAMissionsBattle) {
    const auto destroyedForTheTask = [this](const std::function<void(const JsonDocument& damage)>& fight) {
        EditModel([](JsonDocument& model) {
            model["episodeProgressInfo"] = {{"uid", "episodeForTheTest"},
                                            {"currentTask",
                                             {{"uid", "taskForTheTest"},
                                              {"actionUID", "destroyAny"},
                                              {"type", "DestroyBuilding"},
                                              {"count", 0},
                                              {"target", 100}}}};
        });
        fight({{"bld_1", 100}, {"bld_9", 100}});
        int64_t count = -1;
        server->WithWorld([&](World& world) {
            count = world.Player(player.playerId)["playerModel"]["episodeProgressInfo"]["currentTask"]["count"];
        });
        return count;
    };
    EXPECT_EQ(destroyedForTheTask([this](const JsonDocument& damage) {
                  const JsonDocument battleId = Do("player.pve.start", {{"missionUid", "empireFrontier1"}})["battleId"];
                  JsonDocument uids = JsonDocument::object();
                  for (const auto& [key, percent] : damage.items()) {
                      uids[key] = "rovuzRepeaterTurret1";
                  }
                  Do("player.pve.complete",
                     {{"battleId", battleId}, {"stars", 1}, {"damagedBuildings", damage}, {"buildingUids", uids}});
              }),
              0)
        << "a mission's attack";
    EXPECT_EQ(
        destroyedForTheTask([this](const JsonDocument& damage) {
            const JsonDocument target = Search();
            JsonDocument fallen = JsonDocument::object();
            for (const JsonDocument& building : target["map"]["buildings"]) {
                const std::string uid = building["uid"];
                if ((Text::Contains(uid, "Turret") || Text::Contains(uid, "HQ")) && fallen.size() < damage.size()) {
                    fallen[building["key"].get<std::string>()] = 100;
                }
            }
            Do("player.pvp.battle.start", {{"targetId", target["playerId"]}});
            Do("player.pvp.battle.complete", {{"battleId", target["battleId"]},
                                              {"stars", 1},
                                              {"baseDamagePercent", 40},
                                              {"damagedBuildings", fallen},
                                              {"replayData", JsonDocument::object()}});
        }),
        2)
        << "an attack on a player's base";
}

}  // namespace
}  // namespace kelvos::server
