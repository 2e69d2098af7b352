#include "game/server/ServerActions.h"
#include "server/Wire.h"
#include "tools/server/ServerFixture.h"

namespace kelvos::server {
namespace {

using Texts = std::vector<std::string>;

// The actions that the client can send and that only an operator's server has; this server answers them as
// unknown. An area that comes to serve one takes it off the list.
const std::set<std::string_view> OPERATOR_ONLY = {
    // A developer's levers, which only an operator's server pulls.
    ServerAction::CHEATS_BATTLE_STATS_SET,
    ServerAction::CHEATS_CONTRACTS_TIME_TRAVEL,
    ServerAction::CHEATS_CRATE_ADD,
    ServerAction::CHEATS_CRATE_DAILY_SCHEDULE,
    ServerAction::CHEATS_CREATION_SET,
    ServerAction::CHEATS_DEPLOYABLE_SET,
    ServerAction::CHEATS_DEPLOYABLE_UPGRADE,
    ServerAction::CHEATS_EPISODES_EPISODE_SET,
    ServerAction::CHEATS_EPISODES_PROGRESS_CLEAR,
    ServerAction::CHEATS_EPISODES_TASK_ACTION_SET,
    ServerAction::CHEATS_EPISODES_TASK_PROGRESS_SET,
    ServerAction::CHEATS_EPISODES_TASK_SET,
    ServerAction::CHEATS_EPISODES_TASK_TIMEGATE_SET,
    ServerAction::CHEATS_EQUIPMENT_EARN_SHARD,
    ServerAction::CHEATS_EQUIPMENT_RESET,
    ServerAction::CHEATS_EQUIPMENT_SET,
    ServerAction::CHEATS_GET_BATTLE_RECORD,
    ServerAction::CHEATS_GUILD_SET_LEADER,
    ServerAction::CHEATS_GUILD_SET_LEVEL,
    ServerAction::CHEATS_GUILD_WAR_GET_TARGET,
    ServerAction::CHEATS_GUILD_WAR_SET_TURNS,
    ServerAction::CHEATS_GUILD_WAR_START,
    ServerAction::CHEATS_GUILD_WAR_TIME_TRAVEL,
    ServerAction::CHEATS_OBJECTIVE_PROGRESS_SET,
    ServerAction::CHEATS_OBJECTIVES_SET,
    ServerAction::CHEATS_PERKS_RESET_HAS_ACTIVATED_FIRST_PERK,
    ServerAction::CHEATS_PERKS_SET_PERK_ACTIVATION_STATE,
    ServerAction::CHEATS_PLAYER_RESET_GUILD_ADV,
    ServerAction::CHEATS_PLAYER_SET_LAST_PAYMENT_TIME,
    ServerAction::CHEATS_PRIZES_ADD_UNITS,
    ServerAction::CHEATS_PRIZES_CLEAR_UNITS,
    ServerAction::CHEATS_PVE_RESET,
    ServerAction::CHEATS_PVP_MATCH,
    ServerAction::CHEATS_PVP_MATCH_FAKE,
    ServerAction::CHEATS_RAIDS_COMPLETE,
    ServerAction::CHEATS_RAIDS_RESET,
    ServerAction::CHEATS_RESOURCES_SET,
    ServerAction::CHEATS_SAVE_BATTLE_RECORD,
    ServerAction::CHEATS_SET_CAMPAIGN_POINTS,
    ServerAction::CHEATS_SET_TOURNAMENT_MEDAL,
    ServerAction::CHEATS_SET_TROOP_DONATION_REP,
    ServerAction::CHEATS_UNLOCK_ALL_MISSIONS,
    ServerAction::CHEATS_UNLOCK_SINGLE_MISSION,
    ServerAction::TEST_AUTHTOKEN_IS_PLAYER_ID,
    ServerAction::TEST_PLAYER_CONTENT_RESET,
    // Accounts that live with outside identities and the platform's store.
    ServerAction::AUTH_PREAUTH_GENERATE_PLAYER_WITH_FACEBOOK,
    ServerAction::PLAYER_STATE_RESET,
    // Squad wars.
    // Missions, objectives, raids and episodes.
    ServerAction::PLAYER_CAMPAIGN_STORE_BUY,
    ServerAction::PLAYER_MISSIONS_START_SPECOP,
    // Perks and the rest of the store.
    ServerAction::PLAYER_STORE_TOURNAMENT_BUY,
};

class Actions : public ServerFixture {
protected:
    // Sends each action as its own command, with no arguments, and names those that the server does not know
    // although they are not operator-only, and those that it serves although they are.
    Texts Misfits(std::span<const std::string_view> actions, const std::set<std::string_view>& operatorOnly) {
        SignUp();
        Texts misfits;
        for (const std::string_view action : actions) {
            const int status = StatusOf(std::string(action));
            const bool known = status != static_cast<int>(WireStatus::UnknownAction);
            if (known == operatorOnly.contains(action)) {
                misfits.push_back(Concat(action, known ? " is served" : " is not served"));
            }
            // Some actions log in again, or leave the player as no login would.
            LogIn();
        }
        return misfits;
    }
};

TEST_F(Actions, EveryActionTheClientSendsIsServed) {
    EXPECT_EQ(Misfits(ServerAction::ALL, OPERATOR_ONLY), Texts());
}

TEST_F(Actions, AnActionMissingOnEitherSideIsNamed) {
    const std::string_view actions[] = {"player.nothing.here", ServerAction::PLAYER_LOGIN,
                                        ServerAction::CHEATS_PVE_RESET};
    EXPECT_EQ(Misfits(actions, {ServerAction::PLAYER_LOGIN, ServerAction::CHEATS_PVE_RESET}),
              (Texts{"player.nothing.here is not served", "player.login is served"}));
}

}  // namespace
}  // namespace kelvos::server
