/*
 * Takes players through finished upgrades, squad changes, a squad war and a conflict, and compares
 * the messages that their news feeds then hand out. A test sets the stage by rewriting stored
 * players or the world, acts through the protocol, moves the shared clock `now` past the end of
 * what was begun and asks for the feed. Whole messages are compared without their dates, which are
 * checked apart. The last test posts straight into a bare model to pin how messages replace one
 * another, are ordered and are dropped.
 */
#include "game/server/ServerActions.h"
#include "server/NewsActions.h"
#include "server/World.h"
#include "support/ProtocolPlayer.h"
#include "tools/server/ServerFixture.h"

namespace kelvos::server {
namespace {

using Json = ProtocolPlayer::Json;

constexpr int64_t NEWS_DAY = 24 * 3600;
// The sample content's first conflict on planet1 runs from the first to the eleventh of January 2024.
constexpr int64_t CONFLICT_START = 1'704'067'200;
// In seconds, 1'704'067'200 + 864'000 = 1'704'931'200, the first moment of the eleventh.
constexpr int64_t CONFLICT_END = CONFLICT_START + 10 * NEWS_DAY;
constexpr const char* CONFLICT = "conflict_planet1_20240101";

// Players who speak the protocol, and what the world tells their news feeds of.
class NewsMessages : public ServerFixture {
protected:
    // The player's clock reads the fixture's `now` at each call, so a test that moves `now` moves
    // all its players at once; the captured `this` means that a player must not outlive the
    // fixture. The headquarters' level is written straight into the stored model: NewPlayer(3)
    // turns `bld_1` into "empireHQ3" without any upgrade, and so without news of one.
    ProtocolPlayer NewPlayer(int64_t hqLevel = 2) {
        ProtocolPlayer player(*server, "key", [this] { return now; });
        player.SignUp("empire");
        Edit(player, [&](Json& model) { SetUid(model, "bld_1", "empireHQ" + std::to_string(hqLevel)); });
        return player;
    }

    // `document` is a copy, so the edit takes effect only through SavePlayer. The callback gets
    // the `playerModel` alone, not the whole document.
    void Edit(const ProtocolPlayer& player, const std::function<void(Json& model)>& edit) {
        server->WithWorld([&](World& world) {
            Json document = world.Player(player.Id());
            edit(document["playerModel"]);
            world.SavePlayer(player.Id(), document);
        });
    }

    // A key that no building has changes nothing and reports nothing, so a mistyped one shows only
    // in a later expectation.
    static void SetUid(Json& model, const std::string& key, const std::string& uid) {
        for (Json& building : model["map"]["buildings"]) {
            if (building["key"] == key) {
                building["uid"] = uid;
            }
        }
    }

    // Copies the document out, so that it can be read after WithWorld has returned.
    Json Stored(const std::string& playerId) {
        Json document;
        server->WithWorld([&](World& world) { document = world.Player(playerId); });
        return document;
    }

    // Asks as the client does instead of reading the stored model, because some news, such as a
    // conflict's end, is dated when the player asks.
    static Json Messages(ProtocolPlayer& player) { return player.Do(ServerAction::PLAYER_TELVANE_GET_EVENT_MESSAGE); }

    // The player's messages of one type, without their dates.
    static std::vector<Json> OfType(ProtocolPlayer& player, const std::string& type) {
        std::vector<Json> found;
        // Taken by value, as the date is erased from the message before it is kept.
        for (Json message : Messages(player)) {
            if (message.at("eventType") == type) {
                message.erase("postingDate");
                found.push_back(message);
            }
        }
        return found;
    }

    std::string NameOf(const ProtocolPlayer& player) { return Stored(player.Id()).at("name"); }

