#include "game/platform/AccountSyncController.h"

#include "game/core/Service.h"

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

bool PlayerIdentityController::IsFirstIdentity(const std::string&) const {
    NotBuilt();
    return true;
}

void PlayerIdentityController::HandleInactiveIdentityError(const std::string&) {
    NotBuilt();
}

}  // namespace kelvos
