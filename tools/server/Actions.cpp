#include "server/Actions.h"

#include "game/server/ServerActions.h"
#include "server/AccountActions.h"
#include "server/BaseActions.h"
#include "server/BattleActions.h"
#include "server/EventActions.h"
#include "server/IdentityActions.h"
#include "server/LeaderboardActions.h"
#include "server/MissionActions.h"
#include "server/NewsActions.h"
#include "server/PerkActions.h"
#include "server/SessionActions.h"
#include "server/SquadActions.h"
#include "server/StoreActions.h"
#include "server/WarActions.h"
#include "server/Wire.h"

namespace kelvos::server {

namespace {

// For an action that changes nothing here but the currencies, or asks after something that this server never has.
void Acknowledge(ActionCall&) {}

// The rows of no area: what this server acknowledges, and a developer's levers, which only an operator's server
// pulls.
std::span<const ActionRow> OwnRows() {
    static constexpr ActionRow ROWS[] = {
        {ServerAction::CONFIG_ENDPOINTS_GET, Acknowledge, ActionRow::BEFORE_LOGIN},
        {ServerAction::PLAYER_ERROR, Acknowledge},
        {ServerAction::PLAYER_KEEP_ALIVE, Acknowledge, ActionRow::AWAY_FROM_HOME},
        {ServerAction::PLAYER_STORE_MULTIBUY, Acknowledge},
        {ServerAction::CHEATS_BATTLE_STATS_SET, nullptr, ActionRow::OPERATOR_ONLY},
        {ServerAction::CHEATS_CONTRACTS_TIME_TRAVEL, nullptr, ActionRow::OPERATOR_ONLY},
        {ServerAction::CHEATS_CRATE_ADD, nullptr, ActionRow::OPERATOR_ONLY},
        {ServerAction::CHEATS_CRATE_DAILY_SCHEDULE, nullptr, ActionRow::OPERATOR_ONLY},
        {ServerAction::CHEATS_CREATION_SET, nullptr, ActionRow::OPERATOR_ONLY},
        {ServerAction::CHEATS_DEPLOYABLE_SET, nullptr, ActionRow::OPERATOR_ONLY},
        {ServerAction::CHEATS_DEPLOYABLE_UPGRADE, nullptr, ActionRow::OPERATOR_ONLY},
        {ServerAction::CHEATS_EPISODES_EPISODE_SET, nullptr, ActionRow::OPERATOR_ONLY},
        {ServerAction::CHEATS_EPISODES_PROGRESS_CLEAR, nullptr, ActionRow::OPERATOR_ONLY},
        {ServerAction::CHEATS_EPISODES_TASK_ACTION_SET, nullptr, ActionRow::OPERATOR_ONLY},
        {ServerAction::CHEATS_EPISODES_TASK_PROGRESS_SET, nullptr, ActionRow::OPERATOR_ONLY},
        {ServerAction::CHEATS_EPISODES_TASK_SET, nullptr, ActionRow::OPERATOR_ONLY},
        {ServerAction::CHEATS_EPISODES_TASK_TIMEGATE_SET, nullptr, ActionRow::OPERATOR_ONLY},
        {ServerAction::CHEATS_EQUIPMENT_EARN_SHARD, nullptr, ActionRow::OPERATOR_ONLY},
        {ServerAction::CHEATS_EQUIPMENT_RESET, nullptr, ActionRow::OPERATOR_ONLY},
        {ServerAction::CHEATS_EQUIPMENT_SET, nullptr, ActionRow::OPERATOR_ONLY},
        {ServerAction::CHEATS_GET_BATTLE_RECORD, nullptr, ActionRow::OPERATOR_ONLY},
        {ServerAction::CHEATS_GUILD_SET_LEADER, nullptr, ActionRow::OPERATOR_ONLY},
        {ServerAction::CHEATS_GUILD_SET_LEVEL, nullptr, ActionRow::OPERATOR_ONLY},
        {ServerAction::CHEATS_GUILD_WAR_GET_TARGET, nullptr, ActionRow::OPERATOR_ONLY},
        {ServerAction::CHEATS_GUILD_WAR_SET_TURNS, nullptr, ActionRow::OPERATOR_ONLY},
        {ServerAction::CHEATS_GUILD_WAR_START, nullptr, ActionRow::OPERATOR_ONLY},
        {ServerAction::CHEATS_GUILD_WAR_TIME_TRAVEL, nullptr, ActionRow::OPERATOR_ONLY},
        {ServerAction::CHEATS_OBJECTIVE_PROGRESS_SET, nullptr, ActionRow::OPERATOR_ONLY},
        {ServerAction::CHEATS_OBJECTIVES_SET, nullptr, ActionRow::OPERATOR_ONLY},
        {ServerAction::CHEATS_PERKS_RESET_HAS_ACTIVATED_FIRST_PERK, nullptr, ActionRow::OPERATOR_ONLY},
        {ServerAction::CHEATS_PERKS_SET_PERK_ACTIVATION_STATE, nullptr, ActionRow::OPERATOR_ONLY},
        {ServerAction::CHEATS_PLAYER_RESET_GUILD_ADV, nullptr, ActionRow::OPERATOR_ONLY},
        {ServerAction::CHEATS_PLAYER_SET_LAST_PAYMENT_TIME, nullptr, ActionRow::OPERATOR_ONLY},
        {ServerAction::CHEATS_PRIZES_ADD_UNITS, nullptr, ActionRow::OPERATOR_ONLY},
        {ServerAction::CHEATS_PRIZES_CLEAR_UNITS, nullptr, ActionRow::OPERATOR_ONLY},
        {ServerAction::CHEATS_PVE_RESET, nullptr, ActionRow::OPERATOR_ONLY},
        {ServerAction::CHEATS_PVP_MATCH, nullptr, ActionRow::OPERATOR_ONLY},
        {ServerAction::CHEATS_PVP_MATCH_FAKE, nullptr, ActionRow::OPERATOR_ONLY},
        {ServerAction::CHEATS_RAIDS_COMPLETE, nullptr, ActionRow::OPERATOR_ONLY},
        {ServerAction::CHEATS_RAIDS_RESET, nullptr, ActionRow::OPERATOR_ONLY},
        {ServerAction::CHEATS_RESOURCES_SET, nullptr, ActionRow::OPERATOR_ONLY},
        {ServerAction::CHEATS_SAVE_BATTLE_RECORD, nullptr, ActionRow::OPERATOR_ONLY},
        {ServerAction::CHEATS_SET_CAMPAIGN_POINTS, nullptr, ActionRow::OPERATOR_ONLY},
        {ServerAction::CHEATS_SET_TOURNAMENT_MEDAL, nullptr, ActionRow::OPERATOR_ONLY},
        {ServerAction::CHEATS_SET_TROOP_DONATION_REP, nullptr, ActionRow::OPERATOR_ONLY},
        {ServerAction::CHEATS_UNLOCK_ALL_MISSIONS, nullptr, ActionRow::OPERATOR_ONLY},
        {ServerAction::CHEATS_UNLOCK_SINGLE_MISSION, nullptr, ActionRow::OPERATOR_ONLY},
        {ServerAction::TEST_AUTHTOKEN_IS_PLAYER_ID, nullptr, ActionRow::OPERATOR_ONLY},
        {ServerAction::TEST_PLAYER_CONTENT_RESET, nullptr, ActionRow::OPERATOR_ONLY},
    };
    return ROWS;
}

// Every area's rows, by name. An action named on two rows is a fault of the build, found at the first command.
const std::map<std::string_view, const ActionRow*>& ActionTable() {
    static const std::map<std::string_view, const ActionRow*> TABLE = [] {
        std::map<std::string_view, const ActionRow*> table;
        for (const std::span<const ActionRow> area :
             {OwnRows(), session_actions::Rows(), identity_actions::Rows(), account_actions::Rows(),
              base_actions::Rows(), store_actions::Rows(), news_actions::Rows(), battle_actions::Rows(),
              mission_actions::Rows(), event_actions::Rows(), squad_actions::Rows(), leaderboard_actions::Rows(),
              perk_actions::Rows(), war_actions::Rows()}) {
            for (const ActionRow& row : area) {
                if (!table.emplace(row.name, &row).second) {
                    throw std::logic_error(Concat("the action ", row.name, " has two rows"));
                }
            }
        }
        return table;
    }();
    return TABLE;
}

// As the client adds a grant to its storages once it hears of it: the loot currencies and reputation as far as there
// is room for them.
int64_t AddToStorage(SavedBase& base, const std::string& currency, int64_t amount) {
    const bool isHeld = Contains(LOOT_CURRENCIES, currency) || currency == "reputation";
    const int64_t added = isHeld ? std::min(amount, base.RoomFor(currency)) : amount;
    base.AddAmount(currency, added);
    return added;
}

// A request with a checksum carries the amounts as they are after its action, finished clearings included.
void AdoptCurrencies(ActionCall& call) {
    if (call.args.contains("cs")) {
        for (const std::string currency : {"credits", "materials", "contraband", "crystals"}) {
            AdoptAmount(call, currency);
        }
    }
}

}  // namespace

int64_t AdoptAmount(ActionCall& call, const std::string& currency) {
    call.base.SetAmount(currency, NumberIn(call.args, "_" + currency));
    if (const auto granted = call.grantedEarlierInBatch.find(currency); granted != call.grantedEarlierInBatch.end()) {
        AddToStorage(call.base, currency, granted->second);
    }
    // The game learns of what other players' attacks took only at its next login, and until then carries the amounts
    // from before them, as in the commands that it queued just before the machine slept and sends as it starts again:
    // what they took is taken off.
    for (const Document& taken : MemberOf(MemberOf(call.player, SERVER_NOTES), server_notes::TAKEN_UNSEEN)) {
        if (const int64_t amount = taken.value(currency, int64_t{0}); amount > 0) {
            call.base.SetAmount(currency, std::max<int64_t>(call.base.Amount(currency) - amount, 0));
        }
    }
    return call.base.Amount(currency);
}

int64_t ActedAt(int64_t commandTime, int64_t serverTime, int64_t earliest) {
    if (commandTime == 0) {
        return serverTime;
    }
    return std::clamp(commandTime, std::min(earliest, serverTime), serverTime);
}

int64_t EarliestActed(const Document& player, std::optional<int64_t> heardBefore, int64_t serverTime) {
    int64_t earliest = std::min(heardBefore.value_or(serverTime), serverTime) - COMMAND_LAG_SECONDS;
    for (const Document& taken : MemberOf(MemberOf(player, SERVER_NOTES), server_notes::TAKEN_UNSEEN)) {
        earliest = std::max(earliest, taken.value("reportedAt", int64_t{0}));
    }
    return earliest;
}

const ActionRow* ActionRowOf(std::string_view action) {
    const auto row = ActionTable().find(action);
    return row == ActionTable().end() ? nullptr : row->second;
}

const ActionRow& ServedAction(std::string_view action) {
    const ActionRow* row = ActionRowOf(action);
    if (!row || row->Has(ActionRow::OPERATOR_ONLY)) {
        throw Refusal("this server does not have that action", ServerConstants::STATUS_CODE_UNKNOWN_ACTION);
    }
    return *row;
}

void RunAction(const std::string& action, ActionCall& call) {
    const ActionRow& row = ServedAction(action);
    // The client's contracts stand still from the search for an opponent, or the scouting of a war's target, until it
    // is home again.
    const bool contractsRun = battle_actions::HandsOverAround(row, call);
    if (contractsRun) {
        call.schedule.DeliverDue();
        call.schedule.Save();
        mission_actions::CountTrainedUnits(call);
        base_actions::NoteEndedResearch(call);
    }
    // What ended while the game was closed is handed over on the game's way to the login, by a command allowed
    // before it, and the login names it to the game with what it hands over itself. A running game has handed over the
    // same as the server at its other commands.
    if (row.Has(ActionRow::BEFORE_LOGIN) && !row.Has(ActionRow::LOGIN)) {
        for (Document& job : call.schedule.TakeFinishedJobs()) {
            call.player[SERVER_NOTES][server_notes::FINISHED_CONTRACTS].push_back(std::move(job));
        }
    } else if (!row.Has(ActionRow::LOGIN) && call.player.contains(SERVER_NOTES)) {
        call.player[SERVER_NOTES].erase(server_notes::FINISHED_CONTRACTS);
    }
    row.handler(call);
    if (contractsRun) {
        // Work that takes no time.
        call.schedule.DeliverDue();
    }
    call.schedule.Save();
    mission_actions::CountTrainedUnits(call);
    AdoptCurrencies(call);
    for (const auto& [currency, amount] : call.grantedAfterAmounts) {
        call.grantedUnheard[currency] += AddToStorage(call.base, currency, amount);
    }
}

void RunInFrame(const CommandFrame& frame, const std::string& action, const Document& args, Document& player,
                const std::function<void(ActionCall& call)>& prepare,
                const std::function<void(const ActionCall& call)>& finish) {
    SavedBase base(player["playerModel"], frame.rules);
    WorkSchedule schedule(base, frame.time);
    frame.world.BindSession(frame.playerId, &player);
    const ScopeGuard unbind([&frame] { frame.world.BindSession("", nullptr); });
    ActionCall call = {args,     frame.time,  frame.serverTime, frame.playerId, player,     base,
                       schedule, frame.rules, frame.saves,      frame.origin,   frame.world};
    if (prepare) {
        prepare(call);
    }
    RunAction(action, call);
    if (finish) {
        finish(call);
    }
}

std::optional<Refused> RunOnSavepoint(World& world, const std::function<void()>& command) {
    world.BeginCommand();
    try {
        command();
    } catch (const Refusal& refusal) {
        world.EndCommand(false);
        return Refused{refusal.what(), refusal.status, refusal.result};
    } catch (const Document::exception& error) {
        world.EndCommand(false);
        return Refused{.reason = error.what(), .isWrongShape = true};
    }
    world.EndCommand(true);
    return std::nullopt;
}

}  // namespace kelvos::server
