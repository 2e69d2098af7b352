#include "server/Actions.h"
#include "server/Residents.h"
#include "support/ProtocolPlayer.h"
#include "tools/server/ServerFixture.h"

namespace kelvos::server {
namespace {

class SeveralPlayers : public ServerFixture {
protected:
    SeveralPlayers() {
        SignUp();
        // The other faction's bases are the ones that are offered first.
        other.SignUp("rovuz");
    }

    // Once this player's game has been silent a while, the other player searches until he is offered him, and wins;
    // then the other player's game falls silent too, while this player's runs again and is heard from once a minute.
    JsonDocument AttackedByTheOther() {
        now += server->InTheGameSeconds();
        for (int search = 0; search < 30; ++search) {
            const JsonDocument target = other.Search();
            if (target["playerId"] == player.playerId) {
                other.Do("player.pvp.battle.start", {{"targetId", target["playerId"]}});
                const JsonDocument entry = other.Do("player.pvp.battle.complete", {{"battleId", target["battleId"]},
                                                                                   {"stars", 2},
                                                                                   {"baseDamagePercent", 70},
                                                                                   {"replayData", {{"actions", 7}}}});
                for (const int64_t silentFrom = now; now < silentFrom + server->InTheGameSeconds();) {
                    now += 60;
                    Do("player.keepAlive");
                }
                return entry;
            }
        }
        throw std::runtime_error("the other player was never offered this one");
    }

    // Whether a search of this player's offers the other one.
    bool OffersTheOther() {
        bool offered = false;
        for (int search = 0; search < 30 && !offered; ++search) {
            offered = Search()["playerId"] == other.Id();
        }
        Do("player.pvp.releaseTarget");
        return offered;
    }

    // What an attacker's search offers once it comes to this player's base, or null when thirty searches never do.
    JsonDocument OfferedTo(ProtocolPlayer& attacker) {
        for (int search = 0; search < 30; ++search) {
            if (JsonDocument target = attacker.Search(); target["playerId"] == player.playerId) {
                return target;
            }
        }
        return JsonDocument();
    }

    // The report of a battle against an offered base that won a star.
    static JsonDocument ReportOf(const JsonDocument& target) {
        return JsonDocument{{"battleId", target["battleId"]}, {"stars", 1}, {"baseDamagePercent", 20}};
    }

