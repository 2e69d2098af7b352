#include "game/platform/analytics/EngageManagerUtilsAndroid.h"

#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "runtime/kits/IHostDevice.h"
#include "runtime/kits/Kits.h"

namespace kelvos::EngageManagerUtilsAndroid {

namespace {

// The host application that the game runs in, and its device-facts plugin. On this platform the host device kit
// is both: it takes no context of its own and answers the facts itself.
Weak<kits::IHostDevice> playerActivityContext;
Weak<kits::IHostDevice> _plugin;

void LogLine(std::string_view message, bool isError) {
    if (!Service::Logger) {
        return;
    }
    if (isError) {
        Service::Logger->Error(message);
    } else {
        Service::Logger->Debug(message);
    }
}

// Looks for the plugin again for as long as either handle is missing; once found, both stay for the run.
kits::IHostDevice* Plugin() {
    if (playerActivityContext && _plugin) {
        return _plugin.Get();
    }
    playerActivityContext = kits::HostDevice.Get();
    LogLine(playerActivityContext
                ? "EngageManagerUtilsAndroid:EngageManagerUtilsAndroid() created playerActivityContext"
                : "EngageManagerUtilsAndroid:EngageManagerUtilsAndroid() failed to create playerActivityContext!",
            !playerActivityContext);
    _plugin = playerActivityContext.Get();
    LogLine(_plugin ? "### Successfully set up the EngageManagerUtilsAndroid instance"
                    : "#### still not able to get EngageUtilsPlugin instance for some reason.",
            !_plugin);
    return _plugin.Get();
}

}  // namespace

std::string GetIsJailBroken() {
    const kits::IHostDevice* plugin = Plugin();
    if (!plugin) {
        LogLine("EngageManagerUtilsAndroid::GetIsJailBroken - no plugin!!", true);
        return "-1";
    }
    return plugin->IsJailBroken() ? "1" : "0";
}

std::string GetIsLat() {
    const kits::IHostDevice* plugin = Plugin();
    if (!plugin) {
        LogLine("EngageManagerUtilsAndroid::GetIsLat - no plugin!!", true);
        return "2";
    }
    return plugin->IsAdTrackingLimited() ? "1" : "0";
}

std::string GetGIDA() {
    const kits::IHostDevice* plugin = Plugin();
    if (!plugin) {
        LogLine("EngageManagerUtilsAndroid::GetGIDA - no plugin!!", true);
        return {};
    }
    return plugin->GetAdvertisingId();
}

void ResetForTests() {
    playerActivityContext = nullptr;
    _plugin = nullptr;
}

}  // namespace kelvos::EngageManagerUtilsAndroid
