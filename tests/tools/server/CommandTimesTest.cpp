#include "support/ProtocolPlayer.h"
#include "tools/server/ServerFixture.h"

namespace kelvos::server {
namespace {

// Players whose commands carry times of their own, as a game's clock or a hostile client sets them.
class CommandTimes : public ServerFixture {
protected:
    CommandTimes() {
        SignUp();
        other.SignUp("rovuz");
    }

    // The answer's entry of one command that carries that time.
    JsonDocument PostAt(int64_t time, const std::string& action, const JsonDocument& args) {
        JsonDocument command = MakeCommand(action, args);
        command["time"] = time;
        return Post({command}).at(0);
    }

    ProtocolPlayer other{*server, "key", [this] { return now; }};
};

// A job begun with a time at the end of the clock's range runs from the server's clock, so the player's later
// commands, his login among them, and the searches of others that come to his base still go through, where the
// server kept a contract that it could not read again and refused them all with 701.
TEST_F(CommandTimes, AJobBegunAtTheEndOfTheClocksRangeRunsFromTheServersClock) {
    const int64_t endOfRange = std::numeric_limits<uint32_t>::max() - 5;
    ASSERT_EQ(PostAt(endOfRange, "player.building.upgrade", {{"instanceId", "bld_1"}}).at("status"), 0)
        << logLines.back();

    const JsonDocument model = LogIn();
    ASSERT_EQ(model["contracts"].size(), 1u);
    EXPECT_LE(model["contracts"][0]["endTime"].get<int64_t>(), now + 7 * 24 * 3600);
    EXPECT_EQ(StatusOf("player.get"), 0);

    now += server->InTheGameSeconds();
    bool offered = false;
    for (int search = 0; search < 30 && !offered; ++search) {
        const JsonDocument target = other.Do("player.pvp.getNextTarget");
        offered = target["playerId"] == player.playerId;
    }
    EXPECT_TRUE(offered) << "the other player was never offered this one";
}

}  // namespace
}  // namespace kelvos::server
