/*
 * Answers questions about the device and passes a few requests to the host, nearly all by
 * forwarding to one environment manager that the constructor makes. What it adds itself is small:
 * it reduces the raw locale to a supported one, cuts a country code out of it, strips the system
 * description down to a version, and turns the zone offset into hours. The forwarded getters keep
 * no copy here, so each call asks the manager again. An alert also stops the idle timer, which
 * EnvironmentManagerComponent starts again when the alert is dismissed.
 */
#include "game/platform/EnvironmentController.h"

#include "game/core/IEventObserver.h"
#include "game/core/Service.h"
#include "game/platform/AndroidEnvironmentManager.h"
#include "game/startup/flow/GameIdleController.h"
#include "runtime/engine/io/Clock.h"

namespace kelvos {

// The controller is published in Service before Init runs, so whatever Init sets off can already
// find it there.
EnvironmentController::EnvironmentController() : environmentManager(New<AndroidEnvironmentManager>()) {
    Service::EnvironmentController = this;
    environmentManager->Init();
}

std::string EnvironmentController::GetBIAppropriateLocale(std::string_view deviceLocale) {
    constexpr std::string_view FALLBACK = "en_US";
    constexpr std::string_view ONE_PER_LANGUAGE[] = {"de_DE", "en_US", "es_LA", "fr_FR", "it_IT",
                                                     "ja_JP", "ko_KR", "pt_BR", "ru_RU"};
    // Chinese is settled before the table because one language maps to two results, chosen by
    // region or script. The simplified test comes first, so "zh_Hans_TW" gives "zh_CN", while
    // "zh_TW" and "zh_Hant_HK" give "zh_TW".
    if (deviceLocale.starts_with("zh")) {
        if (deviceLocale == "zh_CN" || deviceLocale == "zh_SG" || Text::Contains(deviceLocale, "Hans")) {
            return "zh_CN";
        }
        if (Text::Contains(deviceLocale, "Hant") || Text::Contains(deviceLocale, "TW")) {
            return "zh_TW";
        }
    }
    // Only the two language letters are compared, in lower case, and the region is ignored:
    // "es_MX" becomes "es_LA" and "pt_PT" becomes "pt_BR". This works because no two entries share
    // a language; a second entry for one would never be reached. A language without an entry, such
    // as "sv_SE", ends at the fallback.
    for (const std::string_view supported : ONE_PER_LANGUAGE) {
        if (deviceLocale.starts_with(supported.substr(0, 2))) {
            return std::string(supported);
        }
    }
    return std::string(FALLBACK);
}

std::string EnvironmentController::GetDeviceCountryCode() const {
    // Works on the raw locale, since the reduced one would lose the real region: "fr_CA" gives
    // "CA" here, where GetLocale would give "fr_FR". A locale without an underscore, such as "fr",
    // counts as "US".
    const std::vector<std::string> parts = Text::Split(GetRawLocale(), '_');
    return parts.size() < 2 ? "US" : parts[1];
}

std::string EnvironmentController::GetOSDescription() const {
    return environmentManager->GetOSDescription();
}

std::string EnvironmentController::GetOSVersion() const {
    std::string version = environmentManager->GetOSDescription();
    // Keeps just digits and dots, so "Android 8.1.0" becomes "8.1.0". A description without either
    // gives an empty text.
    std::erase_if(version, [](char character) { return character != '.' && (character < '0' || character > '9'); });
    return version;
}

std::string EnvironmentController::GetLocale() const {
    return GetBIAppropriateLocale(GetRawLocale());
}

std::string EnvironmentController::GetRawLocale() const {
    return environmentManager->GetLocale();
}

std::string EnvironmentController::GetDeviceIDForEvent2() const {
    return environmentManager->GetDeviceIdForEvent2();
}

std::string EnvironmentController::GetPlatform() const {
    return environmentManager->GetPlatform();
}

std::string EnvironmentController::GetCurrencyCode() const {
    return environmentManager->GetCurrencyCode();
}

std::string EnvironmentController::GetModel() const {
    return environmentManager->GetModel();
}

std::string EnvironmentController::GetMachine() const {
    return environmentManager->GetMachine();
}

std::string EnvironmentController::GetOS() const {
    return environmentManager->GetOS();
}

std::string EnvironmentController::GetDeviceId() const {
    return environmentManager->GetDeviceId();
}

std::string EnvironmentController::GetDeviceIdType() const {
    return environmentManager->GetDeviceIdType();
}

int EnvironmentController::GetAPILevel() const {
    return environmentManager->GetAPILevel();
}

bool EnvironmentController::IsMusicPlaying() const {
    return environmentManager->IsMusicPlaying();
}

bool EnvironmentController::IsRestrictedProfile() const {
    return environmentManager->IsRestrictedProfile();
}

bool EnvironmentController::IsTablet() const {
    return environmentManager->IsTablet();
}

bool EnvironmentController::AreHeadphonesConnected() const {
    return environmentManager->AreHeadphonesConnected();
}

double EnvironmentController::GetTimezoneOffset() const {
    // The fraction survives the conversion: 19800 seconds give 5.5 hours.
    return TimeSpan::FromSeconds(GetTimezoneOffsetSeconds()).TotalHours();
}

int EnvironmentController::GetTimezoneOffsetSeconds() const {
    return engine::Time::UtcOffsetSeconds();
}

void EnvironmentController::GainAudioFocus() {
    environmentManager->GainAudioFocus();
}

void EnvironmentController::SetAutoMuteOnBackgroundMute(bool mute) {
    environmentManager->SetAutoMuteOnBackgroundMute(mute);
}

void EnvironmentController::SetupAutoRotation() {
    // Reads the manager's present rotation setting and hands it straight back to be applied; a
    // setting changed later takes effect with the next call.
    environmentManager->SetAutoRotation(environmentManager->IsAutoRotationEnabled());
}

void EnvironmentController::ShowAlert(const std::string& titleText, const std::string& messageText,
                                      const std::string& yesButtonText, const std::string& noButtonText) {
    // The time spent in front of the alert must not count as idling.
    if (Service::GameIdleController) {
        // Stopped before the alert is shown, so that an answer, however quick, finds the timer off
        // and turns it on last.
        Service::GameIdleController->Enabled = false;
    }
    environmentManager->ShowAlert(titleText, messageText, yesButtonText, noButtonText);
}

}  // namespace kelvos
