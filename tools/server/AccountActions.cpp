#include "server/AccountActions.h"
#include "game/server/ServerActions.h"

// The outside identities that lead to an account.
//
// An account is known by its first identity's id (its second identity's id adds "_1"). An outside identity is
// linked by the setting "link.PROVIDER.ID", whose value is the account's id. This server can vouch for no social
// network or games service, so only recovery codes, which it issues itself, can be linked.
namespace kelvos::server::account_actions {
namespace {

constexpr size_t MOST_EXTERNAL_ID_LENGTH = 128;
constexpr size_t RECOVERY_CODE_BYTES = 12;

std::string AccountOf(const std::string& playerId) {
    const size_t underscore = playerId.rfind('_');
    return underscore == std::string::npos ? playerId : playerId.substr(0, underscore);
}

std::string SecondIdentityOf(const std::string& account) {
    return account + "_1";
}

// The batch's own player is the document in the call, which is saved once the batch is done.
Document PlayerOf(ActionCall& call, const std::string& playerId) {
    return playerId == call.playerId ? call.player : call.world.Player(playerId);
}

std::vector<std::string> IdentitiesOf(ActionCall& call, const std::string& account) {
    std::vector<std::string> identities = {account};
    if (call.world.HasPlayer(SecondIdentityOf(account))) {
        identities.push_back(SecondIdentityOf(account));
    }
    return identities;
}

// What the client shows of an identity: its name, score, side, squad and base.
Document SummaryOf(ActionCall& call, const std::string& playerId) {
    const Document player = PlayerOf(call, playerId);
    Document summary = {{"playerId", playerId},
                        {"name", OptionalTextIn(player, "name")},
                        {"scalars", MemberOf(player, "scalars")},
                        {"playerModel", MemberOf(player, "playerModel")}};
    if (const std::optional<SquadMembership> membership = call.world.MembershipOf(playerId)) {
        if (const std::optional<SquadRecord> squad = call.world.Squad(membership->squadId)) {
            summary["playerModel"]["guildInfo"] = {{"guildName", Text::UrlEscape(squad->name)}};
        }
    }
    return summary;
}

void RequireOwnPlayer(const ActionCall& call) {
    if (const std::string named = OptionalTextIn(call.args, "playerId"); !named.empty() && named != call.playerId) {
        throw Refusal("a player acts for himself only", ServerConstants::STATUS_CODE_NOT_AUTHORIZED);
    }
}

// The account's recovery code, made when first asked for.
std::string RecoveryCodeOf(ActionCall& call, const std::string& account) {
    const std::string key = "recoveryOf." + account;
    std::string code = call.world.Setting(key);
    if (code.empty()) {
        code = Text::ToHex(Crypto::RandomBytes(RECOVERY_CODE_BYTES));
        call.world.SetSetting(key, code);
        call.world.SetSetting("link.RECOVERY." + code, account);
    }
    return code;
}

std::string LinkKey(const std::string& provider, const std::string& externalId) {
    return "link." + provider + "." + externalId;
}

// The account that a refused registration has met, for the player to load instead.
Document ExistingAccount(ActionCall& call, const std::string& account, const std::string& externalId) {
    Document identities = Document::object();
    for (const std::string& identity : IdentitiesOf(call, account)) {
        identities[identity] = SummaryOf(call, identity);
    }
    return {{"identities", identities},
            {"secret", call.world.SecretOf(account).value_or("")},
            {"registrationTime", NumberIn(MemberOf(call.world.Player(account), "liveness"), "lastLoginTime")},
            {"derivedExternalAccountId", externalId}};
}

}  // namespace

void GetExternalAccounts(ActionCall& call) {
    RequireOwnPlayer(call);
    const std::string account = AccountOf(call.playerId);
    call.result = {{"RECOVERY", Document::array({RecoveryCodeOf(call, account)})}};
}

void RegisterExternalAccount(ActionCall& call) {
    RequireOwnPlayer(call);
    const std::string provider = TextIn(call.args, "providerId");
    const std::string externalId = OptionalTextIn(call.args, "externalAccountId");
    if (externalId.empty() || externalId.size() > MOST_EXTERNAL_ID_LENGTH) {
        throw Refusal("an outside identity needs an id");
    }
    const std::string account = AccountOf(call.playerId);
    const std::string owner = call.world.Setting(LinkKey(provider, externalId));
    // Only a recovery code that this server issued can be vouched for, and its token is the player's own id.
    if (provider != "RECOVERY" || owner.empty() ||
        OptionalTextIn(call.args, "externalAccountSecurityToken") != call.playerId) {
        throw Refusal("this server cannot confirm that outside identity",
                      ServerConstants::STATUS_CODE_EXTERNAL_ACCOUNT_AUTH_FAILURE);
    }
    if (owner != account && !call.args.value("overrideExistingAccountRegistration", false)) {
        throw Refusal("that outside identity belongs to another account",
                      ServerConstants::STATUS_CODE_ALREADY_REGISTERED, ExistingAccount(call, owner, externalId));
    }
    call.world.SetSetting(LinkKey(provider, externalId), account);
    call.world.SetSetting("recoveryOf." + account, externalId);
    call.result = {{"derivedExternalAccountId", externalId}, {"registrationReward", 0}};
}

// Only a social network or a games service is ever unlinked, and this server links neither.
void UnregisterExternalAccount(ActionCall& call) {
    RequireOwnPlayer(call);
    TextIn(call.args, "providerId");
}

// Loading an account by its recovery code needs nothing more of this server: the code was the proof.
void RecoverAccount(ActionCall& call) {
    RequireOwnPlayer(call);
}

// The client adds the crystals once this is answered, so they come on top of the amounts that the request carries.
// A player is rewarded once; a second award grants nothing.
void AwardRating(ActionCall& call) {
    Document& model = call.base.model;
    if (model.value("isRateIncentivized", false)) {
        return;
    }
    model["isRateIncentivized"] = true;
    call.grantedAfterAmounts.emplace_back("crystals", call.rules.Constant("rate_app_incentive_crystals"));
}

std::span<const ActionRow> Rows() {
    static constexpr ActionRow ROWS[] = {
        {ServerAction::PLAYER_ACCOUNT_EXTERNAL_GET, GetExternalAccounts},
        {ServerAction::PLAYER_ACCOUNT_EXTERNAL_REGISTER, RegisterExternalAccount},
        {ServerAction::PLAYER_ACCOUNT_EXTERNAL_UNREGISTER, UnregisterExternalAccount},
        {ServerAction::PLAYER_ACCOUNT_RECOVER, RecoverAccount},
        {ServerAction::PLAYER_AWARD_RATE_MY_APP, AwardRating},
        // Accounts that live with outside identities.
        {ServerAction::AUTH_PREAUTH_GENERATE_PLAYER_WITH_FACEBOOK, nullptr, ActionRow::OPERATOR_ONLY},
        {ServerAction::PLAYER_STATE_RESET, nullptr, ActionRow::OPERATOR_ONLY},
    };
    return ROWS;
}

}  // namespace kelvos::server::account_actions
