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

    bool operator==(const LocalNotification&) const = default;
};

// The host application's notification handler.
class ILocalNotifications {
public:
    virtual ~ILocalNotifications() = default;

    virtual void ScheduleLocalNotification(const LocalNotification& notification) = 0;
    virtual void ClearPendingLocalNotification(const std::string& key, const std::string& objectId) = 0;
    virtual void ClearAllNotifications() = 0;
    virtual void ClearReceivedLocalNotifications() = 0;
    // Shows what has fallen due by `nowMs` (UTC, since the epoch). A host that shows reminders by itself
    // ignores it; one that has nothing running beside the game relies on the game to ask now and then.
    virtual void ShowDueNotifications(int64_t nowMs) = 0;
};

}  // namespace kelvos::kits