    ProtocolPlayer other{*server, "key", [this] { return now; }};
};

TEST_F(SeveralPlayers, AnAttackOnAnotherPlayerIsInHisLogWithItsReplayAndCanBeAvenged) {
    const JsonDocument entry = AttackedByTheOther();
    now += 60;
    const JsonDocument model = LogIn();
    EXPECT_EQ(model["battleLogs"].back(), entry);
    EXPECT_EQ(entry["defender"]["playerId"], player.playerId);
    EXPECT_EQ(Do("player.get")["scalars"]["defensesLost"], 1);
    EXPECT_EQ(Do("player.battle.replay.get", {{"battleId", entry["battleId"]}})["replayData"]["actions"], 7);

    const JsonDocument revenge = Do("player.pvp.getRevengeTarget", {{"opponentId", other.Id()}});
    EXPECT_EQ(revenge["playerId"], other.Id());
    EXPECT_FALSE(revenge["map"]["buildings"].empty());
}

// One attacker at a time: while one player's attack on a base runs, no other is offered it, may begin an attack on
// it or report one that he began from an earlier search, and the base's owner is told that it is under attack until
// its own attacker reports.
TEST_F(SeveralPlayers, ABaseIsAttackedByOneAttackerAtATime) {
    ProtocolPlayer third(*server, "key", [this] { return now; });
    third.SignUp("rovuz");
    now += server->InTheGameSeconds();
    const JsonDocument first = OfferedTo(other);
    const JsonDocument second = OfferedTo(third);
    ASSERT_FALSE(first.is_null());
    ASSERT_FALSE(second.is_null());
    const auto defenderText = [&] { return SavedText(); };

    EXPECT_EQ(other.StatusOf("player.pvp.battle.start", {{"targetId", player.playerId}}), 0);
    EXPECT_EQ(third.StatusOf("player.pvp.battle.start", {{"targetId", player.playerId}}), 2101);
    const std::string underAttack = defenderText();
    EXPECT_EQ(third.StatusOf("player.pvp.battle.complete", ReportOf(second)), 2101);
    EXPECT_TRUE(defenderText() == underAttack);
    EXPECT_TRUE(OfferedTo(third).is_null());
    EXPECT_EQ(Post({MakeCommand("player.pvp.status")}).at(0).at("status"), 2101);

    EXPECT_EQ(other.StatusOf("player.pvp.battle.complete", ReportOf(first)), 0);
    EXPECT_EQ(Post({MakeCommand("player.pvp.status")}).at(0).at("status"), 2103);
    now += server->InTheGameSeconds();
    EXPECT_FALSE(OfferedTo(third).is_null());
}

// A battle that outlasts its mark, which ran out while its report was on its way, is still settled once another
// attacker has taken the base, and the other's attack still holds the base until his own report.
TEST_F(SeveralPlayers, AnAttackWhoseMarkRanOutIsSettledWhileAnotherHoldsTheBase) {
    ProtocolPlayer third(*server, "key", [this] { return now; });
    third.SignUp("rovuz");
    now += server->InTheGameSeconds();
    const JsonDocument first = OfferedTo(other);
    ASSERT_FALSE(first.is_null());
    ASSERT_EQ(other.StatusOf("player.pvp.battle.start", {{"targetId", player.playerId}}), 0);
    now += server->AttackHoldSeconds() + 1;
    const JsonDocument second = OfferedTo(third);
    ASSERT_FALSE(second.is_null());
    ASSERT_EQ(third.StatusOf("player.pvp.battle.start", {{"targetId", player.playerId}}), 0);

    const std::string beforeTheLateReport = SavedText();
    EXPECT_EQ(other.StatusOf("player.pvp.battle.complete", ReportOf(first)), 0);
    EXPECT_TRUE(SavedText() != beforeTheLateReport) << "the late report settled nothing";
    EXPECT_EQ(Post({MakeCommand("player.pvp.status")}).at(0).at("status"), 2101);
    EXPECT_EQ(third.StatusOf("player.pvp.battle.complete", ReportOf(second)), 0);
    EXPECT_EQ(Post({MakeCommand("player.pvp.status")}).at(0).at("status"), 2103);
}

// A defender without medals loses none, and one with a few loses those few; his log says what he lost.
TEST_F(SeveralPlayers, TheDefencesLogShowsTheMedalsThatTheDefenderLost) {
    const auto defenceRating = [this] {
        int64_t rating = 0;
        server->WithWorld([&](World& world) { rating = world.Player(player.playerId)["scalars"]["defenseRating"]; });
        return rating;
    };
    ASSERT_EQ(defenceRating(), 0);
    const JsonDocument first = AttackedByTheOther();
    ASSERT_GT(first["attacker"]["attackRatingDelta"], 1);
    EXPECT_EQ(first["defender"]["defenseRatingDelta"], 0);
    EXPECT_EQ(LogIn()["battleLogs"].back()["defender"]["defenseRatingDelta"], 0);

    server->WithWorld([&](World& world) {
        JsonDocument saved = world.Player(player.playerId);
        saved["scalars"]["defenseRating"] = 1;
        world.SavePlayer(player.playerId, saved);
    });
    const JsonDocument second = AttackedByTheOther();
    EXPECT_EQ(second["defender"]["defenseRatingDelta"], -1);
    EXPECT_EQ(defenceRating(), 0);
}

// A shield that the attacker bought keeps off a revenge, with the reason that the defender's game shows.
TEST_F(SeveralPlayers, ARevengeOnAShieldedAttackerIsRefused) {
    AttackedByTheOther();
    server->WithWorld([&](World& world) {
        JsonDocument saved = world.Player(other.Id());
        saved["playerModel"]["protectedUntil"] = now + 3600;
        world.SavePlayer(other.Id(), saved);
    });
    EXPECT_EQ(StatusOf("player.pvp.getRevengeTarget", {{"opponentId", other.Id()}}), 2100);
    now += 3601;
    EXPECT_EQ(StatusOf("player.pvp.getRevengeTarget", {{"opponentId", other.Id()}}), 0);
}

// Another player's shield holds by the server's clock, not by the searcher's, however far the searcher's game's clock
// is out: until its end by the server's clock nobody is offered him and a revenge on him is refused, and from then on
// he is offered and avenged as the residents see him, unshielded.
TEST_F(SeveralPlayers, AShieldHoldsByTheServersClockWhateverTheSearchersClockSays) {
    AttackedByTheOther();
    ArmForAnAttack();
    const struct {
        int64_t shieldLeft;
        int64_t clockAhead;
        bool shielded;
    } cases[] = {{600, 3600, true}, {-60, -120, false}, {60, 0, true}, {-1, 0, false}};
    for (const auto& row : cases) {
        server->WithWorld([&](World& world) {
            JsonDocument saved = world.Player(other.Id());
            saved["playerModel"]["protectedUntil"] = now + row.shieldLeft;
            world.SavePlayer(other.Id(), saved);
        });
        const auto send = [&](const std::string& action, const JsonDocument& args) {
            JsonDocument command = MakeCommand(action, args);
            command["time"] = now + row.clockAhead;
            return Post({command}).at(0);
        };
        bool offered = false;
        for (int search = 0; search < 30 && !offered; ++search) {
            const JsonDocument answer = send("player.pvp.getNextTarget", JsonDocument::object());
            ASSERT_EQ(answer["status"], 0);
            offered = answer["result"]["playerId"] == other.Id();
        }
        Do("player.pvp.releaseTarget");
        EXPECT_EQ(offered, !row.shielded) << row.shieldLeft << " s left, " << row.clockAhead << " s ahead";
        EXPECT_EQ(send("player.pvp.getRevengeTarget", {{"opponentId", other.Id()}})["status"], row.shielded ? 2100 : 0)
            << row.shieldLeft << " s left, " << row.clockAhead << " s ahead";
        Do("player.pvp.releaseTarget");
    }
}

// A building whose upgrade has ended stands in another player's search and in his visit at its new level, as its
// owner's game shows it, though the server hands the owner's work over only at his next call.
TEST_F(SeveralPlayers, ASearchAndAVisitMeetABuildingWhoseUpgradeHasEndedAtItsNewLevel) {
    const auto uidOf = [](const JsonDocument& map, const std::string& key) {
        for (const JsonDocument& building : map["buildings"]) {
            if (building["key"] == key) {
                return building["uid"].get<std::string>();
            }
        }
        return std::string("none");
    };
    const JsonDocument before = other.LogIn();
    const std::string key = before["map"]["buildings"].at(0)["key"];
    other.Do("player.building.upgrade", {{"instanceId", key}});
    const JsonDocument contracts = other.LogIn()["contracts"];
    ASSERT_EQ(contracts.size(), 1u);
    now = std::max(contracts[0]["endTime"].get<int64_t>(), now) + server->InTheGameSeconds();

    JsonDocument target;
    for (int search = 0; search < 30 && target["playerId"] != other.Id(); ++search) {
        target = Search();
    }
    ASSERT_EQ(target["playerId"], other.Id());
    Do("player.pvp.releaseTarget");
    const JsonDocument visited = Do("player.neighbor.visit", {{"neighborId", other.Id()}})["player"]["playerModel"];
    EXPECT_NE(uidOf(target["map"], key), uidOf(before["map"], key));
    EXPECT_EQ(uidOf(visited["map"], key), uidOf(target["map"], key)) << "the visit shows the stored map";
    EXPECT_EQ(uidOf(target["map"], key), uidOf(other.LogIn()["map"], key)) << "as at the owner's next call";
}

// The other player's game stops in the battle and reports only after its hold has run out, when this player's game
// has started again and shows the base as it stood: his next command carries the credits from before the battle, and
// the server keeps what the battle took all the same, until his next login shows the defence.
TEST_F(SeveralPlayers, AReportAfterItsHoldIsNotGivenBackByTheDefendersNextCommand) {
    now += server->InTheGameSeconds();
    const JsonDocument target = OfferedTo(other);
    ASSERT_EQ(target["playerId"], player.playerId);
    other.Do("player.pvp.battle.start", {{"targetId", player.playerId}});
    constexpr int64_t PAST_THE_HOLD = 20 * 60;
    now += PAST_THE_HOLD;
    const JsonDocument storage = LogIn()["inventory"]["storage"];
    const int64_t shown = storage["credits"]["amount"];
    other.Do("player.pvp.battle.complete", {{"battleId", target["battleId"]},
                                            {"stars", 1},
                                            {"baseDamagePercent", 40},
                                            {"damagedBuildings", {{"bld_1", 100}}},
                                            {"replayData", JsonDocument::object()}});
    const int64_t loot = std::min(shown, target["resources"]["bld_1"]["credits"].get<int64_t>());
    ASSERT_GT(loot, 0);
    JsonDocument amounts = {{"cs", 1}};
    for (const char* currency : {"credits", "materials", "contraband", "crystals"}) {
        amounts[std::string("_") + currency] = storage[currency]["amount"];
    }
    Do("player.keepAlive", amounts);
    EXPECT_EQ(LogIn()["inventory"]["storage"]["credits"]["amount"], shown - loot) << "the loot was given back";
    // The login has shown it: the amounts that the game sends from now on carry it.
    amounts["_credits"] = shown - loot + 10;
    Do("player.keepAlive", amounts);
    EXPECT_EQ(LogIn()["inventory"]["storage"]["credits"]["amount"], shown - loot + 10);
}

// A command is dated by the time that its game stamped it with, however long the game slept between queuing it and
// sending it, but no earlier than the server last heard from that game, less how late a running game's command may
// come, and never before the report of an attack that came meanwhile, which the server settled on the base as it was.
TEST_F(SeveralPlayers, ACommandIsDatedByItsGameBackToWhenTheGameWasLastHeard) {
    enum class Meanwhile { Nothing, Asleep, AttackedInTheSleep };
    const struct {
        const char* what;
        Meanwhile meanwhile;
        // The command's time, from when the game was last heard.
        int64_t stampedAfterHeard;
    } cases[] = {
        {"sent at once", Meanwhile::Nothing, 0},
        {"queued before a sleep of 20 min", Meanwhile::Asleep, 2},
        {"stamped an hour before the game was heard", Meanwhile::Asleep, -3600},
        {"queued before a sleep in which an attack came", Meanwhile::AttackedInTheSleep, 2},
    };
    std::optional<int64_t> upgradeSeconds;
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        SignUp();
        const std::string key = LogIn()["map"]["buildings"].at(0)["key"];
        const int64_t heardAt = now;
        int64_t expectedStart = heardAt + std::max(row.stampedAfterHeard, -COMMAND_LAG_SECONDS);
        if (row.meanwhile != Meanwhile::Nothing) {
            now += 20 * 60;
        }
        if (row.meanwhile == Meanwhile::AttackedInTheSleep) {
            now += server->InTheGameSeconds();
            const JsonDocument target = OfferedTo(other);
            ASSERT_EQ(target["playerId"], player.playerId);
            other.Do("player.pvp.battle.start", {{"targetId", player.playerId}});
            other.Do("player.pvp.battle.complete", ReportOf(target));
            expectedStart = now;
            now += 60;
        }
        JsonDocument command = MakeCommand("player.building.upgrade", {{"instanceId", key}});
        command["time"] = heardAt + row.stampedAfterHeard;
        ASSERT_EQ(Post({command}).at(0).at("status"), 0) << logLines.back();
        int64_t end = 0;
        server->WithWorld([&](World& world) {
            const JsonDocument saved = world.Player(player.playerId);
            for (const JsonDocument& contract : saved["playerModel"]["contracts"]) {
                end = contract["buildingId"] == key ? contract["endTime"].get<int64_t>() : end;
            }
        });
        ASSERT_GT(end, 0);
        if (!upgradeSeconds) {
            upgradeSeconds = end - expectedStart;
        }
        EXPECT_EQ(end - *upgradeSeconds, expectedStart) << "the upgrade began elsewhere";
    }
}

// A player whose game runs is in no search, and a revenge on him is refused with the reason that the game shows: his
// keep-alives keep him in the game, and once his game has been silent a while, as after a pause or a quit, he is away.
TEST_F(SeveralPlayers, APlayerWhoseGameRunsIsOfferedToNobodyAndARevengeOnHimIsRefused) {
    AttackedByTheOther();
    ASSERT_TRUE(OffersTheOther());
    ASSERT_EQ(StatusOf("player.pvp.getRevengeTarget", {{"opponentId", other.Id()}}), 0);
    Do("player.pvp.releaseTarget");

    other.LogIn();
    for (int minute = 0; minute < 10; ++minute) {
        now += 60;
        other.Do("player.keepAlive");
        EXPECT_EQ(StatusOf("player.pvp.getRevengeTarget", {{"opponentId", other.Id()}}), 2102) << minute;
    }
    EXPECT_FALSE(OffersTheOther());

    now += server->InTheGameSeconds() - 1;
    EXPECT_EQ(StatusOf("player.pvp.getRevengeTarget", {{"opponentId", other.Id()}}), 2102);
    now += 1;
    EXPECT_TRUE(OffersTheOther());
    EXPECT_EQ(StatusOf("player.pvp.getRevengeTarget", {{"opponentId", other.Id()}}), 0);
}

// The game keeps its keep-alive interval as a float, and the content may write it "150.5": a game that sends once in
// each interval is in the game throughout, where the server read the interval as 0 and offered him to others' searches
// for some thirty seconds of each cycle.
TEST_F(SeveralPlayers, AKeepAliveIntervalWrittenAsADecimalKeepsAPlayerInTheGame) {
    UseConstants({{"keep_alive_dispatch_wait_time", "150.5"}});
    StartServer();
    SignUp();
    ProtocolPlayer playing(*server, "key", [this] { return now; });
    playing.SignUp("rovuz");
    playing.LogIn();
    const auto offersHim = [&] {
        bool offered = false;
        for (int search = 0; search < 30 && !offered; ++search) {
            offered = Search()["playerId"] == playing.Id();
        }
        Do("player.pvp.releaseTarget");
        return offered;
    };
    for (int cycle = 0; cycle < 3; ++cycle) {
        now += 150;
        EXPECT_FALSE(offersHim()) << "just before his game's send " << cycle;
        playing.Do("player.keepAlive");
    }
    now += server->InTheGameSeconds();
    EXPECT_TRUE(offersHim()) << "once his game has been silent a while";
}

// A revenge is no search, and costs nothing, as the client has it.
TEST_F(SeveralPlayers, ARevengeCostsNothing) {
    AttackedByTheOther();
    const auto credits = [this] { return LogIn()["inventory"]["storage"]["credits"]["amount"].get<int64_t>(); };
    const int64_t before = credits();
    EXPECT_EQ(Do("player.pvp.getRevengeTarget", {{"opponentId", other.Id()}})["creditsCharged"], 0);
    EXPECT_EQ(credits(), before);
}

// Once fought, a revenge avenges the attacker's defences so far, and no other is offered until he attacks again;
// one begun and left avenges nothing.
TEST_F(SeveralPlayers, ARevengeAvengesTheAttackersDefencesOnce) {
    AttackedByTheOther();
    Do("player.pvp.getRevengeTarget", {{"opponentId", other.Id()}});
    Do("player.pvp.releaseTarget");
    EXPECT_FALSE(LogIn()["battleLogs"].back().value("revenged", false));

    const JsonDocument revenge = Do("player.pvp.getRevengeTarget", {{"opponentId", other.Id()}});
    Do("player.pvp.battle.start", {{"targetId", other.Id()}});
    Do("player.pvp.battle.complete", {{"battleId", revenge["battleId"]}, {"stars", 1}, {"baseDamagePercent", 40}});
    const JsonDocument defence = LogIn()["battleLogs"].at(0);
    ASSERT_EQ(defence["defender"]["playerId"], player.playerId);
    EXPECT_TRUE(defence.value("revenged", false));
    EXPECT_EQ(StatusOf("player.pvp.getRevengeTarget", {{"opponentId", other.Id()}}), 2103);

    AttackedByTheOther();
    EXPECT_FALSE(LogIn()["battleLogs"].back().value("revenged", false));
    EXPECT_EQ(StatusOf("player.pvp.getRevengeTarget", {{"opponentId", other.Id()}}), 0);
}

// The log's reader takes a squad's name form-escaped, as every other answer gives it.
TEST_F(SeveralPlayers, TheLogNamesTheAttackersSquadAsItIsCalled) {
    const std::string name = "Rock+Roll,100:41";
    other.FoundSquad({.name = name});
    const JsonDocument entry = AttackedByTheOther();
    EXPECT_EQ(Text::UrlUnescape(entry["attacker"]["guildName"].get<std::string>()), name);
    EXPECT_EQ(Text::UrlUnescape(LogIn()["battleLogs"].back()["attacker"]["guildName"].get<std::string>()), name);
}

// A player who never set a name is nameless in his record; his win reads his record and leaves it as it was, so that
// every player's squad lists, which read the names of others, go on being answered.
TEST_F(SeveralPlayers, ANamelessAttackersWinLeavesEveryonesSquadListsAnswered) {
    server->WithWorld([&](World& world) {
        JsonDocument attacker = world.Player(other.Id());
        attacker.erase("name");
        world.SavePlayer(other.Id(), attacker);
    });
    other.FoundSquad({.name = "Nameless"});
    const JsonDocument entry = AttackedByTheOther();
    EXPECT_EQ(entry["attacker"]["name"], "");
    server->WithWorld([&](World& world) { EXPECT_FALSE(world.Player(other.Id()).contains("name")); });
    EXPECT_EQ(StatusOf("guild.list.open"), 0);
    EXPECT_EQ(StatusOf("guild.search.byName", {{"searchTerm", "Name"}}), 0);
    EXPECT_EQ(StatusOf("guild.create", {{"openEnrollment", true},
                                        {"minScoreAtEnrollment", 0},
                                        {"icon", ""},
                                        {"name", "Named"},
                                        {"description", ""}}),
              0);
    // A record that an earlier server left with a null name reads as nameless too.
    server->WithWorld([&](World& world) {
        JsonDocument attacker = world.Player(other.Id());
        attacker["name"] = nullptr;
        world.SavePlayer(other.Id(), attacker);
    });
    EXPECT_EQ(StatusOf("guild.list.open"), 0);
    EXPECT_EQ(StatusOf("guild.leaderboard.getLeaders"), 0);
    EXPECT_EQ(StatusOf("player.leaderboard.getLeaders"), 0);
}

// An attacker who fights often has let the battle go from his own log long before the defender lets it go from his.
TEST_F(SeveralPlayers, TheDefenderStillWatchesTheBattleOnceItHasLeftTheAttackersLog) {
    const JsonDocument entry = AttackedByTheOther();
    server->WithWorld([&](World& world) {
        JsonDocument attacker = world.Player(other.Id());
        attacker["playerModel"]["battleLogs"] = JsonDocument::array();
        world.SavePlayer(other.Id(), attacker);
    });
    now += 60;
    LogIn();
    EXPECT_EQ(Do("player.battle.replay.get", {{"battleId", entry["battleId"]}})["replayData"]["actions"], 7);
    EXPECT_NE(other.StatusOf("player.battle.replay.get", {{"battleId", entry["battleId"]}}), 0);
}

TEST_F(SeveralPlayers, NobodyReachesWhatIsAnothersOwn) {
    const JsonDocument entry = AttackedByTheOther();
    // Back in the game, as the server notes; the refusals change nothing more.
    LogIn();
    const std::string saved = SavedText();
    const std::string stranger = server->CreatePlayer().playerId;
    const std::pair<std::string, JsonDocument> refused[] = {
        // Revenge only on one who attacked.
        {"player.pvp.getRevengeTarget", {{"opponentId", stranger}}},
        {"player.pvp.getRevengeTarget", {{"opponentId", player.playerId}}},
        {"player.pvp.getRevengeTarget", {{"opponentId", 7}}},
        // Another's battle, and another's name for oneself.
        {"player.pvp.battle.complete", {{"battleId", entry["battleId"]}, {"stars", 3}}},
        {"player.name.set", {{"playerId", other.Id()}, {"playerName", "Taken"}}},
        {"player.get", {{"playerId", other.Id()}}},
    };
    for (const auto& [action, args] : refused) {
        EXPECT_NE(StatusOf(action, args), 0) << action << " " << args;
    }
    EXPECT_EQ(SavedText(), saved);
    // The other's own replay is his; this player reaches it only as the defender.
    EXPECT_NE(other.StatusOf("player.battle.replay.get", {{"battleId", "0123456789abcdef0123456789abcdef"}}), 0);
}

using JsonDocument = nlohmann::json;

// Everything of the world that a command could change, to be compared.
JsonDocument SnapshotOf(World& world) {
    JsonDocument snapshot;
    for (const std::string& playerId : world.PlayerIds()) {
        snapshot["players"][playerId] = world.Player(playerId);
    }
    for (const SquadRecord& squad : world.Squads()) {
        JsonDocument& entry = snapshot["squads"][squad.id];
        entry = {{"name", squad.name},           {"description", squad.description}, {"icon", squad.icon},
                 {"open", squad.openEnrollment}, {"minScore", squad.minScore},       {"extra", squad.extra}};
        for (const SquadMembership& member : world.MembersOf(squad.id)) {
            entry["members"][member.playerId] = {{"rank", static_cast<int32_t>(member.rank)}, {"extra", member.extra}};
        }
        for (const SquadMessage& message : world.MessagesSince(squad.id, "", 0, 1000)) {
            entry["messages"].push_back(message.id);
        }
        entry["chat"] = world.ChatHistory(squad.id);
    }
    return snapshot;
}

// The other player is a plain member of a resident's squad; this one is in none.
TEST_F(SeveralPlayers, HostileSquadRequestsAreRefusedAndChangeNothing) {
    std::string squadId;
    std::string ownerId;
    server->WithWorld([&](World& world) {
        ownerId = ResidentIdOf("mara");
        squadId = world.MembershipOf(ownerId)->squadId;
    });
    other.SignUp("empire");
    other.Do("guild.join", {{"guildId", squadId}});
    JsonDocument before;
    server->WithWorld([&](World& world) { before = SnapshotOf(world); });

    const std::string huge(100'000, 'x');
    const std::pair<std::string, JsonDocument> asOutsider[] = {
        {"guild.edit",
         {{"openEnrollment", true}, {"minScoreAtEnrollment", 0}, {"icon", "SquadSymbols_01"}, {"description", "Ours"}}},
        {"guild.eject", {{"memberId", other.Id()}}},
        {"guild.promote", {{"memberId", other.Id()}}},
        {"guild.troops.request", {{"payToSkip", false}, {"message", "troops"}}},
        {"guild.troops.donate",
         {{"recipientId", other.Id()}, {"requestId", "1"}, {"troopsDonated", {{"empireRifleman1", 1}}}}},
        {"guild.join.accept", {{"memberId", player.playerId}}},
        {"guild.get.chatKey", {{"guildId", squadId}}},
        {"guild.join", {{"guildId", "no such squad"}}},
        {"guild.join", {{"guildId", 42}}},
        {"guild.create",
         {{"openEnrollment", "yes"},
          {"minScoreAtEnrollment", 0},
          {"icon", "SquadSymbols_01"},
          {"name", "New"},
          {"description", ""}}},
        {"guild.create",
         {{"openEnrollment", true},
          {"minScoreAtEnrollment", 0},
          {"icon", "SquadSymbols_01"},
          {"name", huge},
          {"description", ""}}},
        {"guild.join.request", {{"guildId", squadId}, {"message", huge}}},
    };
    for (const auto& [action, args] : asOutsider) {
        EXPECT_NE(StatusOf(action, args), 0) << action << " " << args.dump().substr(0, 100);
    }
    // A plain member has no officer's rights, and speaks for nobody else.
    const std::pair<std::string, JsonDocument> asMember[] = {
        {"guild.eject", {{"memberId", ownerId}}},
        {"guild.promote", {{"memberId", other.Id()}}},
        {"guild.demote", {{"memberId", ownerId}}},
        {"guild.edit",
         {{"openEnrollment", false},
          {"minScoreAtEnrollment", 0},
          {"icon", "SquadSymbols_01"},
          {"description", "Mine"}}},
        {"guild.leave", {{"playerId", ownerId}}},
        {"guild.troops.request", {{"payToSkip", false}, {"message", huge}}},
    };
    for (const auto& [action, args] : asMember) {
        EXPECT_NE(other.StatusOf(action, args), 0) << action;
    }
    JsonDocument after;
    server->WithWorld([&](World& world) { after = SnapshotOf(world); });
    EXPECT_TRUE(after == before) << "a refused request changed the world";
}

TEST_F(SeveralPlayers, BothAreCountedOnTheirPlanet) {
    const JsonDocument stats = Do("player.planet.stats", {{"planets", {"planet1", "planet2"}}});
    size_t residents = 0;
    server->WithWorld([&](World& world) { residents = world.ResidentIds().size(); });
    EXPECT_EQ(stats["planet1"], std::to_string(residents + 2));
    EXPECT_EQ(stats["planet2"], "0");
}

}  // namespace
}  // namespace kelvos::server
