#pragma once

#include "server/SaveFolder.h"
#include "server/WorkSchedule.h"
#include "server/World.h"

namespace kelvos::server {

// One command of a known player, with all that its handler may use.
struct ActionCall {
    const Document& args;
    // When the player acted, by his game's clock (`ActedAt`): contracts run on it, and the player's own windows are
    // judged by it, as his game showed them when he acted.
    int64_t time;
    // The server's own clock, for what touches other players or what the server keeps beyond the sender.
    int64_t serverTime;
    const std::string& playerId;
    Document& player;
    SavedBase& base;
    WorkSchedule& schedule;
    const RuleBook& rules;
    const SaveFolder& saves;
    // Scheme and host, as the client addressed the server.
    const std::string& origin;
    // The other players, the residents and the squads.
    World& world;

    // Where the handler leaves its answer, if it has one.
    Document result = {};
    // What the local store's receipts are signed with; empty when the settings have none.
    std::string receiptKey = {};
    // A success of another kind than the plain one. Such an answer is never kept for a resent batch, so a handler
    // that gives one changes nothing.
    ServerConstants::Status status = ServerConstants::STATUS_CODE_SUCCESS;
    // Currencies that the server adds on top of the amounts that the request carries: the client counted those
    // before it knew of the grant, which it adds once the answer comes. A currency that storages hold gets no more
    // than they have room for, as the client grants it.
    std::vector<std::pair<std::string, int64_t>> grantedAfterAmounts = {};
    // What the earlier commands of the same batch added to the storages on top of the amounts that they carried,
    // or without carrying any, such as a verified purchase: the client hears of it only with the batch's answer, so
    // the later requests of the batch still carry the amounts of before, and it is added again where those are
    // taken over.
    std::map<std::string, int64_t> grantedEarlierInBatch = {};
    // What this command adds so, for the later commands of its batch.
    std::map<std::string, int64_t> grantedUnheard = {};
    // Asked before a handler adds a player to the world, whom every world-wide list reads from then on: throws a
    // Refusal once the batch, or the address that sent it, has made the players that it may.
    std::function<void()> allowNewPlayer = {};
};

using ActionHandler = void (*)(ActionCall& call);

// An action as the server serves it: its shared name, its handler and what must hold around it. Each area's file
// ends with its rows, `Rows()` in its namespace; Actions.cpp joins them and the batches read the flags.
struct ActionRow {
    // Allowed before the client has a login time: what its game sends on its way to the login.
    static constexpr uint32_t BEFORE_LOGIN = 1 << 0;
    // Sent while the client's contracts stand still, from the search for an opponent or the scouting of a war's
    // target until it is home again: no work is handed over around it, and the player stays where he was
    // (`battle_actions::HandsOverAround`).
    static constexpr uint32_t AWAY_FROM_HOME = 1 << 1;
    // Safely run again: its answer is never kept for a resent batch.
    static constexpr uint32_t NEVER_KEPT = 1 << 2;
    // The login: answered with the whole player, read anew, where what that read of the base passed by is logged,
    // and naming what ended while the game was closed.
    static constexpr uint32_t LOGIN = 1 << 3;
    // Served only by an operator's server: this one has no handler for it and answers it as unknown.
    static constexpr uint32_t OPERATOR_ONLY = 1 << 4;
    // Sent wherever the player is, at home and while he looks at a base that he scouts for a war's attack: it hands
    // over what is due at home only, and leaves him where he was (`battle_actions::HandsOverAround`). In a mission's
    // loading, which the server hears of only at its start, the game sends it as of the moment at which it left home.
    static constexpr uint32_t SENT_ANYWHERE = 1 << 5;

    std::string_view name;
    ActionHandler handler = nullptr;
    uint32_t flags = 0;

    bool Has(uint32_t flag) const { return (flags & flag) != 0; }
};

// The row of an action, null for one that has none.
const ActionRow* ActionRowOf(std::string_view action);
// The row of an action that this server serves. Refuses one that has no row, or whose row is an operator's.
const ActionRow& ServedAction(std::string_view action);

// How far behind the server's clock a command's time may be when a running game's batch arrives. The game counts the
// server's time 4 s behind the login's time, in whole seconds of the device's clock, which may be a second out against
// the server's; a queued command goes out once the game's whole second is 3 past that in which the oldest queued
// command was queued, so just under 4 s later; and a batch goes out only once the one before it has been answered,
// where each of the two may be sent three times, the transport giving a send up after 30 s without progress.
constexpr int64_t COMMAND_LAG_SECONDS = 4 + 1 + 4 + 2 * 2 * 30;

// The time at which the player acted, from a command's own time: capped by the server's clock and no earlier than
// `earliest`, the first moment at which his game can have queued it (`EarliestActed`), so that no command, however
// its game's clock runs or whoever made it, times anything before the game was last heard from. A command without a
// time acted now.
int64_t ActedAt(int64_t commandTime, int64_t serverTime, int64_t earliest);

// The earliest time that a command of a batch may carry: as far behind the last batch that the server heard from the
// same game as a command can lag, since the game queued it after it had sent that batch, or as far behind the
// server's clock when the server has not heard from the game since it started (`heardBefore` empty); and never before
// an attack's report changed the player's base since his last login, which the server settled on the base as it was
// then, and which a command dated before it would go back behind.
int64_t EarliestActed(const Document& player, std::optional<int64_t> heardBefore, int64_t serverTime);

// Takes over the amount of a currency that a request with a checksum carries, as it is after its action, and adds
// what the earlier commands of its batch granted, which the client counted only once it had the batch's answer.
// Answers the amount kept: an answer that tells the client its amount tells this one.
int64_t AdoptAmount(ActionCall& call, const std::string& currency);

// Runs the action between two deliveries of what is due, and takes over the currencies that the client reports.
// Refuses an action that this server does not serve.
void RunAction(const std::string& action, ActionCall& call);

// Whose command runs and when: what the frame of every command is made from.
struct CommandFrame {
    const std::string& playerId;
    // When he acted (`ActedAt`), and the server's clock.
    int64_t time;
    int64_t serverTime;
    const RuleBook& rules;
    const SaveFolder& saves;
    const std::string& origin;
    World& world;
};

// Runs a player's action in the frame that every command has, in a player's batch and in a resident's turn alike: his
// saved base and its work schedule over `player`, his document, which the action changes; the call over them; and the
// world's session bound to that document while the action runs. `prepare` gives the call what the caller adds to the
// frame before the action runs, and `finish` reads the call after it, while its base and schedule still stand.
void RunInFrame(const CommandFrame& frame, const std::string& action, const Document& args, Document& player,
                const std::function<void(ActionCall& call)>& prepare,
                const std::function<void(const ActionCall& call)>& finish);

// What ended a command: a refusal, or input of the wrong shape, which is answered as bad input.
struct Refused {
    std::string reason;
    ServerConstants::Status status = ServerConstants::STATUS_CODE_BAD_INPUT;
    Document result;
    bool isWrongShape = false;
};

// Runs a command on a savepoint of the world, kept only if the command goes through: one that is refused, or that
// meets input of the wrong shape, leaves nothing behind and answers what ended it.
std::optional<Refused> RunOnSavepoint(World& world, const std::function<void()>& command);

}  // namespace kelvos::server
