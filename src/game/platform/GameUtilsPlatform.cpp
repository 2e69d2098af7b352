/*
 * Answers questions about the device and sends the player to web pages, with no state of its own.
 * Opening a page takes two steps: OpenURL shows a modal and hands it the address inside a cookie,
 * and OnOpenURLModalResult receives that cookie with the player's answer and opens the page.
 */
#include "game/platform/GameUtilsPlatform.h"

#include "game/core/Service.h"
#include "game/platform/EnvironmentController.h"
#include "game/staticdata/text/Lang.h"
#include "game/ui/framework/screens/AlertScreen.h"
#include "runtime/engine/Application.h"
#include "runtime/engine/io/SystemInfo.h"

namespace kelvos::GameUtils {

bool IsDeviceCountryInList(const std::string& countryList) {
    // Spaces, case and empty entries do not matter: "US | ca|" is compared as "us" and "ca". An
    // empty list matches no country.
    const std::vector<std::string> countries =
        Text::SplitNonEmpty(Text::ToLower(Text::Replace(countryList, " ", "")), "|");
    return Contains(countries, Text::ToLower(Service::EnvironmentController->GetDeviceCountryCode()));
}

std::string GetDeviceInfo() {
    const engine::SystemInfo& system = engine::SystemInfo::Current();
    return Text::Trim(Format("Device: {0}-{1}, OS: {2}, Processor: {3}x{4}, Memory: {5}, Graphics: {6}-{7}-{8}",
                             system.deviceModel, system.deviceType, system.operatingSystem, system.processorType,
                             system.processorCount, system.memoryMegabytes, system.graphicsVendor, system.graphicsName,
                             system.graphicsVersion));
}

void OpenURL(const std::string& url) {
    // This alert gets no callback and no cookie, so nothing can open the address afterwards.
    if (Service::EnvironmentController->IsRestrictedProfile()) {
        AlertScreen::ShowModal(false, std::nullopt, Service::Lang->Get("RESTRICTED_WEB_ACCESS_WARNING"));
        return;
    }
    AlertScreen::ShowModal(false, std::nullopt, Service::Lang->Get("EXIT_WARNING"), OnOpenURLModalResult, Cookie(url));
}

void OnOpenURLModalResult(const Cookie& result, const Cookie& cookie) {
    // An empty result means the player did not confirm, and the address is dropped.
    if (result) {
        engine::Application::OpenUrl(cookie.As<std::string>());
    }
}

}  // namespace kelvos::GameUtils
