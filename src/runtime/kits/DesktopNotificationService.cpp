/*
 * Sends a reminder to the desktop as one Notify call over the D-Bus session bus. ShowOnDesktop()
 * takes the process-wide connection from SessionBus(), builds the arguments, queues the message
 * and flushes it. No answer is requested, so true means that the message was handed over, not that
 * a reminder appeared. Without KELVOS_HAVE_DBUS the function is a stub that returns false.
 */
#include "runtime/kits/DesktopNotifications.h"

#ifdef KELVOS_HAVE_DBUS
#include <dbus/dbus.h>
#endif

namespace kelvos::kits {

#ifdef KELVOS_HAVE_DBUS

namespace {

constexpr const char* APP_NAME = "Kelvos";
// How long the desktop keeps a reminder on screen, in milliseconds; -1 leaves it to the desktop.
constexpr int32_t EXPIRE_TIMEOUT = -1;

// The bus of the user's session, opened once; null when the game runs without one.
DBusConnection* SessionBus() {
    // The initialiser runs on the first call alone, so a failed open leaves null for the rest of
    // the process and is not tried again.
    static DBusConnection* const bus = [] {
        DBusError error;
        dbus_error_init(&error);
        DBusConnection* connection = dbus_bus_get_private(DBUS_BUS_SESSION, &error);
        dbus_error_free(&error);
        if (connection) {
            // A desktop that goes away must not take the game with it.
            dbus_connection_set_exit_on_disconnect(connection, false);
        }
        return connection;
    }();
    return bus;
}

}  // namespace

bool ShowOnDesktop(const LocalNotification& notification) {
    // Checked before SessionBus(), because libdbus may otherwise try to launch a bus of its own.
    if (!std::getenv("DBUS_SESSION_BUS_ADDRESS")) {
        return false;
    }
    DBusConnection* bus = SessionBus();
    if (!bus || !dbus_connection_get_is_connected(bus)) {
        return false;
    }
    DBusMessage* message = dbus_message_new_method_call(
        "org.freedesktop.Notifications", "/org/freedesktop/Notifications", "org.freedesktop.Notifications", "Notify");
    if (!message) {
        return false;
    }
    // Without a notification service nobody should be started for it, and nobody answers.
    dbus_message_set_auto_start(message, false);
    dbus_message_set_no_reply(message, true);
    // For a string libdbus wants the address of a char pointer, hence these named variables;
    // appending copies the text.
    const char* appName = APP_NAME;
    const dbus_uint32_t replacesId = 0;
    const char* icon = "";
    const char* summary = APP_NAME;
    const char* body = notification.message.c_str();
    const dbus_int32_t timeout = EXPIRE_TIMEOUT;
    DBusMessageIter args;
    DBusMessageIter actions;
    DBusMessageIter hints;
    dbus_message_iter_init_append(message, &args);
    bool built = dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &appName) &&
                 dbus_message_iter_append_basic(&args, DBUS_TYPE_UINT32, &replacesId) &&
                 dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &icon) &&
                 dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &summary) &&
                 dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &body);
    // The actions array stays empty but must still be present, since the arguments of Notify are
    // positional.
    built = built && dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "s", &actions) &&
            dbus_message_iter_close_container(&args, &actions);
    built = built && dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "{sv}", &hints);
    if (built && !notification.soundName.empty()) {
        DBusMessageIter entry;
        DBusMessageIter value;
        const char* hintName = "sound-name";
        const char* soundName = notification.soundName.c_str();
        built = dbus_message_iter_open_container(&hints, DBUS_TYPE_DICT_ENTRY, nullptr, &entry) &&
                dbus_message_iter_append_basic(&entry, DBUS_TYPE_STRING, &hintName) &&
                dbus_message_iter_open_container(&entry, DBUS_TYPE_VARIANT, "s", &value) &&
                dbus_message_iter_append_basic(&value, DBUS_TYPE_STRING, &soundName) &&
                dbus_message_iter_close_container(&entry, &value) && dbus_message_iter_close_container(&hints, &entry);
    }
    // The outer iterator may be used again only once the hints container is closed, so the timeout
    // is appended after that.
    built = built && dbus_message_iter_close_container(&args, &hints) &&
            dbus_message_iter_append_basic(&args, DBUS_TYPE_INT32, &timeout);
    const bool sent = built && dbus_connection_send(bus, message, nullptr);
    if (sent) {
        // No main loop drives this connection, so the flush writes the queued message out and
        // blocks until that is done.
        dbus_connection_flush(bus);
    }
    // A successful send holds its own reference, so this one is dropped on success and failure
    // alike.
    dbus_message_unref(message);
    return sent;
}

#else

bool ShowOnDesktop(const LocalNotification&) {
    return false;
}

#endif

}  // namespace kelvos::kits
