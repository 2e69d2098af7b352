#pragma once

#include "game/platform/notifications/INotificationManager.h"

namespace kelvos {

namespace kits {
class ILocalNotifications;
}

// Hands notifications to the host application's notification handler, and takes the push token from the
// hosted analytics and push kit.
class AndroidNotificationManager final : public Object, public virtual INotificationManager {
public:
    // How often a host that needs to be asked shows the reminders that have fallen due, in seconds.
    static constexpr float DUE_CHECK_SECONDS = 1.0f;

    AndroidNotificationManager();

    std::string GetDeviceToken() override;
    void Init() override;
    void ScheduleLocalNotification(const std::string& notificationUid, const std::string& inProgressMessage,
                                   const std::string& message, const std::optional<std::string>& soundName,
                                   const NotificationTime& time, const std::string& key,
                                   const std::string& objectId) override;
    void BatchScheduleLocalNotifications(const std::vector<Ref<NotificationObject>>* notifications) override;
    void ClearReceivedLocalNotifications() override;
    void ClearAllPendingLocalNotifications(bool clearCountdownTimers) override;
    void ClearPendingLocalNotification(const std::string& key, const std::string& objectId) override;
    // Permission is the host's and the kit's business here.
    void RegisterForRemoteNotifications() override {}
    void UnregisterForRemoteNotifications() override {}
    bool HasAuthorizedPushNotifications() override;

    // The fire time as the host takes it: whole milliseconds since the epoch, UTC, in decimal digits.
    std::string FireTimeText(const NotificationTime& time) const;
    int64_t FireTimeMilliseconds(const NotificationTime& time) const;

private:
    void StartPushKit();
    void ShowDueNotifications(uint32_t timerId, const Cookie& cookie);

    DateTime epochDate;
    // The host's notification handler; empty where the platform has none.
    Ref<kits::ILocalNotifications> notificationHandler;
    uint32_t dueTimer = 0;
};

}  // namespace kelvos
