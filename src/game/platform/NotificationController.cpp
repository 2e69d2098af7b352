/*
 * Passes local notifications on to the platform's notification manager and keeps the server's
 * record of this device in step with the player's consent. The constructor creates both managers
 * and Init starts them, so Init has to come after construction. Consent flows from the stored
 * notifications level through TryEnableNotifications and SetEnabled to either registering or
 * unregistering. Both of these act on the device first and then send a command to the server,
 * which needs a current player. The first-time experience changes two things: batches are not
 * scheduled, and the server queue is opened just for the registration.
 */
#include "game/platform/NotificationController.h"

#include "game/board/BuildingLookupController.h"
#include "game/core/Logger.h"
#include "game/core/PlayerSettings.h"
#include "game/core/Service.h"
#include "game/platform/BILoggingController.h"
#include "game/platform/EngageManager.h"
#include "game/platform/notifications/AndroidNotificationManager.h"
#include "game/platform/notifications/NotificationEventManager.h"
#include "game/platform/notifications/NotificationObject.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/progress/CampaignProgress.h"
#include "game/server/ServerAPI.h"
#include "game/server/commands/AccountCommands.h"

namespace kelvos {

namespace {

// A missing player or missing progress counts as not in progress, so callers need no null checks
// of their own, and a batch is then scheduled as usual.
bool IsFueInProgress() {
    const CurrentPlayer* player = Service::CurrentPlayer;
    return player && player->CampaignProgress && player->CampaignProgress->FueInProgress;
}

}  // namespace

NotificationController::NotificationController() {
    // Published before the managers are created: code that their constructors run can find this
    // controller, but its managers are still null at that point.
    Service::NotificationController = this;
    EngageManager* engage = EngageManager::Instance();
    // An existing instance is reused and one is created only when there is none. Creation can also
    // yield null, hence the second test before the log level is set.
    if (!engage) {
        engage = EngageManager::CreateFromResource();
    }
    if (engage) {
        engage->SetLogLevel(ANALYTICS_LOG_LEVEL);
    }
    notificationManager = New<AndroidNotificationManager>();
    notificationEventManager = New<kelvos::NotificationEventManager>();
}

void NotificationController::Init() {
    notificationManager->Init();
    notificationEventManager->Init();
}

void NotificationController::SetEnabled(bool value) {
    // Records what was asked for, not what the server accepted: it is true even if registration
    // stops early for want of a player.
    isEnabled = value;
    if (value) {
        RegisterForRemoteNotifications();
    } else {
        UnregisterForRemoteNotifications();
    }
}

bool NotificationController::HasAgreedToNotifications() const {
    // Level 0 means no consent; 1 or more means the player agreed.
    return PlayerSettings::GetNotificationsLevel() > 0;
}

void NotificationController::TryEnableNotifications() {
    // Works both ways: without consent this actively unregisters the device instead of leaving it
    // as it is.
    SetEnabled(HasAgreedToNotifications());
}

bool NotificationController::HasAuthorizedPushNotifications() const {
    return notificationManager->HasAuthorizedPushNotifications();
}

std::string NotificationController::GetDeviceToken() const {
    return notificationManager->GetDeviceToken();
}

void NotificationController::ScheduleLocalNotification(const std::string& message,
                                                       const std::optional<std::string>& soundName,
                                                       const NotificationTime& time) {
    // The uid, in-progress message, key and object id are left empty, so this notification has no
    // key of its own for ClearPendingLocalNotification to name.
    ScheduleLocalNotification({}, {}, message, soundName, time, {}, {});
}

void NotificationController::ScheduleLocalNotification(const std::string& notificationUid,
                                                       const std::string& inProgressMessage, const std::string& message,
                                                       const std::optional<std::string>& soundName,
                                                       const NotificationTime& time, const std::string& key,
                                                       const std::string& objectId) {
    notificationManager->ScheduleLocalNotification(notificationUid, inProgressMessage, message, soundName, time, key,
                                                   objectId);
}

void NotificationController::BatchScheduleLocalNotifications(
    const std::vector<Ref<NotificationObject>>& notifications) {
    // Has to come before the scheduling, or it would cancel the new batch as well.
    ClearAllPendingLocalNotifications();
    if (!IsFueInProgress()) {
        notificationManager->BatchScheduleLocalNotifications(&notifications);
    }
}

void NotificationController::ClearAllPendingLocalNotifications() {
    notificationManager->ClearAllPendingLocalNotifications(true);
}

void NotificationController::ClearReceivedLocalNotifications() {
    notificationManager->ClearReceivedLocalNotifications();
}

void NotificationController::ClearPendingLocalNotification(const std::string& key, const std::string& objectId) {
    notificationManager->ClearPendingLocalNotification(key, objectId);
}

void NotificationController::RegisterForRemoteNotifications() {
    if (!notificationManager) {
        return;
    }
    notificationManager->RegisterForRemoteNotifications();
    // An empty token is registered too: the server then knows that this device has agreed.
    auto* request = New<RegisterDeviceRequest>();
    request->DeviceToken = notificationManager->GetDeviceToken();
    // By now the platform has been asked to register, but without a player there is no id to send,
    // so the server is not told. A later call repeats both steps.
    if (!Service::CurrentPlayer) {
        Service::Logger->Warn("Trying to register for remote notification before CurrentPlayer is available");
        return;
    }
    request->PlayerId = Service::CurrentPlayer->PlayerId;
    auto* command = New<RegisterDeviceCommand>(request);
    command->AddSuccessCallback(Bind(this, &NotificationController::OnRegisterSuccess));
    // The queue is off for most of the first-time experience, and this one must get through.
    ServerAPI* server = Service::ServerAPI;
    // Outside the first-time experience a disabled queue is left disabled, and the command is
    // still handed to it.
    if (!server->Enabled && IsFueInProgress()) {
        server->Enabled = true;
    }
    server->Sync(command);
}

void NotificationController::OnRegisterSuccess(RegisterDeviceResponse*, const Cookie&) {
    // Closes the queue that registration opened. If the first-time experience ended while the
    // request was under way, the queue stays open for normal play.
    if (IsFueInProgress() && Service::ServerAPI) {
        Service::ServerAPI->Enabled = false;
    }
}

void NotificationController::UnregisterForRemoteNotifications() {
    if (!notificationManager) {
        return;
    }
    notificationManager->UnregisterForRemoteNotifications();
    // Without a token too: the server keeps a device that agreed, tokenless or not, until it is told otherwise.
    auto* request = New<DeregisterDeviceRequest>();
    request->DeviceToken = notificationManager->GetDeviceToken();
    if (!Service::CurrentPlayer) {
        Service::Logger->Warn("Trying to unregister for remote notification before CurrentPlayer is available");
        return;
    }
    request->PlayerId = Service::CurrentPlayer->PlayerId;
    // Unlike registration, this attaches no callback and leaves the queue's Enabled flag alone.
    Service::ServerAPI->Async(New<DeregisterDeviceCommand>(request));
    // The refusal is tracked on each unregistration that gets this far, including those from
    // TryEnableNotifications, and only when both controllers exist. The highest HQ level goes
    // along as text.
    if (Service::BuildingLookupController && Service::BILoggingController) {
        Service::BILoggingController->TrackGameAction(
            "push_notification", "04_standard_deny",
            std::to_string(Service::BuildingLookupController->GetHighestLevelHQ()), {});
    }
}

}  // namespace kelvos
