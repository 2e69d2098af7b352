/*
 * A purely abstract interface between the game and its platform, with no state or code of its own.
 * Queries are const and return plain values, while the few non-const calls change or show
 * something on the device.
 */
#pragma once

namespace kelvos {

// What the game asks of the platform it runs on.
class IEnvironmentManager {
public:
    // Virtual, so that an implementation can be destroyed through a pointer to this interface.
    virtual ~IEnvironmentManager() = default;

    virtual void Init() = 0;
    virtual void GainAudioFocus() = 0;
    virtual void SetAutoRotation(bool enabled) = 0;
    virtual void SetAutoMuteOnBackgroundMute(bool mute) = 0;
    virtual std::string GetDeviceId() const = 0;
    // Asked separately, since GetDeviceId returns a plain string with no separate sign of failure.
    virtual bool IsDeviceIdValid() const = 0;
    virtual std::string GetDeviceIdForEvent2() const = 0;
    virtual std::string GetDeviceIdType() const = 0;
    virtual std::string GetLocale() const = 0;
    virtual std::string GetCurrencyCode() const = 0;
    virtual std::string GetMachine() const = 0;
    virtual std::string GetModel() const = 0;
    virtual std::string GetOSDescription() const = 0;
    virtual int GetAPILevel() const = 0;
    virtual bool IsAutoRotationEnabled() const = 0;
    virtual bool IsMusicPlaying() const = 0;
    virtual bool IsRestrictedProfile() const = 0;
    virtual bool IsTablet() const = 0;
    virtual bool AreHeadphonesConnected() const = 0;
    // Returns nothing, so the button pressed is not reported through this call.
    virtual void ShowAlert(const std::string& titleText, const std::string& messageText,
                           const std::string& yesButtonText, const std::string& noButtonText) = 0;
    virtual std::string GetOS() const = 0;
    virtual std::string GetPlatform() const = 0;
};

}  // namespace kelvos
