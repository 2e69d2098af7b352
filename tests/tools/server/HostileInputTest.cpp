#include <filesystem>

#include "game/server/ServerActions.h"
#include "server/AnalyticsCollector.h"
#include "server/World.h"
#include "support/ProtocolPlayer.h"
#include "tools/server/ServerFixture.h"

namespace kelvos::server {
namespace {

using Json = ProtocolPlayer::Json;

// What a player who means harm, or an outsider who does not hold the key, can send: each is refused or bounded,
// changes nothing that it should not, and leaves everybody else answered.
class HostileInput : public ServerFixture {
protected:
    ProtocolPlayer NewPlayer(int64_t hqLevel = 1) {
        ProtocolPlayer player(*server, "key", [this] { return now; });
        player.SignUp("empire");
        if (hqLevel > 1) {
            server->WithWorld([&](World& world) {
                Json document = world.Player(player.Id());
                for (Json& building : document["playerModel"]["map"]["buildings"]) {
                    if (building["uid"].get<std::string>().starts_with("empireHQ")) {
                        building["uid"] = "empireHQ" + std::to_string(hqLevel);
                    }
                }
                world.SavePlayer(player.Id(), document);
            });
        }
        return player;
    }

    static Json Founding(const std::string& name, const std::string& description = "") {
        return {{"openEnrollment", true},
                {"minScoreAtEnrollment", 0},
                {"icon", "s1"},
                {"name", name},
                {"description", description}};
    }

    std::vector<SquadRecord> Squads() {
        std::vector<SquadRecord> squads;
        server->WithWorld([&](World& world) { squads = world.Squads(); });
        return squads;
    }

    Json Document(const ProtocolPlayer& player) {
        Json document;
        server->WithWorld([&](World& world) { document = world.Player(player.Id()); });
        return document;
    }

    LocalServer::Response Chat(const std::string& token, const std::string& body) {
        return server->Handle({"POST", "http://localhost/kelvos/chat", {{"X-Player-Token", token}}, body});
    }

