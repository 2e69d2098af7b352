#pragma once

#include "runtime/kits/IHostDevice.h"

namespace kelvos::kits {

// The host of a desktop computer: the locale of the user's session, and no advertising id.
class DesktopHost : public Object, public virtual IHostDevice {
public:
    void SetListener(IHostListener* newListener) override;

    std::string GetAdvertisingId() const override { return {}; }
    bool IsAdTrackingLimited() const override { return true; }
    bool IsJailBroken() const override { return false; }
    std::string GetManufacturer() const override { return "Desktop"; }
    std::string GetModel() const override;
    std::string GetOperatingSystem() const override;
    int GetApiLevel() const override { return 0; }
    std::string GetLocale() const override;
    std::string GetCurrencyCode() const override { return "NONE"; }
    bool IsRestrictedProfile() const override { return false; }
    bool IsTablet() const override { return false; }
    bool IsAutoRotationEnabled() const override { return false; }
    bool AreHeadphonesConnected() const override { return false; }

    // A window does not turn. And a desktop mixes every program's sound, so there is no focus to gain.
    void SetAutoRotation(bool) override {}
    void GainAudioFocus() override {}
    void SetAutoMuteOnBackgroundMute(bool) override {}
    void ShowAlert(const std::string& title, const std::string& message, const std::string& yesText,
                   const std::string& noText) override;

private:
    void OnAlertAnswered(bool yes);

    Weak<IHostListener> listener;
};

}  // namespace kelvos::kits
