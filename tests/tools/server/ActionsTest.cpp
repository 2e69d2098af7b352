#include "game/server/ServerActions.h"
#include "server/Actions.h"
#include "server/Wire.h"
#include "tools/server/ServerFixture.h"

namespace kelvos::server {
namespace {

using Texts = std::vector<std::string>;

using OperatorOnly = std::function<bool(std::string_view action)>;

// The actions that the client can send and that only an operator's server has, as their rows say; this server
// answers them as unknown. An area that comes to serve one gives its row a handler.
bool IsOperatorOnly(std::string_view action) {
    const ActionRow* row = ActionRowOf(action);
    return row && row->Has(ActionRow::OPERATOR_ONLY);
}

class Actions : public ServerFixture {
protected:
    // Sends each action as its own command, with no arguments, and names those that the server does not know
    // although they are not operator-only, and those that it serves although they are.
    Texts Misfits(std::span<const std::string_view> actions, const OperatorOnly& operatorOnly) {
        SignUp();
        Texts misfits;
        for (const std::string_view action : actions) {
            const int status = StatusOf(std::string(action));
            const bool known = status != static_cast<int>(ServerConstants::STATUS_CODE_UNKNOWN_ACTION);
            if (known == operatorOnly(action)) {
                misfits.push_back(Concat(action, known ? " is served" : " is not served"));
            }
            // Some actions log in again, or leave the player as no login would.
            LogIn();
        }
        return misfits;
    }
};

TEST_F(Actions, EveryActionTheClientSendsIsServed) {
    EXPECT_EQ(Misfits(ServerAction::ALL, IsOperatorOnly), Texts());
}

TEST_F(Actions, AnActionMissingOnEitherSideIsNamed) {
    const std::string_view actions[] = {"player.nothing.here", ServerAction::PLAYER_LOGIN,
                                        ServerAction::CHEATS_PVE_RESET};
    const OperatorOnly loginAndReset = [](std::string_view action) {
        return action == ServerAction::PLAYER_LOGIN || action == ServerAction::CHEATS_PVE_RESET;
    };
    EXPECT_EQ(Misfits(actions, loginAndReset), (Texts{"player.nothing.here is not served", "player.login is served"}));
}

}  // namespace
}  // namespace kelvos::server
