#include <nlohmann/json.hpp>

#include "game/core/PlayerSettings.h"
#include "support/GameHarness.h"
#include "support/ProtocolPlayer.h"

namespace kelvos {
namespace {

bool IsShownAnywhere(const GameHarness& game, std::string_view text) {
    return std::ranges::any_of(game.VisibleTexts(),
                               [&](const std::string& shown) { return Text::Contains(shown, text); });
}

// A second player shares the game's server, and speaks its protocol himself.
TEST(OtherPlayers, AnotherPlayersAttackIsInTheDefenceLogAfterTheNextStart) {
    GameHarness game;
    game.Start();
    ProtocolPlayer other = game.OtherPlayer();
    other.SignUp("rovuz");
    other.Do("player.name.set", {{"playerName", "Second Commander"}});

    bool hasAttacked = false;
    for (int search = 0; search < 30 && !hasAttacked; ++search) {
        const nlohmann::json target = other.Do("player.pvp.getNextTarget");
        hasAttacked = target["playerId"] == PlayerCredentials::PlayerId();
        if (hasAttacked) {
            other.Do("player.pvp.battle.start", {{"targetId", target["playerId"]}});
            other.Do("player.pvp.battle.complete", {{"battleId", target["battleId"]},
                                                    {"stars", 1},
                                                    {"baseDamagePercent", 55},
                                                    {"replayData", nlohmann::json::object()}});
        }
    }
    ASSERT_TRUE(hasAttacked) << "the other player was never offered the game's player";

    game.Restart();
    game.Tap("ButtonLog");
    game.Advance(1s);
    EXPECT_TRUE(IsShownAnywhere(game, "Second Commander"));
}

}  // namespace
}  // namespace kelvos
