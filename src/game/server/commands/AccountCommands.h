/*
 * Declares the account commands, each put together from a base command, an action, a request and,
 * where the answer matters, a response. An alias is enough where the template does all the work; a
 * class stands where a command needs its own constructor, a field or a reaction to the answer.
 * Requests keep what the caller gives them and write it in ToJson, and some also take values from
 * the current player at that moment. Responses are filled by FromObject before the success hook
 * runs, so a hook can rely on what was read.
 */
#pragma once

#include "game/server/AbstractRequest.h"
#include "game/server/AbstractResponse.h"
#include "game/server/GameCommand.h"
#include "game/server/ICommand.h"
#include "game/server/PlayerIdChecksumRequest.h"
#include "game/server/ServerCommand.h"
#include "game/staticdata/records/RecordEnums.h"

// The commands about the player's account: linked accounts, identities, devices, name and preferences.
namespace kelvos {

class PlayerIdentityInfo;

// The ToString text of these values is part of the protocol: it is sent as the provider's id and
// is the key under which linked accounts are found. Renaming a value changes both.
KELVOS_ENUM(AccountProvider, FACEBOOK, GAMECENTER, GOOGLEPLAY, RECOVERY);

// The id of the account linked at each provider; empty for none.
class GetExternalAccountsResponse final : public AbstractResponse {
public:
    std::string DerivedFacebookAccountId;
    std::string DerivedGameCenterAccountId;
    std::string DerivedGooglePlayAccountId;
    std::string DerivedRecoveryId;

    void FromObject(const Json& obj) override;
};

using GetExternalAccountsCommand =
    ServerCommand<GameCommand, ServerAction::PLAYER_ACCOUNT_EXTERNAL_GET, PlayerIdRequest, GetExternalAccountsResponse>;

// Also the base of the registration request, which names the provider in the same way.
class UnregisterExternalAccountRequest : public PlayerIdRequest {
public:
    // Always written, so a caller who means another provider has to set it.
    AccountProvider Provider = AccountProvider::FACEBOOK;

    void ToJson(Serializer& serializer) const override;
};

using UnregisterExternalAccountCommand =
    ServerCommand<GameCommand, ServerAction::PLAYER_ACCOUNT_EXTERNAL_UNREGISTER, UnregisterExternalAccountRequest>;

class RegisterExternalAccountRequest final : public UnregisterExternalAccountRequest {
public:
    std::string ExternalAccountId;
    std::string ExternalAccountSecurityToken;
    bool OverrideExistingAccountRegistration = false;
    // Sent with every registration, and as FACEBOOK if the caller leaves it alone.
    AccountProvider OtherLinkedProvider = AccountProvider::FACEBOOK;

    void ToJson(Serializer& serializer) const override;
};

// Also read when the registration is refused: it then describes the players that the account already has.
class RegisterExternalAccountResponse final : public AbstractResponse {
public:
    // Keyed as in the answer's "identities". Reading adds to the map and replaces equal keys, but
    // does not empty it first.
    OrderedMap<std::string, Ref<PlayerIdentityInfo>> PlayerIdentities;
    std::string Secret;
    // Comes from the answer's "registrationTime".
    int32_t LastSyncedTimeStamp = 0;
    std::string DerivedExternalAccountId;
    // Comes from the answer's "registrationReward". Reading only stores it; the inventory is not
    // changed here, unlike with the reward for a device.
    int32_t ExternalAccountReward = 0;

    void FromObject(const Json& obj) override;
};

class RegisterExternalAccountCommand final
    : public ServerCommand<GameCommand, ServerAction::PLAYER_ACCOUNT_EXTERNAL_REGISTER, RegisterExternalAccountRequest,
                           RegisterExternalAccountResponse> {
public:
    using ServerCommand::ServerCommand;

    // For whoever asked for the registration: true once the server has accepted it, false after a refusal that
    // was shown to the player.
    Delegate<void(bool)> OnAnswered;

protected:
    // Tells a refusal after which play goes on from one that is treated as a desync.
    OnCompleteAction OnFailure(uint32_t status, const Json& data) override;
};

using RecoverExternalAccountCommand = ServerCommand<GameCommand, ServerAction::PLAYER_ACCOUNT_RECOVER, PlayerIdRequest>;

using PlayerIdentityRequest = RequestOf<PlayerIdChecksumRequest, RequestArg<"identityIndex", int32_t>>;

class PlayerIdentityGetResponse final : public AbstractResponse {
public:
    // Made by the constructor, so it can be used before an answer has been read.
    Ref<PlayerIdentityInfo> Info;

    PlayerIdentityGetResponse();

    void FromObject(const Json& obj) override;
};

class PlayerIdentitySwitchResponse final : public AbstractResponse {
public:
    std::string PlayerId;

