#include <functional>
#include <tuple>

#include "game/server/ServerActions.h"
#include "server/World.h"
#include "support/ProtocolPlayer.h"
#include "tools/server/ServerFixture.h"

namespace kelvos::server {
namespace {

using Json = ProtocolPlayer::Json;

// A squad of three players at war with a squad of residents, on the server's clock.
class WarActions : public ServerFixture {
protected:
    // With the server's sheets edited first, when `editSheets` is given, and a party of that side.
    explicit WarActions(const std::function<void(Json& sheets)>& editSheets = nullptr,
                        const std::string& faction = "empire") {
        if (editSheets) {
            UseSheets(editSheets);
            StartServer();
        }
        for (int i = 0; i < 3; ++i) {
            players.push_back(NewPlayer(3, faction));
        }
        squadId = players[0].FoundSquad({.name = "Warband"});
        for (int i = 1; i < 3; ++i) {
            players[i].Do(ServerAction::GUILD_JOIN, {{"guildId", squadId}});
        }
    }

    // A player of a side, the Empire's unless named, whose headquarters stands at a level.
    ProtocolPlayer NewPlayer(int64_t hqLevel, const std::string& faction = "empire") {
        ProtocolPlayer player(*server, "key", [this] { return now - commandLag; });
        player.SignUp(faction);
        server->WithWorld([&](World& world) {
            Json document = world.Player(player.Id());
            for (Json& building : document["playerModel"]["map"]["buildings"]) {
                if (building["uid"].get<std::string>().starts_with(faction + "HQ")) {
                    building["uid"] = faction + "HQ" + std::to_string(hqLevel);
                }
            }
            world.SavePlayer(player.Id(), document);
        });
        return player;
    }

    Json PartyIds() const {
        Json ids = Json::array();
        for (const ProtocolPlayer& player : players) {
            ids.push_back(player.Id());
        }
        return ids;
    }

    // Signs the party up and lets the world find the rival.
    Json StartWar() {
        players[0].Do(ServerAction::GUILD_WAR_MATCHMAKING_START,
                      {{"participantIds", PartyIds()}, {"isSameFactionWarAllowed", false}});
        now += 91;
        const std::string warId = players[0].Do(ServerAction::GUILD_GET).at("currentWarId");
        EXPECT_FALSE(warId.empty());
        return players[0].Do(ServerAction::GUILD_WAR_STATUS, {{"warId", warId}});
    }

    // A war battle of either kind: its start, the target that the start names, and its end.
    using WarBattle = std::tuple<const char*, Json, const char*>;

    // A battle on the first rival's war base and one on the first buff base.
    static std::vector<WarBattle> BattlesOf(const Json& war) {
        return {
            {ServerAction::GUILD_WAR_ATTACK_PLAYER_START,
             {{"opponentId", war.at("rival").at("participants").at(0).at("id")}},
             ServerAction::GUILD_WAR_ATTACK_PLAYER_COMPLETE},
            {ServerAction::GUILD_WAR_ATTACK_BASE_START,
             {{"buffBaseUid", war.at("buffBases").at(0).at("buffUid")}},
             ServerAction::GUILD_WAR_ATTACK_BASE_COMPLETE},
        };
    }

    Json Feed(ProtocolPlayer& player) {
        return player.Do(ServerAction::GUILD_NOTIFICATIONS_GET, {{"since", 0}, {"battleVersion", "32.0"}});
    }

    static std::vector<std::string> TypesOf(const Json& feed) {
        std::vector<std::string> types;
        for (const Json& notification : feed) {
            types.push_back(notification.at("type"));
        }
        return types;
    }

    static int64_t Sum(const Json& side, const char* key) {
        int64_t sum = 0;
        for (const Json& participant : side.at("participants")) {
            sum += participant.at(key).get<int64_t>();
        }
        return sum;
    }

