/*
 * Each method here reports through NotBuilt and reaches no social network or games service.
 */
#include "game/platform/SocialPlatforms.h"

namespace kelvos {

bool FacebookManager::IsLoggedIn() {
    NotBuilt();
    return false;
}

void FacebookManager::Login() {
    NotBuilt();
    // Login still ends in an answer: failure, with showDialog false.
    OnFacebookLogInFailed(false);
}

void GameServicesManager::Startup() {
    NotBuilt();
}

void GameServicesManager::OnReady() {
    NotBuilt();
}

void GameServicesManager::AttemptAutomaticSignInPrompt() {
    NotBuilt();
}

void GameServicesManager::UnlockAchievement(const std::string&) {
    NotBuilt();
}

void GameServicesManager::StaticReset() {
    NotBuilt();
}

}  // namespace kelvos
