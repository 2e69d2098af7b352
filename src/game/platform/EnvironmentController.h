#pragma once

namespace kelvos {

class IEnvironmentManager;

// The game's one door to facts about the device and to the host application's services.
class EnvironmentController final : public Object {
public:
    static constexpr const char* UNKNOWN_PLAYER_ID = "UnknownPlayerId";

    EnvironmentController();

    // Maps any device locale to one of the eleven that the game supports.
    static std::string GetBIAppropriateLocale(std::string_view deviceLocale);

    std::string GetPlatform() const;
    std::string GetLocale() const;
    std::string GetRawLocale() const;
    std::string GetDeviceCountryCode() const;
    std::string GetCurrencyCode() const;
    std::string GetModel() const;
    std::string GetMachine() const;
    std::string GetOS() const;
    std::string GetOSVersion() const;
    // The operating system as the engine describes it, whole.
    std::string GetOSDescription() const;
    int GetAPILevel() const;
    std::string GetDeviceId() const;
    std::string GetDeviceIdType() const;
    std::string GetDeviceIDForEvent2() const;
    bool IsMusicPlaying() const;
    bool IsRestrictedProfile() const;
    bool IsTablet() const;
    bool AreHeadphonesConnected() const;
    // In hours, with a fraction where the zone has one.
    double GetTimezoneOffset() const;
    int GetTimezoneOffsetSeconds() const;

    void GainAudioFocus();
    void SetAutoMuteOnBackgroundMute(bool mute);
    void SetupAutoRotation();
    // The answer arrives as the event NativeAlertBoxDismissed.
    void ShowAlert(const std::string& titleText, const std::string& messageText, const std::string& yesButtonText,
                   const std::string& noButtonText = {});

private:
    Ref<IEnvironmentManager> environmentManager;
};

}  // namespace kelvos
