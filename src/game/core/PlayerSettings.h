#pragma once

namespace kelvos {

// The device's preference store with each key prefixed by the player's id. A value under the bare
// key, from before the id was known, is read until the first write replaces it.
namespace UserPlayerPrefsController {

std::string GetPrefix();
int32_t GetInt(const std::string& key, int32_t fallback);
float GetFloat(const std::string& key, float fallback);
std::string GetString(const std::string& key, const std::string& fallback);
void SetInt(const std::string& key, int32_t value);
void SetFloat(const std::string& key, float value);
void SetString(const std::string& key, const std::string& value);
void ClearOriginalKey(const std::string& key);

}  // namespace UserPlayerPrefsController

// What a player has chosen on this device.
namespace PlayerSettings {

inline constexpr float DEFAULT_AUDIO_VOLUME = 1.0f;
inline constexpr int32_t DEFAULT_NOTIFICATIONS_LEVEL = 100;
inline constexpr int32_t HARDWARE_PROFILE_DEFAULT = 0;
inline constexpr int32_t HARDWARE_PROFILE_FORCE_HIGH_END = 1;
inline constexpr int32_t HARDWARE_PROFILE_FORCE_LOW_END = 2;

float GetMusicVolume();
void SetMusicVolume(float volume);
float GetSfxVolume();
void SetSfxVolume(float volume);
int32_t GetNotificationsLevel();
void SetNotificationsLevel(int32_t level);
std::string GetLocaleCopy();
void SetLocaleCopy(const std::string& locale);
int32_t GetHardwareProfile();
// A desktop counts as a high-end device, unless its preferences say otherwise.
void PresetDesktopHardwareProfile();
bool GetSkipRaidWaitConfirmation();
void SetSkipRaidWaitConfirmation(bool skip);
bool GetSkipRaidDefendConfirmation();
void SetSkipRaidDefendConfirmation(bool skip);
bool GetTimeOfDayEnabled();
void SetTimeOfDayEnabled(bool enabled);
bool GetPrestigeFlairEnabled();
void SetPrestigeFlairEnabled(bool enabled);
std::string GetShardShopExpiration();
void SetShardShopExpiration(const std::string& expirationTime);

}  // namespace PlayerSettings

// Who the player of this device is. The secret lives in the owner-only store and is never logged.
namespace PlayerCredentials {

// Both are empty before the first player is made.
std::string PlayerId();
std::string Secret();
void SetPlayerId(const std::string& playerId);
void SetSecret(const std::string& secret);

}  // namespace PlayerCredentials

namespace HardwareProfile {

// Every device is, unless its profile says otherwise.
bool IsLowEndDevice();

}  // namespace HardwareProfile
}  // namespace kelvos
