#pragma once

namespace kelvos {

// The social network's kit.
namespace FacebookManager {

inline Delegate<void()> OnFacebookLoggedIn;
inline Delegate<void(bool hadResult)> OnFacebookLogInFailed;

bool IsLoggedIn();
void Login();
}  // namespace FacebookManager

// The platform's games service.
namespace GameServicesManager {

void Startup();
void OnReady();
void AttemptAutomaticSignInPrompt();
// Does nothing when the device has no games service.
void UnlockAchievement(const std::string& achievementId);
void StaticReset();
}  // namespace GameServicesManager

}  // namespace kelvos
