#pragma once

namespace kelvos {

// Local and push notifications.
class NotificationController final : public Object {
public:
    NotificationController();

    void Init();
    void TryEnableNotifications();
    void UnregisterForRemoteNotifications();
    std::string GetDeviceToken() const;
    bool HasAgreedToNotifications() const;
    void ClearAllPendingLocalNotifications();
};

// Asks again for permission to notify, at moments when it would be of use.
class SocialPushNotificationController final : public Object {
public:
    SocialPushNotificationController();
};

}  // namespace kelvos
