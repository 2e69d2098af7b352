/*
 * Holds the out-of-line parts of the notification record: its constructor, which moves the strings
 * in, and the conversion of a fire time to universal time.
 */
#include "game/platform/notifications/NotificationObject.h"

#include "runtime/engine/io/Clock.h"

namespace kelvos {

DateTime NotificationTime::ToUniversal() const {
    // With an offset of 7200 seconds, a local 14:00 gives 12:00.
    return IsUniversal ? Value : Value.AddSeconds(-engine::Time::UtcOffsetSeconds());
}

NotificationObject::NotificationObject(std::string notificationUid, std::string inProgressMessage, std::string message,
                                       std::optional<std::string> soundName, NotificationTime time, std::string key,
                                       std::string objectId)
    : notificationUid(std::move(notificationUid)),
      inProgressMessage(std::move(inProgressMessage)),
      message(std::move(message)),
      soundName(std::move(soundName)),
      time(time),
      key(std::move(key)),
      objectId(std::move(objectId)) {}

}  // namespace kelvos
