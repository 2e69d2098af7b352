/*
 * Stores the player's choices and credentials in the device's preferences. The PlayerSettings
 * accessors go through UserPlayerPrefsController, where KeyToRead and KeyToWrite turn a setting's
 * name into the key for the present player. The prefix is worked out on each call, so the same
 * getter returns another player's value once the id changes. PlayerCredentials bypasses the
 * prefix, and keeps the secret in a store of its own.
 */
#include "game/core/PlayerSettings.h"

#include "game/core/Service.h"
#include "game/player/CurrentPlayer.h"
#include "runtime/engine/io/Preferences.h"

namespace kelvos {
namespace {

// Both credential keys stay bare: GetPrefix may read the id under this key to build the prefix, so
// the id cannot itself lie behind one.
constexpr const char* PLAYER_ID_KEY = "prefPlayerId";
constexpr const char* PLAYER_SECRET_KEY = "prefPlayerSecret";

// The key under which a setting is found: the prefixed one, else the bare one of earlier versions.
std::string KeyToRead(const std::string& key) {
    // Joined without a separator: the id p1 and the key prefMusicVolume give p1prefMusicVolume.
    const std::string prefixed = UserPlayerPrefsController::GetPrefix() + key;
    return engine::Preferences().HasKey(prefixed) ? prefixed : key;
}

// Deletes the bare value before the caller writes. With an empty prefix both keys are the same, so
// the opposite order would delete the value just written.
std::string KeyToWrite(const std::string& key) {
    UserPlayerPrefsController::ClearOriginalKey(key);
    return UserPlayerPrefsController::GetPrefix() + key;
}

}  // namespace

namespace UserPlayerPrefsController {

// The live player's id wins. Before CurrentPlayer exists the stored id stands in, so settings can
// be read during startup.
std::string GetPrefix() {
    return Service::CurrentPlayer ? Service::CurrentPlayer->PlayerId : PlayerCredentials::PlayerId();
}

int32_t GetInt(const std::string& key, int32_t fallback) {
    return engine::Preferences().GetInt(KeyToRead(key), fallback);
}

void SetInt(const std::string& key, int32_t value) {
    engine::Preferences().SetInt(KeyToWrite(key), value);
}

float GetFloat(const std::string& key, float fallback) {
    return engine::Preferences().GetFloat(KeyToRead(key), fallback);
}

void SetFloat(const std::string& key, float value) {
    engine::Preferences().SetFloat(KeyToWrite(key), value);
}

std::string GetString(const std::string& key, const std::string& fallback) {
    return engine::Preferences().GetString(KeyToRead(key), fallback);
}

void SetString(const std::string& key, const std::string& value) {
    engine::Preferences().SetString(KeyToWrite(key), value);
}

void ClearOriginalKey(const std::string& key) {
    engine::Preferences().DeleteKey(key);
}

}  // namespace UserPlayerPrefsController

namespace PlayerSettings {

namespace prefs = UserPlayerPrefsController;

float GetMusicVolume() {
    return prefs::GetFloat("prefMusicVolume", DEFAULT_AUDIO_VOLUME);
}

void SetMusicVolume(float volume) {
    prefs::SetFloat("prefMusicVolume", volume);
}

float GetSfxVolume() {
    return prefs::GetFloat("prefSfxVolume", DEFAULT_AUDIO_VOLUME);
}

void SetSfxVolume(float volume) {
    prefs::SetFloat("prefSfxVolume", volume);
}

int32_t GetNotificationsLevel() {
    return prefs::GetInt("prefNotificationsLevel2", 0);
}

void SetNotificationsLevel(int32_t level) {
    prefs::SetInt("prefNotificationsLevel2", level);
}

std::string GetLocaleCopy() {
    return prefs::GetString("prefLocaleCopy", "");
}

void SetLocaleCopy(const std::string& locale) {
    prefs::SetString("prefLocaleCopy", locale);
}

int32_t GetHardwareProfile() {
    return prefs::GetInt("prefHardwareProfile", HARDWARE_PROFILE_DEFAULT);
}

void PresetDesktopHardwareProfile() {
    // Works on the bare key directly, so the preset serves as a fallback for any player id.
    // KeyToRead still prefers a prefixed value: with 2 under the player's key and 1 here,
    // GetHardwareProfile returns 2.
    if (!engine::Preferences().HasKey("prefHardwareProfile")) {
        engine::Preferences().SetInt("prefHardwareProfile", HARDWARE_PROFILE_FORCE_HIGH_END);
    }
}

bool GetSkipRaidWaitConfirmation() {
    // Flags are stored as integers, and only 1 reads as true. A missing key gives 0 here, so the
    // confirmation is not skipped.
    return prefs::GetInt("prefSkipRaidWait", 0) == 1;
}

void SetSkipRaidWaitConfirmation(bool skip) {
    prefs::SetInt("prefSkipRaidWait", skip ? 1 : 0);
}

bool GetSkipRaidDefendConfirmation() {
    return prefs::GetInt("prefSkipRaidDefend", 0) == 1;
}

void SetSkipRaidDefendConfirmation(bool skip) {
    prefs::SetInt("prefSkipRaidDefend", skip ? 1 : 0);
}

bool GetTimeOfDayEnabled() {
    // The fallback is 1, so this is on until a 0 is stored.
    return prefs::GetInt("prefToDEnabled", 1) == 1;
}

void SetTimeOfDayEnabled(bool enabled) {
    prefs::SetInt("prefToDEnabled", enabled ? 1 : 0);
}

bool GetPrestigeFlairEnabled() {
    return prefs::GetInt("prefPrestigeFlairEnabled", 1) == 1;
}

void SetPrestigeFlairEnabled(bool enabled) {
    prefs::SetInt("prefPrestigeFlairEnabled", enabled ? 1 : 0);
}

std::string GetShardShopExpiration() {
    return prefs::GetString("prefShardShopExpiration", "");
}

void SetShardShopExpiration(const std::string& expirationTime) {
    prefs::SetString("prefShardShopExpiration", expirationTime);
}

}  // namespace PlayerSettings

namespace PlayerCredentials {

std::string PlayerId() {
    return engine::Preferences().GetString(PLAYER_ID_KEY);
}

std::string Secret() {
    // A secret that was left in the readable store moves to the protected one.
    if (engine::Preferences().HasKey(PLAYER_SECRET_KEY)) {
        SetSecret(engine::Preferences().GetString(PLAYER_SECRET_KEY));
    }
    return engine::Secrets().GetString(PLAYER_SECRET_KEY);
}

// While there is no CurrentPlayer, this also changes which prefixed settings are read, since
// GetPrefix then uses the stored id.
void SetPlayerId(const std::string& playerId) {
    engine::Preferences().SetString(PLAYER_ID_KEY, playerId);
}

void SetSecret(const std::string& secret) {
    engine::Secrets().SetString(PLAYER_SECRET_KEY, secret);
    // The readable copy waits until the protected store holds it; an older secret there goes at once, or the next
    // read would move it back over this one.
    const bool written = engine::Secrets().Save();
    // Suppose the readable store holds A. SetSecret(A) with a failed Save keeps it, and the next
    // Secret call tries the move again; SetSecret(B) deletes A whether or not Save succeeded.
    if (written || engine::Preferences().GetString(PLAYER_SECRET_KEY) != secret) {
        engine::Preferences().DeleteKey(PLAYER_SECRET_KEY);
    }
}

}  // namespace PlayerCredentials

bool HardwareProfile::IsLowEndDevice() {
    // Profiles 0 and 2 both count as low-end; only 1, the value that the desktop preset stores,
    // does not.
    return PlayerSettings::GetHardwareProfile() != PlayerSettings::HARDWARE_PROFILE_FORCE_HIGH_END;
}

}  // namespace kelvos
