#include <filesystem>

#include "runtime/base/Files.h"
#include "server/Residents.h"
#include "support/ProtocolPlayer.h"
#include "tools/server/ServerFixture.h"

namespace kelvos::server {
namespace {

constexpr const char* CHAMPION = "empireSentinel1";
constexpr const char* RIFLEMAN = "empireRifleman1";

// What battles take from a player and leave him with, as the server gives it back at his next start: an Empire
// player in a squad, with a champion on its platform and troops from two squad mates in his squad building.
class Settlement : public ServerFixture {
protected:
    Settlement() { Begin(); }

    // A new player, made as above.
    void Begin() {
        SignUp();
        Do("guild.create", {{"openEnrollment", true},
                            {"minScoreAtEnrollment", 0},
                            {"icon", "SquadSymbols_02"},
                            {"name", Concat("Holders", ++squads)},
                            {"description", ""}});
        EditModel([](JsonDocument& model) {
            model["map"]["buildings"].push_back(
                {{"key", "platform"}, {"uid", "empireChampionPlatform1"}, {"x", 12}, {"z", 12}});
            model["inventory"]["subStorage"]["champion"]["storage"][CHAMPION] = {{"amount", 1}, {"capacity", 1}};
            model["donatedTroops"] = {{RIFLEMAN, {{"giverA", 2}, {"giverB", 3}}}};
        });
    }

    // The "playerModel" once the server has stopped and started again.
    JsonDocument ModelAfterARestart() {
        StartServer();
        return LogIn();
    }

    std::vector<int64_t> QueueBehindTheArmy(int roomLeft);
    JsonDocument AttackBetween(int64_t searchAt, int64_t startAt);
    void ComeHomeFrom(const JsonDocument& battleId, int64_t at);
    void ExpectTheQueueToStandStillFrom(const JsonDocument& battleId, const std::vector<int64_t>& trained,
                                        size_t first);

    // The end of each of his saved contracts, in their order.
    std::vector<int64_t> QueueEnds() {
        std::vector<int64_t> ends;
        server->WithWorld([&](World& world) {
            const JsonDocument saved = world.Player(player.playerId);
            for (const JsonDocument& work : saved["playerModel"]["contracts"]) {
                ends.push_back(work["endTime"].get<int64_t>());
            }
        });
        return ends;
    }

    static JsonDocument ChampionIn(JsonDocument model) {
        return model["inventory"]["subStorage"]["champion"]["storage"][CHAMPION];
    }

    // Once the players' games have been silent a while, the other player searches until he is offered this one, or
    // the given player: the target that he is offered.
    JsonDocument OfferedToTheOther() { return OfferedToTheOther(player.playerId); }
    JsonDocument OfferedToTheOther(const std::string& playerId) {
        now += server->InTheGameSeconds();
        for (int search = 0; search < 30; ++search) {
            if (JsonDocument target = other.Search(); target["playerId"] == playerId) {
                return target;
            }
        }
        throw std::runtime_error("the other player was never offered " + playerId);
    }

    // He defends his base against a mission's waves and reports the battle with the given members; `during` is what he
    // does in the battle, given its id.
    void DefendAgainstTheWaves(const JsonDocument& report, const std::function<void(const JsonDocument&)>& during) {
        EditModel([](JsonDocument& model) {
            model["missions"]["empireFrontier4"] = {{"uid", "empireFrontier4"},
                                                    {"campaignUid", "empireFrontier"},
                                                    {"earnedStars", 0},
                                                    {"status", "default"}};
        });
        during(Do("player.pve.start", {{"missionUid", "empireFrontier4"}})["battleId"]);
        Do("player.pve.complete", report);
    }

    // The same against the raid that the next window brings.
    void DefendAgainstARaid(const JsonDocument& report, const std::function<void(const JsonDocument&)>& during) {
        BringTheRaids();
        const JsonDocument raid = Do("player.raids.update", {{"planetId", "planet1"}});
        now = raid["startTime"].get<int64_t>() + 10;
        JsonDocument args = report;
        args["battleId"] =
            Do("player.raids.start", {{"planetId", "planet1"}, {"raidMissionId", raid["raidMissionId"]}})["battleId"];
        during(args["battleId"]);
        Do("player.raids.complete", args);
    }

