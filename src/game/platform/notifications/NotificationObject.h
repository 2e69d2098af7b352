#pragma once

#include "runtime/base/DateTime.h"

namespace kelvos {

// When a notification fires. The device's clock and the server's calendar both give times, so each one says
// which of the two it is read on.
struct NotificationTime {
    DateTime Value;
    bool IsUniversal = false;

    static NotificationTime Local(DateTime value) { return {value, false}; }
    static NotificationTime Universal(DateTime value) { return {value, true}; }

    // Through the device's time zone when it is a local time.
    DateTime ToUniversal() const;
    // The same kind, moved on.
    NotificationTime operator+(TimeSpan span) const { return {Value + span, IsUniversal}; }
    bool operator==(const NotificationTime&) const = default;
};

// One local notification, as it is handed to the device.
class NotificationObject final : public Object {
public:
    NotificationObject(std::string notificationUid, std::string inProgressMessage, std::string message,
                       std::optional<std::string> soundName, NotificationTime time, std::string key,
                       std::string objectId);

    // The uid of the notification's type.
    const std::string& NotificationUid() const { return notificationUid; }
    // Kept with the record; the device only shows `Message`.
    const std::string& InProgressMessage() const { return inProgressMessage; }
    const std::string& Message() const { return message; }
    const std::optional<std::string>& SoundName() const { return soundName; }
    const NotificationTime& Time() const { return time; }
    // Key and object id together let the device take a notification back.
    const std::string& Key() const { return key; }
    const std::string& ObjectId() const { return objectId; }

private:
    std::string notificationUid;
    std::string inProgressMessage;
    std::string message;
    std::optional<std::string> soundName;
    NotificationTime time;
    std::string key;
    std::string objectId;
};

}  // namespace kelvos
