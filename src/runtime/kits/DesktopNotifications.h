#pragma once

#include "runtime/kits/ILocalNotifications.h"

namespace kelvos::kits {

// Keeps the list of pending reminders. Nothing runs on a desktop to show them once the game has quit.
class DesktopNotifications final : public Object, public virtual ILocalNotifications {
public:
    void ScheduleLocalNotification(const LocalNotification& notification) override;
    void ClearPendingLocalNotification(const std::string& key, const std::string& objectId) override;
    void ClearAllNotifications() override;
    void ClearReceivedLocalNotifications() override {}

    const std::vector<LocalNotification>& Pending() const { return pending; }

private:
    std::vector<LocalNotification> pending;
};

}  // namespace kelvos::kits
