#include "game/core/PlayerSettings.h"
#include "game/core/Service.h"
#include "game/server/ServerAPI.h"
#include "game/server/ServerActions.h"
#include "play/rules_play/ParityTable.h"
#include "server/Wire.h"
#include "server/World.h"
#include "support/GameHarness.h"

namespace kelvos {

namespace {

std::vector<ParityRow>& Rows() {
    static std::vector<ParityRow> rows;
    return rows;
}

// The actions whose commands carry nothing that a rule judges: sign-in, reads, acknowledgements, reports, and the
// cheats and tests that no player's game sends.
const std::set<std::string> NEEDS_NO_CHECK = {
    "auth.getAuthToken",
    "auth.preauth.generatePlayer",
    "auth.preauth.generatePlayerWithFacebook",
    "config.endpoints.get",
    "guild.get",
    "guild.get.chatKey",
    "guild.get.public",
    "guild.invite.get",
    "guild.invite.sent",
    "guild.leaderboard.getLeaders",
    "guild.list.open",
    "guild.notifications.get",
    "guild.search.byName",
    "guild.war.getBaseStatus",
    "guild.war.getParticipant",
    "guild.war.getSyncedParticipant",
    "guild.war.status",
    "player.account.external.get",
    "player.battle.replay.get",
    "player.content.get",
    "player.crate.checkDaily",
    "player.device.deregister",
    "player.device.register",
    "player.episodes.progress.get",
    "player.episodes.tasks.intro.viewed",
    "player.error",
    "player.get",
    "player.getSyncContent",
    "player.identity.get",
    "player.keepAlive",
    "player.leaderboard.getForFriends",
    "player.leaderboard.getLeaders",
    "player.leaderboard.tournament.getLeaders",
    "player.leaderboard.tournament.getRank",
    "player.leaderboard.tournament.getRanks",
    "player.login",
    "player.missions.missionMap",
    "player.missions.showIntro",
    "player.neighbor.visit",
    "player.objective.forceUpdate",
    "player.planet.stats",
    "player.preferences.set",
    "player.pvp.releaseTarget",
    "player.pvp.status",
    "player.store.offers.get",
    "player.store.shard.offers.get",
    "player.telvane.getCommandCenterEntry",
    "player.telvane.getEventMessage",
    "test.authtoken.isPlayerId",
    "test.player.content.reset",
};

// The actions whose commands carry what a rule judges, and that have no row yet: each is judged by the server's own
// tests until its rule joins the shared library and its rows join the table, when it leaves this list.
const std::set<std::string> AWAITING_ROWS = {
    "guild.battle.share",
    "guild.create",
    "guild.demote",
    "guild.edit",
    "guild.eject",
    "guild.invite",
    "guild.invite.accept",
    "guild.invite.reject",
    "guild.join",
    "guild.join.accept",
    "guild.join.reject",
    "guild.join.request",
    "guild.leave",
    "guild.promote",
    "guild.troops.donate",
    "guild.troops.request",
    "guild.war.attackBase.complete",
    "guild.war.attackBase.start",
    "guild.war.attackPlayer.complete",
    "guild.war.attackPlayer.start",
    "guild.war.base.save",
    "guild.war.claim",
    "guild.war.deployable.spend",
    "guild.war.matchmaking.cancel",
    "guild.war.matchmaking.start",
    "guild.war.scoutPlayer",
    "guild.war.troops.donate",
    "guild.war.troops.request",
    "player.account.external.register",
    "player.account.external.unregister",
    "player.account.recover",
    "player.award.rateMyApp",
    "player.building.buyout",
    "player.building.cancel",
    "player.building.clear",
    "player.building.collect",
    "player.building.collect.all",
    "player.building.rearm",
    "player.campaignStore.buy",
    "player.crate.award",
    "player.crate.open",
    "player.deployable.buyout",
    "player.deployable.cancel",
    "player.deployable.remove",
    "player.deployable.spend",
    "player.episodes.tasks.claim",
    "player.episodes.tasks.progress.complete",
    "player.episodes.tasks.progress.skip",
    "player.episodes.tasks.timegate.skip",
    "player.episodes.tasks.timegate.start",
    "player.equipment.deactivate",
    "player.faction.set",
    "player.fue.complete",
    "player.fue.setQuest",
    "player.inventory.transfer",
    "player.missions.activateMission",
    "player.missions.claimCampaign",
    "player.missions.claimMission",
    "player.missions.startSpecop",
    "player.missions.updateCounters",
    "player.missions.updateProgress",
    "player.money.receipt.sign",
    "player.money.receipt.verify",
    "player.name.set",
    "player.objective.claim",
    "player.perks.activate",
    "player.perks.cancel",
    "player.perks.invest",
    "player.perks.skipCooldown",
    "player.planet.objective",
    "player.planet.relocate",
    "player.pve.collect",
    "player.pve.complete",
    "player.pve.start",
    "player.pvp.battle.complete",
    "player.pvp.battle.start",
    "player.pvp.getNextTarget",
    "player.pvp.getRevengeTarget",
    "player.raids.complete",
    "player.raids.start",
    "player.raids.update",
    "player.state.reset",
    "player.store.buy",
    "player.store.crate.buy",
    "player.store.crate.buyLE",
    "player.store.multibuy",
    "player.store.offers.buy",
    "player.store.offers.reserve",
    "player.store.offers.trigger",
    "player.store.shard.offers.buy",
    "player.store.tournament.buy",
    "player.store.tournament.redeem",
    "player.telvane.claimReward",
};

std::vector<std::string> ActionTable() {
    std::vector<std::string> actions;
#define KELVOS_PARITY_ACTION(constant, name) actions.emplace_back(name);
    KELVOS_SERVER_ACTIONS(KELVOS_PARITY_ACTION)
#undef KELVOS_PARITY_ACTION
    return actions;
}

bool IsCheat(const std::string& action) {
    return action.starts_with("cheats.");
}

class RuleParity : public testing::TestWithParam<ParityRow> {
protected:
    RuleParity() {
        // Serves every request, and notes the status of the row's command in the answer of the batch that sent it.
        game.interceptor = [this](const engine::HttpRequest& request, const GameHarness::Serve& serve) {
            engine::HttpResponse response = serve(request);
            const nlohmann::json batch = server::ParseOutsideJson(
                Text::UrlUnescape(request.body.substr(std::min(request.body.find("batch=") + 6, request.body.size()))));
            const nlohmann::json answer = nlohmann::json::parse(response.body, nullptr, false);
            const nlohmann::json& commands = server::MemberOf(batch, "commands");
            for (size_t at = 0; commands.is_array() && at < commands.size(); ++at) {
                if (server::OptionalTextIn(commands[at], "action") == GetParam().action && answer.contains("data") &&
                    at < answer["data"].size()) {
                    statuses.push_back(answer["data"][at].value("status", -1));
                }
            }
            return std::optional(response);
        };
    }

