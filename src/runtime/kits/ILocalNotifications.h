#pragma once

namespace kelvos::kits {

// A reminder that the device shows while the game is not running.
struct LocalNotification {
    std::string uid;
    std::string message;
    std::string soundName;
    int64_t fireTimeMs = 0;  // UTC, since the epoch
    // Together these two identify the reminder, so that it can be taken back.
    std::string key;
    std::string objectId;
};

// The host application's notification handler.
class ILocalNotifications {
public:
    virtual ~ILocalNotifications() = default;

    virtual void ScheduleLocalNotification(const LocalNotification& notification) = 0;
    virtual void ClearPendingLocalNotification(const std::string& key, const std::string& objectId) = 0;
    virtual void ClearAllNotifications() = 0;
    virtual void ClearReceivedLocalNotifications() = 0;
};

}  // namespace kelvos::kits
