/*
 * Passes reminders and push setup from the game to the host's notification kit and to
 * EngageManager. Init clears old reminders, starts push and sets a repeating timer that asks the
 * kit to show what has come due. Reminders scheduled later carry a fire time in Unix milliseconds,
 * the same scale that the timer passes in. If the kit is absent, scheduling, clearing and the due
 * check do nothing, while push still starts.
 */
#include "game/platform/notifications/AndroidNotificationManager.h"

#include "game/core/Service.h"
#include "game/core/time/TimerManager.h"
#include "game/platform/EngageManager.h"
#include "game/platform/notifications/NotificationObject.h"
#include "game/player/CurrentPlayer.h"
#include "runtime/engine/io/Clock.h"
#include "runtime/engine/io/Preferences.h"
#include "runtime/kits/ILocalNotifications.h"
#include "runtime/kits/Kits.h"

namespace kelvos {

namespace {

constexpr const char* NOTIFICATION_ICON = "notif_icon";
constexpr const char* PRODUCT_NAME = "Kelvos";

}  // namespace

// The kit is taken once, here, and each method that uses it tests for null first.
AndroidNotificationManager::AndroidNotificationManager()
    : epochDate(DateTime::UnixEpoch()), notificationHandler(kits::LocalNotifications) {}

std::string AndroidNotificationManager::GetDeviceToken() {
    EngageManager* engage = EngageManager::Instance();
    return engage ? engage->GetPushToken() : std::string();
}

// Permission is inferred from the token: none yet, or no EngageManager, counts as not authorized.
bool AndroidNotificationManager::HasAuthorizedPushNotifications() {
    return !GetDeviceToken().empty();
}

// Must run before the game schedules its reminders, because it wipes pending ones as well as those
// already received. It may be called again.
void AndroidNotificationManager::Init() {
    // Nothing of an earlier run survives a start.
    if (notificationHandler) {
        notificationHandler->ClearAllNotifications();
        notificationHandler->ClearReceivedLocalNotifications();
    }
    StartPushKit();
    // A host that has nothing running beside the game shows due reminders only when asked.
    if (Service::ViewTimerManager && notificationHandler) {
        // Zero means that no timer runs. The old one is stopped first, since a second Init would
        // otherwise leave two repeating checks going.
        if (dueTimer != 0) {
            Service::ViewTimerManager->KillViewTimer(dueTimer);
        }
        dueTimer = Service::ViewTimerManager->CreateViewTimer(
            DUE_CHECK_SECONDS, true, Bind(this, &AndroidNotificationManager::ShowDueNotifications));
    }
}

// The config has to be complete before it is handed over at the end. Without a current player the
// user id goes out empty, and without an EngageManager nothing is started.
void AndroidNotificationManager::StartPushKit() {
    EngageConfig config;
    config.PushSenderNumber = engine::Setting("PUSH_SENDER_NUMBER");
    config.PushTitle = PRODUCT_NAME;
    config.SmallIcon = NOTIFICATION_ICON;
    config.LargeIcon = NOTIFICATION_ICON;
    config.UserId = Service::CurrentPlayer ? Service::CurrentPlayer->PlayerId : std::string();
    if (EngageManager* engage = EngageManager::Instance()) {
        engage->InitWithAnalyticsKeySecretAndConfig(engine::Setting("ANALYTICS_APPLICATION_NUMBER"),
                                                    engine::Setting("ANALYTICS_API_KEY"), config);
    }
}

void AndroidNotificationManager::ShowDueNotifications(uint32_t, const Cookie&) {
    if (notificationHandler) {
        // The kit compares against the time it is given, so this must be UTC milliseconds, as
        // FireTimeMilliseconds makes them.
        notificationHandler->ShowDueNotifications(engine::Time::UtcNow().UnixMilliseconds());
    }
}

// Converts to UTC before subtracting the epoch, so the zone of the given time does not shift the
// result. 01:00:01.5 on 1 January 1970 at UTC+1 is 00:00:01.5 UTC and gives 1500.
int64_t AndroidNotificationManager::FireTimeMilliseconds(const NotificationTime& time) const {
    // Truncated to the whole millisecond.
    return (time.ToUniversal() - epochDate).Ticks() / TimeSpan::TICKS_PER_MILLISECOND;
}

std::string AndroidNotificationManager::FireTimeText(const NotificationTime& time) const {
    return std::to_string(FireTimeMilliseconds(time));
}

// The unnamed second text is the in-progress message, which this platform does not pass on. A
// reminder without a sound is sent with an empty sound name.
void AndroidNotificationManager::ScheduleLocalNotification(const std::string& notificationUid, const std::string&,
                                                           const std::string& message,
                                                           const std::optional<std::string>& soundName,
                                                           const NotificationTime& time, const std::string& key,
                                                           const std::string& objectId) {
    if (!notificationHandler) {
        return;
    }
    notificationHandler->ScheduleLocalNotification({.uid = notificationUid,
                                                    .message = message,
                                                    .soundName = soundName.value_or(""),
                                                    .fireTimeMs = FireTimeMilliseconds(time),
                                                    .key = key,
                                                    .objectId = objectId});
}

// A null list is accepted and does nothing, but its entries are used unchecked and must not be
// null. Each goes through ScheduleLocalNotification, so single and batched reminders are treated
// alike.
void AndroidNotificationManager::BatchScheduleLocalNotifications(
    const std::vector<Ref<NotificationObject>>* notifications) {
    if (!notifications) {
        return;
    }
    for (const Ref<NotificationObject>& notification : *notifications) {
        ScheduleLocalNotification(notification->NotificationUid(), notification->InProgressMessage(),
                                  notification->Message(), notification->SoundName(), notification->Time(),
                                  notification->Key(), notification->ObjectId());
    }
}

void AndroidNotificationManager::ClearReceivedLocalNotifications() {
    if (notificationHandler) {
        notificationHandler->ClearReceivedLocalNotifications();
    }
}

// The host clears everything; it keeps no countdown timers of its own.
void AndroidNotificationManager::ClearAllPendingLocalNotifications(bool) {
    // The flag is ignored: whichever value comes in, all reminders go.
    if (notificationHandler) {
        notificationHandler->ClearAllNotifications();
    }
}

// Takes the same key and object id that were given when the reminder was scheduled; the uid plays
// no part here.
void AndroidNotificationManager::ClearPendingLocalNotification(const std::string& key, const std::string& objectId) {
    if (notificationHandler) {
        notificationHandler->ClearPendingLocalNotification(key, objectId);
    }
}

}  // namespace kelvos
