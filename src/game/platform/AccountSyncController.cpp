/*
 * Links the player's account to outside identities and keeps a record of which ones the server has
 * confirmed. Until that record has arrived, attempts to register are only marked as pending, and
 * OnGetExternalAccountInfo carries them out once it is stored. Registrations share one sending
 * method and one pair of callbacks, which update the record or tell the player what went wrong,
 * and then inform whoever asked. An account that has a recovery id makes no Facebook or games
 * service registrations. Unlinking and recovery follow the same pattern of a command with a
 * success callback.
 */
#include "game/platform/AccountSyncController.h"

#include "game/core/Engine.h"
#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/PlayerSettings.h"
#include "game/core/Service.h"
#include "game/platform/SocialPlatforms.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/inventory/Inventory.h"
#include "game/player/inventory/InventoryStorage.h"
#include "game/player/progress/CampaignProgress.h"
#include "game/server/ServerAPI.h"
#include "game/server/ServerConstants.h"
#include "game/staticdata/text/Lang.h"
#include "game/ui/framework/screens/AlertScreen.h"
#include "game/ui/framework/screens/ProcessingScreen.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "game/ui/screens/account/AccountSyncScreen.h"

namespace kelvos {
namespace {

bool IsLinked(const std::optional<std::string>& id) {
    return id && !id->empty();
}

// The server reports a missing link as an empty string; storing null instead gives the record one
// form for "not linked".
std::optional<std::string> LinkedOrNull(const std::string& id) {
    return id.empty() ? std::nullopt : std::optional(id);
}

// What the player is told when the outside identity's token was not accepted.
const char* AuthErrorOf(AccountProvider provider) {
    switch (provider) {
        case AccountProvider::FACEBOOK:
            return "ACCOUNT_SYNC_AUTH_ERROR_FACEBOOK";
        case AccountProvider::GAMECENTER:
            return "ACCOUNT_SYNC_AUTH_ERROR_GAMECENTER";
        case AccountProvider::GOOGLEPLAY:
            return "ACCOUNT_SYNC_AUTH_ERROR_GOOGLEPLAY";
        case AccountProvider::RECOVERY:
        default:
            return "ACCOUNT_SYNC_AUTH_ERROR_RECOVERY";
    }
}

}  // namespace

AccountSyncController::AccountSyncController() {
    Service::IAccountSyncController = this;
    // Either event may come before the account record does. The register methods then set a
    // pending flag, so the order doesn't matter.
    Service::EventManager->RegisterObserver(this, {EventId::GameServicesSignedIn, EventId::StartupTasksCompleted});
}

EatResponse AccountSyncController::OnEvent(EventId id, const Cookie&) {
    if (id == EventId::StartupTasksCompleted) {
        RegisterRecoveryAccount();
    } else if (id == EventId::GameServicesSignedIn) {
        RegisterGameServicesAccount();
    }
    // Leaves the event to the other observers, which may need it as well.
    return EatResponse::NotEaten;
}

// During the first-time experience the queue is off; an immediate send switches it on for just that send.
void AccountSyncController::SendServerCommand(ICommand* command, bool immediate) {
    ServerAPI* server = Service::ServerAPI;
    if (!immediate) {
        server->Enqueue(command);
        return;
    }
    // The state is noted before it is changed, so that the queue can be put back afterwards. A
    // queue that is off outside the first-time experience is left off.
    const bool wasDisabledForTutorial = !server->Enabled && Service::CurrentPlayer->CampaignProgress->FueInProgress;
    if (wasDisabledForTutorial) {
        server->Enabled = true;
    }
    server->Sync(command);
    if (wasDisabledForTutorial) {
        server->Enabled = false;
    }
}

void AccountSyncController::UpdateExternalAccountInfo(Delegate<void()> onUpdated) {
    // There is room for one callback: a second call before the answer arrives replaces the first
    // one's.
    updateCallback = std::move(onUpdated);
    auto* command = New<GetExternalAccountsCommand>(New<PlayerIdRequest>(Service::CurrentPlayer->PlayerId));
    command->AddSuccessCallback(Bind(this, &AccountSyncController::OnGetExternalAccountInfo));
    SendServerCommand(command, false);
}

void AccountSyncController::OnGetExternalAccountInfo(GetExternalAccountsResponse* response, const Cookie&) {
    // Must be stored before the pending registrations run, because without it each of them would
    // just mark itself as pending again.
    externalAccountInfo = LinkedAccounts{
        LinkedOrNull(response->DerivedFacebookAccountId),
        LinkedOrNull(response->DerivedGameCenterAccountId),
        LinkedOrNull(response->DerivedGooglePlayAccountId),
        LinkedOrNull(response->DerivedRecoveryId),
    };
    // The exchange clears the flag before the call, so each pending registration is tried once per
    // answer.
    if (std::exchange(recoveryRegisterPending, false)) {
        RegisterRecoveryAccount();
    }
    if (std::exchange(facebookRegisterPending, false)) {
        RegisterFacebookAccount();
    }
    if (std::exchange(gameServicesRegisterPending, false)) {
        RegisterGameServicesAccount();
    }
    // Taken out of the member before it runs, so a callback that asks for another update can set a
    // new one without having it wiped.
    if (const Delegate<void()> callback = std::exchange(updateCallback, nullptr)) {
        callback();
    }
}

// Switches to another player by replacing the credentials and restarting the game. Both must be
// set before the reload, so that it starts with the new pair.
void AccountSyncController::LoadAccount(const std::string& playerId, const std::string& playerSecret) {
    PlayerCredentials::SetPlayerId(playerId);
    PlayerCredentials::SetSecret(playerSecret);
    Service::Engine->Reload();
}

std::optional<std::string> AccountSyncController::GetDerivedAccountProviderId(AccountProvider provider) const {
    if (!externalAccountInfo) {
        // The two kinds of "nothing" differ: an empty string means that the record has not arrived
        // yet, while null means that it has and holds no link.
        return std::string();
    }
    // The cast only allows the shared lookup to be used for reading; the caller gets a copy.
    return const_cast<AccountSyncController*>(this)->DerivedId(provider);
}

// Returns a reference into the record, so that callers can overwrite the link as well as read it.
// The record must be present, which each caller checks first.
std::optional<std::string>& AccountSyncController::DerivedId(AccountProvider provider) {
    switch (provider) {
        case AccountProvider::FACEBOOK:
            return externalAccountInfo->facebook;
        case AccountProvider::GAMECENTER:
            return externalAccountInfo->gameCenter;
        case AccountProvider::GOOGLEPLAY:
            return externalAccountInfo->googlePlay;
        case AccountProvider::RECOVERY:
            break;
    }
    return externalAccountInfo->recovery;
}

// Reads the record without checking for it, as HasGamesServiceLink does too, so callers have to
// make sure that it has arrived.
bool AccountSyncController::HasRecoveryId() const {
    return IsLinked(externalAccountInfo->recovery);
}

// A games service of either platform: this one's, or another's that the account was linked to there.
bool AccountSyncController::HasGamesServiceLink() const {
    return IsLinked(externalAccountInfo->gameCenter) || IsLinked(externalAccountInfo->googlePlay);
}

void AccountSyncController::RegisterRecoveryAccount() {
    if (!externalAccountInfo) {
        recoveryRegisterPending = true;
        return;
    }
    // Only an account that already has a recovery id has anything to register here.
    if (!HasRecoveryId()) {
        return;
    }
    const std::string& playerId = Service::CurrentPlayer->PlayerId;
    auto* request = New<RegisterExternalAccountRequest>();
    request->PlayerId = Service::CurrentPlayer->PlayerId;
    request->OverrideExistingAccountRegistration = false;
    request->ExternalAccountId = *externalAccountInfo->recovery;
    // The server knows the player by the id, which is all that a recovery link needs to prove.
    request->ExternalAccountSecurityToken = playerId;
    request->Provider = AccountProvider::RECOVERY;
    RegisterExternalAccount(request, {});
}

void AccountSyncController::OnFacebookSignIn() {
    RegisterFacebookAccount();
}

void AccountSyncController::RegisterFacebookAccount() {
    const FacebookManager::AccessToken token = FacebookManager::CurrentAccessToken();
    if (!externalAccountInfo) {
        facebookRegisterPending = true;
        return;
    }
    // The account is already tied to a recovery id, so no Facebook link is requested on top of it.
    if (HasRecoveryId()) {
        return;
    }
    auto* request = New<RegisterExternalAccountRequest>();
    request->PlayerId = Service::CurrentPlayer->PlayerId;
    request->OverrideExistingAccountRegistration = false;
    request->ExternalAccountId = token.userId;
    request->ExternalAccountSecurityToken = token.tokenString;
    request->Provider = AccountProvider::FACEBOOK;
    // Names the counterpart of the provider being linked. RegisterGameServicesAccount fills in the
    // same pair the other way round.
    request->OtherLinkedProvider = AccountProvider::GOOGLEPLAY;
    RegisterExternalAccount(request, {});
}

void AccountSyncController::RegisterGameServicesAccount() {
    const std::string userId = GameServicesManager::GetUserId();
    // Comes before the pending check, so a player who isn't signed in leaves no registration
    // waiting.
    if (userId.empty()) {
        return;
    }
    if (!externalAccountInfo) {
        gameServicesRegisterPending = true;
        return;
    }
    if (HasRecoveryId()) {
        return;
    }
    // Fetched last, when nothing else stands in the way of the request. Without a token the
    // attempt ends quietly, and the next sign-in event starts another.
    const std::string authToken = GameServicesManager::GetAuthToken();
    if (authToken.empty()) {
        return;
    }
    auto* request = New<RegisterExternalAccountRequest>();
    request->PlayerId = Service::CurrentPlayer->PlayerId;
    request->OverrideExistingAccountRegistration = false;
    request->ExternalAccountId = userId;
    request->ExternalAccountSecurityToken = authToken;
    request->Provider = AccountProvider::GOOGLEPLAY;
    request->OtherLinkedProvider = AccountProvider::FACEBOOK;
    RegisterExternalAccount(request, {});
}

void AccountSyncController::RegisterExternalAccount(RegisterExternalAccountRequest* request,
                                                    Delegate<void(bool)> onAnswered) {
    auto* command = New<RegisterExternalAccountCommand>(request);
    command->OnAnswered = std::move(onAnswered);
    command->AddSuccessCallback(Bind(this, &AccountSyncController::OnAccountRegisterSuccess));
    command->AddFailureCallback(Bind(this, &AccountSyncController::OnAccountRegisterFailure));
    // The command is its own context, which is how the two callbacks get back to the request, its
    // provider and OnAnswered.
    command->Context = Cookie(static_cast<Object*>(command));
    SendServerCommand(command, true);
}

void AccountSyncController::OnAccountRegisterSuccess(RegisterExternalAccountResponse* response, const Cookie& context) {
    const auto* command = context.As<RegisterExternalAccountCommand>();
    const AccountProvider provider = command->RequestArgs()->Provider;
    // Only the link of the provider in question is replaced; the others keep what the server last
    // reported.
    if (externalAccountInfo) {
        DerivedId(provider) = LinkedOrNull(response->DerivedExternalAccountId);
    }
    // Called before the Facebook-only part below, so that the asker hears of a success with any
    // provider.
    command->OnAnswered(true);
    if (provider != AccountProvider::FACEBOOK) {
        return;
    }
    CurrentPlayer* player = Service::CurrentPlayer;
    if (!player->IsConnectedAccount) {
        player->IsConnectedAccount = true;
    }
    // Adds the granted reward to the local inventory. An answer without a reward leaves it
    // untouched.
    if (response->ExternalAccountReward > 0) {
        player->Inventory->ModifyCrystals(response->ExternalAccountReward);
    }
}

void AccountSyncController::OnAccountRegisterFailure(uint32_t status, const Cookie& context) {
    auto* command = context.As<RegisterExternalAccountCommand>();
    const AccountProvider provider = command->RequestArgs()->Provider;
    const std::string title = Service::Lang->Get("ACCOUNT_SYNC_ERROR");
    switch (status) {
        case ServerConstants::STATUS_CODE_EXTERNAL_ACCOUNT_AUTH_FAILURE:
            ProcessingScreen::Hide();
            AlertScreen::ShowModal(false, title, Service::Lang->Get(AuthErrorOf(provider)));
            break;
        case ServerConstants::STATUS_CODE_ALREADY_REGISTERED: {
            ProcessingScreen::Hide();
            // The refused command goes along, so the conflict screen has the request that the
            // player must decide about.
            AccountSyncScreen* screen = AccountSyncScreen::CreateSyncConflictScreen(command);
            if (provider == AccountProvider::RECOVERY) {
                screen->OverrideDescription(Service::Lang->Get("ACCOUNT_SYNC_CONFLICT_RECOVERY"));
            }
            Service::ScreenController->AddScreen(screen);
            break;
        }
        case ServerConstants::STATUS_CODE_PERMANENTLY_LINKED: {
            ProcessingScreen::Hide();
            const char* message =
                PermanentlyLinkedMessage(provider, command->ResponseResult()->DerivedExternalAccountId);
            // PermanentlyLinkedMessage never returns null, so its first character is enough to
            // tell whether there is a text. Without one the alert shows just the title.
            AlertScreen::ShowModal(false, title, *message ? Service::Lang->Get(message) : std::string());
            break;
        }
        default:
            return;
    }
    // Whoever asked, such as the conflict screen waiting on the player's choice, lets him choose again.
    command->OnAnswered(false);
}

// The string id of what the player is told when the account is linked to another identity of that provider
// already; empty for none.
const char* AccountSyncController::PermanentlyLinkedMessage(AccountProvider provider,
                                                            const std::string& derived) const {
    // Decided before the record is looked at, because this message doesn't depend on what else is
    // linked.
    if (provider == AccountProvider::RECOVERY) {
        return "ACCOUNT_SYNC_ERROR_RECOVERY";
    }
    if (!externalAccountInfo) {
        return "";
    }
    const LinkedAccounts& linked = *externalAccountInfo;
    // True only for a link to an identity other than the one in the server's answer. With "a"
    // stored, an answer of "b" counts as elsewhere and an answer of "a" doesn't; a missing link
    // never does.
    const auto linkedElsewhere = [&](const std::optional<std::string>& id) { return IsLinked(id) && *id != derived; };
    switch (provider) {
        case AccountProvider::FACEBOOK:
            // A clash within the same provider is reported first, and a link to a games service
            // only when there is no such clash.
            return linkedElsewhere(linked.facebook) ? "ACCOUNT_SYNC_ERROR_FACEBOOK"
                   : HasGamesServiceLink()          ? "ACCOUNT_SYNC_ERROR_FACEBOOK_GOOGLEPLAY"
                                                    : "";
        case AccountProvider::GAMECENTER:
            return linkedElsewhere(linked.gameCenter) ? "ACCOUNT_SYNC_ERROR_GAMECENTER"
                   : IsLinked(linked.facebook)        ? "ACCOUNT_SYNC_ERROR_GAMECENTER_FACEBOOK"
                                                      : "";
        case AccountProvider::GOOGLEPLAY:
            // Another games service stands in the way as well, be it this platform's or another's.
            return linkedElsewhere(linked.googlePlay) || linkedElsewhere(linked.gameCenter)
                       ? "ACCOUNT_SYNC_ERROR_GOOGLEPLAY"
                   : IsLinked(linked.facebook) ? "ACCOUNT_SYNC_ERROR_GOOGLEPLAY_FACEBOOK"
                                               : "";
        case AccountProvider::RECOVERY:
            break;
    }
    return "";
}

// Facebook is unlinked only while no games service is linked, and UnregisterGameServicesAccount
// has the mirrored rule. With both linked, neither method sends anything.
void AccountSyncController::UnregisterFacebookAccount() {
    if (!externalAccountInfo || !IsLinked(externalAccountInfo->facebook) || HasGamesServiceLink()) {
        return;
    }
    SendUnregister(AccountProvider::FACEBOOK);
}

void AccountSyncController::UnregisterGameServicesAccount() {
    if (!externalAccountInfo || !HasGamesServiceLink() || IsLinked(externalAccountInfo->facebook)) {
        return;
    }
    SendUnregister(AccountProvider::GOOGLEPLAY);
}

void AccountSyncController::SendUnregister(AccountProvider provider) {
    auto* request = New<UnregisterExternalAccountRequest>();
    request->PlayerId = Service::CurrentPlayer->PlayerId;
    request->Provider = provider;
    auto* command = New<UnregisterExternalAccountCommand>(request);
    // The success answer doesn't say which provider it was for, so the provider travels along as
    // the context.
    command->Context = provider;
    command->AddSuccessCallback(Bind(this, &AccountSyncController::OnAccountUnregisterSuccess));
    SendServerCommand(command, true);
}

void AccountSyncController::OnAccountUnregisterSuccess(DefaultResponse*, const Cookie& context) {
    if (externalAccountInfo) {
        // Cleared only after the server has agreed, so the link stays in the record while the
        // request is under way.
        DerivedId(context.As<AccountProvider>()) = std::nullopt;
    }
}

void AccountSyncController::RecoverAccount(Delegate<void()> onRecovered) {
    // Kept until the server's answer, with room for one callback, as in UpdateExternalAccountInfo.
    recoverAccountCallback = std::move(onRecovered);
    auto* command = New<RecoverExternalAccountCommand>(New<PlayerIdRequest>(Service::CurrentPlayer->PlayerId));
    command->AddSuccessCallback(Bind(this, &AccountSyncController::OnRecoverAccount));
    SendServerCommand(command, true);
}

void AccountSyncController::OnRecoverAccount(DefaultResponse*, const Cookie&) {
    // The member is emptied before the call, so the callback runs once and may start another
    // recovery itself.
    if (const Delegate<void()> callback = std::exchange(recoverAccountCallback, nullptr)) {
        callback();
    }
}

}  // namespace kelvos
