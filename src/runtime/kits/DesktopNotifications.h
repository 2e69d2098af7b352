#pragma once

#include "runtime/kits/ILocalNotifications.h"

namespace kelvos::kits {

// Keeps the pending reminders in a readable file, so that they outlast the game, and shows those that fall due
// while it runs. Nothing runs on a desktop to show them once the game has quit.
class DesktopNotifications final : public Object, public virtual ILocalNotifications {
public:
    // Shows one reminder; false when there is nothing to show it with.
    using Shower = std::function<bool(const LocalNotification&)>;

    // With an empty `filePath` the reminders are only kept in memory. Without a `show`, the desktop's
    // notification service shows them when one is running, and they pass quietly otherwise.
    explicit DesktopNotifications(std::string filePath = {}, Shower show = {});

    void ScheduleLocalNotification(const LocalNotification& notification) override;
    void ClearPendingLocalNotification(const std::string& key, const std::string& objectId) override;
    void ClearAllNotifications() override;
    void ClearReceivedLocalNotifications() override;
    void ShowDueNotifications(int64_t nowMs) override;

    const std::vector<LocalNotification>& Pending() const { return pending; }
    const std::vector<LocalNotification>& Received() const { return received; }

    // One reminder a line: fire time in milliseconds, the same as a UTC date, then uid, key, object id, sound
    // and message, separated by tabs. Tabs, line breaks and backslashes inside a field are escaped.
    static std::string Write(const std::vector<LocalNotification>& notifications);
    // Lines that do not read are left out.
    static std::vector<LocalNotification> Read(std::string_view text);

private:
    void Save() const;

    std::string filePath;
    Shower show;
    std::vector<LocalNotification> pending;
    std::vector<LocalNotification> received;
};

// Shows a reminder through the freedesktop notification service of the user's session; false when there is
// no session bus.
bool ShowOnDesktop(const LocalNotification& notification);

}  // namespace kelvos::kits