    int PostAnalytics(const std::string& body) {
        return server->Handle({"POST", "http://localhost/kelvos/analytics", {{"Authorization", "GAE key"}}, body})
            .status;
    }
};

// A typed text arrives form-escaped, and its escapes may stand for any bytes at all.
TEST_F(HostileInput, ATypedTextThatIsNoUtf8IsRefusedAndNothingIsKept) {
    ProtocolPlayer founder = NewPlayer();
    const size_t squadsBefore = Squads().size();
    const std::string notUtf8[] = {"%FF%FE%FD%FC", "Ok%C0%AF", "Ok%ED%A0%80", "Ok%F4%90%80%80", "Ok%E2%82"};
    for (const std::string& text : notUtf8) {
        EXPECT_EQ(founder.StatusOf(ServerAction::GUILD_CREATE, Founding(text)), 701) << text;
        EXPECT_EQ(founder.StatusOf(ServerAction::GUILD_CREATE, Founding("Fine name", text)), 701) << text;
    }
    EXPECT_EQ(Squads().size(), squadsBefore);

    const std::string squadId = founder.FoundSquad({.name = "Ümlauts ok", .description = "Schön, 日本"});
    const std::string before = Document(founder).dump();
    EXPECT_EQ(founder.StatusOf(
                  ServerAction::GUILD_EDIT,
                  {{"description", "%FF"}, {"icon", "s2"}, {"openEnrollment", true}, {"minScoreAtEnrollment", 0}}),
              701);
    EXPECT_EQ(founder.StatusOf(ServerAction::GUILD_TROOPS_REQUEST, {{"payToSkip", false}, {"message", "%FF"}}), 701);
    ProtocolPlayer applicant = NewPlayer();
    EXPECT_EQ(applicant.StatusOf(ServerAction::GUILD_JOIN_REQUEST, {{"guildId", squadId}, {"message", "%FE"}}), 701);
    for (const SquadRecord& squad : Squads()) {
        EXPECT_TRUE(squad.id != squadId || squad.description == "Schön, 日本") << squad.description;
        EXPECT_FALSE(squad.extra.contains("applications")) << squad.name;
    }
    EXPECT_EQ(Document(founder).dump(), before);
}

// As an older server kept it: a squad whose name nothing can write out, signed up for a war.
TEST_F(HostileInput, AWarThatCannotBeAdvancedIsSetAsideAndEverybodyElseIsAnswered) {
    std::vector<ProtocolPlayer> party = {NewPlayer(3), NewPlayer(3), NewPlayer(3)};
    const std::string squadId = party[0].FoundSquad({.name = "Warband"});
    for (int i = 1; i < 3; ++i) {
        party[i].Do(ServerAction::GUILD_JOIN, {{"guildId", squadId}});
    }
    server->WithWorld([&](World& world) {
        SquadRecord squad = world.ExistingSquad(squadId);
        squad.name = "\xFF\xFE\xFD\xFC";
        world.SaveSquad(squad);
    });
    party[0].Do(
        ServerAction::GUILD_WAR_MATCHMAKING_START,
        {{"participantIds", {party[0].Id(), party[1].Id(), party[2].Id()}}, {"isSameFactionWarAllowed", false}});
    now += 91;

    ProtocolPlayer bystander = NewPlayer();
    EXPECT_EQ(bystander.StatusOf(ServerAction::PLAYER_KEEP_ALIVE), 0);
    EXPECT_EQ(party[2].StatusOf(ServerAction::GUILD_LEAVE), 0);
    now += 3600;
    EXPECT_EQ(bystander.StatusOf(ServerAction::PLAYER_KEEP_ALIVE), 0);
    const auto setAside = std::ranges::count_if(logLines, [&](const std::string& line) {
        return Text::Contains(line, "Set aside the war of squad " + squadId);
    });
    EXPECT_EQ(setAside, 1);
}

TEST_F(HostileInput, TheChatHubLooksAtTheTokenAndTheSizeBeforeTheBody) {
    ProtocolPlayer member = NewPlayer();
    member.FoundSquad({.name = "Chatters"});
    const std::string user = Json(member.ChatUserId()).dump();
    const std::string deep = std::string(1000, '[') + std::string(1000, ']');
    const std::pair<std::string, std::string> refused[] = {
        {"", std::string(100'000, '[')},
        {member.Token() + "x", "{\"userId\": " + user + "}"},
        {member.Token(), "{\"userId\": " + user + ", \"padding\": \"" + std::string(300'000, 'x') + "\"}"},
        {member.Token(), "{\"userId\": " + user + ", \"deep\": " + deep + "}"},
    };
    const int statuses[] = {401, 401, 413, 400};
    for (size_t i = 0; i < std::size(refused); ++i) {
        EXPECT_EQ(Chat(refused[i].first, refused[i].second).status, statuses[i]) << i;
    }
    EXPECT_EQ(Chat(member.Token(), "{\"userId\": " + user + "}").status, 200);
}

TEST_F(HostileInput, AnAnalyticsEventIsNestedNoDeeperThanABatch) {
    EXPECT_EQ(PostAnalytics("{\"e\": " + std::string(60, '[') + std::string(60, ']') + "}"), 200);
    EXPECT_EQ(PostAnalytics("{\"e\": " + std::string(30'000, '[') + std::string(30'000, ']') + "}"), 400);
    EXPECT_EQ(std::ranges::count(Files::Read(folder.Path() + "/analytics.log").value_or(""), '\n'), 1);
}

TEST_F(HostileInput, TheAnalyticsLogIsTheOwnersAlone) {
    using std::filesystem::perms;
    const std::string path = folder.Path() + "/" + AnalyticsCollector::FILE_NAME;
    ASSERT_EQ(PostAnalytics(R"({"n": "first"})"), 200);
    EXPECT_EQ(std::filesystem::status(path).permissions(), perms::owner_read | perms::owner_write);
    // As an older server left it.
    std::filesystem::permissions(path, perms::owner_read | perms::owner_write | perms::group_read | perms::others_read);
    ASSERT_EQ(PostAnalytics(R"({"n": "second"})"), 200);
    EXPECT_EQ(std::filesystem::status(path).permissions(), perms::owner_read | perms::owner_write);
}

}  // namespace
}  // namespace kelvos::server
