/*
 * Drives a local server with JSON commands, as a game client would, and checks what its residents,
 * the players it runs itself, do in squads, battles, chat and leaderboards. The fixture's
 * constructor has started a server on a temporary folder, and its clock reads `now`, so a test
 * lets time pass by raising `now` and then sending a request. Commands go through `Do`, which also
 * expects status 0, while `WithWorld` reads or edits the saved state behind them. `SignUp` has to
 * come before commands that act for a player, since it fills `player` and `authKey`. The last test
 * builds servers of its own, to compare residents' battles under different seeds.
 */
#include "server/BattleActions.h"
#include "server/Residents.h"
#include "support/ProtocolPlayer.h"
#include "tools/server/ServerFixture.h"

namespace kelvos::server {
namespace {

using Residents = ServerFixture;

// A player without a squad gives an empty name instead of an error, so callers can compare the
// result directly with a guild name that is empty too.
std::string SquadNameOf(World& world, const std::string& playerId) {
    const std::optional<SquadMembership> member = world.MembershipOf(playerId);
    return member ? world.ExistingSquad(member->squadId).name : "";
}

TEST_F(Residents, ANewWorldHasTheContentsResidentsWithTheirSquadsOnce) {
    // Maps each resident's name to his squad's name. Taken before and after the restart, the two
    // maps can be compared whole, so a resident lost or renamed, or one who changed squads, shows
    // up as a difference.
    const auto census = [this] {
        std::map<std::string, std::string> squadsByName;
        server->WithWorld([&](World& world) {
            for (const std::string& residentId : world.ResidentIds()) {
                squadsByName[world.Player(residentId)["name"]] = SquadNameOf(world, residentId);
            }
        });
        return squadsByName;
    };
    const auto residents = census();
    EXPECT_EQ(residents.size(), 16u);
    EXPECT_EQ(residents.at("Mara Venn"), "Dust Runners");
    EXPECT_EQ(residents.at("Cass Imry"), "");
    // The constructor has already started a server on this folder, so this is a restart over saved
    // data: the second server finds the residents there already.
    StartServer();
    EXPECT_EQ(census(), residents);

    server->WithWorld([&](World& world) {
        const std::string kord = ResidentIdOf("kord");
        const JsonDocument player = world.Player(kord);
        EXPECT_EQ(player["playerModel"]["faction"], "rovuz");
        EXPECT_EQ(player["scalars"]["attackRating"], 150);
        // Kord is of the rovuz side, and building uids open with their side's name, so an "empire"
        // prefix here would mean a base built for the wrong faction.
        for (const JsonDocument& building : player["playerModel"]["map"]["buildings"]) {
            EXPECT_FALSE(building["uid"].get<std::string>().starts_with("empire")) << building;
        }
        EXPECT_EQ(world.MembershipOf(kord)->rank, SquadRank::Officer);
        const SquadRecord squad = world.ExistingSquad(world.MembershipOf(kord)->squadId);
        EXPECT_EQ(squad.name, "Quiet Stars");
        EXPECT_FALSE(squad.openEnrollment);
        EXPECT_EQ(squad.minScore, 60);
        EXPECT_FALSE(squad.description.empty());
        EXPECT_FALSE(world.SecretOf(kord)) << "nobody can log in as a resident";
    });
}

TEST_F(Residents, AreThePvpOpponentsAndKeepTheirDefences) {
    SignUp();
    // `Search` first puts a rifleman into an army that has no troop. The target it returns holds
    // the opponent's rating before the battle, which the checks below start from.
    const JsonDocument target = Search();
    // Residents fight each other too, but not while the clock stands still.
    int64_t lostBefore = 0;
    server->WithWorld([&](World& world) {
        lostBefore = world.Player(target["playerId"])["scalars"].value("defensesLost", int64_t{0});
    });
    Do("player.pvp.battle.start", {{"targetId", target["playerId"]}});
    // The result of completing a battle is the log entry itself, so it can be compared with the
    // last entry of the defender's own log.
    const JsonDocument entry = Do(
        "player.pvp.battle.complete",
        {{"battleId", target["battleId"]}, {"stars", 3}, {"baseDamagePercent", 100}, {"replayData", {{"actions", 3}}}});
    server->WithWorld([&](World& world) {
        // A failed ASSERT inside this lambda leaves the lambda alone; the test function goes on
        // after `WithWorld`.
        ASSERT_TRUE(world.IsResident(target["playerId"]));
        const JsonDocument defender = world.Player(target["playerId"]);
        EXPECT_EQ(defender["name"], target["name"]);
        EXPECT_EQ(defender["playerModel"]["battleLogs"].back(), entry);
        EXPECT_EQ(defender["scalars"]["defensesLost"], lostBefore + 1);
        // The defender loses what the attacker gains, but never drops below zero: with a rating of
        // 5 and a gain of 8 he ends at 0, not -3.
        EXPECT_EQ(defender["scalars"]["defenseRating"],
                  std::max<int64_t>(0, target["defenseRating"].get<int64_t>() -
                                           entry["attacker"]["attackRatingDelta"].get<int64_t>()));
        // The log holds the squad's name escaped for a URL, so "Quiet Stars" stands there as
        // "Quiet+Stars". For a resident without a squad both sides are empty.
        EXPECT_EQ(entry["defender"]["guildName"], Text::UrlEscape(SquadNameOf(world, target["playerId"])));
    });
}

// A player without medals loses none to a resident's won attack, and his log says so.
TEST_F(Residents, TakeNoMedalsFromAPlayerWhoHasNone) {
    SignUp();
    const RuleBook rules(PackedContentFolder());
    server->WithWorld([&](World& world) {
        // Records the battle directly, with three stars, instead of waiting for the clock to bring
        // a resident's attack, so attacker, defender and outcome are fixed.
        const JsonDocument entry =
            battle_actions::RecordUnplayedBattle(world, rules, ResidentIdOf("kord"), player.playerId, 3, now, nullptr);
        EXPECT_GT(entry["attacker"]["attackRatingDelta"], 0);
        // The two changes are not mirror images here: the attacker still gains, while the
        // defender, already at zero, has a loss of zero written down.
        EXPECT_EQ(entry["defender"]["defenseRatingDelta"], 0);
        const JsonDocument defender = world.Player(player.playerId);
        EXPECT_EQ(defender["scalars"]["defenseRating"], 0);
        EXPECT_EQ(defender["playerModel"]["battleLogs"].back(), entry);
    });
}

TEST_F(Residents, TalkDonateAndLetInByTheirSquadsRules) {
    SignUp();
    // A second client on the same server. It reads the fixture's `now` at each call, so both
    // players live by one clock.
    ProtocolPlayer veteran(*server, "key", [this] { return now; });
    veteran.SignUp("empire");
    std::string dustRunners;
    std::string ironOath;
    server->WithWorld([&](World& world) {
        dustRunners = world.MembershipOf(ResidentIdOf("mara"))->squadId;
        ironOath = world.MembershipOf(ResidentIdOf("selka"))->squadId;
        JsonDocument document = world.Player(veteran.Id());
        // Puts the veteran well above the forty medals that the squad he applies to asks for. The
        // edit is made on a copy, so it takes effect only with `SavePlayer`.
        document["scalars"]["attackRating"] = 100;
        world.SavePlayer(veteran.Id(), document);
        // A squad building wants the third level of the headquarters.
        document = world.Player(player.playerId);
        // Relies on the headquarters being the first building of a new player's base.
        document["playerModel"]["map"]["buildings"][0]["uid"] = "empireHQ3";
        world.SavePlayer(player.playerId, document);
    });

    // This player joins an open squad, builds a squad building and asks for troops.
    Do("guild.join", {{"guildId", dustRunners}});
    Do("player.building.construct", {{"buildingUid", "empireSquadBuilding1"}, {"position", {{"x", 18}, {"z", 18}}}});
    // Gives the squad building a day to be finished. The keepAlive after it brings the server a
    // request at the new time before troops are asked for.
    now += 24 * 3600;
    Do("player.keepAlive");
    Do("guild.troops.request", {{"payToSkip", false}, {"message", "Anyone?"}});
    // A squad that wants forty medals and an application does not let in just anyone.
    veteran.Do("guild.join.request", {{"guildId", ironOath}, {"message", "Hello"}});

    // Twelve steps of 600 seconds make two hours. The time passes in small steps with a request at
    // each, so the residents get many occasions to act instead of one.
    for (int step = 0; step < 12; ++step) {
        now += 600;
        Do("player.keepAlive");
    }

    const JsonDocument donated = LogIn()["donatedTroops"];
    ASSERT_TRUE(donated.is_object() && !donated.empty()) << donated;
    server->WithWorld([&](World& world) {
        // The gifts are nested: troop, then sender, then count. Each sender has to be a resident
        // of the squad that the player joined.
        for (const auto& [troop, senders] : donated.items()) {
            for (const auto& [sender, count] : senders.items()) {
                EXPECT_TRUE(world.IsResident(sender)) << sender;
                EXPECT_EQ(world.MembershipOf(sender)->squadId, dustRunners);
            }
        }
        // The application was sent before the two hours began, so a membership by now means that
        // it was accepted in the meantime.
        EXPECT_EQ(world.MembershipOf(veteran.Id())->squadId, ironOath);
        // What the server refused them is kept with its reason: the gifts that came once the squad building was full.
        const std::vector<std::pair<int64_t, std::string>> refused = world.ResidentRefusalsAfter(0);
        EXPECT_TRUE(std::ranges::any_of(refused,
                                        [](const std::pair<int64_t, std::string>& noted) {
                                            return Text::Contains(
                                                noted.second,
                                                "guild.troops.donate: the squad building cannot take that many (2319)");
                                        }))
            << refused.size() << " refusals, the last: " << (refused.empty() ? "" : refused.back().second);

        // Every resident's line opens with his squad's key, as a member's client opens it.
        size_t lines = 0;
        for (const SquadRecord& squad : world.Squads()) {
            for (const std::string& stored : world.ChatHistory(squad.id)) {
                // Two layers of JSON: the stored line has a "message" that is itself JSON text,
                // and that one holds the base64 of the initialisation vector and of the encrypted
                // words.
                const JsonDocument envelope =
                    JsonDocument::parse(JsonDocument::parse(stored)["message"].get<std::string>());
                const std::optional<std::string> line =
                    Crypto::DecryptAesCbc(Text::FromBase64(squad.chatKey).value(),
                                          Text::FromBase64(envelope["iv"].get<std::string>()).value(),
                                          Text::FromBase64(envelope["msg"].get<std::string>()).value());
                ASSERT_TRUE(line) << stored;
                const JsonDocument said = JsonDocument::parse(*line);
                EXPECT_FALSE(said["text"].get<std::string>().empty());
                // The name inside the decrypted line must be that of a member of the same squad,
                // so a line signed by an outsider fails.
                EXPECT_TRUE(std::ranges::any_of(world.MembersOf(squad.id), [&](const SquadMembership& member) {
                    return world.Player(member.playerId)["name"] == said["userName"];
                })) << said;
                ++lines;
            }
        }
        // Without this, a world in which nobody had spoken would pass, since the loops above would
        // check nothing.
        EXPECT_GT(lines, 0u);
    });
}

TEST_F(Residents, FillTheLeaderboardsWithThePlayerAmongThem) {
    SignUp();
    const JsonDocument players = Do("player.leaderboard.getLeaders");
    size_t residents = 0;
    server->WithWorld([&](World& world) { residents = world.ResidentIds().size(); });
    // Everyone is listed: the residents and the one player who signed up. It is an ASSERT because
    // the first entry is read below.
    ASSERT_EQ(players["leaders"].size(), residents + 1);
    int64_t previous = std::numeric_limits<int64_t>::max();
    for (size_t place = 0; place < players["leaders"].size(); ++place) {
        const JsonDocument& entry = players["leaders"][place];
        // Ranks count from 1 and are not shared: two entries of equal value at places 0 and 1
        // still have ranks 1 and 2, while the values may only fall or stay level.
        EXPECT_EQ(entry["rank"], place + 1);
        EXPECT_LE(entry["value"].get<int64_t>(), previous);
        previous = entry["value"];
    }
    const JsonDocument& first = players["leaders"][0]["account"]["dravane"]["data"];
    EXPECT_EQ(first["name"], "Kord Maelis") << "the resident with the most medals";
    EXPECT_EQ(first["playerModel"]["guildInfo"]["guildName"], "Quiet+Stars");
    EXPECT_EQ(first["playerModel"]["map"]["hqLevel"], 5);
    EXPECT_TRUE(std::ranges::any_of(players["surrounding"],
                                    [&](const JsonDocument& entry) { return entry["_id"] == player.playerId; }));
    EXPECT_TRUE(Do("player.leaderboard.getLeaders", {{"planetUid", "planet2"}})["leaders"].empty());

    const JsonDocument squads = Do("guild.leaderboard.getLeaders");
    ASSERT_EQ(squads["leaders"].size(), 4u);
    EXPECT_TRUE(squads["surrounding"].empty()) << "the player is in no squad";
    std::map<std::string, int64_t> ranks;
    for (const JsonDocument& entry : squads["leaders"]) {
        EXPECT_FALSE(entry["account"]["dravane"]["data"]["name"].get<std::string>().empty());
        ranks[entry["_id"]] = entry["rank"];
    }
    // The featured squads and those found by name carry the place that the leaderboard gives them.
    for (const JsonDocument& listed : {Do("guild.list.open"), Do("guild.search.byName", {{"searchTerm", "s"}})}) {
        // An empty list would skip the loop below and prove nothing. There, `at` throws for a
        // squad that the leaderboard did not name, instead of quietly adding a rank of 0.
        ASSERT_FALSE(listed.empty());
        for (const JsonDocument& entry : listed) {
            EXPECT_EQ(entry["rank"], ranks.at(entry["_id"])) << entry["name"];
        }
    }
}

TEST_F(Residents, CanBeVisitedWithTheirBaseAndSquad) {
    SignUp();
    const std::string kord = ResidentIdOf("kord");
    const JsonDocument visit = Do("player.neighbor.visit", {{"neighborId", kord}});
    const JsonDocument& neighbor = visit["player"];
    EXPECT_EQ(neighbor["name"], "Kord Maelis");
    EXPECT_EQ(neighbor["scalars"]["attackRating"], 150);
    const JsonDocument& model = neighbor["playerModel"];
    EXPECT_EQ(model["faction"], "rovuz");
    EXPECT_FALSE(model["map"]["buildings"].empty());
    EXPECT_FALSE(model["map"]["planet"].get<std::string>().empty());
    EXPECT_TRUE(model["inventory"].is_object());
    std::string squadId;
    server->WithWorld([&](World& world) { squadId = world.MembershipOf(kord)->squadId; });
    EXPECT_EQ(model["guildInfo"]["guildId"], squadId);
    EXPECT_EQ(model["guildInfo"]["guildName"], "Quiet+Stars");

    // For a resident without a squad the key is left out altogether, not sent empty.
    EXPECT_EQ(
        Do("player.neighbor.visit", {{"neighborId", ResidentIdOf("cass")}})["player"]["playerModel"].count("guildInfo"),
        0u)
        << "a resident without a squad";
    EXPECT_EQ(StatusOf("player.neighbor.visit", {{"neighborId", "nobody"}}), 0) << "not fatal to the client";
    EXPECT_EQ(Do("player.neighbor.visit", {{"neighborId", "nobody"}}).count("player"), 0u) << "but nobody to show";
}

TEST_F(Residents, LeadARunningConflictAndNoneWhereNoConflictRuns) {
    // Set before `SignUp`, so that the player is created at this time too. The running server
    // follows at once, as its clock reads `now` at each call.
    now = 1'717'243'200;  // in the summer of 2024, when the sample game's conflicts run
    SignUp();
    std::set<std::string> running;
    for (const std::string planet : {"planet1", "planet2"}) {
        const JsonDocument conflict = Do("player.leaderboard.tournament.getLeaders", {{"planetUid", planet}});
        // An empty list of leaders counts as no conflict on that planet. Which planet has one is
        // left open; the test needs at least one of the two.
        if (conflict["leaders"].empty()) {
            continue;
        }
        running.insert(planet);
        int64_t previous = std::numeric_limits<int64_t>::max();
        for (const JsonDocument& entry : conflict["leaders"]) {
            EXPECT_LE(entry["value"].get<int64_t>(), previous);
            previous = entry["value"];
        }
        EXPECT_TRUE(conflict["surrounding"].empty()) << "the player has not fought in it";
    }
    EXPECT_FALSE(running.empty()) << "the sample game always has a conflict running";
    EXPECT_TRUE(Do("player.leaderboard.tournament.getLeaders", {{"planetUid", "nowhere"}})["leaders"].empty());
}

// Every ten minutes for two hours, a batch moves the clock on.
using JsonDocument = nlohmann::json;

// Each call has its own folder, clock and server, so two runs share only the content and what the
// seed decides. The result has one text per battle with its date, both names and the stars, which
// makes whole runs comparable with a single ==.
std::vector<std::string> BattlesOverTwoHours(uint64_t seed) {
    TemporaryFolder folder;
    int64_t now = 1'700'000'000;
    // `folder` and `now` are declared before the server and so outlive it, which its clock needs,
    // as it holds a reference to `now`.
    LocalServer server({.contentFolder = PackedContentFolder(),
                        .dataFolder = folder.Path(),
                        .accessKey = "key",
                        .clock = [&now] { return now; },
                        .log = [](const std::string&) {},
                        .residentSeed = seed});
    for (int step = 0; step < 12; ++step) {
        now += 600;
        server.Handle({"POST",
                       "http://localhost/kelvos/batch/json",
                       {{"Authorization", "GAE key"}},
                       "batch=" + Text::UrlEscape(R"({"lastLoginTime":0,"commands":[]})")});
    }
    std::vector<std::string> battles;
    server.WithWorld([&](World& world) {
        for (const std::string& residentId : world.ResidentIds()) {
            const JsonDocument resident = world.Player(residentId);
            for (const JsonDocument& entry : resident["playerModel"]["battleLogs"]) {
                // Takes a battle from its attacker's log only; otherwise one between two residents
                // would be counted again from the defender's log.
                if (entry["attacker"]["playerId"] == residentId) {
                    battles.push_back(fmt::format("{} {} {} {}", entry["attackDate"].dump(),
                                                  entry["attacker"]["name"].dump(), entry["defender"]["name"].dump(),
                                                  entry["stars"].dump()));
                }
            }
        }
    });
    return battles;
}

// A player who is away is attacked now and then, with a record of the landings to watch; one under protection, or
// whom another player attacks, or still in the first-time story, or at the game, is not.
TEST_F(Residents, AttackAPlayerWhoIsAwayAndUnprotectedWithAReplay) {
    const auto residentDefences = [this](const std::string& playerId) {
        std::vector<JsonDocument> defences;
        server->WithWorld([&](World& world) {
            const JsonDocument defender = world.Player(playerId);
            for (const JsonDocument& entry : defender["playerModel"]["battleLogs"]) {
                if (world.IsResident(entry["attacker"]["playerId"])) {
                    defences.push_back(entry);
                }
            }
        });
        return defences;
    };
    SignUp();
    // The next `SignUp` overwrites `player`, so the credentials are kept for the login further
    // down.
    const LocalServer::Credentials awayPlayer = player;
    const std::string away = player.playerId;
    SignUp();
    const std::string shielded = player.playerId;
    server->WithWorld([&](World& world) {
        JsonDocument protectedOne = world.Player(shielded);
        // Protection lasts a day and the loop below two hours, so it cannot run out during the
        // test. The same holds for the attack on the third player.
        protectedOne["playerModel"]["protectedUntil"] = now + 24 * 3600;
        world.SavePlayer(shielded, protectedOne);
    });
    SignUp();
    const std::string attacked = player.playerId;
    const std::string attacker = shielded;
    server->WithWorld([&](World& world) {
        JsonDocument attackedOne = world.Player(attacked);
        attackedOne["currentlyDefending"] = {{"expiration", now + 24 * 3600}, {"attackerId", attacker}};
        world.SavePlayer(attacked, attackedOne);
    });
    // The clock moves on with batches of somebody else's, then with the present player's own.
    for (int step = 0; step < 12; ++step) {
        now += 600;
        // Posted without an authKey, so the batch belongs to none of the three players. `Do` would
        // send the key of the last one signed up and make him present.
        PostForm("batch=" + Text::UrlEscape(R"({"lastLoginTime":0,"commands":[]})"));
    }
    EXPECT_TRUE(residentDefences(shielded).empty());
    EXPECT_TRUE(residentDefences(attacked).empty());
    const std::vector<JsonDocument> defences = residentDefences(away);
    ASSERT_FALSE(defences.empty());
    // No more than one an hour.
    EXPECT_LE(defences.size(), 2u);
    for (const JsonDocument& entry : defences) {
        EXPECT_FALSE(entry.contains("cmsVersion")) << entry;
        EXPECT_FALSE(entry.contains("battleVersion")) << entry;
    }

    player = awayPlayer;
    // `authKey` still belongs to the last player signed up, so the returning one needs a token of
    // his own before he can log in.
    authKey = Do("auth.getAuthToken", TokenRequest(player.playerId, player.secret, player.playerId));
    LogIn();
    const JsonDocument replay =
        Do("player.battle.replay.get", {{"battleId", defences.front()["battleId"]}, {"participantId", away}});
    const JsonDocument& record = replay.at("replayData");
    EXPECT_EQ(record.at("battleType"), "Pvp");
    EXPECT_FALSE(record.at("battleActions").empty());
    EXPECT_NE(record.at("simSeedA"), 0);
    // The recorded base must have as many buildings as the one the player finds at login.
    EXPECT_EQ(record.at("combatEncounter").at("map").at("buildings").size(), LogIn().at("map").at("buildings").size());

    // Back at the game, the player is not attacked while there.
    const size_t before = residentDefences(away).size();
    for (int step = 0; step < 12; ++step) {
        now += 600;
        Do("player.keepAlive");
    }
    EXPECT_EQ(residentDefences(away).size(), before);
}

TEST(ResidentClock, ResidentsAttackEachOtherAsTheSeedDecides) {
    const std::vector<std::string> battles = BattlesOverTwoHours(7);
    // Keeps the comparisons below from passing on empty lists. After that, seed 7 must give the
    // same battles in the same order twice, and seed 8 a different list.
    EXPECT_GT(battles.size(), 5u);
    EXPECT_EQ(BattlesOverTwoHours(7), battles);
    EXPECT_NE(BattlesOverTwoHours(8), battles);
}

}  // namespace
}  // namespace kelvos::server
