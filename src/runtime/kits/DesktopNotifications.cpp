#include "runtime/kits/DesktopNotifications.h"

namespace kelvos::kits {

void DesktopNotifications::ScheduleLocalNotification(const LocalNotification& notification) {
    pending.push_back(notification);
}

void DesktopNotifications::ClearPendingLocalNotification(const std::string& key, const std::string& objectId) {
    std::erase_if(pending, [&](const LocalNotification& item) { return item.key == key && item.objectId == objectId; });
}

void DesktopNotifications::ClearAllNotifications() {
    pending.clear();
}

}  // namespace kelvos::kits
