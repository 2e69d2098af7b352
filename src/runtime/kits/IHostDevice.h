#pragma once

namespace kelvos::kits {

// Receives what the host application answers later, on the main thread.
class IHostListener {
public:
    virtual ~IHostListener() = default;

    // "yes" or "no".
    virtual void OnNativeAlertDismissed(const std::string& buttonName) = 0;
    // "playing", "interrupted", "paused" or "stopped": the state of the device's own music player.
    virtual void PlaybackStateChanged(const std::string& state) = 0;
};

// Facts about the device, and the few services that only the host application can give.
class IHostDevice {
public:
    virtual ~IHostDevice() = default;

    // The listener is not kept alive, so one from before a reload simply stops hearing.
    virtual void SetListener(IHostListener* listener) = 0;

    // Empty where the device has none.
    virtual std::string GetAdvertisingId() const = 0;
    virtual bool IsAdTrackingLimited() const = 0;
    virtual bool IsJailBroken() const = 0;
    virtual std::string GetManufacturer() const = 0;
    virtual std::string GetModel() const = 0;
    // Its name and version, such as "Linux 6.1.0".
    virtual std::string GetOperatingSystem() const = 0;
    virtual int GetApiLevel() const = 0;
    // Language and country joined by "_"; empty when unknown.
    virtual std::string GetLocale() const = 0;
    virtual std::string GetCurrencyCode() const = 0;
    virtual bool IsRestrictedProfile() const = 0;
    virtual bool IsTablet() const = 0;
    virtual bool IsAutoRotationEnabled() const = 0;
    virtual bool AreHeadphonesConnected() const = 0;

    // Lets the screen follow the device, or holds it in the landscape that the device is held in.
    virtual void SetAutoRotation(bool enabled) = 0;
    virtual void GainAudioFocus() = 0;
    virtual void SetAutoMuteOnBackgroundMute(bool mute) = 0;
    // Returns at once; the listener hears which button was pressed.
    virtual void ShowAlert(const std::string& title, const std::string& message, const std::string& yesText,
                           const std::string& noText) = 0;
};

}  // namespace kelvos::kits
