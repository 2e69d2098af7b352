/*
 * Answers questions about the device by passing them to the host device kit, with a fixed default
 * where there is no host. Init takes the host and gives it a listener, so it has to run before the
 * other calls can reach a device. The identity methods build on one another: a valid advertising
 * id is used where there is one, else the player's id. Alerts do not go to the host, but their
 * answer goes to the same listener that the host reports to.
 */
#include "game/platform/AndroidEnvironmentManager.h"

#include "game/core/PlayerSettings.h"
#include "game/core/Service.h"
#include "game/core/utils/StringUtils.h"
#include "game/platform/EnvironmentController.h"
#include "game/platform/EnvironmentManagerComponent.h"
#include "game/ui/framework/screens/YesNoScreen.h"
#include "runtime/kits/Kits.h"

namespace kelvos {

void AndroidEnvironmentManager::Init() {
    host = kits::HostDevice;
    // Made even without a host, because OnAlertAnswered calls the listener without testing it.
    hostListener = New<EnvironmentManagerComponent>();
    if (host) {
        host->SetListener(hostListener);
    }
    GainAudioFocus();
}

void AndroidEnvironmentManager::GainAudioFocus() {
    if (host) {
        host->GainAudioFocus();
    }
}

void AndroidEnvironmentManager::SetAutoRotation(bool enabled) {
    if (host) {
        host->SetAutoRotation(enabled);
    }
}

void AndroidEnvironmentManager::SetAutoMuteOnBackgroundMute(bool mute) {
    if (host) {
        host->SetAutoMuteOnBackgroundMute(mute);
    }
}

// Tries the advertising id, then the player's id, then UNKNOWN_PLAYER_ID. The first choice rests
// on the same test as GetDeviceIdType, so the id and its type agree: "gida" with an advertising
// id, "ply" with either of the others.
std::string AndroidEnvironmentManager::GetDeviceIdForEvent2() const {
    if (IsDeviceIdValid()) {
        return GetDeviceId();
    }
    const std::string playerId = PlayerCredentials::PlayerId();
    return playerId.empty() ? EnvironmentController::UNKNOWN_PLAYER_ID : playerId;
}

std::string AndroidEnvironmentManager::GetDeviceId() const {
    return host ? host->GetAdvertisingId() : "";
}

bool AndroidEnvironmentManager::IsDeviceIdValid() const {
    return StringUtils::IsGuidValid(GetDeviceId());
}

std::string AndroidEnvironmentManager::GetDeviceIdType() const {
    return IsDeviceIdValid() ? "gida" : "ply";
}

std::string AndroidEnvironmentManager::GetLocale() const {
    return host ? host->GetLocale() : "";
}

std::string AndroidEnvironmentManager::GetCurrencyCode() const {
    return host ? host->GetCurrencyCode() : "NONE";
}

std::string AndroidEnvironmentManager::GetMachine() const {
    return host ? host->GetManufacturer() : "";
}

std::string AndroidEnvironmentManager::GetModel() const {
    return host ? host->GetModel() : "";
}

std::string AndroidEnvironmentManager::GetOSDescription() const {
    return host ? host->GetOperatingSystem() : "";
}

int AndroidEnvironmentManager::GetAPILevel() const {
    return host ? host->GetApiLevel() : 0;
}

bool AndroidEnvironmentManager::IsAutoRotationEnabled() const {
    // The default is true here, unlike the other flags: with no host, rotation counts as enabled.
    return !host || host->IsAutoRotationEnabled();
}

bool AndroidEnvironmentManager::IsRestrictedProfile() const {
    return host && host->IsRestrictedProfile();
}

bool AndroidEnvironmentManager::IsTablet() const {
    return host && host->IsTablet();
}

bool AndroidEnvironmentManager::AreHeadphonesConnected() const {
    return host && host->AreHeadphonesConnected();
}

// The host's own alert is the desktop's, in a small system font unlike every other dialog: the game asks in a dialog
// of its own and answers as the host would.
void AndroidEnvironmentManager::ShowAlert(const std::string& titleText, const std::string& messageText,
                                          const std::string& yesButtonText, const std::string& noButtonText) {
    // Without a screen controller the question is dropped, and the listener hears no answer.
    if (!Service::ScreenController) {
        return;
    }
    YesNoScreen::AskAboveAll(titleText, messageText, yesButtonText, noButtonText,
                             Bind(this, &AndroidEnvironmentManager::OnAlertAnswered));
}

void AndroidEnvironmentManager::OnAlertAnswered(const Cookie& result, const Cookie&) {
    // A dialog that closes with no result counts as a refusal. A result, whatever it holds, is
    // passed on as "yes".
    hostListener->OnNativeAlertDismissed(result.IsNothing() ? "no" : "yes");
}

}  // namespace kelvos
