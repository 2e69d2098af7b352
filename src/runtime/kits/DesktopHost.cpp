/*
 * Describes the machine from uname and the language from the environment, giving an empty string
 * when there is no answer. Alerts go to the engine's Application, and the answer returns through
 * OnAlertAnswered.
 */
#include "runtime/kits/DesktopHost.h"

#include <sys/utsname.h>

#include "runtime/engine/Application.h"

namespace kelvos::kits {

void DesktopHost::SetListener(IHostListener* newListener) {
    listener = newListener;
}

std::string DesktopHost::GetModel() const {
    utsname system{};
    return uname(&system) == 0 ? Concat(system.sysname, " ", system.machine) : std::string();
}

std::string DesktopHost::GetOperatingSystem() const {
    utsname system{};
    // Keeps the release up to its first hyphen: "6.8.0-45-generic" gives "6.8.0".
    return uname(&system) == 0 ? Concat(system.sysname, " ", Text::Split(system.release, '-').front()) : std::string();
}

std::string DesktopHost::GetLocale() const {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value) {
            continue;
        }
        // "de_AT.UTF-8@euro" is "de_AT"; "C" and "POSIX" name no language.
        const std::string locale(value, std::strcspn(value, ".@"));
        // The first variable that is not empty decides: LC_ALL set to "C" gives an empty result
        // even when LANG names a language.
        return locale == "C" || locale == "POSIX" ? std::string() : locale;
    }
    return {};
}

void DesktopHost::ShowAlert(const std::string& title, const std::string& message, const std::string& yesText,
                            const std::string& noText) {
    engine::Application::ShowAlert({title, message, yesText, noText}, Bind(this, &DesktopHost::OnAlertAnswered));
}

void DesktopHost::OnAlertAnswered(bool yes) {
    // The listener is read when the answer arrives, so a replacement gets it, and with none set it
    // is dropped.
    if (listener) {
        listener->OnNativeAlertDismissed(yes ? "yes" : "no");
    }
}

}  // namespace kelvos::kits