    std::string SavedModel() {
        std::string text;
        game.Server().WithWorld(
            [&](server::World& world) { text = world.Player(PlayerCredentials::PlayerId())["playerModel"].dump(); });
        return text;
    }

    GameHarness game;
    std::vector<int> statuses;
};

TEST_P(RuleParity, TheServerTakesACommandExactlyWhenTheGamesRuleWouldSendIt) {
    const ParityRow& row = GetParam();
    game.options.contentPatch = row.contentPatch;
    game.StartWith(row.state);
    const Rules::Verdict verdict = row.gameRule();
    ASSERT_EQ(verdict.Ok(), row.honest) << "the game's rule says " << verdict.Describe();
    const std::string before = SavedModel();
    Service::ServerAPI->Enqueue(row.command());
    Service::ServerAPI->Sync();
    game.WaitUntil([this] { return !statuses.empty(); }, "the server's answer to the command");
    game.Step(10);
    ASSERT_EQ(statuses.size(), 1u) << "the command reached the server once";
    if (row.honest) {
        EXPECT_EQ(statuses[0], 0);
        return;
    }
    EXPECT_EQ(statuses[0], static_cast<int>(ServerConstants::STATUS_CODE_BAD_INPUT));
    EXPECT_EQ(SavedModel(), before) << "a refused command keeps nothing";
    // The game, which would never have sent it, takes the refusal for being out of step.
    EXPECT_EQ(game.Log().Take("Refused " + row.action), 1);
    EXPECT_EQ(game.Log().Take("Force Reload Popup"), 1);
    game.Log().Take("Status: 701");
}

std::string NameOf(const testing::TestParamInfo<ParityRow>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(, RuleParity, testing::ValuesIn(ParityRows()), NameOf);

// A refused row says what no honest game sends; its honest twin, which the game does send, keeps the rule from being
// one that refuses everything.
TEST(RuleParityTable, EveryRefusedRowHasAnHonestTwin) {
    std::set<std::string> honestActions;
    for (const ParityRow& row : ParityRows()) {
        if (row.honest) {
            honestActions.insert(row.action);
        }
    }
    for (const ParityRow& row : ParityRows()) {
        EXPECT_TRUE(row.honest || honestActions.contains(row.action)) << row.name << " has no honest twin";
    }
}

// A new action fails here until it is classed: a row of the table, or one whose commands need no check, or one that
// awaits its rows.
TEST(RuleParityTable, EveryActionOfTheTableIsARowOrClassed) {
    std::set<std::string> rowActions;
    for (const ParityRow& row : ParityRows()) {
        rowActions.insert(row.action);
    }
    for (const std::string& action : ActionTable()) {
        const int classes = int{rowActions.contains(action)} + int{NEEDS_NO_CHECK.contains(action) || IsCheat(action)} +
                            int{AWAITING_ROWS.contains(action)};
        EXPECT_EQ(classes, 1) << action << " is to be a row of the parity table or listed once as needing no check";
    }
    const std::vector<std::string> table = ActionTable();
    for (const std::set<std::string>* list : {&NEEDS_NO_CHECK, &AWAITING_ROWS}) {
        for (const std::string& action : *list) {
            EXPECT_TRUE(Contains(table, action)) << action << " is no action of the table";
        }
    }
}

}  // namespace

bool AddParityRows(std::vector<ParityRow> rows) {
    for (ParityRow& row : rows) {
        Rows().push_back(std::move(row));
    }
    return true;
}

const std::vector<ParityRow>& ParityRows() {
    return Rows();
}

void SetUid(nlohmann::json& model, const std::string& key, const std::string& uid) {
    for (nlohmann::json& building : model["map"]["buildings"]) {
        if (building["key"] == key) {
            building["uid"] = uid;
        }
    }
}

void RemoveBuilding(nlohmann::json& model, const std::string& key) {
    nlohmann::json& buildings = model["map"]["buildings"];
    std::erase_if(buildings.get_ref<nlohmann::json::array_t&>(),
                  [&](const nlohmann::json& building) { return building["key"] == key; });
}

}  // namespace kelvos
