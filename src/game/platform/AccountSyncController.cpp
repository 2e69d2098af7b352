#include "game/platform/AccountSyncController.h"

#include "game/core/Engine.h"
#include "game/core/Logger.h"
#include "game/core/PlayerSettings.h"
#include "game/core/Service.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/PlayerIdentityInfo.h"
#include "game/server/ServerAPI.h"
#include "game/server/commands/AccountCommands.h"

namespace kelvos {

AccountSyncController::AccountSyncController() {
    Service::IAccountSyncController = this;
}

void AccountSyncController::UpdateExternalAccountInfo(Delegate<void()> onUpdated) {
    NotBuilt();
    onUpdated();
}

PlayerIdentityController::PlayerIdentityController() {
    Service::PlayerIdentityController = this;
}

bool PlayerIdentityController::IsFirstIdentity(const std::string& playerId) const {
    return IndexOf(playerId) == 0;
}

void PlayerIdentityController::HandleInactiveIdentityError(const std::string&) {
    NotBuilt();
}

void PlayerIdentityController::GetOtherPlayerIdentity(Delegate<void(PlayerIdentityInfo* info)> callback) {
    if (otherIdentity) {
        callback(otherIdentity);
        return;
    }
    const int32_t otherIndex = IndexOf(Service::CurrentPlayer->PlayerId) == 0 ? 1 : 0;
    auto* command = New<PlayerIdentityGetCommand>(New<PlayerIdentityRequest>(otherIndex));
    command->AddSuccessCallback(Bind(this, [this, callback](PlayerIdentityGetResponse* response, const Cookie&) {
        otherIdentity = response->Info;
        callback(otherIdentity);
    }));
    Service::ServerAPI->Sync(command);
}

void PlayerIdentityController::SwitchToNewIdentity() {
    auto* command = New<PlayerIdentitySwitchCommand>(New<PlayerIdentityRequest>(1));
    command->AddSuccessCallback(
        Bind(this, [this](PlayerIdentitySwitchResponse* response, const Cookie&) { OnSwitched(response->PlayerId); }));
    Service::ServerAPI->Sync(command);
}

void PlayerIdentityController::SwitchIdentity(const std::string& playerId) {
    auto* command = New<PlayerIdentitySwitchCommand>(New<PlayerIdentityRequest>(IndexOf(playerId)));
    command->AddSuccessCallback(
        Bind(this, [this](PlayerIdentitySwitchResponse* response, const Cookie&) { OnSwitched(response->PlayerId); }));
    Service::ServerAPI->Sync(command);
}

// The number after the last "_" of the id; 0 when there is none.
int32_t PlayerIdentityController::IndexOf(const std::string& playerId) {
    const size_t separator = playerId.rfind('_');
    if (separator == std::string::npos) {
        return 0;
    }
    return ParseInt(std::string_view(playerId).substr(separator + 1)).value_or(0);
}

void PlayerIdentityController::OnSwitched(const std::string& playerId) {
    if (playerId.empty()) {
        Service::Logger->Error("The server switched to an identity without a player id");
        return;
    }
    PlayerCredentials::SetPlayerId(playerId);
    Service::Engine->Reload();
}

}  // namespace kelvos
