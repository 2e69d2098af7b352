#include "server/IdentityActions.h"
#include "game/economy/shared/IdentityRules.h"
#include "game/server/ServerActions.h"
#include "server/SessionActions.h"
#include "server/SharedRules.h"

namespace kelvos::server {

namespace {

constexpr const char* SWITCH_TIMES = "identitySwitchTimes";
// The account's own settings of the faction flip: that it has flipped, and whether a flip asks first.
constexpr std::array FLIP_PREFERENCES = {"ff", "ffsc"};

// An account's first identity has the plain id; the others add "_" and their number.
std::string FirstIdentityOf(const std::string& playerId) {
    const size_t separator = playerId.rfind('_');
    return separator == std::string::npos ? playerId : playerId.substr(0, separator);
}

std::string IdentityId(const std::string& playerId, int64_t index) {
    const std::string first = FirstIdentityOf(playerId);
    return index == 0 ? first : Concat(first, "_", index);
}

int64_t IdentityIndexIn(const Document& args) {
    const int64_t index = NumberIn(args, "identityIndex");
    if (index != 0 && index != 1) {
        throw Refusal(Concat("an account has no identity ", index));
    }
    return index;
}

std::string OppositeFaction(const std::string& faction) {
    if (faction == "empire") {
        return "rovuz";
    }
    if (faction == "rovuz") {
        return "empire";
    }
    throw Refusal("a player without a side has no other identity");
}

// Each identity of the account notes when it was left; the one switched to notes 0, which marks it as the one in
// use, the identity that loading the account leads to.
void NoteSwitch(Document& model, const std::string& leftId, const std::string& activeId, int64_t time) {
    Document& times = model[SWITCH_TIMES];
    if (!times.is_object()) {
        times = Document::object();
    }
    times[leftId] = time;
    times[activeId] = 0;
}

}  // namespace

namespace identity_actions {

// The summary of the account's other identity, which the faction flip shows.
void GetIdentity(ActionCall& call) {
    const std::string identityId = IdentityId(call.playerId, IdentityIndexIn(call.args));
    if (identityId == call.playerId || !call.world.HasPlayer(identityId)) {
        throw Refusal("the account has no such identity");
    }
    Document other = call.world.Player(identityId);
    other.erase(SERVER_NOTES);
    other["playerId"] = identityId;
    call.result = std::move(other);
}

// Makes the account's other identity on its first use, of the other side and with the same secret, and answers
// with its id; the client then logs in as that one.
void SwitchIdentity(ActionCall& call) {
    const std::string identityId = IdentityId(call.playerId, IdentityIndexIn(call.args));
    if (identityId == call.playerId) {
        throw Refusal("the player is that identity already");
    }
    Document& model = call.base.model;
    if (!call.world.HasPlayer(identityId)) {
        // As the game's faction screen offers the first flip (`Rules::CanMakeSecondIdentity`).
        Require(Rules::CanMakeSecondIdentity(call.rules.content, HoldingsOf(call)), "a second identity");
        const std::optional<std::string> secret = call.world.SecretOf(call.playerId);
        if (!secret) {
            throw Refusal("the player has no account to add an identity to");
        }
        Document other = session_actions::MakeNewPlayer(call.rules, identityId,
                                                        OppositeFaction(TextIn(model, "faction")), call.time);
        if (call.allowNewPlayer) {
            call.allowNewPlayer();
        }
        if (call.player.contains("name")) {
            other["name"] = call.player["name"];
        }
        call.world.AddPlayer(identityId, *secret, other);
    }
    Document other = call.world.Player(identityId);
    for (Document* each : {&model, &other["playerModel"]}) {
        NoteSwitch(*each, call.playerId, identityId, call.serverTime);
    }
    // Either base flips the same account, so the one switched to goes on as the one left off.
    const Document& left = MemberOf(call.player, "sharedPrefs");
    for (const char* preference : FLIP_PREFERENCES) {
        if (const Document& value = MemberOf(left, preference); value.is_string()) {
            other["sharedPrefs"][preference] = value;
        }
    }
    call.world.SavePlayer(identityId, other);
    call.result = identityId;
}

std::span<const ActionRow> Rows() {
    static constexpr ActionRow ROWS[] = {
        {ServerAction::PLAYER_IDENTITY_GET, GetIdentity},
        {ServerAction::PLAYER_IDENTITY_SWITCH, SwitchIdentity},
    };
    return ROWS;
}

}  // namespace identity_actions

}  // namespace kelvos::server
