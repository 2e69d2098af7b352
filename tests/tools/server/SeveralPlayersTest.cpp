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

    // The other player searches until he is offered this one, and wins.
    JsonDocument AttackedByTheOther() {
        for (int search = 0; search < 30; ++search) {
            const JsonDocument target = other.Do("player.pvp.getNextTarget");
            if (target["playerId"] == player.playerId) {
                other.Do("player.pvp.battle.start", {{"targetId", target["playerId"]}});
                return other.Do("player.pvp.battle.complete", {{"battleId", target["battleId"]},
                                                               {"stars", 2},
                                                               {"baseDamagePercent", 70},
                                                               {"replayData", {{"actions", 7}}}});
            }
        }
        throw std::runtime_error("the other player was never offered this one");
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

TEST_F(SeveralPlayers, NobodyReachesWhatIsAnothersOwn) {
    const JsonDocument entry = AttackedByTheOther();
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

TEST_F(SeveralPlayers, BothAreCountedOnTheirPlanet) {
    const JsonDocument stats = Do("player.planet.stats", {{"planets", {"planet1", "planet2"}}});
    size_t residents = 0;
    server->WithWorld([&](World& world) { residents = world.ResidentIds().size(); });
    EXPECT_EQ(stats["planet1"], std::to_string(residents + 2));
    EXPECT_EQ(stats["planet2"], "0");
}

}  // namespace
}  // namespace kelvos::server
