/*
 * Drives one player through joining a squad, asking it for troops and reading its chat, using
 * server actions for play and direct world access for setup and for checking the donations. Time
 * moves only when the test advances the fixture's clock, which the player reads too. The steps
 * build on each other: the squad id found by the search is used for the join request, the
 * membership check, the chat key and the channel name.
 */
#include "game/core/Logger.h"
#include "game/server/ServerActions.h"
#include "game/squads/chat/ChatCryptographyUtils.h"
#include "server/World.h"
#include "support/ProtocolPlayer.h"
#include "tools/server/ServerFixture.h"

namespace kelvos::server {
namespace {

using Json = ProtocolPlayer::Json;

// A player among the residents' squads, as the server's clock goes on.
class SquadResidents : public ServerFixture {
protected:
    SquadResidents() { New<Logger>()->Start(); }

    // Half an hour at a time, each with a batch, so that every turn is played.
    void Wait(ProtocolPlayer& player, int halfHours) {
        for (int i = 0; i < halfHours; ++i) {
            // The clock counts seconds, so Wait(player, 6) covers three hours in six batches
            // instead of one jump.
            now += 1800;
            player.Do(ServerAction::PLAYER_GET);
        }
    }

    void Edit(const ProtocolPlayer& player, const std::function<void(Json& document)>& edit) {
        server->WithWorld([&](World& world) {
            // This is a copy, so the edit reaches the world only through SavePlayer.
            Json document = world.Player(player.Id());
            edit(document);
            world.SavePlayer(player.Id(), document);
        });
    }
};

TEST_F(SquadResidents, AClosedResidentSquadLetsInOneWhoAppliesTalksAndGivesTroops) {
    ProtocolPlayer player(*server, "key", [this] { return now; });
    player.SignUp("empire");
    Edit(player, [](Json& document) {
        document["scalars"]["attackRating"] = 50;
        document["playerModel"]["map"]["buildings"].push_back(
            {{"key", "bld_squad"}, {"uid", "empireSquadBuilding1"}, {"x", 20}, {"z", 20}});
    });
    const Json found = player.Do(ServerAction::GUILD_SEARCH_BY_NAME, {{"searchTerm", "Iron"}});
    ASSERT_EQ(found.size(), 1u);
    const std::string squadId = found[0].at("_id");
    player.Do(ServerAction::GUILD_JOIN_REQUEST, {{"guildId", squadId}, {"message", "hello"}});

    Wait(player, 1);
    // The answer to the request comes as a pushed notification; stopping here when there is none
    // keeps the index below valid.
    ASSERT_FALSE(player.Pushed().empty());
    EXPECT_EQ(player.Pushed()[0].at("notification").at("type"), "joinRequestAccepted");
    EXPECT_EQ(player.Do(ServerAction::GUILD_GET).at("id"), squadId);

    player.Do(ServerAction::GUILD_TROOPS_REQUEST, {{"payToSkip", false}, {"message", "help"}});
    Wait(player, 6);
    Json donated;
    // Copied out so the checks can run after WithWorld returns.
    server->WithWorld([&](World& world) { donated = world.Player(player.Id())["playerModel"]["donatedTroops"]; });
    ASSERT_TRUE(donated.contains("empireRifleman1"));
    EXPECT_GE(donated.at("empireRifleman1").size(), 1u);

    // What they say opens with the squad's key, under their own chat ids.
    const std::string key =
        player.Do(ServerAction::GUILD_GET_CHAT_KEY, {{"guildId", squadId}}).at("chatMessageEncryptionKey");
    const std::string channel = ProtocolPlayer::ChatIdOf(squadId);
    const Json heard = player.Chat({{"subscribe", {{{"channel", channel}, {"history", 50}}}}});
    const Json& lines = heard.at("channels").at(channel).at("messages");
    ASSERT_FALSE(lines.empty());
    // The plaintext is itself JSON, so a wrong key would fail here or at the text lookup.
    const Json line = Json::parse(ChatCryptographyUtils::DecryptMessageWithIV(lines[0].at("message"), key));
    EXPECT_FALSE(line.at("text").get<std::string>().empty());
    // A sender other than the player shows that a resident spoke.
    EXPECT_NE(lines[0].at("sender"), player.ChatUserId());
}

}  // namespace
}  // namespace kelvos::server
