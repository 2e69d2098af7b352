#pragma once

#include "game/player/LoginResponse.h"
#include "game/server/AbstractRequest.h"
#include "game/server/AbstractResponse.h"
#include "game/server/GameCommand.h"
#include "game/server/ICommand.h"
#include "game/server/ServerCommand.h"

// The commands that open and keep a session, and those that fetch what the start-up needs.
namespace kelvos {

class GeneratePlayerRequest : public AbstractRequest {
public:
    std::string LocalePreference;

    void ToJson(Serializer& serializer) const override;
};

class GeneratePlayerWithFacebookRequest final : public GeneratePlayerRequest {
public:
    std::string FacebookID;
    std::string FacebookAuthToken;

    void ToJson(Serializer& serializer) const override;
};

// The credentials of a new player. A result that lacks either is a read failure.
class GeneratePlayerResponse final : public AbstractResponse {
public:
    std::string PlayerId;
    std::string Secret;

    void FromObject(const Json& obj) override;
};

// A player creation that insists on its credentials: they are stored for good.
template <ActionName ACTION_NAME, class TRequest>
class PlayerCreationCommand : public ServerCommand<GameCommand, ACTION_NAME, TRequest, GeneratePlayerResponse> {
public:
    explicit PlayerCreationCommand(TRequest* request)
        : ServerCommand<GameCommand, ACTION_NAME, TRequest, GeneratePlayerResponse>(request) {}

protected:
    bool RequiresResult() const override { return true; }
};

using GeneratePlayerCommand = PlayerCreationCommand<ServerAction::AUTH_PREAUTH_GENERATE_PLAYER, GeneratePlayerRequest>;
using GeneratePlayerWithFacebookCommand =
    PlayerCreationCommand<ServerAction::AUTH_PREAUTH_GENERATE_PLAYER_WITH_FACEBOOK, GeneratePlayerWithFacebookRequest>;

class GetAuthTokenRequest final : public PlayerIdRequest {
public:
    std::string RequestToken;  // signed with the player's secret

    void ToJson(Serializer& serializer) const override;
};

class GetAuthTokenResponse final : public AbstractResponse {
public:
    std::string AuthToken;

    void FromObject(const Json& obj) override { AuthToken = obj.AsString(); }
};

// Skipped when the player has yet to consent; retried on any other failure.
class GetAuthTokenCommand final
    : public ServerCommand<GameCommand, ServerAction::AUTH_GET_AUTH_TOKEN, GetAuthTokenRequest, GetAuthTokenResponse> {
public:
    using ServerCommand::ServerCommand;

protected:
    OnCompleteAction OnFailure(uint32_t status, const Json& data) override;
};

class LoginRequest final : public PlayerIdRequest {
public:
    std::string LocalePreference;
    std::string DeviceToken;
    double TimeZoneOffset = 0;  // hours east of UTC

    void ToJson(Serializer& serializer) const override;
};

class LoginCommand final : public ServerCommand<GameCommand, ServerAction::PLAYER_LOGIN, LoginRequest, LoginResponse> {
public:
    using ServerCommand::ServerCommand;

protected:
    bool RequiresResult() const override { return true; }
};

using KeepAliveRequest = CurrentPlayerRequest;

// One such object is queued again and again, so it carries no token by which the server would drop it.
class KeepAliveCommand final : public ServerCommand<GameCommand, ServerAction::PLAYER_KEEP_ALIVE, KeepAliveRequest> {
public:
    using ServerCommand::ServerCommand;

protected:
    bool IsAddToken() const override { return false; }
};

using GetContentRequest = PlayerIdRequest;

// Where the content is, and which of its patches to load.
class GetContentResponse final : public AbstractResponse {
public:
    std::vector<std::string> CdnRoots;
    std::string AppCode;
    std::string Environment;
    std::string ManifestPath;
    std::string ManifestVersion;
    std::vector<std::string> Patches;

    void FromObject(const Json& obj) override;
};

using GetContentCommand =
    ServerCommand<GameCommand, ServerAction::PLAYER_CONTENT_GET, GetContentRequest, GetContentResponse>;

// The addresses of the analytics collectors.
class GetEndpointsResponse final : public AbstractResponse {
public:
    std::string Event2BiLogging;
    std::string Event2NoProxyBiLogging;

    void FromObject(const Json& obj) override;
};

using GetEndpointsCommand =
    ServerCommand<GameCommand, ServerAction::CONFIG_ENDPOINTS_GET, DefaultRequest, GetEndpointsResponse>;

// Replaces the player's inventory with the server's.
class GetSyncContentResponse final : public AbstractResponse {
public:
    void FromObject(const Json& obj) override;
};

using GetSyncContentCommand =
    ServerCommand<GameCommand, ServerAction::PLAYER_GET_SYNC_CONTENT, PlayerIdRequest, GetSyncContentResponse>;

// Sets the player's currencies to the server's amounts.
class ExternalCurrencySyncResponse final : public AbstractResponse {
public:
    void FromObject(const Json& obj) override;
};

using RefreshPlayerCurrenciesCommand =
    ServerCommand<GameCommand, ServerAction::PLAYER_GET, PlayerIdRequest, ExternalCurrencySyncResponse>;

// The client's side of a checksum mismatch.
class PlayerErrorRequest final : public PlayerIdRequest {
public:
    std::string Prefix;
    std::string ClientCheckSumString;

    void ToJson(Serializer& serializer) const override;
};

using PlayerErrorCommand = ServerCommand<GameCommand, ServerAction::PLAYER_ERROR, PlayerErrorRequest>;

using GetPlayerPvpStatusResponse = DefaultResponse;

// Asks whether the base is still under attack. Any other failure than "it is" reloads the game.
class GetPlayerPvpStatusCommand final
    : public ServerCommand<GameCommand, ServerAction::PLAYER_PVP_STATUS, PlayerIdRequest, GetPlayerPvpStatusResponse> {
public:
    using ServerCommand::ServerCommand;

protected:
    OnCompleteAction OnFailure(uint32_t status, const Json& data) override;
};

}  // namespace kelvos