    // The other player, signed up, attacks this one and wins with a report of the given members: the target that he
    // was offered.
    JsonDocument AttackedByTheOther(const JsonDocument& report) {
        other.SignUp("rovuz");
        const JsonDocument target = OfferedToTheOther();
        JsonDocument args = {{"battleId", target["battleId"]},
                             {"stars", 1},
                             {"baseDamagePercent", 40},
                             {"replayData", JsonDocument::object()}};
        args.update(report);
        other.Do("player.pvp.battle.start", {{"targetId", player.playerId}});
        other.Do("player.pvp.battle.complete", args);
        now += 60;
        return target;
    }

    int squads = 0;
    // How far the other player's game's clock runs ahead of the server's, or behind it below 0.
    int64_t otherClockAhead = 0;
    // Through whichever server runs.
    ProtocolPlayer other{[this](const LocalServer::Request& request) { return server->Handle(request); }, "key",
                         [this] { return now + otherClockAhead; },
                         [this](const std::string& playerId) { ProtocolPlayer::BeginTheStory(*server, playerId); },
                         [this](const std::string& playerId) { ProtocolPlayer::ArmForAnAttack(*server, playerId); }};
};

// The waves of a defence and of a raid kill his champion and the squad's troops that he sent out, while his barracks
// waits for room in a full starport; his client breaks the champion, empties the squad building and lets the
// barracks go on at the battle's end, and so does the server.
TEST_F(Settlement, ADefenceTakesWhatTheDefenderLostAndLetsHisQueuesGoOn) {
    const JsonDocument report = {
        {"stars", 1},
        {"defendingUnitsKilled", {{CHAMPION, 1}, {RIFLEMAN, 2}}},
        {"attackingUnitsKilled", {{"rovuzRifleman1", 6}}},
        {"defenderGuildTroopsSpent", {{RIFLEMAN, 3}}},
    };
    // Two of the units that he trained go out to defend.
    const auto spendTwo = [this](const JsonDocument& battleId) {
        Do("player.deployable.spend", {{"battleId", battleId}, {"units", {{{"uid", RIFLEMAN}}, {{"uid", RIFLEMAN}}}}});
    };
    const std::function<void()> defences[] = {
        [&] { DefendAgainstTheWaves(report, spendTwo); },
        [&] { DefendAgainstARaid(report, spendTwo); },
    };
    for (const auto& defend : defences) {
        Begin();
        // The starport holds 22, and the barracks is given 24 in two helpings.
        for (int helping = 0; helping < 2; ++helping) {
            Do("player.deployable.train", {{"constructor", "bld_7"}, {"unitTypeId", RIFLEMAN}, {"quantity", 12}});
            now += 1000;
        }
        defend();
        now += 600;

        const JsonDocument model = ModelAfterARestart();
        EXPECT_EQ(ChampionIn(model), (JsonDocument{{"amount", 0}, {"capacity", 0}}));
        EXPECT_EQ(model["donatedTroops"], (JsonDocument{{RIFLEMAN, {{"giverB", 2}}}}));
        EXPECT_EQ(model["frozenBuildings"], JsonDocument::array());
        EXPECT_EQ(model["inventory"]["subStorage"]["troop"]["storage"][RIFLEMAN]["amount"], 22);
    }
}

// His barracks waits behind a full army as he attacks: its next unit comes due between his search and the battle's
// start, where his game looks before the battle and finds no room for it. Time stands still for the queue until he is
// home, where the room that the battle made takes one unit and the rest train on from then, as his game has it.
TEST_F(Settlement, AQueueThatFindsNoRoomAtTheBattlesStartStandsStillUntilTheBattlesEnd) {
    const std::vector<int64_t> trained = QueueBehindTheArmy(0);
    ASSERT_EQ(trained.size(), 4u);
    ASSERT_GT(trained[1] - trained[0], 1);
    ExpectTheQueueToStandStillFrom(AttackBetween(trained[0] - 1, trained[0] + 1), trained, 0);
}

// Four riflemen wait behind his army, which the starport's 22 leave room for one more or not: answers when each is due.
std::vector<int64_t> Settlement::QueueBehindTheArmy(int roomLeft) {
    // In two helpings, as the barracks' queue holds twenty.
    Do("player.deployable.train", {{"constructor", "bld_7"}, {"unitTypeId", RIFLEMAN}, {"quantity", 11}});
    now += 1000;
    Do("player.deployable.train", {{"constructor", "bld_7"}, {"unitTypeId", RIFLEMAN}, {"quantity", 11 - roomLeft}});
    other.SignUp("rovuz");
    now += server->InTheGameSeconds() + 1000;
    Do("player.deployable.train", {{"constructor", "bld_7"}, {"unitTypeId", RIFLEMAN}, {"quantity", 4}});
    return QueueEnds();
}

// He searches until he is offered the other player, and starts the attack on him later: answers the battle's id.
auto Settlement::AttackBetween(int64_t searchAt, int64_t startAt) -> JsonDocument {
    now = searchAt;
    JsonDocument target;
    for (int search = 0; search < 30 && target["playerId"] != other.Id(); ++search) {
        target = Search();
    }
    EXPECT_EQ(target["playerId"], other.Id());
    now = startAt;
    Do("player.pvp.battle.start", {{"targetId", other.Id()}});
    return target["battleId"];
}

// One rifleman goes in, and the battle ends without a star.
void Settlement::ComeHomeFrom(const JsonDocument& battleId, int64_t at) {
    Do("player.deployable.spend", {{"battleId", battleId}, {"units", {{{"uid", RIFLEMAN}}}}});
    now = at;
    Do("player.pvp.battle.complete",
       {{"battleId", battleId}, {"stars", 0}, {"baseDamagePercent", 0}, {"replayData", JsonDocument::object()}});
}

// He comes home long after his queue's last unit was due, and his game starts again: his army is full, one unit having
// come out into the room that the battle made, and the queue behind it has stood still since its unit `first` came
// due, the first that found no room as the battle began.
void Settlement::ExpectTheQueueToStandStillFrom(const JsonDocument& battleId, const std::vector<int64_t>& trained,
                                                size_t first) {
    const int64_t home = trained.back() + 100;
    ComeHomeFrom(battleId, home);
    const JsonDocument model = ModelAfterARestart();
    EXPECT_EQ(model["inventory"]["subStorage"]["troop"]["storage"][RIFLEMAN]["amount"], 22);
    std::vector<int64_t> expected;
    for (size_t unit = first + 1; unit < trained.size(); ++unit) {
        expected.push_back(trained[unit] + home - trained[first]);
    }
    EXPECT_EQ(QueueEnds(), expected);
}

// His army has room for one more, and two units of his queue come due between his search and the battle's start:
// the first takes the room as his game looks before the battle, the second finds none. The queue stands still from
// the second until he is home, where the first has come out on time: his game moves the queue by as long as the
// second waited, where the server moved it by as long as the first had, later by their difference.
TEST_F(Settlement, AQueueStandsStillThroughTheBattleFromItsFirstUnitThatFoundNoRoom) {
    const std::vector<int64_t> trained = QueueBehindTheArmy(1);
    ASSERT_EQ(trained.size(), 4u);
    ExpectTheQueueToStandStillFrom(AttackBetween(trained[0] - 1, trained[1] + 1), trained, 1);
}

// A game that starts again has no mark of what took room before the battle that it broke off: once he makes room,
// the queue moves by as long as its first unit has waited.
TEST_F(Settlement, AQueueThawedAfterAStartMovesByItsFirstUnitsWait) {
    const std::vector<int64_t> trained = QueueBehindTheArmy(1);
    ASSERT_EQ(trained.size(), 4u);
    AttackBetween(trained[0] - 1, trained[1] + 1);
    ModelAfterARestart();
    now = trained[3] + 100;
    Do("player.deployable.remove", {{"deployablesToRemove", {{RIFLEMAN, 1}}}});

    const int64_t stood = now - trained[0];
    EXPECT_EQ(QueueEnds(), (std::vector<int64_t>{trained[1] + stood, trained[2] + stood, trained[3] + stood}));
}

// His barracks' upgrade, begun behind his queue, ends after his search and before the attack's start, by when the
// queue's first unit has come due and finds no room: his game, which hands the upgrade over only once he is home,
// counts it as come out on time at its look before the battle, and the queue moves by as long as that unit has
// waited, where the server measured from the upgrade's end.
TEST_F(Settlement, AQueueBehindAnUpgradeThatEndsInTheSearchStandsStillFromItsFirstUnit) {
    QueueBehindTheArmy(0);
    Do("player.building.upgrade", {{"instanceId", "bld_7"}});
    const std::vector<int64_t> queued = QueueEnds();
    ASSERT_EQ(queued.size(), 5u);
    const int64_t upgraded = queued[0];
    const std::vector<int64_t> trained(queued.begin() + 1, queued.end());
    ASSERT_GT(trained[0], upgraded);
    ExpectTheQueueToStandStillFrom(AttackBetween(upgraded - 1, trained[0] + 1), trained, 0);
}

// An army that holds two levels of a unit, one trained before its research and one after: a battle takes the level
// that went out, as his client takes it, and another level of the group only where none of that level is left.
TEST_F(Settlement, ABattleSpendsTheLevelOfTheUnitThatWentOut) {
    EditModel([](JsonDocument& model) {
        JsonDocument& troops = model["inventory"]["subStorage"]["troop"]["storage"];
        troops["empireHeavy1"] = {{"amount", 2}, {"capacity", -1}, {"scale", 1}};
        troops["empireHeavy3"] = {{"amount", 1}, {"capacity", -1}, {"scale", 1}};
        model["missions"]["empireFrontier1"] = {
            {"uid", "empireFrontier1"}, {"campaignUid", "empireFrontier"}, {"earnedStars", 0}, {"status", "default"}};
    });
    const auto spend = [this](const char* uid) {
        const JsonDocument battleId = Do("player.pve.start", {{"missionUid", "empireFrontier1"}})["battleId"];
        Do("player.deployable.spend", {{"battleId", battleId}, {"units", {{{"uid", uid}}}}});
        Do("player.pve.complete", {{"battleId", battleId}, {"stars", 0}});
        return ModelAfterARestart()["inventory"]["subStorage"]["troop"]["storage"];
    };
    JsonDocument troops = spend("empireHeavy3");
    EXPECT_EQ(troops["empireHeavy1"]["amount"], 2);
    EXPECT_EQ(troops["empireHeavy3"]["amount"], 0);
    troops = spend("empireHeavy2");
    EXPECT_EQ(troops["empireHeavy1"]["amount"], 1);
    EXPECT_EQ(troops["empireHeavy3"]["amount"], 0);
}

// Where the content says so, the troops that live through an attack are not used, as the player's client counts them:
// of four riflemen spent, three fell, one of whom the squad's rifleman that fell too makes up for, and two come back.
// The riflemen that a drop ship put down count as the squad's do: its six fell too, and still two come back. A battle
// that the player ended himself uses them all, and so does a content that does not say so.
TEST_F(Settlement, TroopsThatLiveThroughAnAttackComeBackWhereTheContentSaysSo) {
    struct Case {
        bool refunds;
        bool endedByThePlayer;
        bool dropShip;
        int64_t left;
    };
    for (const Case& battle : {Case{false, false, false, 0}, Case{true, false, false, 2}, Case{true, true, false, 0},
                               Case{true, false, true, 2}}) {
        SCOPED_TRACE(testing::Message() << battle.refunds << battle.endedByThePlayer << battle.dropShip);
        if (battle.refunds) {
            UseConstants({{"refund_survivors", "true"}});
            StartServer();
        }
        Begin();
        EditModel([](JsonDocument& model) {
            model["inventory"]["subStorage"]["troop"]["storage"][RIFLEMAN] = {{"amount", 4}, {"capacity", -1}};
            model["missions"]["empireFrontier1"] = {{"uid", "empireFrontier1"},
                                                    {"campaignUid", "empireFrontier"},
                                                    {"earnedStars", 0},
                                                    {"status", "default"}};
        });
        const JsonDocument battleId = Do("player.pve.start", {{"missionUid", "empireFrontier1"}})["battleId"];
        Do("player.deployable.spend",
           {{"battleId", battleId},
            {"units", JsonDocument::array(
                          {{{"uid", RIFLEMAN}}, {{"uid", RIFLEMAN}}, {{"uid", RIFLEMAN}}, {{"uid", RIFLEMAN}}})}});
        // Called a second in, its troops down well before the end a minute later.
        const JsonDocument dropShip = {{"actionId", "SpecialAttackDeployed"},
                                       {"time", 1000},
                                       {"teamType", "Attacker"},
                                       {"specialAttackId", "empireDropship1"}};
        Do("player.pve.complete",
           {{"battleId", battleId},
            {"stars", 1},
            {"attackingUnitsKilled", {{RIFLEMAN, battle.dropShip ? 3 + 6 : 3}}},
            {"attackerGuildTroopsSpent", {{RIFLEMAN, 1}}},
            {"seededTroopsDeployed", JsonDocument::object()},
            {"isUserEnded", battle.endedByThePlayer},
            {"replayData",
             {{"battleActions", battle.dropShip ? JsonDocument::array({dropShip}) : JsonDocument::array()},
              {"battleAttributes", {{"battleEndedAt", 60000}}}}}});
        EXPECT_EQ(ModelAfterARestart()["inventory"]["subStorage"]["troop"]["storage"][RIFLEMAN]["amount"], battle.left);
    }
}

// Another player's attack kills the defender's champion and creature and the squad's troops that defended him: at
// his next start the champion waits for repair, the trap is empty and the troops are gone, and the next attacker
// meets neither the champion nor the creature.
TEST_F(Settlement, AnotherPlayersAttackTakesWhatTheDefenderLost) {
    JsonDocument trap = {{"buildingId", "trap"},
                         {"championUid", "empireRavager1"},
                         {"specialAttackUid", "empireCreatureCarrier1"},
                         {"ready", true}};
    EditModel([&](JsonDocument& model) {
        model["map"]["buildings"].push_back(
            {{"key", "trap"}, {"uid", "empireCreatureTrap1"}, {"x", -12}, {"z", 12}, {"currentStorage", 1}});
        model["creatureTrapData"] = JsonDocument::array({trap});
    });
    const JsonDocument target = AttackedByTheOther({{"defendingUnitsKilled", {{CHAMPION, 1}, {"empireRavager1", 1}}},
                                                    {"defenderGuildTroopsSpent", {{RIFLEMAN, 3}}}});
    EXPECT_EQ(target["champions"], (JsonDocument{{CHAMPION, 1}}));
    EXPECT_EQ(target["creatureTrapData"], JsonDocument::array({trap}));

    JsonDocument model = ModelAfterARestart();
    trap["ready"] = false;
    EXPECT_EQ(ChampionIn(model), (JsonDocument{{"amount", 0}, {"capacity", 0}}));
    EXPECT_EQ(model["creatureTrapData"], JsonDocument::array({trap}));
    EXPECT_EQ(model["map"]["buildings"].back()["currentStorage"], 0);
    EXPECT_EQ(model["donatedTroops"], (JsonDocument{{RIFLEMAN, {{"giverB", 2}}}}));

    other.Do("player.pvp.releaseTarget");
    JsonDocument next = OfferedToTheOther();
    EXPECT_EQ(next["champions"], JsonDocument::object());
    EXPECT_EQ(next["creatureTrapData"], JsonDocument::array({trap}));
}

// A champion whose repair, or a creature whose capture, ended after his owner's last word to the server defends the
// base, as the owner's game has him, against the next attacker: one who falls there is gone again at the owner's next
// start, and one who lives is still there.
TEST_F(Settlement, ADefenderWhoseWorkHasEndedDefendsTheBase) {
    constexpr const char* CREATURE = "empireRavager1";
    const auto trapOf = [](const JsonDocument& holder) {
        for (const JsonDocument& trap : holder["creatureTrapData"]) {
            if (trap["buildingId"] == "trap") {
                return trap;
            }
        }
        return JsonDocument();
    };
    const struct {
        std::string uid;
        // The work, started in the player's base, and how long it takes.
        std::function<void()> start;
        int64_t seconds;
        // Whether the attacker was offered him, and whether he is there at the owner's next start.
        std::function<bool(const JsonDocument& target)> offered;
        std::function<bool(const JsonDocument& model)> there;
    } defenders[] = {
        {CHAMPION,
         [&] {
             EditModel([](JsonDocument& model) {
                 model["inventory"]["subStorage"]["champion"]["storage"][CHAMPION] = {{"amount", 0}, {"capacity", 0}};
             });
             Do("player.deployable.train", {{"constructor", "platform"}, {"unitTypeId", CHAMPION}, {"quantity", 1}});
         },
         60, [](const JsonDocument& target) { return target["champions"].contains(CHAMPION); },
         [](const JsonDocument& model) {
             return ChampionIn(model)["capacity"] == 1 && ChampionIn(model)["amount"] == 1;
         }},
        {CREATURE,
         [&] {
             EditModel([](JsonDocument& model) {
                 model["map"]["buildings"].push_back(
                     {{"key", "trap"}, {"uid", "empireCreatureTrap1"}, {"x", -12}, {"z", 12}, {"currentStorage", 0}});
             });
             Do("player.building.capture", {{"instanceId", "trap"}, {"creatureTroopUid", CREATURE}});
         },
         45, [&](const JsonDocument& target) { return trapOf(target)["ready"] == true; },
         [&](const JsonDocument& model) { return trapOf(model)["ready"] == true; }},
    };
    for (const auto& defender : defenders) {
        for (const bool falls : {true, false}) {
            Begin();
            defender.start();
            now += defender.seconds + 1;

            const JsonDocument killed = falls ? JsonDocument{{defender.uid, 1}} : JsonDocument::object();
            EXPECT_TRUE(defender.offered(AttackedByTheOther({{"defendingUnitsKilled", killed}}))) << defender.uid;
            EXPECT_EQ(defender.there(ModelAfterARestart()), !falls) << defender.uid << (falls ? " fell" : " lived");
        }
    }
}

// The traps that went off in a defence, against waves, a raid or another player's attack, stay spent at his next start
// until he rearms them, as his client leaves them at the battle's end; what else the report names is left alone.
TEST_F(Settlement, TheTrapsThatWentOffInADefenceStaySpent) {
    const JsonDocument report = {{"stars", 1}, {"unarmedTraps", {"spent", "bld_9", "elsewhere"}}};
    const auto nothing = [](const JsonDocument&) {};
    const std::function<void()> defences[] = {
        [&] { DefendAgainstTheWaves(report, nothing); },
        [&] { DefendAgainstARaid(report, nothing); },
        [&] { AttackedByTheOther(report); },
    };
    const auto storageOf = [](const JsonDocument& model, const std::string& key) {
        for (const JsonDocument& building : model["map"]["buildings"]) {
            if (building["key"] == key) {
                return building.value("currentStorage", int64_t{-1});
            }
        }
        throw std::runtime_error(key + " is gone");
    };
    for (const auto& defend : defences) {
        Begin();
        EditModel([](JsonDocument& model) {
            for (const auto& [key, x] : {std::pair{"spent", -12}, std::pair{"armed", -8}}) {
                model["map"]["buildings"].push_back(
                    {{"key", key}, {"uid", "empireStrikeTrap1"}, {"x", x}, {"z", -12}, {"currentStorage", 1}});
            }
        });
        const int64_t turret = storageOf(LogIn(), "bld_9");
        defend();

        const JsonDocument model = ModelAfterARestart();
        EXPECT_EQ(storageOf(model, "spent"), 0);
        EXPECT_EQ(storageOf(model, "armed"), 1);
        EXPECT_EQ(storageOf(model, "bld_9"), turret);
    }
}

// A resident never rearms, and so keeps the traps that went off in another player's attack armed for the next one.
TEST_F(Settlement, AResidentKeepsHisTrapsArmed) {
    constexpr const char* TRAP = "bld_16";
    const std::string resident = ResidentIdOf("issa");
    other.SignUp("rovuz");
    const JsonDocument target = OfferedToTheOther(resident);
    other.Do("player.pvp.battle.start", {{"targetId", resident}});
    other.Do("player.pvp.battle.complete", {{"battleId", target["battleId"]},
                                            {"stars", 1},
                                            {"baseDamagePercent", 40},
                                            {"unarmedTraps", {TRAP}},
                                            {"replayData", JsonDocument::object()}});

    other.Do("player.pvp.releaseTarget");
    const JsonDocument next = OfferedToTheOther(resident);
    const auto trap = std::ranges::find(next["map"]["buildings"], JsonDocument(TRAP),
                                        [](const JsonDocument& building) { return building["key"]; });
    ASSERT_NE(trap, next["map"]["buildings"].end());
    EXPECT_EQ((*trap)["currentStorage"], 1);
}

// His buildings come back from another player's attack as damaged as the attacker's report has them, to be mended.
TEST_F(Settlement, AnotherPlayersAttackLeavesTheDefendersBaseToMend) {
    AttackedByTheOther(
        {{"damagedBuildings", {{"bld_1", 60}, {"bld_9", 100}, {"bld_3", 250}, {"bld_4", -5}, {"elsewhere", 50}}}});
    EXPECT_EQ(ModelAfterARestart()["DamagedBuildings"],
              (JsonDocument{{"bld_1", 60}, {"bld_3", 100}, {"bld_4", 0}, {"bld_9", 100}}));
}

// No client plays a resident's attack, so the server spreads the damage that its score gives over the whole base.
TEST_F(Settlement, AResidentsAttackWhileThePlayerIsAwayLeavesHisBaseToMend) {
    const auto residentDefence = [this] {
        JsonDocument defence;
        server->WithWorld([&](World& world) {
            const JsonDocument defender = world.Player(player.playerId);
            for (const JsonDocument& entry : defender["playerModel"]["battleLogs"]) {
                if (world.IsResident(entry["attacker"]["playerId"])) {
                    defence = entry;
                }
            }
        });
        return defence;
    };
    for (int step = 0; step < 12 && residentDefence().is_null(); ++step) {
        now += 600;
        PostForm("batch=" + Text::UrlEscape(R"({"lastLoginTime":0,"commands":[]})"));
    }
    const JsonDocument defence = residentDefence();
    ASSERT_FALSE(defence.is_null()) << "no resident attacked in two hours";

    const JsonDocument model = ModelAfterARestart();
    JsonDocument expected = JsonDocument::object();
    for (const JsonDocument& building : model["map"]["buildings"]) {
        expected[building["key"].get<std::string>()] = defence["baseDamagePercent"];
    }
    EXPECT_EQ(model["DamagedBuildings"], expected);
}

// An attacker meets the base as its owner has it: a building under upgrade sits out, the squad's troops defend and
// the armory's equipment applies.
TEST_F(Settlement, APlayersBaseIsOfferedWithItsWorkSquadTroopsAndEquipment) {
    const JsonDocument upgrade = {
        {"buildingId", "bld_9"},
        {"contractType", "Upgrade"},
        {"uid", "empireRepeaterTurret2"},
        {"endTime", now + 3600},
        {"tag", ""},
    };
    EditModel([&](JsonDocument& model) {
        JsonDocument done = upgrade;
        done["buildingId"] = "bld_10";
        done["endTime"] = now - 10;
        model["contracts"] = {done, upgrade};
        model["activeArmory"]["equipment"] = {"empireVeteranKit1"};
    });
    other.SignUp("rovuz");

    JsonDocument target = OfferedToTheOther();
    EXPECT_EQ(target["contracts"], JsonDocument::array({upgrade}));
    EXPECT_EQ(target["guildTroops"], (JsonDocument{{RIFLEMAN, {{"giverA", 2}, {"giverB", 3}}}}));
    EXPECT_EQ(target["equipment"], JsonDocument::array({"empireVeteranKit1"}));
}

// What the base holds is the defender's, and so is its time: an attacker whose game's clock runs two minutes behind,
// as a command may lag, meets the work that has ended by the server's clock as ended, and leaves it so: the champion
// whose repair had ended and whom he killed stays fallen. A generator that his attack robs has made what it made until
// the server's now, not until the attacker's, and goes on making from then.
TEST_F(Settlement, AnAttackerWhoseClockRunsBehindMeetsAndLeavesTheBaseByTheServersClock) {
    // By the server's clock, a minute before the search.
    const int64_t ended = now + server->InTheGameSeconds() - 60;
    EditModel([&](JsonDocument& model) {
        model["inventory"]["subStorage"]["champion"]["storage"][CHAMPION] = {{"amount", 0}, {"capacity", 0}};
        model["contracts"] = {
            {{"buildingId", "bld_9"},
             {"contractType", "Upgrade"},
             {"uid", "empireRepeaterTurret2"},
             {"endTime", ended},
             {"tag", ""}},
            {{"buildingId", "platform"},
             {"contractType", "Champion"},
             {"uid", CHAMPION},
             {"endTime", ended},
             {"tag", ""}},
        };
        model["map"]["buildings"].push_back(CreditGenerator("gen", 0, now));
    });
    other.SignUp("rovuz");
    otherClockAhead = -120;

    const JsonDocument target = OfferedToTheOther();
    EXPECT_EQ(target["contracts"], JsonDocument::array());
    EXPECT_EQ(target["champions"], (JsonDocument{{CHAMPION, 1}}));
    const int64_t settled = now;
    other.Do("player.pvp.battle.start", {{"targetId", player.playerId}});
    other.Do("player.pvp.battle.complete", {{"battleId", target["battleId"]},
                                            {"stars", 1},
                                            {"baseDamagePercent", 40},
                                            {"damagedBuildings", {{"gen", 100}}},
                                            {"defendingUnitsKilled", {{CHAMPION, 1}}},
                                            {"replayData", JsonDocument::object()}});
    now += 60;

    const JsonDocument model = ModelAfterARestart();
    EXPECT_EQ(model["battleLogs"].back()["attackDate"], settled);
    EXPECT_EQ(ChampionIn(model), (JsonDocument{{"amount", 0}, {"capacity", 0}}));
    for (const JsonDocument& building : model["map"]["buildings"]) {
        if (building["key"] == "gen") {
            EXPECT_EQ(building["lastCollectTime"], settled);
        }
    }
}

// The armory takes what the game lets the player switch on: equipment that he has researched, for the planet where
// his base stands, in the room that is left; one switched on again keeps its place. A move to a planet that does not
// take a piece switches it off.
TEST_F(Settlement, TheArmoryTakesOnlyWhatThePlayerOwnsForHisPlanetInItsRoom) {
    JsonDocument sheets = JsonDocument::parse(Files::Read(PackedContentFolder() + "/server/sheets.json").value());
    for (JsonDocument& row : sheets.at("EquipmentData")) {
        if (row.at("uid") == "empireSkimmerGuns1") {
            row["planetIDs"] = JsonDocument::array({"planet1"});
        }
        if (row.at("uid") == "empireVeteranKit1") {
            row["planetIDs"] = JsonDocument::array({"planet2"});
        }
    }
    std::filesystem::create_directories(contentCopy.Path() + "/server");
    Files::WriteAtomically(contentCopy.Path() + "/server/sheets.json", sheets.dump());
    std::filesystem::create_directory_symlink(PackedContentFolder() + "/cdn", contentCopy.Path() + "/cdn");
    contentFolder = contentCopy.Path();
    StartServer();
    EditModel([](JsonDocument& model) {
        model["map"]["buildings"].push_back({{"key", "armory"}, {"uid", "empireArmory1"}, {"x", -12}, {"z", 12}});
        model["map"]["buildings"].push_back(NavigationCenter());
        model["upgrades"]["equipment"] = {
            {"empireVeteranKit", 1}, {"empireSkimmerGuns", 1}, {"empireTurretCoils", 1}, {"rovuzVeteranKit", 0}};
        model["activeArmory"]["equipment"] = JsonDocument::array();
        model["unlockedPlanets"] = {"planet2"};
        model["relocationStarCount"] = 99;
    });
    LogIn();
    const auto active = [this] { return LogIn()["activeArmory"]["equipment"]; };
    const auto activate = [this](const std::string& group) {
        return StatusOf("player.equipment.activate", {{"equipmentId", group}});
    };

    EXPECT_NE(activate("rovuzVeteranKit"), 0) << "never researched";
    EXPECT_NE(activate("empireVeteranKit"), 0) << "not for the first planet";
    EXPECT_EQ(activate("empireSkimmerGuns"), 0);
    EXPECT_NE(activate("empireTurretCoils"), 0) << "10 more in an armory of 10 that holds 5";
    EXPECT_EQ(activate("empireSkimmerGuns"), 0);
    EXPECT_EQ(active(), JsonDocument::array({"empireSkimmerGuns1"}));

    Do("player.planet.relocate", {{"planet", "planet2"}});
    EXPECT_EQ(active(), JsonDocument::array());
    EXPECT_EQ(activate("empireVeteranKit"), 0);
    EXPECT_EQ(active(), JsonDocument::array({"empireVeteranKit1"}));
}

}  // namespace
}  // namespace kelvos::server
