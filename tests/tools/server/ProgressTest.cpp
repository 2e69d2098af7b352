#include "tools/server/ServerFixture.h"

namespace kelvos::server {
namespace {

// That the server's contracts agree with the client's is shown by playing; see tests/play/economy_play.
class ServerProgress : public ServerFixture {
protected:
    ServerProgress() { SignUp(); }

    JsonDocument ConstructWall(int x) {
        return MakeCommand("player.building.construct",
                           {{"buildingUid", "empireWall1"}, {"position", {{"x", x}, {"z", "15"}}}});
    }

    size_t BuildingCount() { return LogIn()["map"]["buildings"].size(); }

    // With what else the report names.
    JsonDocument Fight(int stars, const JsonDocument& units = JsonDocument::array(),
                       const JsonDocument& report = JsonDocument::object()) {
        const JsonDocument target = Search();
        Do("player.pvp.battle.start", {{"targetId", target["playerId"]}});
        Do("player.deployable.spend", {{"battleId", target["battleId"]}, {"units", units}});
        JsonDocument args = {{"battleId", target["battleId"]},
                             {"stars", stars},
                             {"baseDamagePercent", 60},
                             {"loot", {{"credits", 70}}},
                             {"replayData", {{"actions", stars}}}};
        args.update(report);
        return Do("player.pvp.battle.complete", args);
    }
};

// Work that ended while the game was closed is handed over at the game's first request, for the endpoints, and the
// login's answer names it among the contracts that ended meanwhile, as the game learns of them for what it does at
// their end; the next login names nothing more.
TEST_F(ServerProgress, ALoginNamesTheWorkThatEndedWhileTheGameWasClosed) {
    Do("player.building.upgrade", {{"instanceId", "bld_1"}});
    const JsonDocument contract = LogIn()["contracts"].at(0);
    now = contract["endTime"].get<int64_t>() + 60;
    loginTime = 0;
    Do("config.endpoints.get");
    const JsonDocument answer = Post({MakeCommand("player.login", {{"playerId", player.playerId}})}).at(0);
    loginTime = answer["result"]["liveness"]["lastLoginTime"];
    ASSERT_EQ(answer["status"], 0);
    EXPECT_EQ(answer["result"]["playerModel"]["contracts"], JsonDocument::array());
    const JsonDocument& finished = answer["messages"]["finishedContracts"];
    ASSERT_EQ(finished.size(), 1u) << answer["messages"];
    EXPECT_EQ(finished[0]["message"], JsonDocument::array({contract}));
    loginTime = 0;
    EXPECT_FALSE(Post({MakeCommand("player.login", {{"playerId", player.playerId}})})
                     .at(0)["messages"]
                     .contains("finishedContracts"));
}

TEST_F(ServerProgress, AResentBatchIsAppliedOnceEvenAcrossARestart) {
    const size_t before = BuildingCount();
    const std::vector<JsonDocument> batch = {ConstructWall(15), MakeCommand("player.pvp.getNextTarget"),
                                             ConstructWall(16)};
    const JsonDocument first = Post(batch);
    Do("player.name.set", {{"playerName", "In between"}});
    StartServer();

    EXPECT_EQ(Post(batch), first);
    // All commands here have the same request id, so that cannot be what tells them apart.
    EXPECT_EQ(BuildingCount(), before + 2);
}

TEST_F(ServerProgress, AResentSignUpMakesOnePlayer) {
    const JsonDocument signUp = MakeCommand("auth.preauth.generatePlayer");
    EXPECT_EQ(Post({signUp}), Post({signUp}));
}

TEST_F(ServerProgress, ReadsTheControlCharactersThatTheClientLeavesUnescaped) {
    const std::string form = FormOf({MakeCommand("player.preferences.set", {{"sharedPrefs", {{"note", "a\\#b"}}}})});
    EXPECT_EQ(PostForm(Text::Replace(form, "%23", "%01")).status, 200);
    EXPECT_EQ(Do("player.get")["sharedPrefs"]["note"], "a\\\001b");
}

TEST_F(ServerProgress, PreferencesAreSetAndDeleted) {
    Do("player.preferences.set", {{"sharedPrefs", {{"kept", "1"}, {"dropped", "2"}}}});
    Do("player.preferences.set", {{"sharedPrefs", {{"dropped", nullptr}}}});
    const int64_t firstLogin = now;
    now += 100;
    LogIn();
    // A new player starts with the faction flip's two settings, as every player has them.
    EXPECT_EQ(Do("player.get")["sharedPrefs"],
              (JsonDocument{{"ff", "0"}, {"ffsc", "0"}, {"kept", "1"}, {"llt", std::to_string(firstLogin)}}));
}

TEST_F(ServerProgress, AQueueStopsAtFullHousingAndGoesOnAfterABattle) {
    // The starport holds 22, and the queue is fed in two helpings.
    for (int helping = 0; helping < 2; ++helping) {
        Do("player.deployable.train", {{"constructor", "bld_7"}, {"unitTypeId", "empireRifleman1"}, {"quantity", 12}});
        now += 1000;
    }
    const auto riflemen = [this] {
        return LogIn()["inventory"]["subStorage"]["troop"]["storage"]["empireRifleman1"]["amount"];
    };
    EXPECT_EQ(riflemen(), 22);
    EXPECT_EQ(LogIn()["frozenBuildings"], JsonDocument::array({"bld_7"}));

    const JsonDocument rifleman = {{"uid", "empireRifleman1"}};
    const JsonDocument entry = Fight(1, {rifleman, rifleman, {{"uid", nullptr}}, rifleman},
                                     {{"attackerGuildTroopsSpent", {{"empireHeavy1", 1}}}});
    EXPECT_EQ(entry["troopsExpended"], (JsonDocument{{"empireRifleman1", 3}}));
    // The squad's troops that went in are the log's too.
    EXPECT_EQ(entry.value("attackerGuildTroopsExpended", JsonDocument()), (JsonDocument{{"empireHeavy1", 1}}));
    EXPECT_EQ(riflemen(), 20);
    now += 3;
    EXPECT_EQ(riflemen(), 21);
}

// A barracks' queue holds what its row's storage holds, by the units' sizes, as the game's queue does: an order beyond
// is refused whole and keeps nothing, however many units it names, where the server queued a thousand at a time.
TEST_F(ServerProgress, ABarracksQueueHoldsWhatTheBarracksHolds) {
    const auto train = [this](const char* unit, int quantity) {
        return StatusOf("player.deployable.train",
                        {{"constructor", "bld_7"}, {"unitTypeId", unit}, {"quantity", quantity}});
    };
    // The second barracks, which trains heavies, holds twenty-five: a heavy takes four, a rifleman one.
    EditModel([](JsonDocument& model) { model["map"]["buildings"][6]["uid"] = "empireBarracks2"; });
    EXPECT_EQ(train("empireHeavy1", 4), 0);
    const std::string before = SavedText();
    EXPECT_EQ(train("empireHeavy1", 3), 701);
    EXPECT_EQ(train("empireRifleman1", 1'000), 701);
    EXPECT_EQ(SavedText(), before);
    EXPECT_EQ(train("empireRifleman1", 9), 0);
    EXPECT_EQ(train("empireRifleman1", 1), 701);
    EXPECT_EQ(LogIn()["contracts"].size(), 13u);
    // The first heavy has come out, and his room is the queue's again.
    now += 10;
    EXPECT_EQ(train("empireRifleman1", 4), 0);
    EXPECT_EQ(train("empireRifleman1", 1), 701);
}

// The game hands over nothing from the moment that it has found its first opponent: a starport that grows before the
// attack's first troop or a further search lets the full army's queue go on from the battle's end, where the server
// had handed it over then and the queue ran a battle's length ahead of the game's after a restart.
TEST_F(ServerProgress, AStarportThatGrowsAfterTheSearchLetsTheQueueGoOnFromTheBattlesEnd) {
    for (const bool searchesAgain : {false, true}) {
        SCOPED_TRACE(searchesAgain ? "a further search" : "the attack's start");
        SignUp();
        // The third starport needs the third headquarters.
        EditModel([](JsonDocument& model) { model["map"]["buildings"][0]["uid"] = "empireHQ3"; });
        for (int helping = 0; helping < 2; ++helping) {
            Do("player.deployable.train",
               {{"constructor", "bld_7"}, {"unitTypeId", "empireRifleman1"}, {"quantity", 12}});
            now += 1000;
        }
        ASSERT_EQ(LogIn()["frozenBuildings"], JsonDocument::array({"bld_7"}));
        // From 22 to 28 in 50 s.
        Do("player.building.upgrade", {{"instanceId", "bld_8"}});
        now += 45;
        JsonDocument target = Search();
        now += 10;
        if (searchesAgain) {
            target = Search();
        }
        Do("player.pvp.battle.start", {{"targetId", target["playerId"]}});
        const JsonDocument rifleman = {{"uid", "empireRifleman1"}};
        Do("player.deployable.spend", {{"battleId", target["battleId"]}, {"units", {rifleman, rifleman, rifleman}}});
        now += 120;
        const int64_t battleEnd = now;
        Do("player.pvp.battle.complete", {{"battleId", target["battleId"]},
                                          {"stars", 1},
                                          {"baseDamagePercent", 20},
                                          {"replayData", {{"actions", 1}}}});

        const JsonDocument model = LogIn();
        EXPECT_EQ(model["map"]["buildings"][7]["uid"], "empireStarport3");
        EXPECT_EQ(model["inventory"]["subStorage"]["troop"]["storage"]["empireRifleman1"]["amount"], 22 - 3 + 1);
        const JsonDocument& contracts = model["contracts"];
        EXPECT_EQ(contracts.size(), 1u);
        EXPECT_EQ(contracts.empty() ? JsonDocument() : contracts[0]["endTime"], battleEnd + 3);
    }
}

TEST_F(ServerProgress, BattlesAreLoggedWithTheirReplaysAndTheOldestGo) {
    const JsonDocument lost = Fight(0);
    const JsonDocument won = Fight(3);
    EXPECT_EQ(lost["attacker"]["attackRatingDelta"], 0) << "a rating does not go below zero";
    EXPECT_GT(won["attacker"]["attackRatingDelta"], 0);
    EXPECT_EQ(won["defender"]["faction"], "rovuz");
    EXPECT_NE(won["defender"]["name"], lost["defender"]["name"]);

    StartServer();
    EXPECT_EQ(LogIn()["battleLogs"], JsonDocument::array({lost, won}));
    EXPECT_EQ(Do("player.get")["scalars"]["attackRating"], won["attacker"]["attackRatingDelta"]);
    EXPECT_EQ(Do("player.battle.replay.get", {{"battleId", won["battleId"]}}),
              (JsonDocument{{"battleLog", won}, {"replayData", {{"actions", 3}}}}));

    for (int battle = 0; battle < 49; ++battle) {
        Fight(1);
    }
    EXPECT_EQ(StatusOf("player.battle.replay.get", {{"battleId", lost["battleId"]}}), 2110);
    EXPECT_EQ(StatusOf("player.battle.replay.get", {{"battleId", won["battleId"]}}), 0);
}

// As the client counts them: up to what a move needs at the headquarters' level, less the stars that an active
// relocation perk takes off, and none while the next move is free.
TEST_F(ServerProgress, WonStarsCountTowardAMoveToAnotherPlanet) {
    const auto edit = [this](const std::function<void(JsonDocument & model)>& change) {
        server->WithWorld([&](World& world) {
            JsonDocument document = world.Player(player.playerId);
            change(document["playerModel"]);
            world.SavePlayer(player.playerId, document);
        });
    };
    const auto stars = [this] { return LogIn()["relocationStarCount"]; };
    Fight(2);
    EXPECT_EQ(stars(), 2);
    Fight(0);
    EXPECT_EQ(stars(), 2);
    Fight(3);
    EXPECT_EQ(stars(), 3);

    edit([this](JsonDocument& model) {
        model["relocationStarCount"] = 0;
        model["perksInfo"]["perks"]["activatedPerks"] =
            JsonDocument::array({{{"perkId", "perk_relocation2"}, {"startTime", now - 60}, {"endTime", now + 3600}}});
    });
    Fight(3);
    EXPECT_EQ(stars(), 1);

    edit([](JsonDocument& model) { model["relocationStarCount"] = -1; });
    Fight(3);
    EXPECT_EQ(stars(), -1);
}

// A job goes only where the game places it at its next start: a research at the research lab, a unit at the building
// that trains its kind.
TEST_F(ServerProgress, AJobAtABuildingThatDoesNotDoItIsRefusedAndKeepsNothing) {
    server->WithWorld([&](World& world) {
        JsonDocument document = world.Player(player.playerId);
        JsonDocument& buildings = document["playerModel"]["map"]["buildings"];
        buildings.push_back({{"key", "lab"}, {"uid", "empireOffenseLab1"}, {"x", 10}, {"z", -14}});
        buildings.push_back({{"key", "armory"}, {"uid", "empireArmory2"}, {"x", 14}, {"z", -14}});
        // The kit's next level in reach.
        document["playerModel"]["upgrades"]["equipment"] = {{"empireVeteranKit", 1}};
        document["playerModel"]["shards"] = {{"empireVeteranKit", 20}};
        world.SavePlayer(player.playerId, document);
    });
    const std::vector<std::pair<std::string, JsonDocument>> misplaced = {
        {"player.equipment.upgrade.start", {{"buildingId", "armory"}, {"equipmentUid", "empireVeteranKit2"}}},
        {"player.deployable.upgrade.start", {{"buildingId", "armory"}, {"troopUid", "empireRifleman2"}}},
        {"player.deployable.upgrade.start", {{"buildingId", "bld_7"}, {"troopUid", "empireBomber2"}}},
        {"player.deployable.train", {{"constructor", "lab"}, {"unitTypeId", "empireRifleman1"}, {"quantity", 1}}},
        {"player.deployable.train", {{"constructor", "bld_7"}, {"unitTypeId", "empireBomber1"}, {"quantity", 1}}},
        {"player.deployable.train", {{"constructor", "bld_7"}, {"unitTypeId", "empireSentinel1"}, {"quantity", 1}}},
        {"player.building.swap", {{"buildingId", "bld_9"}, {"buildingUid", "empireArmory1"}}},
        {"player.building.capture", {{"instanceId", "bld_9"}, {"creatureTroopUid", "empireRavager1"}}},
    };
    for (const auto& [action, args] : misplaced) {
        SCOPED_TRACE(args.dump());
        const std::string before = SavedText();
        EXPECT_NE(StatusOf(action, args), 0);
        EXPECT_EQ(SavedText(), before);
        EXPECT_TRUE(Text::Contains(logLines.back(), "Refused " + action)) << logLines.back();
    }
    EXPECT_EQ(
        StatusOf("player.equipment.upgrade.start", {{"buildingId", "lab"}, {"equipmentUid", "empireVeteranKit2"}}), 0);
    EXPECT_EQ(LogIn()["contracts"].back()["buildingId"], "lab");
}

// A move to another planet needs what the game asks for: the stars, or crystals for those missing, unless it is free.
TEST_F(ServerProgress, AMoveToAnotherPlanetNeedsItsStarsOrTheirCrystals) {
    EditModel([](JsonDocument& model) { model["map"]["buildings"].push_back(NavigationCenter()); });
    const auto set = [this](int stars, int crystals) {
        server->WithWorld([&](World& world) {
            JsonDocument document = world.Player(player.playerId);
            document["playerModel"]["unlockedPlanets"] = {"planet2"};
            document["playerModel"]["relocationStarCount"] = stars;
            document["playerModel"]["map"]["planet"] = "planet1";
            document["playerModel"]["inventory"]["storage"]["crystals"]["amount"] = crystals;
            world.SavePlayer(player.playerId, document);
        });
    };
    const auto move = [this](bool pays) {
        return StatusOf("player.planet.relocate", {{"planet", "planet2"}, {"payWithHardCurrency", pays}});
    };
    // Three stars at the first level of the headquarters, five crystals for each that is missing.
    set(1, 9);
    EXPECT_NE(move(false), 0);
    EXPECT_NE(move(true), 0);
    EXPECT_EQ(LogIn()["map"]["planet"], "planet1");
    set(1, 10);
    EXPECT_EQ(move(true), 0);
    for (const int stars : {3, -1}) {
        set(stars, 0);
        EXPECT_EQ(move(false), 0) << stars;
        EXPECT_EQ(LogIn()["map"]["planet"], "planet2");
    }
}

// As many of a kind as the headquarters' level allows, whatever the client asks for.
TEST_F(ServerProgress, NoBuildingBeyondWhatTheHeadquartersAllowsIsBuilt) {
    const auto construct = [this](int x) {
        return StatusOf("player.building.construct",
                        {{"buildingUid", "empireShieldGenerator1"}, {"position", {{"x", x}, {"z", 18}}}});
    };
    EXPECT_NE(construct(10), 0) << "the starter headquarters is too low";
    server->WithWorld([&](World& world) {
        JsonDocument document = world.Player(player.playerId);
        document["playerModel"]["map"]["buildings"][0]["uid"] = "empireHQ4";
        world.SavePlayer(player.playerId, document);
    });
    const size_t before = BuildingCount();
    EXPECT_EQ(construct(10), 0);
    EXPECT_NE(construct(14), 0) << "the fourth level allows one";
    EXPECT_EQ(BuildingCount(), before + 1);
}

// A storage that holds more than its room, as a grant may leave it, takes nothing from a generator and loses nothing:
// the generator keeps what it made.
TEST_F(ServerProgress, AGeneratorCollectedIntoAnOverfullStorageKeepsWhatItMade) {
    const int64_t capacity = LogIn()["inventory"]["storage"]["credits"]["capacity"];
    const auto saved = [this] {
        JsonDocument model;
        server->WithWorld([&](World& world) { model = world.Player(player.playerId)["playerModel"]; });
        return model;
    };
    server->WithWorld([&](World& world) {
        JsonDocument document = world.Player(player.playerId);
        JsonDocument& model = document["playerModel"];
        model["inventory"]["storage"]["credits"]["amount"] = capacity + 500;
        model["map"]["buildings"].push_back(CreditGenerator("gen", 100, now));
        world.SavePlayer(player.playerId, document);
    });
    Do("player.building.collect", {{"buildingId", "gen"}});
    const JsonDocument model = saved();
    EXPECT_EQ(model["inventory"]["storage"]["credits"]["amount"], capacity + 500);
    for (const JsonDocument& building : model["map"]["buildings"]) {
        if (building["key"] == "gen") {
            EXPECT_EQ(building["currentStorage"], 100);
        }
    }
}

TEST_F(ServerProgress, WinningAMissionUnlocksTheNext) {
    EXPECT_NE(StatusOf("player.pve.start", {{"missionUid", "empireFrontier2"}}), 0);
    for (const int stars : {2, 0}) {
        Do("player.pve.start", {{"missionUid", "empireFrontier1"}});
        Do("player.pve.complete", {{"stars", stars}});
    }
    Do("player.pve.collect", {{"missionUid", "empireFrontier1"}});

    const JsonDocument missions = LogIn()["missions"];
    EXPECT_EQ(missions["empireFrontier1"]["earnedStars"], 2);
    EXPECT_EQ(missions["empireFrontier1"]["status"], "claimed");
    EXPECT_EQ(missions["empireFrontier2"]["status"], "default");
    EXPECT_FALSE(missions.contains("empireFrontier3"));
}

}  // namespace
}  // namespace kelvos::server