    std::string CreateSquad(ProtocolPlayer& owner, const std::string& name, bool open) {
        return owner.FoundSquad({.name = name, .openEnrollment = open});
    }
};

// One player goes through all the cases in turn, so his feed grows from row to row and what a row
// builds stays built. The expectations therefore look at what a row adds, not at the whole feed.
TEST_F(NewsMessages, TheFeedHearsOfAFinishedResearchAndOfTheHeadquartersAndNavigationCentersUpgrades) {
    ProtocolPlayer player = NewPlayer();
    Edit(player, [](Json& model) {
        model["map"]["buildings"].push_back(
            {{"key", "bld_nav"}, {"uid", "empireNavigationCenter1"}, {"x", 16}, {"z", 16}});
        // Both research cases name this laboratory as the building that does the work.
        model["map"]["buildings"].push_back({{"key", "bld_lab"}, {"uid", "empireOffenseLab1"}, {"x", 12}, {"z", 16}});
        // The kit's next level in reach.
        model["map"]["buildings"].push_back({{"key", "bld_armory"}, {"uid", "empireArmory2"}, {"x", 20}, {"z", 16}});
        model["upgrades"]["equipment"] = {{"empireVeteranKit", 1}};
        model["shards"] = {{"empireVeteranKit", 20}};
    });
    struct Case {
        std::string action;
        Json args;
        // What the finished work posts, but its date; null for nothing.
        Json message;
        // The headquarters' level before the work begins.
        int64_t hqLevel = 2;
    };
    // The expected level is text and one above the level at the start: a headquarters set to 2
    // posts "3", one set to 5 posts "6". The rows expect `prestige` to be false for the levels 3
    // and 4 and true for 6.
    const Case cases[] = {
        {ServerAction::PLAYER_BUILDING_UPGRADE,
         {{"instanceId", "bld_1"}},
         {{"eventType", "HqUpgrade"}, {"level", "3"}, {"prestige", false}}},
        {ServerAction::PLAYER_BUILDING_UPGRADE,
         {{"instanceId", "bld_1"}},
         {{"eventType", "HqUpgrade"}, {"level", "6"}, {"prestige", true}},
         5},
        {ServerAction::PLAYER_BUILDING_UPGRADE,
         {{"instanceId", "bld_nav"}, {"tag", "planet2"}},
         {{"eventType", "NavigationCenterUpgrade"}, {"level", "2"}},
         5},
        {ServerAction::PLAYER_DEPLOYABLE_UPGRADE_START,
         {{"buildingId", "bld_lab"}, {"troopUid", "empireRifleman2"}},
         {{"eventType", "Research"}, {"level", "2"}, {"prestige", false}, {"uid", "empireRifleman2"}}},
        {ServerAction::PLAYER_EQUIPMENT_UPGRADE_START,
         {{"buildingId", "bld_lab"}, {"equipmentUid", "empireVeteranKit2"}},
         {{"eventType", "Research"}, {"level", "2"}, {"prestige", false}, {"uid", "empireVeteranKit2"}}},
        // Other buildings' upgrades are not news; an instant one is, as soon as it is done.
        {ServerAction::PLAYER_BUILDING_UPGRADE, {{"instanceId", "bld_3"}}, nullptr},
        {ServerAction::PLAYER_BUILDING_INSTANT_UPGRADE,
         {{"instanceId", "bld_1"}},
         {{"eventType", "HqUpgrade"}, {"level", "4"}, {"prestige", false}},
         3},
    };
    for (const Case& row : cases) {
        // Undoes what earlier rows did to the headquarters: the first row leaves it at level 3,
        // and the second needs it at 5.
        Edit(player, [&](Json& model) { SetUid(model, "bld_1", "empireHQ" + std::to_string(row.hqLevel)); });
        const size_t before = Messages(player).size();
        const int64_t started = now;
        player.Do(row.action, row.args);
        // A day is enough for the work of each row to end, and nothing else is asked of the server
        // until then.
        now += NEWS_DAY;
        const Json messages = Messages(player);
        // Without the `continue`, `messages.back()` would be the news of an earlier row.
        if (row.message.is_null()) {
            EXPECT_EQ(messages.size(), before) << row.args;
            continue;
        }
        ASSERT_EQ(messages.size(), before + 1) << row.message;
        Json posted = messages.back();
        // An instant upgrade may end in the second in which it began, so the lower bound is
        // included. The upper one is not: a message dated at the asking, a day later, would have
        // the wrong time.
        EXPECT_GE(posted.at("postingDate").get<int64_t>(), started) << row.message;
        EXPECT_LT(posted.at("postingDate").get<int64_t>(), now) << "when the work ended: " << row.message;
        posted.erase("postingDate");
        EXPECT_EQ(posted, row.message);
    }
}

TEST_F(NewsMessages, EveryMemberHearsOfTheSquadsNewLevelAndAnApplicantOfHisAcceptance) {
    ProtocolPlayer owner = NewPlayer();
    ProtocolPlayer member = NewPlayer();
    // The plus, the comma and the colon are there for the escaping; a name of plain letters could
    // look the same escaped or not.
    const std::string name = "Iron+Wing,50:1";
    const std::string squadId = CreateSquad(owner, name, true);
    member.Do(ServerAction::GUILD_JOIN, {{"guildId", squadId}});
    // Enough for both investments below, which take 20 + 30 = 50 of the 100.
    Edit(member, [](Json& model) { model["inventory"]["storage"]["reputation"]["amount"] = 100; });
    // 20 unlock the first tier of a perk, and 30 more reach the 50 of the second level.
    member.Do(ServerAction::PLAYER_PERKS_INVEST, {{"perkId", "perk_creditGen1"}, {"repToInvest", "20"}});
    // Pointers, because an initializer list would copy the players themselves.
    for (ProtocolPlayer* each : {&owner, &member}) {
        EXPECT_TRUE(OfType(*each, "GuildLevelUp").empty()) << "not before the level is reached";
    }
    // The same member invests both times, so the owner's message shows that the news reaches those
    // who did nothing for the level.
    member.Do(ServerAction::PLAYER_PERKS_INVEST, {{"perkId", "perk_materialGen1"}, {"repToInvest", "30"}});
    for (ProtocolPlayer* each : {&owner, &member}) {
        const std::vector<Json> levels = OfType(*each, "GuildLevelUp");
        ASSERT_EQ(levels.size(), 1u);
        // The level is in the message twice, as the text "2" and as the number 2, and the
        // comparison tells the two apart.
        EXPECT_EQ(levels[0], Json({{"eventType", "GuildLevelUp"},
                                   {"level", "2"},
                                   {"uid", squadId},
                                   {"guildName", Text::UrlEscape(name)},
                                   {"guildLevel", 2}}));
        EXPECT_EQ(Text::UrlUnescape(levels[0].at("guildName").get<std::string>()), name);
    }

    // The client splits an acceptance's subject at the backslash into who let the applicant in and where. No player
    // names his squad so, as its name's field takes no backslash, but the world may hold one of another's making.
    ProtocolPlayer leader = NewPlayer();
    ProtocolPlayer applicant = NewPlayer();
    std::string closedId;
    server->WithWorld([&](World& world) {
        closedId = world.AddSquad({.name = "Back\\Slash", .faction = "empire", .openEnrollment = false});
        world.AddMember(closedId, leader.Id(), SquadRank::Owner, now);
    });
    applicant.Do(ServerAction::GUILD_JOIN_REQUEST, {{"guildId", closedId}, {"message", ""}});
    EXPECT_TRUE(OfType(applicant, "SquadChange").empty());
    leader.Do(ServerAction::GUILD_JOIN_ACCEPT, {{"memberId", applicant.Id()}});
    // The squad's own backslash arrives as a slash, which leaves a single backslash in the
    // subject: it splits into the leader's name and "Back/Slash".
    EXPECT_EQ(OfType(applicant, "SquadChange"),
              std::vector<Json>({{{"eventType", "SquadChange"}, {"uid", NameOf(leader) + "\\Back/Slash"}}}));
    EXPECT_TRUE(OfType(leader, "SquadChange").empty());
}

TEST_F(NewsMessages, BothSquadsPlayersHearOfEachPhaseOfTheirWarWithItsScores) {
    std::vector<ProtocolPlayer> party;
    for (int i = 0; i < 3; ++i) {
        party.push_back(NewPlayer(3));
    }
    const std::string squadId = CreateSquad(party[0], "HomeGuard", true);
    for (int i = 1; i < 3; ++i) {
        party[i].Do(ServerAction::GUILD_JOIN, {{"guildId", squadId}});
    }
    // A member outside the war party hears of the war too.
    ProtocolPlayer bystander = NewPlayer();
    bystander.Do(ServerAction::GUILD_JOIN, {{"guildId", squadId}});
    Json ids = Json::array();
    for (const ProtocolPlayer& each : party) {
        ids.push_back(each.Id());
    }
    party[0].Do(ServerAction::GUILD_WAR_MATCHMAKING_START,
                {{"participantIds", ids}, {"isSameFactionWarAllowed", false}});
    now += 91;
    const std::string warId = party[0].Do(ServerAction::GUILD_GET).at("currentWarId");
    ASSERT_FALSE(warId.empty());
    // The times of the war's phases are taken from this answer, so the test does not depend on how
    // long a phase lasts.
    Json war = party[0].Do(ServerAction::GUILD_WAR_STATUS, {{"warId", warId}});
    const std::string rival = Text::UrlUnescape(war.at("rival").at("name").get<std::string>());
    // The home squad is of the empire, so its score goes into the empire's fields and the rival's
    // into the others. The status gives the rival's name escaped; it was unescaped above and is
    // escaped anew here, so that it is not escaped twice.
    const auto expected = [&](const char* type, int64_t ours, int64_t theirs) {
        return Json({{"eventType", type},
                     {"uid", warId},
                     {"empireName", Text::UrlEscape("HomeGuard")},
                     {"empireScore", ours},
                     {"rovuzName", Text::UrlEscape(rival)},
                     {"rovuzScore", theirs}});
    };
    // The pointers into `party` are taken after its last push_back, as a growing vector moves its
    // elements and would leave them dangling.
    std::vector<ProtocolPlayer*> members = {&party[0], &party[1], &party[2], &bystander};
    for (ProtocolPlayer* each : members) {
        EXPECT_EQ(OfType(*each, "WarPreparation"), std::vector<Json>{expected("WarPreparation", 0, 0)});
        EXPECT_TRUE(OfType(*each, "WarStart").empty());
    }

    now = war.at("prepEndTime").get<int64_t>() + 1;
    for (ProtocolPlayer* each : members) {
        EXPECT_EQ(OfType(*each, "WarStart"), std::vector<Json>{expected("WarStart", 0, 0)});
    }
    // The residents' attacks are played by the end, and the scores are the war's final ones.
    now = war.at("actionEndTime").get<int64_t>() + 1;
    party[0].Do(ServerAction::GUILD_GET);
    // Read again, because `war` still holds the answer from the preparation, before any attack.
    war = party[0].Do(ServerAction::GUILD_WAR_STATUS, {{"warId", warId}});
    int64_t scores[2] = {0, 0};
    for (int side = 0; side < 2; ++side) {
        // The sides are as party[0] sees them: "guild" is his own squad. Participants' scores of
        // 4, 0 and 3, say, would make a side's score 7.
        for (const Json& participant : war.at(side == 0 ? "guild" : "rival").at("participants")) {
            scores[side] += participant.at("score").get<int64_t>();
        }
    }
    for (ProtocolPlayer* each : members) {
        EXPECT_EQ(OfType(*each, "WarEnded"), std::vector<Json>{expected("WarEnded", scores[0], scores[1])});
        // Each phase's news is dated inside that phase, where the feed plays it.
        std::map<std::string, int64_t> dates;
        // Should a phase have no message, `dates` gives 0 for it, which fails the checks below.
        for (const Json& message : Messages(*each)) {
            dates[message.at("eventType")] = message.at("postingDate");
        }
        EXPECT_EQ(dates["WarPreparation"], war.at("startTime"));
        EXPECT_GE(dates["WarStart"], war.at("prepEndTime"));
        EXPECT_LT(dates["WarStart"], war.at("actionEndTime"));
        EXPECT_GE(dates["WarEnded"], war.at("actionEndTime"));
        EXPECT_LT(dates["WarEnded"], war.at("cooldownEndTime"));
    }
    // The rival's residents have no ProtocolPlayer to ask with, so their stored models are read:
    // the war must leave no messages there.
    server->WithWorld([&](World& world) {
        for (const SquadMembership& resident : world.MembersOf(war.at("rival").at("guildId"))) {
            EXPECT_TRUE(MemberOf(world.Player(resident.playerId).at("playerModel"), "telvaneMessages").empty());
        }
    });
}

TEST_F(NewsMessages, ThoseWhoTookPartInAConflictHearOfItsEndOnceWithTheTierTheyFinishedIn) {
    // Two days in, on the third of January. Both players sign up while the conflict runs, so that
    // the battle alone sets them apart.
    now = CONFLICT_START + 2 * NEWS_DAY;
    ProtocolPlayer fighter = NewPlayer();
    ProtocolPlayer idle = NewPlayer();
    const Json target = fighter.Search();
    fighter.Do(ServerAction::PLAYER_PVP_BATTLE_START, {{"targetId", target.at("playerId")}});
    fighter.Do(ServerAction::PLAYER_PVP_BATTLE_COMPLETE,
               {{"battleId", target.at("battleId")}, {"stars", 3}, {"baseDamagePercent", 80}});
    EXPECT_TRUE(OfType(fighter, "Conflict").empty()) << "while it is live";

    now = CONFLICT_END + 3600;
    // The feed is asked before the rewards are redeemed, so the news cannot depend on the
    // redeeming; the redeemed tier then serves to check the one that was told.
    const std::vector<Json> told = OfType(fighter, "Conflict");
    const Json redeemed = fighter.Do(ServerAction::PLAYER_STORE_TOURNAMENT_REDEEM).at("tournaments");
    ASSERT_EQ(redeemed.size(), 1u);
    EXPECT_EQ(told,
              std::vector<Json>({{{"eventType", "Conflict"}, {"tier", redeemed[0].at("tier")}, {"uid", CONFLICT}}}));
    for (const Json& message : Messages(fighter)) {
        if (message.at("eventType") == "Conflict") {
            EXPECT_EQ(message.at("postingDate"), CONFLICT_END + 3600) << "when it was told, after the end";
        }
    }
    // The feed has been asked twice by now, and a further request must not add a second message.
    EXPECT_EQ(OfType(fighter, "Conflict").size(), 1u) << "once";
    EXPECT_TRUE(OfType(idle, "Conflict").empty());
}

// Needs no player. The model starts as an empty object, so the first post has to make the list
// itself.
TEST_F(NewsMessages, AMessageThatTheClientWouldTakeForAKeptOneReplacesItAndTheOldestGoFirst) {
    Json model = Json::object();
    const auto changed = [](int64_t date, const std::string& subject) {
        return news_actions::SquadChangeMessage(date, "Ann", subject);
    };
    news_actions::PostEventMessage(model, changed(300, "Reds"));
    news_actions::PostEventMessage(model, changed(100, "Blues"));
    news_actions::PostEventMessage(model, changed(500, "Reds"));
    std::vector<std::pair<int64_t, std::string>> kept;
    for (const Json& message : model.at("telvaneMessages")) {
        kept.emplace_back(message.at("postingDate"), message.at("uid"));
    }
    // The Reds' message of 500 took the place of the one of 300, as the subject is the same. The
    // Blues' message was posted second but is dated 100, so it stands first: the order is by date,
    // not by posting.
    EXPECT_EQ(kept, (std::vector<std::pair<int64_t, std::string>>{{100, "Ann\\Blues"}, {500, "Ann\\Reds"}}));

    // A level-up of another squad, or to another level, is another message.
    SquadRecord squad;
    squad.id = "s1";
    squad.name = "One";
    news_actions::PostEventMessage(model, news_actions::SquadLevelMessage(600, squad, 2));
    news_actions::PostEventMessage(model, news_actions::SquadLevelMessage(700, squad, 3));
    // The name stays "One", so the id alone makes this a different message. Two squad changes and
    // three level-ups make the five expected below.
    squad.id = "s2";
    news_actions::PostEventMessage(model, news_actions::SquadLevelMessage(800, squad, 3));
    EXPECT_EQ(model.at("telvaneMessages").size(), 5u);

    // Each message has its date as its subject, so that none replaces another. With 60 more the
    // feed would hold 65; at 50 kept, 15 go: the five from before and those dated 1000 to 1009,
    // which leaves 1010 in front.
    for (int64_t date = 1000; date < 1060; ++date) {
        news_actions::PostEventMessage(model, changed(date, std::to_string(date)));
    }
    const Json& messages = model.at("telvaneMessages");
    ASSERT_EQ(messages.size(), 50u);
    EXPECT_EQ(messages.front().at("postingDate"), 1010);
    EXPECT_EQ(messages.back().at("postingDate"), 1059);
}

}  // namespace
}  // namespace kelvos::server