    // The answer is the bare id as a string, not an object with a key for it.
    void FromObject(const Json& obj) override { PlayerId = obj.AsString(); }
};

using PlayerIdentityGetCommand = ServerCommand<GameActionCommand, ServerAction::PLAYER_IDENTITY_GET,
                                               PlayerIdentityRequest, PlayerIdentityGetResponse>;
using PlayerIdentitySwitchCommand = ServerCommand<GameActionCommand, ServerAction::PLAYER_IDENTITY_SWITCH,
                                                  PlayerIdentityRequest, PlayerIdentitySwitchResponse>;

// Serves deregistration as well, through the alias below, so a change to its keys reaches both
// commands.
class RegisterDeviceRequest final : public PlayerIdRequest {
public:
    std::string DeviceToken;  // for push notifications

    void ToJson(Serializer& serializer) const override;
};

using DeregisterDeviceRequest = RegisterDeviceRequest;

// An answer that may grant crystals.
class PlayerResourceResponse : public AbstractResponse {
public:
    int32_t CrystalsDelta = 0;

    // Ignores the answer, so the delta stays 0 unless a subclass reads it.
    void FromObject(const Json&) override {}
};

// Reading it has an effect: the crystals go straight into the inventory. It must be read once per
// answer, since reading a grant of 50 twice would add 100.
class RegisterDeviceResponse final : public PlayerResourceResponse {
public:
    void FromObject(const Json& obj) override;
};

// The crystals that it earns change the state which the queued commands describe.
class RegisterDeviceCommand final : public ServerCommand<GameCommand, ServerAction::PLAYER_DEVICE_REGISTER,
                                                         RegisterDeviceRequest, RegisterDeviceResponse> {
public:
    using ServerCommand::ServerCommand;

protected:
    // Needs the response to have been read, as it takes the amount from there.
    void OnSuccess() override;
};

using DeregisterDeviceCommand =
    ServerCommand<GameCommand, ServerAction::PLAYER_DEVICE_DEREGISTER, DeregisterDeviceRequest>;
using AwardIncentiveCommand =
    ServerCommand<GameActionCommand, ServerAction::PLAYER_AWARD_RATE_MY_APP, PlayerIdChecksumRequest>;

class SetFactionRequest final : public CurrentPlayerRequest {
public:
    explicit SetFactionRequest(FactionType faction) : faction(faction) {}

    void ToJson(Serializer& serializer) const override;

private:
    // Fixed when the request is made, so a later choice needs a new request.
    FactionType faction;
};

using SetFactionCommand = ServerCommand<GameCommand, ServerAction::PLAYER_FACTION_SET, SetFactionRequest>;

using SetPlayerNameRequest = RequestOf<CurrentPlayerRequest, RequestArg<"playerName">>;

// Makes its own request, so that the caller hands over just the name.
class SetPlayerNameCommand final
    : public ServerCommand<GameCommand, ServerAction::PLAYER_NAME_SET, SetPlayerNameRequest> {
public:
    explicit SetPlayerNameCommand(const std::string& name);
};

// No value deletes the preference.
class SharedPrefRequest final : public AbstractRequest {
public:
    SharedPrefRequest(std::string key, std::optional<std::string> value)
        : key(std::move(key)), value(std::move(value)) {}

    // The key and the value are those given to the constructor, but the player's id is looked up
    // when the request is written.
    void ToJson(Serializer& serializer) const override;

private:
    std::string key;
    // Having no value is not the same as having an empty string: only std::nullopt stands for
    // none.
    std::optional<std::string> value;
};

class SaveSharedPrefCommand final
    : public ServerCommand<GameCommand, ServerAction::PLAYER_PREFERENCES_SET, SharedPrefRequest> {
public:
    // Looked at when the save has succeeded, so it can still be set after the command is made. A
    // refused save does not reload the engine through this hook.
    bool ReloadOnSuccess = false;

    SaveSharedPrefCommand(const std::string& key, const std::optional<std::string>& value);

protected:
    void OnSuccess() override;
};

class ResetStateCommand final : public ServerCommand<GameCommand, ServerAction::PLAYER_STATE_RESET, PlayerIdRequest> {
public:
    using ServerCommand::ServerCommand;

protected:
    // Only writes a log line; it does not touch the client's own state.
    void OnSuccess() override;
};

// The quest and the triggers are those of the moment at which the batch is written.
class FueUpdateStateRequest final : public PlayerIdChecksumRequest {
public:
    void ToJson(Serializer& serializer) const override;
};

class FueUpdateStateCommand final
    : public ServerCommand<GameActionCommand, ServerAction::PLAYER_FUE_SET_QUEST, FueUpdateStateRequest> {
public:
    // Takes nothing, because the request gathers its content from the current player.
    FueUpdateStateCommand();
};

// Has no fields to look at afterwards: reading it puts the episode progress into the current
// player and raises the event.
class PlayerFueCompleteResponse final : public AbstractResponse {
public:
    void FromObject(const Json& obj) override;
};

class PlayerFueCompleteCommand final : public ServerCommand<GameActionCommand, ServerAction::PLAYER_FUE_COMPLETE,
                                                            PlayerIdChecksumRequest, PlayerFueCompleteResponse> {
public:
    using ServerCommand::ServerCommand;

protected:
    // By now the response has been read, so any FueCompleted event has gone out before the
    // notifications are set up.
    void OnSuccess() override;
};

}  // namespace kelvos
