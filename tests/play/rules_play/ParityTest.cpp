#include "game/core/PlayerSettings.h"
#include "game/core/Service.h"
#include "game/server/ServerAPI.h"
#include "game/server/ServerActions.h"
#include "game/staticdata/text/Lang.h"
#include "play/rules_play/ParityTable.h"
#include "server/Squads.h"
#include "server/WarActions.h"
#include "server/Wire.h"
#include "server/World.h"
#include "support/GameHarness.h"

namespace kelvos {

namespace {

std::vector<ParityRow>& Rows() {
    static std::vector<ParityRow> rows;
    return rows;
}

// Why an action needs no row, in a line.
constexpr const char* SIGN_IN = "signs in or makes a player, before there are holdings to judge";
constexpr const char* READ = "reads what the server holds, and changes nothing";
constexpr const char* ACKNOWLEDGED = "tells the server what the game has shown or been told, which nothing refuses";
constexpr const char* REPORT = "reports to the server, which keeps or passes it on and refuses nothing";
constexpr const char* TEST_ONLY = "a test's lever, which no player's game sends";
constexpr const char* OPERATOR_ONLY = "only an operator's server serves it: this one answers it as unknown";

// The actions whose commands carry nothing that a rule of the game's judges, each with why.
const std::map<std::string, const char*> NEEDS_NO_CHECK = {
    {"auth.getAuthToken", SIGN_IN},
    {"auth.preauth.generatePlayer", SIGN_IN},
    {"auth.preauth.generatePlayerWithFacebook", SIGN_IN},
    {"config.endpoints.get", READ},
    {"guild.get", READ},
    {"guild.get.chatKey", READ},
    {"guild.get.public", READ},
    {"guild.invite.get", READ},
    {"guild.invite.sent", READ},
    {"guild.leaderboard.getLeaders", READ},
    {"guild.list.open", READ},
    {"guild.notifications.get", READ},
    {"guild.search.byName", READ},
    {"guild.war.getParticipant", READ},
    {"guild.war.getSyncedParticipant", READ},
    {"guild.war.status", READ},
    {"player.account.external.get", READ},
    {"player.award.rateMyApp", "grants the rating's crystals once, and a second rating grants nothing"},
    {"player.battle.replay.get", READ},
    {"player.building.collect", "takes what the server's clock has put in the generator; of an empty one, nothing"},
    {"player.building.collect.all", "takes what the server's clock has put in the generators; of empty ones, nothing"},
    {"player.campaignStore.buy", OPERATOR_ONLY},
    {"player.content.get", READ},
    {"player.crate.award", "drops a crate from the inventory once its reward is shown; one not held is no change"},
    {"player.crate.checkDaily", READ},
    {"player.deployable.remove",
     "sends units of the army away, which is the player's to do; one not held is no change"},
    {"player.device.deregister", REPORT},
    {"player.device.register", REPORT},
    {"player.episodes.progress.get", READ},
    {"player.episodes.tasks.intro.viewed", ACKNOWLEDGED},
    {"player.equipment.deactivate", "switching off takes nothing; one that is not on is no change"},
    {"player.error", REPORT},
    {"player.fue.complete", "ends the first-time story, which the game alone paces"},
    {"player.fue.setQuest", "keeps the story's triggers as the game wrote them, within a size"},
    {"player.get", READ},
    {"player.getSyncContent", READ},
    {"player.identity.get", READ},
    {"player.keepAlive", ACKNOWLEDGED},
    {"player.leaderboard.getForFriends", READ},
    {"player.leaderboard.getLeaders", READ},
    {"player.leaderboard.tournament.getLeaders", READ},
    {"player.leaderboard.tournament.getRank", READ},
    {"player.leaderboard.tournament.getRanks", READ},
    {"player.login", SIGN_IN},
    {"player.missions.missionMap", READ},
    {"player.missions.showIntro", ACKNOWLEDGED},
    {"player.missions.startSpecop", OPERATOR_ONLY},
    {"player.neighbor.visit", READ},
    {"player.objective.forceUpdate", READ},
    {"player.planet.objective", READ},
    {"player.planet.stats", READ},
    {"player.preferences.set", REPORT},
    {"player.pvp.releaseTarget", ACKNOWLEDGED},
    {"player.pvp.status", READ},
    {"player.raids.update", READ},
    {"player.state.reset", OPERATOR_ONLY},
    {"player.store.multibuy", "buys currencies for crystals, whose price and amounts are the game's word"},
    {"player.store.offers.get", READ},
    {"player.store.shard.offers.get", READ},
    {"player.store.tournament.buy", OPERATOR_ONLY},
    {"player.telvane.getCommandCenterEntry", READ},
    {"player.telvane.getEventMessage", READ},
    {"test.authtoken.isPlayerId", TEST_ONLY},
    {"test.player.content.reset", TEST_ONLY},
};

// Why the server alone judges an action, in a line.
constexpr const char* SQUAD =
    "the squad's members, ranks, requests and feed, which the server holds for all of them and "
    "each game knows as last told";
constexpr const char* WAR = "the squad's war, its party, bases and battles, which the server holds for both squads";
constexpr const char* PERKS = "the squad's perks and reputation, which the server holds for all its members";
constexpr const char* SCHEDULE =
    "the job or queue that the server's schedule holds by its clock; the price is the "
    "game's word";
constexpr const char* BATTLE = "the battle that the server began, and the opponent or raid that its world offered";
constexpr const char* CLOCK =
    "what the server's clock runs: its rounds, episodes, offers, shops and feeds, as it "
    "showed them to the player";
constexpr const char* PROOF = "the proof of an account or a purchase, which only the server can vouch for";

// The actions whose commands are judged by what the server alone holds: other players, squads and wars, its clock's
// schedule and rounds, the battles that it began and what it vouches for. The game's view of these is what it was last
// told, so an honest game may meet a refusal there, which its command forgives; no row can hold them to a rule of the
// player's holdings.
const std::map<std::string, const char*> JUDGED_BY_THE_SERVER_ALONE = {
    {"guild.battle.share", SQUAD},
    {"guild.demote", SQUAD},
    {"guild.eject", SQUAD},
    {"guild.invite", SQUAD},
    {"guild.invite.accept", SQUAD},
    {"guild.invite.reject", SQUAD},
    {"guild.join", SQUAD},
    {"guild.join.accept", SQUAD},
    {"guild.join.reject", SQUAD},
    {"guild.join.request", SQUAD},
    {"guild.leave", SQUAD},
    {"guild.promote", SQUAD},
    {"guild.troops.request", SQUAD},
    {"guild.war.attackBase.complete", WAR},
    {"guild.war.attackBase.start", WAR},
    {"guild.war.attackPlayer.complete", WAR},
    {"guild.war.attackPlayer.start", WAR},
    {"guild.war.claim", WAR},
    {"guild.war.deployable.spend", WAR},
    {"guild.war.matchmaking.cancel", WAR},
    {"guild.war.matchmaking.start", WAR},
    {"guild.war.troops.donate", WAR},
    {"guild.war.troops.request", WAR},
    {"player.account.external.register", PROOF},
    {"player.account.external.unregister", PROOF},
    {"player.account.recover", PROOF},
    {"player.building.buyout", SCHEDULE},
    {"player.building.cancel", SCHEDULE},
    {"player.deployable.buyout", SCHEDULE},
    {"player.deployable.cancel", SCHEDULE},
    {"player.deployable.spend", BATTLE},
    {"player.episodes.tasks.claim", CLOCK},
    {"player.episodes.tasks.progress.complete", CLOCK},
    {"player.episodes.tasks.progress.skip", CLOCK},
    {"player.episodes.tasks.timegate.skip", CLOCK},
    {"player.episodes.tasks.timegate.start", CLOCK},
    {"player.missions.updateCounters", CLOCK},
    {"player.money.receipt.sign", PROOF},
    {"player.money.receipt.verify", PROOF},
    {"player.perks.activate", PERKS},
    {"player.perks.cancel", PERKS},
    {"player.perks.invest", PERKS},
    {"player.perks.skipCooldown", PERKS},
    {"player.pve.complete", BATTLE},
    {"player.pvp.battle.complete", BATTLE},
    {"player.pvp.battle.start", BATTLE},
    {"player.pvp.getRevengeTarget", BATTLE},
    {"player.raids.complete", BATTLE},
    {"player.store.crate.buy",
     "a crate that the content sells, whose price is the game's word, drawn by the server from the supplies that it "
     "holds"},
    {"player.store.crate.buyLE", CLOCK},
    {"player.store.offers.buy", CLOCK},
    {"player.store.offers.reserve", CLOCK},
    {"player.store.shard.offers.buy", CLOCK},
    {"player.store.tournament.redeem", "the tournament's standing, which the server's leaderboards hold"},
    {"player.telvane.claimReward", CLOCK},
};

// The actions whose commands carry a rule of the game's on the player's own holdings that no shared function holds
// yet, each with the rule: it leaves this list with its rows.
const std::map<std::string, const char*> AWAITING_ROWS = {};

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

