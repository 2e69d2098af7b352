/*
 * Carries the start-up through sign-in: it fetches the address for the analytics log, makes the
 * account and social services, logs the player in, and switches the squad on. The tasks share no
 * fields; they meet through the objects held in Service, so CurrentPlayer, Lang and ServerAPI must
 * exist before the login request is built. A task ends by calling Complete: the identity task does
 * so within Start, the others from a command callback or an event.
 */
#include "game/startup/tasks/LoginTasks.h"

#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/economy/contracts/SupportController.h"
#include "game/platform/AccountSyncController.h"
#include "game/platform/BILoggingController.h"
#include "game/platform/EnvironmentController.h"
#include "game/platform/NotificationController.h"
#include "game/platform/PlayerIdentityController.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/SharedPlayerPrefs.h"
#include "game/player/inventory/InventoryCrates.h"
#include "game/player/inventory/PrizeInventory.h"
#include "game/player/progress/CampaignProgress.h"
#include "game/server/AbstractRequest.h"
#include "game/server/ServerAPI.h"
#include "game/server/commands/SessionCommands.h"
#include "game/squads/SocialDataController.h"
#include "game/squads/SquadController.h"
#include "game/squads/SquadServices.h"
#include "game/squads/perks/PerkManager.h"
#include "game/startup/flow/PopupsManager.h"
#include "game/startup/flow/RUFManager.h"
#include "game/staticdata/text/Lang.h"
#include "game/story/QuestController.h"

namespace kelvos {

void EndpointStartupTask::Start() {
    auto* command = New<GetEndpointsCommand>(New<DefaultRequest>());
    command->AddSuccessCallback(Bind(this, &EndpointStartupTask::OnCommandComplete));
    command->AddFailureCallback(Bind(this, &StartupTask::Complete));
    Service::ServerAPI->Async(command);
}

void EndpointStartupTask::OnCommandComplete(GetEndpointsResponse* response, const Cookie&) {
    // An empty address leaves the logger's target as it was; the task completes in both cases.
    if (!response->Event2BiLogging.empty()) {
        Service::Logger->DebugFormat("Updating Event2.0 endpoint to {0}", response->Event2BiLogging);
        Service::BILoggingController->SetBIUrl(response->Event2BiLogging, response->Event2NoProxyBiLogging);
    }
    Complete();
}

void PlayerIdentityStartupTask::Start() {
    New<PlayerIdentityController>();
    New<QuestController>();
    New<SupportController>();
    New<RUFManager>();
    New<PopupsManager>();
    New<AccountSyncController>();
    New<SocialDataController>();
    New<SharedPlayerPrefs>();
    New<LeaderboardController>();
    Complete();
}

void PlayerLoginStartupTask::Start() {
    auto* request = New<LoginRequest>();
    request->PlayerId = Service::CurrentPlayer->PlayerId;
    request->LocalePreference = Service::Lang->Locale();
    request->DeviceToken = Service::NotificationController->GetDeviceToken();
    request->TimeZoneOffset = Service::EnvironmentController->GetTimezoneOffset();
    auto* command = New<LoginCommand>(request);
    command->AddSuccessCallback(Bind(this, &PlayerLoginStartupTask::OnLoginComplete));
    Service::ServerAPI->Async(command);
}

void PlayerLoginStartupTask::OnLoginComplete() {
    Service::Logger->Debug("Player Logged In Successfully.");
    Service::EventManager->SendEvent(EventId::PlayerLoginSuccess);

    CurrentPlayer* player = Service::CurrentPlayer;
    Service::ServerAPI->StartSession(player->LoginTime);
    if (!player->CampaignProgress->FueInProgress) {
        Service::NotificationController->TryEnableNotifications();
    }
    player->Prizes->Crates->UpdateBadgingBasedOnAvailableCrates();
    Complete();
    // Comes after Complete, so the start-up does not wait for the external accounts; the Facebook
    // data is populated from the callback.
    Service::IAccountSyncController->UpdateExternalAccountInfo(
        [] { Service::ISocialDataController->PopulateFacebookData(); });
}

void PlayerSquadStartupTask::Start() {
    // Registered before Enable, since an update sent while the squad is being enabled would
    // otherwise go unheard and the task would never complete. The perk services are also made
    // first, so they exist when that update arrives.
    Service::EventManager->RegisterObserver(this, EventId::SquadUpdateCompleted);
    New<PerkManager>();
    New<PerkViewController>();
    Service::SquadController->Enable();
}

EatResponse PlayerSquadStartupTask::OnEvent(EventId id, const Cookie&) {
    // One update is enough: without this, every later squad update would call Complete again.
    // NotEaten leaves the event to the other observers.
    Service::EventManager->UnregisterObserver(this, id);
    Complete();
    return EatResponse::NotEaten;
}

}  // namespace kelvos
