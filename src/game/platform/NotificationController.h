#pragma once

#include "game/core/IEventObserver.h"

namespace kelvos {

class INotificationManager;
class NotificationEventManager;
class NotificationObject;
class RegisterDeviceResponse;
struct NotificationTime;

// The one way into the device's notifications: hands it the game's reminders, and registers the device's push
// token with the server while the player agrees to be notified.
class NotificationController final : public Object {
public:
    NotificationController();

    void Init();

    bool Enabled() const { return isEnabled; }
    // Registers with the server when true and deregisters when false, again each time it is set.
    void SetEnabled(bool value);
    bool HasAgreedToNotifications() const;
    void TryEnableNotifications();
    bool HasAuthorizedPushNotifications() const;
    std::string GetDeviceToken() const;

    void ScheduleLocalNotification(const std::string& message, const std::optional<std::string>& soundName,
                                   const NotificationTime& time);
    void ScheduleLocalNotification(const std::string& notificationUid, const std::string& inProgressMessage,
                                   const std::string& message, const std::optional<std::string>& soundName,
                                   const NotificationTime& time, const std::string& key, const std::string& objectId);
    // Replaces every pending notification with these; during the first-time experience it only cancels.
    void BatchScheduleLocalNotifications(const std::vector<Ref<NotificationObject>>& notifications);
    void ClearAllPendingLocalNotifications();
    void ClearReceivedLocalNotifications();
    void ClearPendingLocalNotification(const std::string& key, const std::string& objectId);

    void RegisterForRemoteNotifications();
    void UnregisterForRemoteNotifications();
    void OnRegisterSuccess(RegisterDeviceResponse* response, const Cookie& cookie);

    INotificationManager* NotificationManager() const { return notificationManager.Get(); }
    kelvos::NotificationEventManager* NotificationEventManager() const { return notificationEventManager.Get(); }

private:
    static constexpr int32_t ANALYTICS_LOG_LEVEL = 4;

    Ref<INotificationManager> notificationManager;
    Ref<kelvos::NotificationEventManager> notificationEventManager;
    bool isEnabled = false;
};

}  // namespace kelvos