    std::vector<ProtocolPlayer> players;
    std::string squadId;
};

// The residents' party is chosen by the rule that a player's must meet, the strongest first, and each defends his
// home base as it stands. The first squad of the other side is too weak to send one, and is passed over.
TEST_F(WarActions, TheRivalsSendTheirStrongestWholePartyToDefendTheirHomeBases) {
    const Json war = StartWar();
    const Json& rivals = war.at("rival").at("participants");
    ASSERT_EQ(rivals.size(), 3u);
    std::vector<int64_t> levels;
    for (const Json& rival : rivals) {
        levels.push_back(rival.at("level"));
    }
    EXPECT_EQ(levels, (std::vector<int64_t>{5, 4, 3}));
    // A member of the party scouts with a unit to attack with, as his game lets him.
    ProtocolPlayer::ArmForAnAttack(*server, players[1].Id());
    for (const Json& rival : rivals) {
        const Json scouted = players[1].Do(ServerAction::GUILD_WAR_SCOUT_PLAYER, {{"participantId", rival.at("id")}});
        server->WithWorld([&](World& world) {
            EXPECT_TRUE(world.IsResident(rival.at("id")));
            EXPECT_EQ(scouted.at("warMap"), world.Player(rival.at("id"))["playerModel"]["map"]) << rival.at("name");
        });
    }
}

// Where no squad of residents can send a whole party, the first of the other side still takes the war up.
TEST_F(WarActions, WithoutAStrongEnoughSquadOfResidentsTheFirstTakesTheWarUp) {
    server->WithWorld([&](World& world) {
        for (const std::string& residentId : world.ResidentIds()) {
            Json resident = world.Player(residentId);
            for (Json& building : resident["playerModel"]["map"]["buildings"]) {
                if (building["uid"] == "rovuzHQ3" || building["uid"] == "rovuzHQ4" || building["uid"] == "rovuzHQ5") {
                    building["uid"] = "rovuzHQ2";
                }
            }
            world.SavePlayer(residentId, resident);
        }
    });
    const Json war = StartWar();
    server->WithWorld(
        [&](World& world) { EXPECT_EQ(world.ExistingSquad(war.at("rival").at("guildId")).name, "Red Talons"); });
    EXPECT_EQ(war.at("rival").at("participants").size(), 3u);
}

TEST_F(WarActions, ALeaderSignsUpCancelsAndSignsUpAgainWithAFullPartyOfStrongEnoughMembers) {
    const Json party = PartyIds();
    ProtocolPlayer weak = NewPlayer(2);
    weak.Do(ServerAction::GUILD_JOIN, {{"guildId", squadId}});
    const std::tuple<ProtocolPlayer*, Json, int32_t> refused[] = {
        {&players[1], party, 2309},
        {&players[0], Json::array({players[0].Id(), players[1].Id()}), 701},
        {&players[0], Json::array({players[0].Id(), players[1].Id(), weak.Id()}), 701},
        {&players[0], Json::array({players[0].Id(), players[1].Id(), players[1].Id()}), 701},
    };
    for (const auto& [leader, ids, status] : refused) {
        EXPECT_EQ(leader->StatusOf(ServerAction::GUILD_WAR_MATCHMAKING_START,
                                   {{"participantIds", ids}, {"isSameFactionWarAllowed", false}}),
                  status)
            << ids.dump();
    }

    players[0].Do(ServerAction::GUILD_WAR_MATCHMAKING_START,
                  {{"participantIds", party}, {"isSameFactionWarAllowed", false}});
    Json squad = players[0].Do(ServerAction::GUILD_GET);
    EXPECT_EQ(squad.at("warSignUpTime"), std::to_string(now));
    for (const Json& member : squad.at("members")) {
        EXPECT_EQ(member.at("warParty"), member.at("playerId") == weak.Id() ? "0" : "1");
    }
    players[0].Do(ServerAction::GUILD_WAR_MATCHMAKING_CANCEL);
    now += 60;
    squad = players[0].Do(ServerAction::GUILD_GET);
    EXPECT_EQ(squad.at("warSignUpTime"), "0");
    EXPECT_EQ(squad.at("currentWarId"), "");
    EXPECT_EQ(TypesOf(Feed(players[1])),
              (std::vector<std::string>{"join", "join", "join", "warMatchMakingBegin", "warMatchMakingCancel"}));
    EXPECT_FALSE(StartWar().is_null());
}

// A leader's game that has not heard yet that a mate of the party it shows has left or been put out signs him up: the
// sign-up is overtaken by the leave, as any officer's action on that mate; one that names a player who was never of
// the squad is refused as before.
TEST_F(WarActions, ASignUpNamingAMateWhoHasGoneMeanwhileIsOvertaken) {
    const Json signUp = {{"participantIds", PartyIds()}, {"isSameFactionWarAllowed", false}};
    players[2].Do(ServerAction::GUILD_LEAVE);
    EXPECT_EQ(players[0].StatusOf(ServerAction::GUILD_WAR_MATCHMAKING_START, signUp), 2310);
    players[2].Do(ServerAction::GUILD_JOIN, {{"guildId", squadId}});
    players[0].Do(ServerAction::GUILD_EJECT, {{"memberId", players[2].Id()}});
    EXPECT_EQ(players[0].StatusOf(ServerAction::GUILD_WAR_MATCHMAKING_START, signUp), 2310);

    ProtocolPlayer stranger = NewPlayer(3);
    EXPECT_EQ(players[0].StatusOf(ServerAction::GUILD_WAR_MATCHMAKING_START,
                                  {{"participantIds", {players[0].Id(), players[1].Id(), stranger.Id()}},
                                   {"isSameFactionWarAllowed", false}}),
              2315);
    EXPECT_EQ(players[0].Do(ServerAction::GUILD_GET).at("warSignUpTime"), "0");
}

TEST_F(WarActions, TheNextWarIsSignedUpForOnceTheLastHasGivenItsRewards) {
    const Json war = StartWar();
    const Json signUp = {{"participantIds", PartyIds()}, {"isSameFactionWarAllowed", false}};
    now = war.at("prepEndTime").get<int64_t>() + 1;
    // A game that has not heard of the war yet may send it, and is told so.
    EXPECT_EQ(players[0].StatusOf(ServerAction::GUILD_WAR_MATCHMAKING_START, signUp), 2310);

    // In the cooldown the squad looks for its next rival, and neither side names the old war any longer.
    now = war.at("actionEndTime").get<int64_t>() + 1;
    players[0].Do(ServerAction::GUILD_WAR_MATCHMAKING_START, signUp);
    const Json squad = players[0].Do(ServerAction::GUILD_GET);
    EXPECT_EQ(squad.at("currentWarId"), "");
    EXPECT_EQ(squad.at("warSignUpTime"), std::to_string(now));
    server->WithWorld([&](World& world) {
        const std::optional<SquadRecord> rival = world.Squad(war.at("rival").at("guildId").get<std::string>());
        ASSERT_TRUE(rival);
        EXPECT_EQ(rival->extra.value("currentWarId", std::string()), "");
    });
    // What the old war gave is still there to collect.
    EXPECT_TRUE(players[1].Do(ServerAction::GUILD_WAR_GET_PARTICIPANT).at("rewards").contains(war.at("id")));

    now += 91;
    const std::string next = players[0].Do(ServerAction::GUILD_GET).at("currentWarId");
    EXPECT_FALSE(next.empty());
    EXPECT_NE(next, war.at("id").get<std::string>());
}

TEST_F(WarActions, TheWarStatusNamesBothSidesTheBuffBasesAndTheOrderedTimes) {
    const Json war = StartWar();
    EXPECT_EQ(war.at("guild").at("guildId"), squadId);
    EXPECT_EQ(war.at("guild").at("participants").size(), 3u);
    EXPECT_EQ(war.at("rival").at("faction"), "rovuz");
    EXPECT_FALSE(war.at("rival").at("participants").empty());
    EXPECT_EQ(war.at("buffBases").size(), 3u);
    EXPECT_EQ(war.at("currentWarId"), war.at("id"));
    EXPECT_EQ(war.at("warSignUpTime"), 0);
    int64_t previous = war.at("startTime");
    for (const char* key :
         {"prepGraceStartTime", "prepEndTime", "actionGraceStartTime", "actionEndTime", "cooldownEndTime"}) {
        EXPECT_LT(previous, war.at(key).get<int64_t>()) << key;
        previous = war.at(key);
    }
    for (const Json& participant : war.at("guild").at("participants")) {
        EXPECT_EQ(participant.at("victoryPoints"), 3);
        EXPECT_EQ(participant.at("turns"), 3);
        EXPECT_EQ(participant.at("level"), 3);
    }
    EXPECT_EQ(TypesOf(Feed(players[2])).back(), "warPrepared");
}

TEST_F(WarActions, MembersScoutInPreparationAndAttackOnlyInAction) {
    const Json war = StartWar();
    const std::string rivalId = war.at("rival").at("participants").at(0).at("id");
    // A member of the party scouts with a unit to attack with, as his game lets him.
    ProtocolPlayer::ArmForAnAttack(*server, players[1].Id());
    const Json scouted = players[1].Do(ServerAction::GUILD_WAR_SCOUT_PLAYER, {{"participantId", rivalId}});
    EXPECT_EQ(scouted.at("scoutingStatus").at("code"), 0);
    EXPECT_TRUE(scouted.at("warMap").at("buildings").is_array());
    EXPECT_EQ(players[1].StatusOf(ServerAction::GUILD_WAR_ATTACK_PLAYER_START, {{"opponentId", rivalId}}), 2409);

    now = war.at("prepEndTime").get<int64_t>() + 1;
    const std::string battleId =
        players[1].Do(ServerAction::GUILD_WAR_ATTACK_PLAYER_START, {{"opponentId", rivalId}}).at("battleId");
    // Held while it is fought.
    EXPECT_EQ(players[2].StatusOf(ServerAction::GUILD_WAR_ATTACK_PLAYER_START, {{"opponentId", rivalId}}), 2403);
    players[1].Do(ServerAction::GUILD_WAR_ATTACK_PLAYER_COMPLETE,
                  {{"battleId", battleId}, {"stars", 2}, {"baseDamagePercent", 60}, {"replayData", Json::object()}});
    Json status = players[1].Do(ServerAction::GUILD_WAR_STATUS, {{"warId", war.at("id")}});
    const Json& attacker = status.at("guild").at("participants").at(1);
    EXPECT_EQ(attacker.at("score"), 2);
    EXPECT_EQ(attacker.at("turns"), 2);
    EXPECT_EQ(status.at("rival").at("participants").at(0).at("victoryPoints"), 1);
    EXPECT_FALSE(status.at("rival").at("participants").at(0).contains("currentlyDefending"));
    // A won attack on another player brings its stars toward a move to another planet, as the game counts them.
    EXPECT_EQ(players[1].LogIn().at("relocationStarCount"), 2);
    // The log's sides name both squads form-escaped, as the war status does.
    const Json logged = players[1].LogIn().at("battleLogs").back();
    EXPECT_EQ(logged.at("attacker").at("guildName"), status.at("guild").at("name"));
    EXPECT_EQ(logged.at("defender").at("guildName"), status.at("rival").at("name"));
    ASSERT_TRUE(Text::Contains(status.at("rival").at("name").get<std::string>(), "+"));

    // Three stars on a base with one uplink left take that one.
    const std::string second =
        players[2].Do(ServerAction::GUILD_WAR_ATTACK_PLAYER_START, {{"opponentId", rivalId}}).at("battleId");
    players[2].Do(ServerAction::GUILD_WAR_ATTACK_PLAYER_COMPLETE, {{"battleId", second}, {"stars", 3}});
    status = players[1].Do(ServerAction::GUILD_WAR_STATUS, {{"warId", war.at("id")}});
    EXPECT_EQ(status.at("guild").at("participants").at(2).at("score"), 1);
    EXPECT_EQ(players[0].StatusOf(ServerAction::GUILD_WAR_ATTACK_PLAYER_START, {{"opponentId", rivalId}}), 2407);
    // A battle that was not begun is not taken.
    EXPECT_EQ(players[0].StatusOf(ServerAction::GUILD_WAR_ATTACK_PLAYER_COMPLETE, {{"battleId", second}, {"stars", 3}}),
              701);
    const std::vector<std::string> feed = TypesOf(Feed(players[0]));
    EXPECT_EQ(std::ranges::count(feed, "warPlayerAttackStart"), 2);
}

// A battle whose hold ran out may still report, when another member has begun on the same base meanwhile: the late
// report ends its own hold, not the other's, so that nobody else begins on the base while the other fights.
TEST_F(WarActions, ALateReportLeavesTheHoldOfAnotherMembersAttack) {
    const Json war = StartWar();
    now = war.at("prepEndTime").get<int64_t>() + 1;
    const std::vector<WarBattle> battles = BattlesOf(war);
    for (const auto& [start, target, complete] : battles) {
        const std::string late = players[1].Do(start, target).at("battleId");
        // Past the hold of 300 seconds.
        now += 301;
        const std::string running = players[2].Do(start, target).at("battleId");
        players[1].Do(complete, {{"battleId", late}, {"stars", 0}, {"replayData", Json::object()}});
        EXPECT_EQ(players[0].StatusOf(start, target), 2403) << start;
        players[2].Do(complete, {{"battleId", running}, {"stars", 0}, {"replayData", Json::object()}});
        now += 10;
    }
}

// A scouted base defends with what its owner's home base holds beside the buildings: a champion who fell stays home.
// The residents' sample bases have neither champions nor traps, so an ally's base shows them.
TEST_F(WarActions, AScoutedBaseComesWithItsChampionsEquipmentAndCreatureTraps) {
    const Json war = StartWar();
    const Json trap = {{"buildingId", "bld_40"},
                       {"championUid", "empireRavager1"},
                       {"specialAttackUid", "empireCreatureCarrier1"},
                       {"ready", true}};
    server->WithWorld([&](World& world) {
        Json document = world.Player(players[2].Id());
        document["playerModel"]["inventory"]["subStorage"]["champion"]["storage"] = {
            {"empireSentinel2", {{"amount", 1}, {"capacity", 1}}},
            {"empireSentinel1", {{"amount", 0}, {"capacity", 0}}}};
        document["playerModel"]["activeArmory"]["equipment"] = {"empireVeteranKit2"};
        document["playerModel"]["creatureTrapData"] = Json::array({trap});
        world.SavePlayer(players[2].Id(), document);
    });

    // A member of the party scouts with a unit to attack with, as his game lets him.
    ProtocolPlayer::ArmForAnAttack(*server, players[1].Id());
    const Json ally = players[1].Do(ServerAction::GUILD_WAR_SCOUT_PLAYER, {{"participantId", players[2].Id()}});
    EXPECT_EQ(ally.at("champions"), Json({{"empireSentinel2", 1}}));
    EXPECT_EQ(ally.at("equipment"), Json({"empireVeteranKit2"}));
    EXPECT_EQ(ally.at("creatureTraps"), Json::array({trap}));
    EXPECT_FALSE(ally.contains("rewards"));

    const Json rival = players[1].Do(ServerAction::GUILD_WAR_SCOUT_PLAYER,
                                     {{"participantId", war.at("rival").at("participants").at(0).at("id")}});
    EXPECT_EQ(rival.at("champions"), Json::object());
    EXPECT_EQ(rival.at("equipment"), Json::array());
    EXPECT_EQ(rival.at("creatureTraps"), Json::array());
}

// Troops given for the war fill the recipient's squad building, whatever the giver's own holds (this giver has none),
// and count on the giver's reputation track as those given in the squad; the answer tells the track.
TEST_F(WarActions, WarTroopsCountOnTheGiversReputationTrack) {
    StartWar();
    server->WithWorld([&](World& world) {
        Json document = world.Player(players[2].Id());
        document["playerModel"]["inventory"]["subStorage"]["troop"]["storage"]["empireRifleman1"] = {{"amount", 10},
                                                                                                     {"capacity", -1}};
        document["playerModel"]["troopDonationProgress"] = {{"donationCount", 4}};
        world.SavePlayer(players[2].Id(), document);
        Json asker = world.Player(players[1].Id());
        asker["playerModel"]["map"]["buildings"].push_back(
            {{"key", "bld_squad"}, {"uid", "empireSquadBuilding1"}, {"x", 18}, {"z", 18}});
        world.SavePlayer(players[1].Id(), asker);
    });
    players[1].Do(ServerAction::GUILD_WAR_TROOPS_REQUEST, {{"payToSkip", false}, {"message", "hold"}});
    const Json request = Feed(players[2]).back();
    ASSERT_EQ(request.at("type"), "troopRequest");

    const Json answer =
        players[2].Do(ServerAction::GUILD_WAR_TROOPS_DONATE, {{"recipientId", players[1].Id()},
                                                              {"requestId", request.at("id")},
                                                              {"troopsDonated", {{"empireRifleman1", 2}}}});
    EXPECT_EQ(answer.at("troopsDonated"), Json({{"empireRifleman1", 2}}));
    EXPECT_EQ(answer.at("troopDonationProgress").at("donationCount"), 6);
    EXPECT_EQ(answer.at("troopDonationProgress").at("lastTrackedDonationTime"), now);
    EXPECT_EQ(answer.at("reputationAwarded"), false);
}

// A war troop request waits as a squad's does, apart from the squad's own: one within its wait is refused with the
// status that the game knows and keeps nothing, one that pays to skip the wait or comes after it is taken, and its
// time is kept for the next login, so that the wait outlasts a restart.
TEST_F(WarActions, AWarTroopRequestWithinItsWaitIsRefusedAndKeepsNothing) {
    StartWar();
    server->WithWorld([&](World& world) {
        Json asker = world.Player(players[1].Id());
        asker["playerModel"]["map"]["buildings"].push_back(
            {{"key", "bld_squad"}, {"uid", "empireSquadBuilding1"}, {"x", 18}, {"z", 18}});
        world.SavePlayer(players[1].Id(), asker);
    });
    const auto request = [&](bool pays) {
        return players[1].StatusOf(ServerAction::GUILD_WAR_TROOPS_REQUEST, {{"payToSkip", pays}, {"message", "hold"}});
    };
    const auto requests = [&] {
        int64_t count = 0;
        for (const Json& message :
             players[0].Do(ServerAction::GUILD_NOTIFICATIONS_GET, {{"since", 0}, {"battleVersion", "32.0"}})) {
            count += message.at("type") == "troopRequest" ? 1 : 0;
        }
        return count;
    };
    const auto askedAt = [&] {
        int64_t time = 0;
        server->WithWorld(
            [&](World& world) { time = world.Player(players[1].Id()).value("lastWarTroopRequestTime", int64_t{0}); });
        return time;
    };
    // The squad's request does not hold the war's.
    EXPECT_EQ(players[1].StatusOf(ServerAction::GUILD_TROOPS_REQUEST, {{"payToSkip", false}, {"message", "home"}}), 0);
    EXPECT_EQ(request(false), 0);
    const int64_t asked = now;
    EXPECT_EQ(askedAt(), asked);
    EXPECT_EQ(requests(), 2);

    now += 20 * 60 - 1;
    EXPECT_EQ(request(false), 2320);
    EXPECT_EQ(askedAt(), asked);
    EXPECT_EQ(requests(), 2);

    EXPECT_EQ(request(true), 0);
    EXPECT_EQ(askedAt(), now);
    EXPECT_EQ(requests(), 3);
    now += 20 * 60;
    EXPECT_EQ(request(false), 0);
    EXPECT_EQ(askedAt(), now);
}

// One giver may give a war request as many troops as a squad request, and the reputation that his track earns fills
// only the room that his squad building leaves him, as the game adds it.
TEST_F(WarActions, AWarDonationIsHeldToOneGiversLimitAndItsReputationToTheGiversRoom) {
    StartWar();
    const Json squadBuilding = {{"key", "bld_squad"}, {"uid", "empireSquadBuilding1"}, {"x", 18}, {"z", 18}};
    server->WithWorld([&](World& world) {
        Json giver = world.Player(players[2].Id());
        giver["playerModel"]["inventory"]["subStorage"]["troop"]["storage"]["empireRifleman1"] = {{"amount", 10},
                                                                                                  {"capacity", -1}};
        giver["playerModel"]["troopDonationProgress"] = {{"donationCount", 8}};
        giver["playerModel"]["map"]["buildings"].push_back(squadBuilding);
        world.SavePlayer(players[2].Id(), giver);
        Json asker = world.Player(players[1].Id());
        asker["playerModel"]["map"]["buildings"].push_back(squadBuilding);
        world.SavePlayer(players[1].Id(), asker);
    });
    players[1].Do(ServerAction::GUILD_WAR_TROOPS_REQUEST, {{"payToSkip", false}, {"message", "hold"}});
    const Json request = Feed(players[2]).back();
    ASSERT_EQ(request.at("type"), "troopRequest");
    const auto donate = [&](int count) {
        return players[2].StatusOf(ServerAction::GUILD_WAR_TROOPS_DONATE,
                                   {{"recipientId", players[1].Id()},
                                    {"requestId", request.at("id")},
                                    {"troopsDonated", {{"empireRifleman1", count}}}});
    };
    EXPECT_EQ(donate(3), 0);
    EXPECT_EQ(donate(2), 2319);
    EXPECT_EQ(donate(1), 0);
    server->WithWorld([&](World& world) {
        const Json giver = world.Player(players[2].Id());
        EXPECT_EQ(giver["playerModel"]["troopDonationProgress"]["donationCount"], 12);
        EXPECT_EQ(giver["playerModel"]["inventory"]["storage"]["reputation"]["amount"], 10);
    });

    // Another giver fills the building before the asker's game has heard of it: asking again then meets a mate who
    // came first, and posts nothing.
    server->WithWorld([&](World& world) {
        Json giver = world.Player(players[0].Id());
        giver["playerModel"]["inventory"]["subStorage"]["troop"]["storage"]["empireRifleman1"] = {{"amount", 10},
                                                                                                  {"capacity", -1}};
        world.SavePlayer(players[0].Id(), giver);
    });
    EXPECT_EQ(players[0].StatusOf(ServerAction::GUILD_WAR_TROOPS_DONATE, {{"recipientId", players[1].Id()},
                                                                          {"requestId", request.at("id")},
                                                                          {"troopsDonated", {{"empireRifleman1", 4}}}}),
              0);
    const size_t posted = Feed(players[2]).size();
    EXPECT_EQ(players[1].StatusOf(ServerAction::GUILD_WAR_TROOPS_REQUEST, {{"payToSkip", true}, {"message", "more"}}),
              2310);
    EXPECT_EQ(Feed(players[2]).size(), posted);
}

// The content keeps the raider back from gifts.
class WarGiftsOfTroops : public WarActions {
protected:
    WarGiftsOfTroops()
        : WarActions([](Json& sheets) {
              for (Json& row : sheets.at("TroopData")) {
                  if (row.at("uid") == "empireRaider1") {
                      row["preventDonation"] = true;
                  }
              }
          }) {}
};

// A war gift is of the giver's troops that the donation screen lists, as a squad gift is: one of the other side's, or
// one that the content keeps back, is refused and keeps nothing.
TEST_F(WarGiftsOfTroops, AreOfTheGiversSideAndNoneThatTheContentKeepsBack) {
    StartWar();
    const std::vector<std::string> troops = {"empireRifleman1", "rovuzRifleman1", "empireRaider1"};
    server->WithWorld([&](World& world) {
        Json giver = world.Player(players[2].Id());
        for (const std::string& uid : troops) {
            giver["playerModel"]["inventory"]["subStorage"]["troop"]["storage"][uid] = {{"amount", 5},
                                                                                        {"capacity", -1}};
        }
        world.SavePlayer(players[2].Id(), giver);
        Json asker = world.Player(players[1].Id());
        asker["playerModel"]["map"]["buildings"].push_back(
            {{"key", "bld_squad"}, {"uid", "empireSquadBuilding1"}, {"x", 18}, {"z", 18}});
        world.SavePlayer(players[1].Id(), asker);
    });
    players[1].Do(ServerAction::GUILD_WAR_TROOPS_REQUEST, {{"payToSkip", false}, {"message", "hold"}});
    const Json request = Feed(players[2]).back();
    const auto give = [&](const std::string& uid) {
        return players[2].StatusOf(
            ServerAction::GUILD_WAR_TROOPS_DONATE,
            {{"recipientId", players[1].Id()}, {"requestId", request.at("id")}, {"troopsDonated", {{uid, 1}}}});
    };
    EXPECT_EQ(give("rovuzRifleman1"), 701);
    EXPECT_EQ(give("empireRaider1"), 701);
    EXPECT_EQ(give("empireRifleman1"), 0);
    server->WithWorld([&](World& world) {
        const Json giver = world.Player(players[2].Id());
        const Json& army = giver["playerModel"]["inventory"]["subStorage"]["troop"]["storage"];
        EXPECT_EQ(army["rovuzRifleman1"]["amount"], 5);
        EXPECT_EQ(army["empireRaider1"]["amount"], 5);
        EXPECT_EQ(army["empireRifleman1"]["amount"], 4);
    });
}

TEST_F(WarActions, AWonBuffBaseBattleCapturesTheBaseAndRaisesItsLevel) {
    const Json war = StartWar();
    // The party's leader scouts with a unit to attack with, as his game lets him.
    ProtocolPlayer::ArmForAnAttack(*server, players[0].Id());
    const std::string buffBase = war.at("buffBases").at(0).at("buffUid");
    EXPECT_EQ(players[0].Do(ServerAction::GUILD_WAR_GET_BASE_STATUS, {{"buffBaseUid", buffBase}}).at("ownerId"), "");
    now = war.at("prepEndTime").get<int64_t>() + 1;
    const std::string battleId =
        players[0].Do(ServerAction::GUILD_WAR_ATTACK_BASE_START, {{"buffBaseUid", buffBase}}).at("battleId");
    EXPECT_EQ(players[0]
                  .Do(ServerAction::GUILD_WAR_GET_BASE_STATUS, {{"buffBaseUid", buffBase}})
                  .at("currentlyDefending")
                  .at("expiration"),
              now + 300);
    players[0].Do(ServerAction::GUILD_WAR_ATTACK_BASE_COMPLETE, {{"battleId", battleId}, {"stars", 1}});
    const Json held = players[0].Do(ServerAction::GUILD_WAR_GET_BASE_STATUS, {{"buffBaseUid", buffBase}});
    EXPECT_EQ(held.at("ownerId"), squadId);
    EXPECT_EQ(held.at("level"), 1);
    EXPECT_EQ(players[1].StatusOf(ServerAction::GUILD_WAR_ATTACK_BASE_START, {{"buffBaseUid", buffBase}}), 2402);
    const Json feed = Feed(players[1]);
    EXPECT_EQ(feed.back().at("type"), "warBuffBaseAttackComplete");
    EXPECT_EQ(feed.back().at("data").at("captured"), true);
}

// A party of the Rovuz, at war with buff bases whose lists of battles a content patch writes otherwise for each side.
class RovuzWarActions : public WarActions {
protected:
    RovuzWarActions()
        : WarActions(
              [](Json& sheets) {
                  std::string rows = "uid,empireBattlesByLevel,rovuzBattlesByLevel\n";
                  for (const char* buff : {"warBuffFirepower", "warBuffArmour", "warBuffTreads"}) {
                      rows += Concat(buff, ",empireWarOutpost1,\"rovuzWarOutpost1\trovuzWarOutpost2\"\n");
                  }
                  sheets = Json::parse(PatchServerSheets(sheets.dump(), {{"WarBuffData", rows}}));
              },
              "rovuz") {}
};

// A capture raises a buff base by the capturing side's list of battles, split at any white space as the game splits
// it: the Rovuz list of two battles takes it to level 1, where the server held it at 0 by the Empire's list of one.
TEST_F(RovuzWarActions, ACaptureRaisesTheBaseByTheCapturingSidesBattles) {
    const Json war = StartWar();
    // The party's leader scouts with a unit to attack with, as his game lets him.
    ProtocolPlayer::ArmForAnAttack(*server, players[0].Id());
    const std::string buffBase = war.at("buffBases").at(0).at("buffUid");
    now = war.at("prepEndTime").get<int64_t>() + 1;
    const std::string battleId =
        players[0].Do(ServerAction::GUILD_WAR_ATTACK_BASE_START, {{"buffBaseUid", buffBase}}).at("battleId");
    players[0].Do(ServerAction::GUILD_WAR_ATTACK_BASE_COMPLETE, {{"battleId", battleId}, {"stars", 1}});
    EXPECT_EQ(players[0].Do(ServerAction::GUILD_WAR_GET_BASE_STATUS, {{"buffBaseUid", buffBase}}).at("level"), 1);
}

// A war battle takes what the attacker lost as any attack does, on a member's base as on a buff base: at his next
// start the champion and the creature that fell and the squad's troops that he sent in are gone, his barracks, which
// waited for room in a full starport, has gone on, and his log lists the units and the squad's troops that went in.
TEST_F(WarActions, AWarBattleTakesWhatTheAttackerLostAndLetsHisQueuesGoOn) {
    constexpr const char* CHAMPION = "empireSentinel1";
    constexpr const char* CREATURE = "empireRavager1";
    constexpr const char* RIFLEMAN = "empireRifleman1";
    const Json war = StartWar();
    now = war.at("prepEndTime").get<int64_t>() + 1;
    ProtocolPlayer& attacker = players[1];
    const std::vector<WarBattle> battles = BattlesOf(war);
    const Json trap = {
        {"buildingId", "trap"}, {"championUid", CREATURE}, {"specialAttackUid", "empireCreatureCarrier1"}};
    for (const auto& [start, target, complete] : battles) {
        server->WithWorld([&](World& world) {
            Json document = world.Player(attacker.Id());
            Json& model = document["playerModel"];
            Json buildings = Json::array();
            for (const Json& building : model["map"]["buildings"]) {
                if (building["key"] != "platform" && building["key"] != "trap") {
                    buildings.push_back(building);
                }
            }
            buildings.push_back({{"key", "platform"}, {"uid", "empireChampionPlatform1"}, {"x", 12}, {"z", 12}});
            buildings.push_back(
                {{"key", "trap"}, {"uid", "empireCreatureTrap1"}, {"x", -12}, {"z", 12}, {"currentStorage", 1}});
            model["map"]["buildings"] = buildings;
            model["creatureTrapData"] = Json::array({trap});
            model["creatureTrapData"][0]["ready"] = true;
            model["inventory"]["subStorage"]["champion"]["storage"][CHAMPION] = {{"amount", 1}, {"capacity", 1}};
            model["inventory"]["subStorage"]["troop"]["storage"] = Json::object();
            model["contracts"] = Json::array();
            model["donatedTroops"] = {{RIFLEMAN, {{"giverA", 2}, {"giverB", 3}}}};
            world.SavePlayer(attacker.Id(), document);
        });
        // The starport holds 22, and the barracks is given 24 in two helpings.
        for (int helping = 0; helping < 2; ++helping) {
            attacker.Do(ServerAction::PLAYER_DEPLOYABLE_TRAIN,
                        {{"constructor", "bld_7"}, {"unitTypeId", RIFLEMAN}, {"quantity", 12}});
            now += 1000;
        }
        const std::string battleId = attacker.Do(start, target).at("battleId");
        attacker.Do(ServerAction::GUILD_WAR_DEPLOYABLE_SPEND,
                    {{"battleId", battleId},
                     {"units", {{{"uid", RIFLEMAN}}, {{"uid", RIFLEMAN}}, {{"uid", CHAMPION}}, {{"uid", nullptr}}}}});
        attacker.Do(complete, {{"battleId", battleId},
                               {"stars", 1},
                               {"attackingUnitsKilled", {{CHAMPION, 1}, {CREATURE, 1}, {RIFLEMAN, 2}}},
                               {"attackerGuildTroopsSpent", {{RIFLEMAN, 3}}},
                               {"replayData", Json::object()}});
        now += 600;
        // Any command hands over what has come due since; a login would also make up for a queue left held.
        attacker.Do(ServerAction::PLAYER_GET);

        Json model;
        server->WithWorld([&](World& world) { model = world.Player(attacker.Id())["playerModel"]; });
        const std::string kind = start;
        EXPECT_EQ(model["inventory"]["subStorage"]["champion"]["storage"][CHAMPION],
                  (Json{{"amount", 0}, {"capacity", 0}}))
            << kind;
        EXPECT_EQ(model["creatureTrapData"][0]["ready"], false) << kind;
        EXPECT_EQ(model["map"]["buildings"].back()["currentStorage"], 0) << kind;
        EXPECT_EQ(model["donatedTroops"], (Json{{RIFLEMAN, {{"giverB", 2}}}})) << kind;
        EXPECT_EQ(model["frozenBuildings"], Json::array()) << kind;
        EXPECT_EQ(model["inventory"]["subStorage"]["troop"]["storage"][RIFLEMAN]["amount"], 22) << kind;
        const Json& logged = model["battleLogs"].back();
        EXPECT_EQ(logged["troopsExpended"], (Json{{RIFLEMAN, 2}, {CHAMPION, 1}})) << kind;
        EXPECT_EQ(logged["attackerGuildTroopsExpended"], (Json{{RIFLEMAN, 3}})) << kind;
    }
}

// The player's game leaves home as it asks for a base to scout for a war's attack, and hands nothing over from then
// on, whatever it asks while he looks at the base: the squad's feed and the fetch that its news may bring, its
// transmissions and the entries asked with them, its keep-alive, the daily crate, the targeted offers as one comes and
// the offer's trigger, a preference stored. A command that it sends only at home shows that he came back without
// attacking, and hands over what came due meanwhile; at home the fetch and the transmissions' question hand over too.
TEST_F(WarActions, NothingIsHandedOverWhileThePlayerScoutsUntilACommandFromHome) {
    constexpr const char* RIFLEMAN = "empireRifleman1";
    const Json war = StartWar();
    now = war.at("prepEndTime").get<int64_t>() + 1;
    ProtocolPlayer& scout = players[1];
    // A member of the party scouts with a unit to attack with, as his game lets him.
    ProtocolPlayer::ArmForAnAttack(*server, players[1].Id());
    const auto riflemen = [&] {
        Json model;
        server->WithWorld([&](World& world) { model = world.Player(scout.Id())["playerModel"]; });
        const Json& held = model["inventory"]["subStorage"]["troop"]["storage"][RIFLEMAN];
        return held.is_object() ? held.value("amount", int64_t{0}) : 0;
    };
    const std::vector<std::pair<const char*, Json>> sentWhileScouting = {
        {ServerAction::GUILD_NOTIFICATIONS_GET, {{"since", 0}, {"battleVersion", "32.0"}}},
        {ServerAction::GUILD_GET, Json::object()},
        {ServerAction::PLAYER_TELVANE_GET_EVENT_MESSAGE, Json::object()},
        {ServerAction::PLAYER_KEEP_ALIVE, Json::object()},
        {ServerAction::PLAYER_CRATE_CHECK_DAILY, Json::object()},
        {ServerAction::PLAYER_STORE_OFFERS_GET, Json::object()},
        {ServerAction::PLAYER_STORE_OFFERS_TRIGGER, {{"offerUid", "offerCrateDeal"}}},
        {ServerAction::PLAYER_TELVANE_GET_COMMAND_CENTER_ENTRY, Json::object()},
        {ServerAction::PLAYER_PREFERENCES_SET, {{"sharedPrefs", {{"seen", "1"}}}}},
    };
    const std::pair<const char*, Json> scoutings[] = {
        {ServerAction::GUILD_WAR_SCOUT_PLAYER, {{"participantId", war.at("rival").at("participants").at(0).at("id")}}},
        {ServerAction::GUILD_WAR_GET_BASE_STATUS, {{"buffBaseUid", war.at("buffBases").at(0).at("buffUid")}}},
    };
    for (const auto& [scouting, target] : scoutings) {
        SCOPED_TRACE(scouting);
        scout.Do(ServerAction::PLAYER_DEPLOYABLE_TRAIN,
                 {{"constructor", "bld_7"}, {"unitTypeId", RIFLEMAN}, {"quantity", 1}});
        const int64_t before = riflemen();
        scout.Do(scouting, target);
        now += 600;
        for (const auto& [action, args] : sentWhileScouting) {
            scout.Do(action, args);
            EXPECT_EQ(riflemen(), before) << action;
        }
        scout.Do(ServerAction::PLAYER_GET);
        EXPECT_EQ(riflemen(), before + 1);
        for (const char* askedAtHome : {ServerAction::GUILD_GET, ServerAction::PLAYER_TELVANE_GET_EVENT_MESSAGE}) {
            scout.Do(ServerAction::PLAYER_DEPLOYABLE_TRAIN,
                     {{"constructor", "bld_7"}, {"unitTypeId", RIFLEMAN}, {"quantity", 1}});
            const int64_t atHome = riflemen();
            now += 600;
            scout.Do(askedAtHome);
            EXPECT_EQ(riflemen(), atHome + 1) << askedAtHome;
        }
    }
}

// On a content copy whose objectives count in other battles too, a war's battles count as a mission's attack does:
// the units and the squad's troops that went in and the buildings that fell, by the uids that the report names, on a
// member's base as on a buff base.
class WarWithObjectivesForOtherBattles : public WarActions {
protected:
    WarWithObjectivesForOtherBattles()
        : WarActions([](Json& sheets) {
              sheets["ObjTable"] = Json::array();
              for (const auto& [uid, type, item] : {std::tuple("deployAny", "deploy_troop", ""),
                                                    std::tuple("destroyTurrets", "destroy_building_type", "turret")}) {
                  sheets["ObjTable"].push_back({{"uid", uid},
                                                {"objBucket", "planet1Daily"},
                                                {"type", type},
                                                {"item", item},
                                                {"hq4", "100000"},
                                                {"crateRewardUid", "crateObjective"},
                                                {"allowPvE", true}});
              }
              sheets["ObjSeries"][0]["objCount"] = "2";
          }) {}
};

TEST_F(WarWithObjectivesForOtherBattles, AWarsBattlesCountAsAMissionsAttackDoes) {
    // The morning of the next day, when a new round has begun, long before its grace.
    now += 12 * 3600;
    const auto counts = [this] {
        std::map<std::string, int64_t> counted;
        const Json model = players[1].LogIn();
        for (const Json& objective : model.at("playerObjectives").at("planet1").at("progress")) {
            counted[objective.at("uid")] = objective.at("count");
        }
        return counted;
    };
    ASSERT_EQ(counts(), (std::map<std::string, int64_t>{{"deployAny", 0}, {"destroyTurrets", 0}}));
    const Json war = StartWar();
    now = war.at("prepEndTime").get<int64_t>() + 1;
    const auto fight = [&](const std::string& start, const Json& opponent, const std::string& complete) {
        const std::string battleId = players[1].Do(start, opponent).at("battleId");
        players[1].Do(
            ServerAction::GUILD_WAR_DEPLOYABLE_SPEND,
            {{"battleId", battleId}, {"units", {{{"uid", "empireRifleman1"}}, {{"uid", "empireRifleman1"}}}}});
        players[1].Do(complete, {{"battleId", battleId},
                                 {"stars", 1},
                                 {"attackerGuildTroopsSpent", {{"empireRifleman1", 3}}},
                                 {"damagedBuildings", {{"b1", 100}, {"b2", 100}, {"b3", 50}}},
                                 {"buildingUids",
                                  {{"b1", "rovuzRepeaterTurret1"}, {"b2", "rovuzHQ3"}, {"b3", "rovuzRepeaterTurret1"}}},
                                 {"replayData", Json::object()}});
    };
    fight(ServerAction::GUILD_WAR_ATTACK_PLAYER_START,
          {{"opponentId", war.at("rival").at("participants").at(0).at("id")}},
          ServerAction::GUILD_WAR_ATTACK_PLAYER_COMPLETE);
    EXPECT_EQ(counts(), (std::map<std::string, int64_t>{{"deployAny", 2 + 3}, {"destroyTurrets", 1}}))
        << "a member's base";
    fight(ServerAction::GUILD_WAR_ATTACK_BASE_START, {{"buffBaseUid", war.at("buffBases").at(0).at("buffUid")}},
          ServerAction::GUILD_WAR_ATTACK_BASE_COMPLETE);
    EXPECT_EQ(counts(), (std::map<std::string, int64_t>{{"deployAny", 2 * (2 + 3)}, {"destroyTurrets", 2}}))
        << "and a buff base";
}

TEST_F(WarActions, TheRivalsAttackOnTheClockTheWarEndsWithRewardsAndTheSquadForgetsItAfterCooldown) {
    const Json war = StartWar();
    now = war.at("actionEndTime").get<int64_t>() + 1;
    const Json squad = players[0].Do(ServerAction::GUILD_GET);
    const Json status = players[0].Do(ServerAction::GUILD_WAR_STATUS, {{"warId", war.at("id")}});
    EXPECT_TRUE(status.at("rewardsProcessed"));
    // Every uplink that the rivals won was lost by this squad's bases. Each rival used every attack, unless no
    // base had an uplink left for it.
    const int64_t rivalScore = Sum(status.at("rival"), "score");
    const int64_t pointsLeft = Sum(status.at("guild"), "victoryPoints");
    EXPECT_EQ(pointsLeft, 9 - rivalScore);
    const int64_t turnsLeft = Sum(status.at("rival"), "turns");
    EXPECT_TRUE(turnsLeft == 0 || pointsLeft == 0) << turnsLeft << " attacks were not made";
    const Json feed = Feed(players[0]);
    const auto attacks = std::ranges::count(TypesOf(feed), "warPlayerAttackComplete");
    EXPECT_EQ(attacks, 3 * static_cast<int64_t>(status.at("rival").at("participants").size()) - turnsLeft);
    EXPECT_EQ(feed.back().at("type"), "warEnded");
    EXPECT_EQ(feed.back().value("playerId", ""), players[0].Id()) << "sent by the squad's owner, as the feed shows it";

    ASSERT_EQ(squad.at("warHistory").size(), 1u);
    EXPECT_EQ(squad.at("warHistory").at(0).at("opponentScore"), rivalScore);
    EXPECT_EQ(squad.at("warHistory").at(0).at("score"), 0);

    const Json member = players[1].Do(ServerAction::GUILD_WAR_GET_PARTICIPANT);
    const Json reward = member.at("rewards").at(war.at("id").get<std::string>());
    // No win for a squad that never attacked.
    EXPECT_EQ(reward.at("crateTier"), "crateDaily");
    const Json crate = players[1].Do(ServerAction::GUILD_WAR_CLAIM, {{"warId", war.at("id")}});
    EXPECT_FALSE(crate.at("resolvedSupplies").empty());
    EXPECT_EQ(crate.at("warId"), war.at("id"));
    EXPECT_EQ(crate.at("guildId"), squadId);
    // Confirmed by the claim, it is not confirmed again as its collection closes.
    EXPECT_EQ(crate.at("context"), ServerAction::SQUAD_WAR_CRATE_CONTEXT);
    EXPECT_EQ(players[1].StatusOf(ServerAction::GUILD_WAR_CLAIM, {{"warId", war.at("id")}}), 701);

    now = war.at("cooldownEndTime").get<int64_t>() + 1;
    EXPECT_EQ(players[0].Do(ServerAction::GUILD_GET).at("currentWarId"), "");
}

// Every member leaves the squad that began a war, in its cooldown, once the party is free to go: the war goes on to its
// end from its rival's side, which lets it go after the cooldown and is matched again, where the rival held the war for
// good, as a war was played only from the side that began it, and no later war was ever matched against it.
TEST_F(WarActions, AWarWhoseSquadIsEmptiedEndsAndFreesItsRivalForTheNextWar) {
    Json war = StartWar();
    for (const char* emptiedAfter : {"actionEndTime"}) {
        SCOPED_TRACE(emptiedAfter);
        const std::string rivalId = war.at("rival").at("guildId");
        now = war.at(emptiedAfter).get<int64_t>() + 1;
        for (ProtocolPlayer& player : players) {
            player.Do(ServerAction::GUILD_LEAVE);
        }
        now = war.at("actionEndTime").get<int64_t>() + 1;
        const Json member = players[1].Do(ServerAction::GUILD_WAR_GET_PARTICIPANT);
        EXPECT_TRUE(member.at("rewards").contains(war.at("id").get<std::string>())) << "the war was settled";
        now = war.at("cooldownEndTime").get<int64_t>() + 1;
        players[1].Do(ServerAction::GUILD_WAR_GET_PARTICIPANT);
        server->WithWorld([&](World& world) {
            EXPECT_EQ(world.ExistingSquad(rivalId).extra.value("currentWarId", std::string()), "");
        });

        // A newcomer, who can pay for it, founds a squad with two of them, which goes to war with the rival again.
        players[0] = NewPlayer(3);
        squadId = players[0].FoundSquad({.name = "Warband"});
        for (int i = 1; i < 3; ++i) {
            players[i].Do(ServerAction::GUILD_JOIN, {{"guildId", squadId}});
        }
        war = StartWar();
        EXPECT_EQ(war.at("rival").at("guildId"), rivalId);
    }
}

// The war party holds its members in the squad from the sign-up to the war's cooldown, by every road of their own out
// and against an officer's putting out, as their games do: a leave, a putting out or another squad's acceptance that a
// sign-up overtook is refused so, and changes nothing; in the cooldown each goes through.
TEST_F(WarActions, APartyMemberStaysInTheSquadUntilTheWarsCooldown) {
    ProtocolPlayer recruiter = NewPlayer(3);
    recruiter.FoundSquad({.name = "Recruiters", .openEnrollment = false});
    players[1].Do(ServerAction::GUILD_JOIN_REQUEST,
                  {{"guildId", recruiter.Do(ServerAction::GUILD_GET).at("id")}, {"message", ""}});
    const Json war = StartWar();
    const auto roadsOut = [&] {
        return std::vector<int32_t>{
            players[2].StatusOf(ServerAction::GUILD_LEAVE),
            players[0].StatusOf(ServerAction::GUILD_EJECT, {{"memberId", players[1].Id()}}),
            // Put out first in the cooldown, he still has his application standing with the recruiters.
            recruiter.StatusOf(ServerAction::GUILD_JOIN_ACCEPT, {{"memberId", players[1].Id()}}),
        };
    };
    for (const char* phase : {"startTime", "prepEndTime"}) {
        SCOPED_TRACE(phase);
        now = war.at(phase).get<int64_t>() + 1;
        EXPECT_EQ(roadsOut(), (std::vector<int32_t>{2310, 2310, 2310}));
        EXPECT_EQ(players[0].Do(ServerAction::GUILD_GET).at("members").size(), 3u);
    }
    now = war.at("actionEndTime").get<int64_t>() + 1;
    EXPECT_EQ(roadsOut(), (std::vector<int32_t>{0, 0, 0}));
    EXPECT_EQ(players[0].Do(ServerAction::GUILD_GET).at("members").size(), 1u);
}

// The party is free to go once the war's action is over, as the game offers from the cooldown on, though a battle begun
// in the action is still fought and the war waits for it: the fighter, put out meanwhile, reports it as his.
TEST_F(WarActions, APartyMayGoOnceTheWarsActionIsOverThoughItsLastBattleIsStillFought) {
    const Json war = StartWar();
    const std::string warId = war.at("id");
    now = war.at("actionGraceStartTime").get<int64_t>() - 1;
    const std::string fought = players[1]
                                   .Do(ServerAction::GUILD_WAR_ATTACK_PLAYER_START,
                                       {{"opponentId", war.at("rival").at("participants").at(0).at("id")}})
                                   .at("battleId");
    now = war.at("actionEndTime").get<int64_t>() + 1;
    ASSERT_FALSE(players[0].Do(ServerAction::GUILD_WAR_STATUS, {{"warId", warId}}).at("rewardsProcessed"));
    EXPECT_EQ(players[2].StatusOf(ServerAction::GUILD_LEAVE), 0);
    EXPECT_EQ(players[0].StatusOf(ServerAction::GUILD_EJECT, {{"memberId", players[1].Id()}}), 0);

    players[1].Do(ServerAction::GUILD_WAR_ATTACK_PLAYER_COMPLETE,
                  {{"battleId", fought}, {"stars", 3}, {"baseDamagePercent", 100}, {"replayData", Json::object()}});
    const Json settled = players[0].Do(ServerAction::GUILD_WAR_STATUS, {{"warId", warId}});
    EXPECT_TRUE(settled.at("rewardsProcessed"));
    EXPECT_EQ(Sum(settled.at("guild"), "score"), 3);
}

// A battle begun in the action's last second is fought past its end. The war waits for it, and is settled with its
// stars, in the crates, the history and the status alike; one whose report never comes is waited for until its hold is
// over, and a report after that changes nothing of the settled war.
TEST_F(WarActions, AWarIsSettledOnceTheBattlesBegunInItsActionHaveReported) {
    const Json war = StartWar();
    const std::string warId = war.at("id");
    const Json rivals = war.at("rival").at("participants");
    now = war.at("actionGraceStartTime").get<int64_t>() - 1;
    const std::string fought =
        players[1]
            .Do(ServerAction::GUILD_WAR_ATTACK_PLAYER_START, {{"opponentId", rivals.at(0).at("id")}})
            .at("battleId");
    const std::string abandoned =
        players[2]
            .Do(ServerAction::GUILD_WAR_ATTACK_PLAYER_START, {{"opponentId", rivals.at(1).at("id")}})
            .at("battleId");
    const int64_t holdEnds = now + 300;

    now = war.at("actionEndTime").get<int64_t>() + 1;
    EXPECT_FALSE(players[0].Do(ServerAction::GUILD_WAR_STATUS, {{"warId", warId}}).at("rewardsProcessed"));
    now += 100;
    players[1].Do(ServerAction::GUILD_WAR_ATTACK_PLAYER_COMPLETE,
                  {{"battleId", fought}, {"stars", 3}, {"baseDamagePercent", 100}, {"replayData", Json::object()}});
    EXPECT_FALSE(players[0].Do(ServerAction::GUILD_WAR_STATUS, {{"warId", warId}}).at("rewardsProcessed"))
        << "the other battle may still report";

    now = holdEnds + 1;
    const Json settled = players[0].Do(ServerAction::GUILD_WAR_STATUS, {{"warId", warId}});
    ASSERT_TRUE(settled.at("rewardsProcessed"));
    const int64_t score = Sum(settled.at("guild"), "score");
    const int64_t rivalScore = Sum(settled.at("rival"), "score");
    EXPECT_EQ(score, 3);
    const Json history = players[0].Do(ServerAction::GUILD_GET).at("warHistory");
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(history.at(0).at("score"), score);
    EXPECT_EQ(history.at(0).at("opponentScore"), rivalScore);
    EXPECT_EQ(players[1].Do(ServerAction::GUILD_WAR_GET_PARTICIPANT).at("rewards").at(warId).at("crateTier"),
              score > rivalScore ? "crateSupply" : "crateDaily");
    EXPECT_EQ(TypesOf(Feed(players[0])).back(), "warEnded");

    players[2].Do(ServerAction::GUILD_WAR_ATTACK_PLAYER_COMPLETE,
                  {{"battleId", abandoned}, {"stars", 3}, {"baseDamagePercent", 100}, {"replayData", Json::object()}});
    const Json after = players[0].Do(ServerAction::GUILD_WAR_STATUS, {{"warId", warId}});
    EXPECT_EQ(after.at("guild"), settled.at("guild"));
    EXPECT_EQ(after.at("rival"), settled.at("rival"));
    EXPECT_EQ(players[0].Do(ServerAction::GUILD_GET).at("warHistory"), history);
}

TEST_F(WarActions, TheSameWarIsFoughtTheSameWayByTheResidents) {
    const Json war = StartWar();
    now = war.at("actionEndTime").get<int64_t>() + 1;
    const Json first = players[0].Do(ServerAction::GUILD_WAR_STATUS, {{"warId", war.at("id")}});
    // Asking again plays nothing twice.
    now += 600;
    const Json again = players[0].Do(ServerAction::GUILD_WAR_STATUS, {{"warId", war.at("id")}});
    EXPECT_EQ(first.at("rival"), again.at("rival"));
    EXPECT_EQ(first.at("guild"), again.at("guild"));
}

TEST_F(WarActions, AParticipantLaysOutHisWarBaseOnlyWhilePreparing) {
    const Json war = StartWar();
    const Json synced = players[0].Do(ServerAction::GUILD_WAR_GET_SYNCED_PARTICIPANT);
    const Json& building = synced.at("warMap").at("buildings").at(0);
    const std::string key = building.at("key");
    players[0].Do(ServerAction::GUILD_WAR_BASE_SAVE, {{"positions", {{key, {{"x", 8}, {"z", 10}}}}}});
    const Json saved = players[0].Do(ServerAction::GUILD_WAR_GET_PARTICIPANT).at("warMap").at("buildings").at(0);
    EXPECT_EQ(saved.at("x"), 8);
    EXPECT_EQ(saved.at("z"), 10);
    // The home base keeps its place.
    EXPECT_EQ(players[0].LogIn().at("map").at("buildings").at(0).at("x"), building.at("x"));
    now = war.at("prepEndTime").get<int64_t>() + 1;
    EXPECT_EQ(players[0].StatusOf(ServerAction::GUILD_WAR_BASE_SAVE, {{"positions", {{key, {{"x", 1}, {"z", 1}}}}}}),
              2409);
}

// Every game that attacks the war base lays it out on its board, and leaves out a building that stands off the board or
// on another.
TEST_F(WarActions, AWarBaseIsLaidOutOnlyWhereTheBoardTakesItsBuildings) {
    StartWar();
    const Json before = players[0].Do(ServerAction::GUILD_WAR_GET_SYNCED_PARTICIPANT).at("warMap");
    const std::string key = before.at("buildings").at(0).at("key");
    for (const Json& position : {Json{{"x", 6}, {"z", -3}}, Json{{"x", 30}, {"z", 0}}}) {
        EXPECT_EQ(players[0].StatusOf(ServerAction::GUILD_WAR_BASE_SAVE, {{"positions", {{key, position}}}}), 701)
            << position.dump();
    }
    EXPECT_EQ(players[0].Do(ServerAction::GUILD_WAR_GET_PARTICIPANT).at("warMap").at("buildings"),
              before.at("buildings"));
}

// A building that the home base gains after the war base was copied joins it where the save places it, once it is
// built, as the war base editor adds it to the stash only then: one still being built was taken, and defended the
// war base whole.
TEST_F(WarActions, ABuildingJoinsTheWarBaseOnceItIsBuilt) {
    StartWar();
    players[0].Do(ServerAction::PLAYER_BUILDING_CONSTRUCT,
                  {{"buildingUid", "empireCreditGenerator1"}, {"position", {{"x", 12}, {"z", 12}}}});
    const std::string key = players[0].LogIn().at("map").at("buildings").back().at("key");
    const Json before = players[0].Do(ServerAction::GUILD_WAR_GET_PARTICIPANT).at("warMap");
    const Json placed = {{"positions", {{key, {{"x", 14}, {"z", 12}}}}}};
    EXPECT_EQ(players[0].StatusOf(ServerAction::GUILD_WAR_BASE_SAVE, placed), 701);
    EXPECT_EQ(players[0].Do(ServerAction::GUILD_WAR_GET_PARTICIPANT).at("warMap"), before);

    // Its construction takes seconds.
    now += 60;
    players[0].Do(ServerAction::GUILD_WAR_BASE_SAVE, placed);
    const Json after = players[0].Do(ServerAction::GUILD_WAR_GET_PARTICIPANT).at("warMap").at("buildings");
    ASSERT_EQ(after.size(), before.at("buildings").size() + 1);
    EXPECT_EQ(after.back().at("key"), key);
    EXPECT_EQ(after.back().at("x"), 14);
}

// What a participant does in the last seconds of a window of the war that his game shows open is taken, where the
// server closed it by its own clock when the command came: a war base saved then was refused, which the game did not
// tell, a reward collected from the war log was refused and the game reloaded, and a reward that the game still showed
// was left out of the war data that it fetched then, so that a start lost it.
TEST_F(WarActions, WhatAParticipantDoesInAWarWindowsLastSecondsIsTaken) {
    const Json war = StartWar();
    const std::string warId = war.at("id");
    const std::string key =
        players[0].Do(ServerAction::GUILD_WAR_GET_SYNCED_PARTICIPANT).at("warMap").at("buildings").at(0).at("key");
    struct Case {
        const char* window;
        std::function<int64_t()> end;
        std::function<int()> act;
        std::function<void()> check;
    };
    const Case cases[] = {
        {"the preparation's, for a war base saved", [&] { return war.at("prepEndTime").get<int64_t>(); },
         [&] {
             return players[0].StatusOf(ServerAction::GUILD_WAR_BASE_SAVE,
                                        {{"positions", {{key, {{"x", 8}, {"z", 10}}}}}});
         },
         [&] {
             const Json saved =
                 players[0].Do(ServerAction::GUILD_WAR_GET_PARTICIPANT).at("warMap").at("buildings").at(0);
             EXPECT_EQ(saved.at("x"), 8);
         }},
        {"a reward's, shown in the war log and collected from it",
         [&] {
             now = war.at("actionEndTime").get<int64_t>() + 1;
             return players[1]
                 .Do(ServerAction::GUILD_WAR_GET_PARTICIPANT)
                 .at("rewards")
                 .at(warId)
                 .at("expiry")
                 .get<int64_t>();
         },
         [&] {
             EXPECT_TRUE(players[1].Do(ServerAction::GUILD_WAR_GET_PARTICIPANT).at("rewards").contains(warId))
                 << "the war log shows it";
             return players[1].StatusOf(ServerAction::GUILD_WAR_CLAIM, {{"warId", warId}});
         },
         [&] { EXPECT_EQ(players[1].StatusOf(ServerAction::GUILD_WAR_CLAIM, {{"warId", warId}}), 701) << "once"; }},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.window);
        commandLag = 0;
        ActBeforeTheEnd(row.end(), 2);
        const int status = row.act();
        EXPECT_EQ(status, 0) << logLines.back();
        if (status == 0) {
            row.check();
        }
    }
    // At its expiry by the player's time a reward is over for the war data and the claim alike, as the war log takes
    // its button away in that second.
    const int64_t expiry = players[0].Do(ServerAction::GUILD_WAR_GET_PARTICIPANT).at("rewards").at(warId).at("expiry");
    ActBeforeTheEnd(expiry, 0);
    EXPECT_FALSE(players[0].Do(ServerAction::GUILD_WAR_GET_PARTICIPANT).at("rewards").contains(warId));
    EXPECT_EQ(players[0].StatusOf(ServerAction::GUILD_WAR_CLAIM, {{"warId", warId}}), 701);
}

}  // namespace
}  // namespace kelvos::server
