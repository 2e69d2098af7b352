/*
 * Holds reminders in two lists, pending and received, and mirrors the pending one to a
 * tab-separated text file. The constructor loads that file, and the methods that change pending
 * rewrite it whole through Save(). ShowDueNotifications() has to be called from outside with the
 * current time; it moves due items out of pending, saves, shows them and appends them to received,
 * which lives in memory alone.
 */
#include "runtime/kits/DesktopNotifications.h"

#include "runtime/base/DateTime.h"
#include "runtime/base/Files.h"
#include "runtime/base/Numbers.h"
#include "runtime/base/RuntimeLog.h"
#include "runtime/base/Text.h"

namespace kelvos::kits {

namespace {

constexpr size_t FIELD_COUNT = 7;

std::string EscapeField(std::string_view field) {
    std::string escaped;
    for (const char c : field) {
        switch (c) {
            case '\\':
                escaped += "\\\\";
                break;
            case '\t':
                escaped += "\\t";
                break;
            case '\n':
                escaped += "\\n";
                break;
            case '\r':
                escaped += "\\r";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

// Undoes EscapeField() in one pass from left to right: for the characters \\t the first backslash
// takes the second, giving a backslash followed by a plain t, not a tab. An unknown escape yields
// its second character, and a lone backslash at the end is kept.
std::string UnescapeField(std::string_view field) {
    std::string text;
    for (size_t i = 0; i < field.size(); ++i) {
        if (field[i] != '\\' || i + 1 == field.size()) {
            text += field[i];
            continue;
        }
        const char next = field[++i];
        text += next == 't' ? '\t' : next == 'n' ? '\n' : next == 'r' ? '\r' : next;
    }
    return text;
}

}  // namespace

DesktopNotifications::DesktopNotifications(std::string filePath, Shower show)
    : filePath(std::move(filePath)), show(show ? std::move(show) : Shower(&ShowOnDesktop)) {
    // The parameter of the same name has been moved from, so the member is read through this->. A
    // file that cannot be read gives an empty list.
    if (!this->filePath.empty()) {
        pending = Read(Files::Read(this->filePath).value_or(""));
    }
}

void DesktopNotifications::ScheduleLocalNotification(const LocalNotification& notification) {
    // Duplicates are not merged: the same key and object id scheduled twice gives two entries, and
    // ClearPendingLocalNotification() removes both.
    pending.push_back(notification);
    Save();
}

void DesktopNotifications::ClearPendingLocalNotification(const std::string& key, const std::string& objectId) {
    std::erase_if(pending, [&](const LocalNotification& item) { return item.key == key && item.objectId == objectId; });
    Save();
}

void DesktopNotifications::ClearAllNotifications() {
    pending.clear();
    Save();
}

void DesktopNotifications::ClearReceivedLocalNotifications() {
    received.clear();
}

void DesktopNotifications::ShowDueNotifications(int64_t nowMs) {
    std::vector<LocalNotification> due;
    std::erase_if(pending, [&](const LocalNotification& item) {
        // A reminder whose time is exactly nowMs is due.
        if (item.fireTimeMs > nowMs) {
            return false;
        }
        due.push_back(item);
        return true;
    });
    // Leaves before Save(), so frequent calls with nothing due cost no file write.
    if (due.empty()) {
        return;
    }
    std::ranges::stable_sort(
        due, [](const LocalNotification& a, const LocalNotification& b) { return a.fireTimeMs < b.fireTimeMs; });
    // Saved first: a reminder that is shown is never shown again, even if showing it fails half-way.
    Save();
    for (const LocalNotification& notification : due) {
        // The result is ignored: a reminder that could not be shown still counts as received.
        show(notification);
        received.push_back(notification);
    }
}

std::string DesktopNotifications::Write(const std::vector<LocalNotification>& notifications) {
    std::string text = "# fire time (ms since 1970, UTC)\tUTC date\tuid\tkey\tobject id\tsound\tmessage\n";
    for (const LocalNotification& item : notifications) {
        const std::string date = DateTime::FromUnixMilliseconds(item.fireTimeMs).ToString("yyyy-MM-dd HH:mm:ss");
        text += Concat(item.fireTimeMs, "\t", date, "\t", EscapeField(item.uid), "\t", EscapeField(item.key), "\t",
                       EscapeField(item.objectId), "\t", EscapeField(item.soundName), "\t", EscapeField(item.message),
                       "\n");
    }
    return text;
}

std::vector<LocalNotification> DesktopNotifications::Read(std::string_view text) {
    std::vector<LocalNotification> notifications;
    for (const std::string& line : Text::Split(text, '\n')) {
        if (line.empty() || line.starts_with('#')) {
            continue;
        }
        const std::vector<std::string> fields = Text::Split(line, '\t');
        // Tabs inside fields are escaped, so the count of raw tabs can be relied on. A line
        // skipped here also disappears from the file at the next Save().
        if (fields.size() != FIELD_COUNT) {
            continue;
        }
        const std::optional<int64_t> fireTimeMs = ParseInt64(fields[0]);
        if (!fireTimeMs) {
            continue;
        }
        // Column 1, the date, is there for people and is ignored; editing it does not move the
        // reminder.
        notifications.push_back({.uid = UnescapeField(fields[2]),
                                 .message = UnescapeField(fields[6]),
                                 .soundName = UnescapeField(fields[5]),
                                 .fireTimeMs = *fireTimeMs,
                                 .key = UnescapeField(fields[3]),
                                 .objectId = UnescapeField(fields[4])});
    }
    return notifications;
}

void DesktopNotifications::Save() const {
    if (!filePath.empty() && !Files::WriteAtomically(filePath, Write(pending))) {
        RuntimeLog::Warn(Concat("Could not keep the reminders in ", filePath));
    }
}

}  // namespace kelvos::kits
