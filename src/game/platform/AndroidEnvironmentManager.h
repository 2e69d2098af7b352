/*
 * Declares an environment whose answers come from a host device that may be absent. Init fills
 * both references and comes before the rest. The queries then read the host when they are called
 * and keep no copy, so an answer can change from one call to the next. Three answers are fixed
 * here and ask no host.
 */
#pragma once

#include "game/platform/IEnvironmentManager.h"
#include "runtime/kits/DesktopHost.h"

namespace kelvos::kits {
class IHostDevice;
}  // namespace kelvos::kits

namespace kelvos {

class EnvironmentManagerComponent;

// The environment as the host device kit tells it, under the platform codes that the server knows.
// Without a host every query has a harmless default.
class AndroidEnvironmentManager final : public Object, public virtual IEnvironmentManager {
public:
    void Init() override;
    void GainAudioFocus() override;
    void SetAutoRotation(bool enabled) override;
    void SetAutoMuteOnBackgroundMute(bool mute) override;
    std::string GetDeviceId() const override;
    bool IsDeviceIdValid() const override;
    std::string GetDeviceIdForEvent2() const override;
    std::string GetDeviceIdType() const override;
    std::string GetLocale() const override;
    std::string GetCurrencyCode() const override;
    std::string GetMachine() const override;
    std::string GetModel() const override;
    std::string GetOSDescription() const override;
    int GetAPILevel() const override;
    bool IsAutoRotationEnabled() const override;
    bool IsMusicPlaying() const override { return false; }
    bool IsRestrictedProfile() const override;
    bool IsTablet() const override;
    bool AreHeadphonesConnected() const override;
    void ShowAlert(const std::string& titleText, const std::string& messageText, const std::string& yesButtonText,
                   const std::string& noButtonText) override;
    std::string GetOS() const override { return "ga"; }
    std::string GetPlatform() const override { return "and"; }

private:
    void OnAlertAnswered(const Cookie& result, const Cookie& cookie);

    // Null before Init, and after it too where the kits have no host, so each use tests it first.
    Ref<kits::IHostDevice> host;
    // Shared with the host, which reports to it, and also used here to pass on the answer of the
    // alert dialog. Null until Init.
    Ref<EnvironmentManagerComponent> hostListener;
};

}  // namespace kelvos
