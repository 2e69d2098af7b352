#include <condition_variable>
#include <future>
#include <map>

#include "game/server/ServerActions.h"
#include "server/Database.h"
#include "server/World.h"
#include "support/ProtocolPlayer.h"
#include "tools/server/ServerFixture.h"

namespace kelvos::server {
namespace {

using Json = ProtocolPlayer::Json;
using namespace std::chrono_literals;

// What a player who holds the key can make the server spend or keep: each is bounded, and refused beyond its bound
// without keeping anything of it.
class CostlyInput : public ServerFixture {
protected:
    std::string BatchWith(const std::string& padding) {
        const std::string commands = JsonDocument::array({MakeCommand("player.keepAlive")}).dump();
        return "batch=" + Text::UrlEscape(Concat(R"({"authKey": ")", authKey, R"(", "lastLoginTime": )", loginTime,
                                                 R"(, "padding": )", padding, R"(, "commands": )", commands, "}"));
    }

    static std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

    // The statuses of a batch's commands, as sent from an address.
    std::vector<int> StatusesFrom(const std::string& address, const std::vector<JsonDocument>& commands) {
        const LocalServer::Response answer =
            server->Handle({"POST", BATCH_URL, {{"Authorization", "GAE key"}}, FormOf(commands), address});
        const JsonDocument answered = JsonDocument::parse(answer.body);
        std::vector<int> statuses;
        for (const JsonDocument& entry : answered.at("data")) {
            statuses.push_back(entry.at("status"));
        }
        return statuses;
    }
};

// Many small objects side by side cost what their text costs to read, however many there are, while nesting is
// bounded at sixty-four, strings that look like brackets aside.
TEST_F(CostlyInput, OutsideJsonCostsWhatItsTextCosts) {
    SignUp();
    std::string manyObjects = "[";
    for (int i = 0; i < 600'000; ++i) {
        manyObjects += i == 0 ? "{}" : ",{}";
    }
    manyObjects += "]";
    const std::pair<std::string, int> cases[] = {
        {manyObjects, 200},
        {Nested(63), 200},
        {Nested(64), 400},
        {"[\"" + std::string(100, '[') + "\\\"\"]", 200},
        {"[" + Nested(62) + "," + Nested(62) + "]", 200},
        {"{\"a\": {\"b\": " + Nested(63) + "}}", 400},
    };
    for (const auto& [padding, status] : cases) {
        EXPECT_EQ(PostForm(BatchWith(padding)).status, status) << padding.substr(0, 80);
    }
}

// Text within a batch that is JSON in its turn, such as a token request's signed payload, is nested no deeper than
// the batch.
TEST_F(CostlyInput, ASignedPayloadIsNestedNoDeeperThanABatch) {
    SignUp();
    const auto tokenStatus = [&](int depth) {
        const std::string payload =
            Concat(R"({"userId": ")", player.playerId, R"(", "expires": 1, "padding": )", Nested(depth), "}");
        const std::string signature = Text::ToUpper(Text::ToHex(Crypto::HmacSha256(player.secret, payload)));
        return StatusOf("auth.getAuthToken",
                        {{"playerId", player.playerId}, {"requestToken", Text::ToBase64(signature + "." + payload)}});
    };
    EXPECT_EQ(tokenStatus(62), 0);
    EXPECT_EQ(tokenStatus(100), 701);
}

// A batch is read before it waits for the world, so a batch that is no JSON or nested too deeply is refused while
// another batch holds the world.
TEST_F(CostlyInput, ABatchIsReadBeforeItWaitsForTheWorld) {
    SignUp();
    std::promise<void> release;
    std::promise<void> holding;
    std::thread holder([&] {
        server->WithWorld([&](World&) {
            holding.set_value();
            release.get_future().wait();
        });
    });
    holding.get_future().wait();
    std::future<int> refused = std::async(std::launch::async, [&] { return PostForm(BatchWith(Nested(100))).status; });
    const bool answeredMeanwhile = refused.wait_for(10s) == std::future_status::ready;
    release.set_value();
    holder.join();
    EXPECT_TRUE(answeredMeanwhile);
    EXPECT_EQ(refused.get(), 400);
}

// The order in which batches held the world, by their commands' names: each command waits at the gate, within its
// batch's turn, until the gate is opened.
class Gate {
public:
    void Enter(const std::string& name) {
        std::unique_lock lock(mutex);
        entered.push_back(name);
        changed.notify_all();
        changed.wait(lock, [this] { return isOpen; });
    }
    void WaitForOneInside() {
        std::unique_lock lock(mutex);
        changed.wait(lock, [this] { return !entered.empty(); });
    }
    std::vector<std::string> Open() {
        const std::scoped_lock lock(mutex);
        isOpen = true;
        changed.notify_all();
        return entered;
    }
    std::vector<std::string> Entered() {
        const std::scoped_lock lock(mutex);
        return entered;
    }

private:
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::string> entered;
    bool isOpen = false;
};

// Two players who send sixteen batches at once each hold up a third player's one batch by about one batch of each,
// where he waited for all of theirs that came before him.
TEST_F(CostlyInput, APlayersBatchWaitsForAboutOneBatchOfEachOtherPlayer) {
    constexpr int FLOOD = 16;
    constexpr std::string_view GATE = "Refused gate.";
    Gate gate;
    TemporaryFolder otherData;
    LocalServer world({.contentFolder = contentFolder,
                       .dataFolder = otherData.Path(),
                       .accessKey = "key",
                       .log = [&](const std::string& line) {
                           if (line.starts_with(GATE)) {
                               gate.Enter(line.substr(GATE.size(), line.find(':') - GATE.size()));
                           }
                       }});
    std::map<std::string, ProtocolPlayer> players;
    for (const char* name : {"first", "second", "honest"}) {
        players.try_emplace(name, world, "key", [this] { return now; }).first->second.SignUp();
    }
    const auto send = [&](const std::string& name) {
        const JsonDocument batch = {{"authKey", players.at(name).Token()},
                                    {"lastLoginTime", 0},
                                    {"commands", {{{"action", "gate." + name}, {"requestId", 1}, {"time", now}}}}};
        return world
            .Handle({"POST", BATCH_URL, {{"Authorization", "GAE key"}}, "batch=" + Text::UrlEscape(batch.dump())})
            .status;
    };
    std::vector<std::future<int>> sent;
    sent.push_back(std::async(std::launch::async, send, "first"));
    gate.WaitForOneInside();
    for (int each = 1; each < 2 * FLOOD; ++each) {
        sent.push_back(std::async(std::launch::async, send, each % 2 == 0 ? "first" : "second"));
    }
    // Only so that a plain lock would have them all waiting ahead of the honest batch: the turns need no such wait.
    std::this_thread::sleep_for(300ms);
    sent.push_back(std::async(std::launch::async, send, "honest"));
    std::this_thread::sleep_for(100ms);
    gate.Open();
    for (std::future<int>& each : sent) {
        EXPECT_EQ(each.get(), 200);
    }
    const std::vector<std::string> order = gate.Entered();
    ASSERT_EQ(order.size(), 2u * FLOOD + 1);
    EXPECT_LE(std::ranges::find(order, "honest") - order.begin(), 2) << Text::Join(order, " ");
}

// A batch's answer grows no longer than a batch's text may be, and the commands that come after it are refused, where
// a thousand reads of a player with his preferences full made an answer of 66 MB.
TEST_F(CostlyInput, ABatchsAnswerIsNoLongerThanABatchMayBe) {
    SignUp();
    for (int part = 0; part < 4; ++part) {
        Do("player.preferences.set", {{"sharedPrefs", {{Concat("part", part), std::string(16'000, 'x')}}}});
    }
    const LocalServer::Response answer = PostForm(FormOf(std::vector(1'000, MakeCommand("player.get"))));
    ASSERT_EQ(answer.status, 200);
    EXPECT_LT(answer.body.size(), World::LONGEST_BATCH_ANSWER + 100'000);
    const JsonDocument entries = JsonDocument::parse(answer.body).at("data");
    ASSERT_EQ(entries.size(), 1'000u);
    EXPECT_EQ(entries.front().at("status"), 0);
    EXPECT_EQ(entries.back().at("status"), 701);
}

// What one player makes the server keep by flooding it, round after round of a few batches of his, stays within its
// bound however long he goes on, where it grew with every round: the feed that a member holds by polling it from its
// start again and again while an outsider joins and leaves the open squad, and the results kept for resent batches
// of whole copies of a player with his preferences full, each changing his amounts.
TEST_F(CostlyInput, WhatOnePlayersFloodMakesTheServerKeepStaysWithinItsBound) {
    SignUp();
    ProtocolPlayer owner(*server, "key", [this] { return now; });
    ProtocolPlayer holder(*server, "key", [this] { return now; });
    ProtocolPlayer roamer(*server, "key", [this] { return now; });
    for (ProtocolPlayer* each : {&owner, &holder, &roamer}) {
        each->SignUp();
    }
    const std::string squadId = owner.FoundSquad({.name = "OpenDoors"});
    holder.Do(ServerAction::GUILD_JOIN, {{"guildId", squadId}});
    const auto countOf = [&](std::string_view sql, const std::string& id) {
        int64_t count = 0;
        server->WithWorld([&](World& world) { count = Database::Int(world.Store().QueryOne(sql, {id}).value()); });
        return static_cast<size_t>(count);
    };
    const auto comeAndGo = [&] {
        std::vector<Json> commands;
        for (int each = 0; each < 66; ++each) {
            commands.push_back(roamer.Command(ServerAction::GUILD_JOIN, {{"guildId", squadId}}));
            commands.push_back(roamer.Command(ServerAction::GUILD_LEAVE));
        }
        roamer.Post(commands);
        holder.Do(ServerAction::GUILD_NOTIFICATIONS_GET, {{"since", 0}});
        now += 10;
    };
    for (int part = 0; part < 4; ++part) {
        Do("player.preferences.set", {{"sharedPrefs", {{Concat("part", part), std::string(16'000, 'x')}}}});
    }
    const JsonDocument amounts = Amounts(Crystals());
    const auto readMyself = [&] {
        std::vector<JsonDocument> commands;
        for (int each = 0; each < 240; ++each) {
            JsonDocument args = amounts;
            args["_credits"] = args["_credits"].get<int64_t>() + each % 2;
            commands.push_back(MakeCommand("player.get", args));
        }
        Post(commands);
    };

    struct Flood {
        std::string what;
        std::function<void()> round;
        std::function<size_t()> kept;
        size_t bound;
    };
    const Flood floods[] = {
        {"the feed held from its start", comeAndGo,
         [&] { return countOf("SELECT COUNT(*) FROM messages WHERE squadId = ?", squadId); },
         World::FEED_MOST_KEPT + World::FEED_LENGTH},
        {"the results of whole copies of the player", readMyself,
         [&] {
             return countOf("SELECT COALESCE(SUM(length(result)), 0) FROM results WHERE playerId = ?", player.playerId);
         },
         3 * World::LONGEST_BATCH_ANSWER},
    };
    for (const Flood& flood : floods) {
        size_t most = 0;
        for (int round = 0; round < 12; ++round) {
            flood.round();
            most = std::max(most, flood.kept());
        }
        EXPECT_LE(most, flood.bound) << flood.what;
    }
}

// A squad's symbol goes to everybody who lists squads, so it is a sprite's name and no more.
TEST_F(CostlyInput, ASquadsIconIsASpritesName) {
    ProtocolPlayer owner(*server, "key", [this] { return now; });
    owner.SignUp("empire");
    const std::string longIcon(100'000, 's');
    const Json founding = {{"name", "BigIcons"},
                           {"description", ""},
                           {"openEnrollment", true},
                           {"minScoreAtEnrollment", 0},
                           {"icon", longIcon}};
    std::vector<SquadRecord> squadsBefore;
    server->WithWorld([&](World& world) { squadsBefore = world.Squads(); });
    EXPECT_EQ(owner.StatusOf(ServerAction::GUILD_CREATE, founding), 701);
    server->WithWorld([&](World& world) { EXPECT_EQ(world.Squads().size(), squadsBefore.size()); });

    const std::string squadId = owner.FoundSquad({.name = "SmallIcons"});
    const auto edit = [&](const std::string& icon) {
        return owner.StatusOf(
            ServerAction::GUILD_EDIT,
            {{"description", "x"}, {"openEnrollment", true}, {"minScoreAtEnrollment", 0}, {"icon", icon}});
    };
    EXPECT_EQ(edit(longIcon), 701);
    EXPECT_EQ(edit("SquadSymbols_07"), 0);
    server->WithWorld([&](World& world) { EXPECT_EQ(world.ExistingSquad(squadId).icon, "SquadSymbols_07"); });
}

// The versions of a battle's report go into the defender's log and both copies of its record.
TEST_F(CostlyInput, ABattlesVersionsAreNamesAndNoMore) {
    SignUp();
    const JsonDocument target = Search();
    const std::string defenderId = target.at("playerId");
    Do("player.pvp.battle.start", {{"targetId", defenderId}});
    const auto complete = [&](const std::string& cmsVersion, const std::string& battleVersion) {
        return StatusOf("player.pvp.battle.complete", {{"battleId", target.at("battleId")},
                                                       {"stars", 1},
                                                       {"baseDamagePercent", 50},
                                                       {"cmsVersion", cmsVersion},
                                                       {"battleVersion", battleVersion},
                                                       {"replayData", {{"actions", 3}}}});
    };
    const auto defenderSaved = [&] {
        std::string saved;
        server->WithWorld([&](World& world) {
            saved = world.Player(defenderId).dump() + JsonDocument(world.ReplayIds(defenderId)).dump();
        });
        return saved;
    };
    const std::string before = defenderSaved();
    const std::string huge(1 << 20, '9');
    EXPECT_EQ(complete(huge, "32.0"), 701);
    EXPECT_EQ(complete("1", huge), 701);
    EXPECT_EQ(defenderSaved(), before);
    EXPECT_EQ(complete("1", "32.0"), 0);
    EXPECT_NE(defenderSaved(), before);
}

// What an attacker's report puts into what the defender keeps is bounded: the battle's record, of which the defender
// keeps a copy, is refused beyond the size of a battle's, and of the squad's troops that it names only troops of the
// content go into the defender's log entry, which his every command copies.
TEST_F(CostlyInput, AnAttackersReportPutsLittleIntoWhatTheDefenderKeeps) {
    SignUp();
    std::string defenderId;
    size_t before = 0;
    const auto defenderKeeps = [&] {
        size_t kept = 0;
        server->WithWorld([&](World& world) {
            kept = world.Player(defenderId).dump().size();
            for (const std::string& battleId : world.ReplayIds(defenderId)) {
                kept += world.Replay(defenderId, battleId).dump().size();
            }
        });
        return kept;
    };
    const auto attack = [&](const JsonDocument& record, const JsonDocument& squadTroops) {
        const JsonDocument target = Search();
        defenderId = target.at("playerId");
        Do("player.pvp.battle.start", {{"targetId", defenderId}});
        before = defenderKeeps();
        return StatusOf("player.pvp.battle.complete", {{"battleId", target.at("battleId")},
                                                       {"stars", 1},
                                                       {"baseDamagePercent", 50},
                                                       {"attackerGuildTroopsSpent", squadTroops},
                                                       {"replayData", record}});
    };
    const JsonDocument troops = {{"empireRifleman1", 2}};
    JsonDocument strangeTroops = troops;
    strangeTroops[std::string(100'000, 'u')] = 1;
    EXPECT_EQ(attack({{"actions", std::string(12'000, 'a')}}, strangeTroops), 0);
    const JsonDocument log = Do("player.get").at("playerModel").at("battleLogs");
    EXPECT_EQ(log.back().at("attackerGuildTroopsExpended"), troops);
    server->WithWorld([&](World& world) {
        EXPECT_EQ(world.Player(defenderId).at("playerModel").at("battleLogs").back().at("attackerGuildTroopsExpended"),
                  troops);
    });
    EXPECT_EQ(attack({{"actions", std::string(1 << 20, 'a')}}, troops), 701);
    EXPECT_EQ(defenderKeeps(), before);
}

// Every command copies its player's document, so what a client names in it is a name and no more, each intro is
// noted once, and a player keeps a token for each of a few kinds of device.
TEST_F(CostlyInput, APlayersOwnDocumentKeepsNamesAndNoMore) {
    SignUp();
    const std::string longName(1'000, 'n');
    struct Case {
        std::string action;
        JsonDocument refused;
        JsonDocument taken;
    };
    const Case cases[] = {
        {"player.device.register",
         {{"deviceType", "android"}, {"deviceToken", std::string(5'000, 't')}},
         {{"deviceType", "android"}, {"deviceToken", std::string(200, 't')}}},
        {"player.device.register", {{"deviceType", longName}}, {{"deviceType", "ios"}}},
        {"player.fue.setQuest", {{"FueUid", longName}}, {{"FueUid", "fue1"}}},
        {"player.fue.setQuest",
         {{"FueUid", "fue1"}, {"triggers", JsonDocument::array({{{"uid", std::string(20'000, 'u')}}})}},
         {{"FueUid", "fue1"}, {"triggers", JsonDocument::array({{{"uid", "t1"}}})}}},
        {"player.missions.showIntro", {{"campaignUid", longName}}, {{"campaignUid", "empireFrontier"}}},
        {"player.building.upgrade",
         {{"instanceId", "bld_1"}, {"tag", longName}},
         {{"instanceId", "bld_1"}, {"tag", "x"}}},
    };
    for (const Case& row : cases) {
        const std::string before = SavedText();
        EXPECT_EQ(StatusOf(row.action, row.refused), 701) << row.action;
        EXPECT_TRUE(SavedText() == before) << row.action;
        EXPECT_EQ(StatusOf(row.action, row.taken), 0) << row.action << ": " << logLines.back();
    }

    EXPECT_EQ(StatusOf("player.missions.showIntro", {{"campaignUid", "empireFrontier"}}), 0);
    for (const std::string type : {"one", "two"}) {
        EXPECT_EQ(StatusOf("player.device.register", {{"deviceType", type}}), 0) << type;
    }
    EXPECT_EQ(StatusOf("player.device.register", {{"deviceType", "five"}}), 701);
    EXPECT_EQ(StatusOf("player.device.register", {{"deviceType", "one"}, {"deviceToken", "again"}}), 0);
    const JsonDocument model = LogIn();
    EXPECT_EQ(model.at("intros"), JsonDocument::array({"empireFrontier"}));
    EXPECT_EQ(model.at("deviceInfo").size(), 4u);

    // A login whose locale is no name is refused, and the next one is taken.
    const JsonDocument longLocale = {{"playerId", player.playerId}, {"locale", longName}};
    EXPECT_EQ(Post({MakeCommand("player.login", longLocale)}).at(0).at("status"), 701);
    EXPECT_FALSE(Text::Contains(SavedText(), longName));
    LogIn();
}

// A new player costs every world-wide list from then on, so a batch makes one at most, and an address only so
// many in an hour; a client that did not hear its answer and asks again is answered with the same player.
TEST_F(CostlyInput, PlayersAreMadeOneABatchAndAFewAnHourForEachAddress) {
    const auto playerCount = [&] {
        size_t count = 0;
        server->WithWorld([&](World& world) { count = world.PlayerIds().size(); });
        return count;
    };
    const auto generate = [&](const std::string& address, const std::vector<JsonDocument>& commands) {
        return StatusesFrom(address, commands);
    };
    const size_t before = playerCount();
    const JsonDocument first = MakeCommand("auth.preauth.generatePlayer");
    EXPECT_EQ(generate("", {first, MakeCommand("auth.preauth.generatePlayer")}), (std::vector<int>{0, 701}));
    EXPECT_EQ(generate("", {first}), std::vector<int>{0});
    EXPECT_EQ(playerCount(), before + 1);

    for (int i = 1; i < 10; ++i) {
        EXPECT_EQ(generate("10.0.0.1", {MakeCommand("auth.preauth.generatePlayer")}), std::vector<int>{0}) << i;
        now += 60;
    }
    EXPECT_EQ(generate("10.0.0.1", {MakeCommand("auth.preauth.generatePlayer")}), std::vector<int>{0});
    EXPECT_EQ(generate("10.0.0.1", {MakeCommand("auth.preauth.generatePlayer")}), std::vector<int>{701});
    EXPECT_EQ(generate("10.0.0.2", {MakeCommand("auth.preauth.generatePlayer")}), std::vector<int>{0});
    EXPECT_EQ(playerCount(), before + 12);
    // The first of them is an hour old.
    now += 3600 - 9 * 60;
    EXPECT_EQ(generate("10.0.0.1", {MakeCommand("auth.preauth.generatePlayer")}), std::vector<int>{0});
    EXPECT_EQ(generate("10.0.0.1", {MakeCommand("auth.preauth.generatePlayer")}), std::vector<int>{701});
}

// The second identity that an account takes when its player changes sides is a new player too, and counts as one.
TEST_F(CostlyInput, AnAccountsSecondIdentityCountsAsANewPlayer) {
    // The flip open from the start.
    UseConstants({{"faction_flipping_unlock_level", "1"}});
    StartServer();
    SignUp();
    const auto switchSides = [&] { return MakeCommand("player.identity.switch", {{"identityIndex", 1}}); };
    EXPECT_EQ(StatusesFrom("10.0.0.1", {MakeCommand("auth.preauth.generatePlayer"), switchSides()}),
              (std::vector<int>{0, 701}));
    for (int i = 1; i < 10; ++i) {
        EXPECT_EQ(StatusesFrom("10.0.0.1", {MakeCommand("auth.preauth.generatePlayer")}), std::vector<int>{0});
    }
    EXPECT_EQ(StatusesFrom("10.0.0.1", {switchSides()}), std::vector<int>{701});
    EXPECT_EQ(StatusesFrom("10.0.0.2", {switchSides()}), std::vector<int>{0});
    bool hasSecondIdentity = false;
    server->WithWorld([&](World& world) { hasSecondIdentity = world.HasPlayer(player.playerId + "_1"); });
    EXPECT_TRUE(hasSecondIdentity);
}

// World-wide reads walk every player's document under the lock that all batches wait for: one batch walks the
// world a few times, and what it asks beyond is refused.
TEST_F(CostlyInput, ABatchReadsTheWorldAFewTimesAtMost) {
    SignUp();
    ArmForAnAttack();
    const std::pair<std::string, JsonDocument> commands[] = {
        {"player.leaderboard.getLeaders", {{"planetUid", ""}}},
        {"guild.leaderboard.getLeaders", JsonDocument::object()},
        {"guild.list.open", JsonDocument::object()},
        {"player.planet.stats", {{"planets", {"planet1"}}}},
        {"player.pvp.getNextTarget", JsonDocument::object()},
    };
    for (const auto& [action, args] : commands) {
        std::vector<JsonDocument> batch;
        for (int i = 0; i < 1'000; ++i) {
            batch.push_back(MakeCommand(action, args));
        }
        // Those answered come first, and all after them are refused.
        std::vector<int> statuses;
        for (const JsonDocument& entry : Post(batch)) {
            statuses.push_back(entry.at("status"));
        }
        const auto firstRefused = std::ranges::find(statuses, 701);
        const auto answered = firstRefused - statuses.begin();
        EXPECT_GE(answered, 4) << action;
        EXPECT_LT(answered, 200) << action;
        EXPECT_EQ(std::count(firstRefused, statuses.end(), 701), statuses.end() - firstRefused) << action;
        EXPECT_EQ(StatusOf(action, args), 0) << action;
    }
}

// A world-wide command beyond the bound is refused before it reads anything of the world, so that a batch of them
// costs the world no more than those that are answered, and everybody else waits for no more than that.
TEST_F(CostlyInput, ARefusedWorldWideCommandReadsNothing) {
    SignUp();
    ArmForAnAttack();
    constexpr size_t MORE_PLAYERS = 300;
    size_t records = 0;
    server->WithWorld([&](World& world) {
        const JsonDocument document = world.Player(player.playerId);
        for (size_t i = 0; i < MORE_PLAYERS; ++i) {
            world.AddPlayer(Concat("other", i), "secret", document);
            world.AddSquad({.name = Concat("Squad ", i), .faction = "empire"});
        }
        records = world.RecordCount();
    });
    const auto rowsReadBy = [&](const std::string& action, const JsonDocument& args, int& answered) {
        int64_t before = 0;
        server->WithWorld([&](World& world) { before = world.Store().TotalRowsRead(); });
        std::vector<JsonDocument> batch;
        for (int i = 0; i < 1'000; ++i) {
            batch.push_back(MakeCommand(action, args));
        }
        answered = 0;
        for (const JsonDocument& entry : Post(batch)) {
            answered += entry.at("status") == 0 ? 1 : 0;
        }
        int64_t after = 0;
        server->WithWorld([&](World& world) { after = world.Store().TotalRowsRead(); });
        return after - before;
    };
    int answered = 0;
    const int64_t ofCommands = rowsReadBy("player.keepAlive", JsonDocument::object(), answered);
    const std::pair<std::string, JsonDocument> commands[] = {
        {"player.leaderboard.getLeaders", {{"planetUid", ""}}},
        {"guild.list.open", JsonDocument::object()},
        {"player.planet.stats", {{"planets", {"planet1"}}}},
        {"player.pvp.getNextTarget", JsonDocument::object()},
    };
    for (const auto& [action, args] : commands) {
        const int64_t rows = rowsReadBy(action, args, answered);
        EXPECT_GE(answered, 4) << action;
        // Each answered walk reads an id and a document of each player or a row of each squad, and a few rows
        // besides.
        EXPECT_LT(rows - ofCommands, static_cast<int64_t>((answered + 1) * 2 * records)) << action;
    }
}

}  // namespace
}  // namespace kelvos::server
