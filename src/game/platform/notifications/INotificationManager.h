#pragma once

namespace kelvos {

class NotificationObject;
struct NotificationTime;

// The platform's side of notifications: the device's reminders and its push permission.
class INotificationManager {
public:
    virtual ~INotificationManager() = default;

    // Empty when the device has no push token.
    virtual std::string GetDeviceToken() = 0;
    // Clears what an earlier run left and starts the push kit.
    virtual void Init() = 0;
    virtual void ScheduleLocalNotification(const std::string& notificationUid, const std::string& inProgressMessage,
                                           const std::string& message, const std::optional<std::string>& soundName,
                                           const NotificationTime& time, const std::string& key,
                                           const std::string& objectId) = 0;
    virtual void BatchScheduleLocalNotifications(const std::vector<Ref<NotificationObject>>* notifications) = 0;
    virtual void ClearReceivedLocalNotifications() = 0;
    virtual void ClearAllPendingLocalNotifications(bool clearCountdownTimers) = 0;
    virtual void ClearPendingLocalNotification(const std::string& key, const std::string& objectId) = 0;
    virtual void RegisterForRemoteNotifications() = 0;
    virtual void UnregisterForRemoteNotifications() = 0;
    virtual bool HasAuthorizedPushNotifications() = 0;
};

}  // namespace kelvos
