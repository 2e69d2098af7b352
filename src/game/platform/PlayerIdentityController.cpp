/*
 * Looks up and switches between the identities of an account by talking to the server and then
 * reloading the game as another player. A lookup is fetched once and kept for later callers. A
 * requested switch goes through the server, whose response names the player to become, while an
 * inactive identity error already carries that id. Both routes end in SwitchToPlayer, which stores
 * the id and reloads.
 */
#include "game/platform/PlayerIdentityController.h"

#include "game/core/Engine.h"
#include "game/core/Logger.h"
#include "game/core/PlayerSettings.h"
#include "game/core/Service.h"
#include "game/platform/NotificationController.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/PlayerIdentityInfo.h"
#include "game/server/ServerAPI.h"
#include "game/server/commands/AccountCommands.h"

namespace kelvos {
namespace {

// Carries the caller's callback through the identity fetch.
class OtherIdentityWaiter final : public Object {
public:
    explicit OtherIdentityWaiter(PlayerIdentityController::GetOtherPlayerIdentityCallback callback)
        : callback(std::move(callback)) {}

    PlayerIdentityController::GetOtherPlayerIdentityCallback callback;
};

}  // namespace

PlayerIdentityController::PlayerIdentityController() {
    Service::PlayerIdentityController = this;
}

int32_t PlayerIdentityController::GetIdentityIndex(const std::string& playerId) {
    const size_t delimiter = playerId.rfind(ID_DELIMITER);
    // "abc" and "abc_" have no number to read and count as index 0.
    if (delimiter == std::string::npos || delimiter + 1 == playerId.size()) {
        return DEFAULT_IDENTITY_INDEX;
    }
    // "abc_1" gives 1, while "abc_x" does not parse and falls back to 0.
    return ParseInt(std::string_view(playerId).substr(delimiter + 1)).value_or(DEFAULT_IDENTITY_INDEX);
}

bool PlayerIdentityController::IsFirstIdentity(const std::string& playerId) const {
    return GetIdentityIndex(playerId) == DEFAULT_IDENTITY_INDEX;
}

void PlayerIdentityController::GetOtherPlayerIdentity(GetOtherPlayerIdentityCallback callback) {
    // With a cached identity the callback runs before this method returns; otherwise it runs when
    // the response arrives. Callers must cope with both.
    if (otherPlayerIdentityInfo) {
        if (callback) {
            callback(otherPlayerIdentityInfo);
        }
        return;
    }
    // Asks for the identity the player is not on: from index 0 it requests 1, and from any other
    // index it requests 0.
    const bool onFirst = IsFirstIdentity(Service::CurrentPlayer->PlayerId);
    auto* command = New<PlayerIdentityGetCommand>(
        New<PlayerIdentityRequest>(onFirst ? SECOND_IDENTITY_INDEX : DEFAULT_IDENTITY_INDEX));
    // The callback travels with its own command, so requests that overlap each keep their own
    // caller.
    command->Context = Cookie(static_cast<Object*>(New<OtherIdentityWaiter>(std::move(callback))));
    command->AddSuccessCallback(Bind(this, &PlayerIdentityController::OnGetOtherIdentity));
    Service::ServerAPI->Sync(command);
}

void PlayerIdentityController::OnGetOtherIdentity(PlayerIdentityGetResponse* response, const Cookie& context) {
    // Stored before the callback runs, so a callback that asks again is answered from the cache.
    otherPlayerIdentityInfo = response->Info;
    if (auto* waiter = context.TryAs<OtherIdentityWaiter>(); waiter && waiter->callback) {
        waiter->callback(otherPlayerIdentityInfo);
    }
}

void PlayerIdentityController::SwitchToNewIdentity() {
    SwitchIdentity(SECOND_IDENTITY_INDEX);
}

void PlayerIdentityController::SwitchIdentity(const std::string& playerId) {
    SwitchIdentity(GetIdentityIndex(playerId));
}

void PlayerIdentityController::SwitchIdentity(int32_t identityIndex) {
    auto* command = New<PlayerIdentitySwitchCommand>(New<PlayerIdentityRequest>(identityIndex));
    command->AddSuccessCallback(Bind(this, &PlayerIdentityController::OnSwitchIdentity));
    Service::ServerAPI->Sync(command);
}

void PlayerIdentityController::OnSwitchIdentity(PlayerIdentitySwitchResponse* response, const Cookie&) {
    // Takes the player id from the response, as the request held only an index.
    SwitchToPlayer(response->PlayerId);
}

// The secret is the account's, and stays.
void PlayerIdentityController::SwitchToPlayer(const std::string& playerId) {
    // Pending reminders were scheduled for the player being left. They are cleared and the new id
    // is stored before the reload, so that the reloaded game starts as the new player.
    Service::NotificationController->ClearAllPendingLocalNotifications();
    PlayerCredentials::SetPlayerId(playerId);
    Service::Engine->Reload();
}

void PlayerIdentityController::HandleInactiveIdentityError(const std::string& activePlayerId) {
    if (activePlayerId.empty()) {
        Service::Logger->Error("Inactive identity error but no active player id.");
        return;
    }
    // With NumReloads at 0, 1 or 2 the game switches and reloads. From 3 on it only logs the error
    // and stays with the current player, which limits forced reloads.
    if (Engine::NumReloads < MAX_NUM_FORCED_RELOADS) {
        SwitchToPlayer(activePlayerId);
        return;
    }
    Service::Logger->ErrorFormat("Faction flipping error: Max number of forced reloads reached for {0}",
                                 activePlayerId);
}

}  // namespace kelvos