    // What a refused command must leave as it was: the saved player, the other players of the row's world, and the
    // squad that the player stands in, with his place in it.
    std::string SavedState() {
        nlohmann::json state;
        game.Server().WithWorld([&](server::World& world) {
            for (const std::string& playerId : world.PlayerIds()) {
                if (!world.IsResident(playerId)) {
                    state["players"][playerId] = world.Player(playerId)["playerModel"];
                }
            }
            if (const std::optional<server::SquadMembership> member =
                    world.MembershipOf(PlayerCredentials::PlayerId())) {
                const server::SquadRecord squad = world.ExistingSquad(member->squadId);
                state["squad"] = {{"rank", static_cast<int>(member->rank)},     {"name", squad.name},
                                  {"description", squad.description},           {"icon", squad.icon},
                                  {"openEnrollment", squad.openEnrollment},     {"minScore", squad.minScore},
                                  {"members", world.MembersOf(squad.id).size()}};
                if (const std::optional<nlohmann::json> war = server::war_actions::CurrentWarOf(world, squad)) {
                    state["war"] = *war;
                }
            }
        });
        return state.dump();
    }

    GameHarness game;
    std::vector<int> statuses;
};

TEST_P(RuleParity, TheServerTakesACommandExactlyWhenTheGamesRuleWouldSendIt) {
    const ParityRow& row = GetParam();
    game.options.contentPatch = row.contentPatch;
    game.StartWith(row.state, [&](server::World& world) {
        if (row.world) {
            row.world(world, PlayerCredentials::PlayerId());
        }
    });
    const Rules::Verdict verdict = row.gameRule();
    ASSERT_EQ(verdict.Ok(), row.honest) << "the game's rule says " << verdict.Describe();
    const std::string before = SavedState();
    if (row.send) {
        row.send();
    } else {
        Service::ServerAPI->Enqueue(row.command());
        Service::ServerAPI->Sync();
    }
    game.WaitUntil([this] { return !statuses.empty(); }, "the server's answer to the command");
    game.Step(10);
    ASSERT_EQ(statuses.size(), 1u) << "the command reached the server once";
    if (row.honest) {
        EXPECT_EQ(statuses[0], 0);
        return;
    }
    EXPECT_EQ(statuses[0], static_cast<int>(ServerConstants::STATUS_CODE_BAD_INPUT));
    EXPECT_EQ(SavedState(), before) << "a refused command keeps nothing";
    EXPECT_EQ(game.Log().Take("Refused " + row.action), 1);
    if (!row.refusalWords.empty()) {
        // The game forgives the refusal: it says why in its own words, and stays in step.
        EXPECT_TRUE(Contains(game.VisibleTexts(), Service::Lang->Get(row.refusalWords)))
            << "the game tells the player " << row.refusalWords;
        EXPECT_EQ(game.Log().Take("Force Reload Popup"), 0);
    } else {
        // The game, which would never have sent it, takes the refusal for being out of step.
        EXPECT_EQ(game.Log().Take("Force Reload Popup"), 1);
    }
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

// A new action fails here until it is classed: a row of the table, one whose commands need no check, one that the
// server alone judges, or one that awaits its rows.
TEST(RuleParityTable, EveryActionOfTheTableIsARowOrClassed) {
    std::set<std::string> rowActions;
    for (const ParityRow& row : ParityRows()) {
        rowActions.insert(row.action);
    }
    for (const std::string& action : ActionTable()) {
        const int classes = int{rowActions.contains(action)} + int{NEEDS_NO_CHECK.contains(action) || IsCheat(action)} +
                            int{JUDGED_BY_THE_SERVER_ALONE.contains(action)} + int{AWAITING_ROWS.contains(action)};
        EXPECT_EQ(classes, 1) << action << " is to be a row of the parity table or listed once as needing no check";
    }
    const std::vector<std::string> table = ActionTable();
    for (const auto* list : {&NEEDS_NO_CHECK, &JUDGED_BY_THE_SERVER_ALONE, &AWAITING_ROWS}) {
        for (const auto& [action, why] : *list) {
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

std::string AddMate(server::World& world, const std::string& playerId,
                    const std::function<void(nlohmann::json& model)>& edit) {
    const std::string mateId = Concat("mate-", world.PlayerIds().size());
    nlohmann::json mate = world.Player(playerId);
    mate["name"] = Concat("Mate ", world.PlayerIds().size());
    if (edit) {
        edit(mate["playerModel"]);
    }
    world.AddPlayer(mateId, "", mate);
    return mateId;
}

std::string FoundSquad(server::World& world, const std::string& playerId, server::SquadRank rank,
                       const std::vector<std::string>& mates) {
    const std::string faction = server::squads::FactionOf(world.Player(playerId));
    const std::string squadId = world.AddSquad(
        {.name = "ParitySquad", .description = "Of the parity table", .icon = "SquadSymbols_01", .faction = faction});
    // A squad has its owner: a mate of his when the player stands lower.
    std::vector<std::pair<std::string, server::SquadRank>> members = {{playerId, rank}};
    for (const std::string& mate : mates) {
        const bool ownsIt = rank != server::SquadRank::Owner && &mate == &mates.front();
        members.emplace_back(mate, ownsIt ? server::SquadRank::Owner : server::SquadRank::Member);
    }
    for (const auto& [memberId, memberRank] : members) {
        world.AddMember(squadId, memberId, memberRank, 0);
        nlohmann::json member = world.Player(memberId);
        server::squads::UpdateGuildInfo(world, memberId, member);
        world.SavePlayer(memberId, member);
    }
    return squadId;
}

void SignUpForWar(server::World& world, const std::string& squadId, const std::vector<std::string>& party) {
    // Long before any clock of the game's, so that the wait for a rival is over.
    constexpr int64_t LONG_SINCE = 1;
    server::war_actions::SignUp(world, world.ExistingSquad(squadId), party.front(), party, false, LONG_SINCE);
}

int64_t PostTroopRequest(server::World& world, const std::string& memberId, int64_t room) {
    // The sample content's most that one giver may give to one request.
    constexpr int64_t DONATION_LIMIT = 4;
    const server::SquadMembership member = world.RequireMembership(memberId);
    return server::squads::Post(world, member.squadId, "troopRequest", memberId, 0,
                                {{"totalCapacity", room}, {"amount", room}, {"troopDonationLimit", DONATION_LIMIT}});
}

}  // namespace kelvos
