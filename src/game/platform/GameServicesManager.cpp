/*
 * Connects the game to the platform's game services through a helper chosen at Startup: the
 * Android one where the host has a platform account, otherwise a neutral one. The static manager
 * calls forward to that helper, and before opening a service window they silence the sounds and
 * stop the idle timer. Both come back when a sign-in is answered or when the game resumes,
 * whichever is first. The host's sign-in answers return through the manager's static callbacks,
 * which pass the user id and token to the helper and lead to the signed-in or signed-out event.
 */
#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/platform/AccountSyncController.h"
#include "game/platform/SocialPlatforms.h"
#include "game/player/SharedPlayerPrefs.h"
#include "game/server/ServerAPI.h"
#include "game/startup/flow/GameIdleController.h"
#include "game/views/fx/audio/AudioManager.h"
#include "runtime/engine/scene/SceneObject.h"
#include "runtime/kits/IGameServices.h"
#include "runtime/kits/Kits.h"

namespace kelvos {
namespace {

// A missing provider id and an empty one both count as no link, as does a missing account
// controller.
bool HasGameServicesLink() {
    return Service::IAccountSyncController &&
           !Service::IAccountSyncController->GetDerivedAccountProviderId(AccountProvider::GOOGLEPLAY)
                .value_or("")
                .empty();
}

}  // namespace

GameServicesHelperAndroid::GameServicesHelperAndroid(kits::IGameServices* host) : mGameServicesWrapper(host) {}

void GameServicesHelperAndroid::OnReady() {
    // Only a player who already has a linked account is signed in without asking. One without a
    // link is left to AttemptAutomaticSignInPrompt.
    if (HasGameServicesLink()) {
        SignIn();
    }
}

void GameServicesHelperAndroid::SignIn() {
    if (!mGameServicesWrapper) {
        return;
    }
    // Recorded before the host is asked, so an attempt that fails or is cancelled still counts as
    // a prompt and the automatic one does not come back.
    Service::SharedPlayerPrefs->SetPref(HAS_BEEN_PROMPTED_FOR_GOOGLE_SIGNIN, "1");
    Service::ServerAPI->TryDispatchQueue();
    // The host's answers come back the way they would from the platform: the user id, then the token.
    mGameServicesWrapper->SignIn([](const std::optional<kits::IGameServices::SignedIn>& signedIn) {
        if (!signedIn) {
            GameServicesManager::GameServicesSignInFailedCallback("");
            return;
        }
        // The id must go before the token: the token's handler sends GameServicesSignedIn, and
        // observers may ask for the user id at once. The lambda holds no pointer to this helper
        // but goes through the manager, which checks that it still has one when the answer
        // arrives.
        GameServicesManager::GameServicesUserIdCallback(signedIn->userId);
        GameServicesManager::GameServicesAuthTokenCallback(signedIn->authToken);
    });
}

bool GameServicesHelperAndroid::HasBeenPromptedForSignIn() const {
    const std::string prompted = Service::SharedPlayerPrefs->GetPref<std::string>(HAS_BEEN_PROMPTED_FOR_GOOGLE_SIGNIN);
    // A text that is not a number counts as 0, hence as not yet prompted; the "1" that SignIn
    // stores counts as prompted.
    return ParseInt(prompted).value_or(0) > 0;
}

bool GameServicesHelperAndroid::IsUserAuthenticated() const {
    return mGameServicesWrapper && mGameServicesWrapper->IsConnected();
}

bool GameServicesHelperAndroid::CanReachUser() const {
    // True also means that the wrapper is not null, which is why the calls guarded by this use it
    // without a check of their own.
    return IsUserAuthenticated();
}

void GameServicesHelperAndroid::SignOut() {
    if (mGameServicesWrapper) {
        mGameServicesWrapper->SignOut();
    }
    // Id and token are cleared before the event, so observers no longer find the old account. The
    // event goes out even when there is no wrapper.
    userId.clear();
    authToken.clear();
    Service::EventManager->SendEvent(EventId::GameServicesSignedOut, AccountProvider::GOOGLEPLAY);
}

void GameServicesHelperAndroid::UnlockAchievement(const std::string& achievementId) {
    if (CanReachUser()) {
        mGameServicesWrapper->UnlockAchievement(achievementId);
    }
}

void GameServicesHelperAndroid::AddScoreToLeaderboard(int32_t score, const std::string& leaderboardId) {
    if (CanReachUser()) {
        mGameServicesWrapper->AddScoreToLeaderboard(score, leaderboardId);
    }
}

void GameServicesHelperAndroid::ShowAchievements() {
    if (CanReachUser()) {
        mGameServicesWrapper->ShowAchievements();
    }
}

void GameServicesHelperAndroid::ShowLeaderboard(const std::string& leaderboardId) {
    if (CanReachUser()) {
        mGameServicesWrapper->ShowLeaderboard(leaderboardId);
    }
}

void GameServicesHelperAndroid::Share(const std::string& text, const std::string& contentURL,
                                      const std::string& thumbnailURL) {
    if (CanReachUser()) {
        mGameServicesWrapper->Share(text, contentURL, thumbnailURL);
    }
}

void GameServicesHelperAndroid::HandleAuthTokenCallback(const std::string& token) {
    if (!Service::EventManager) {
        return;
    }
    // The token is stored before the event, so observers can read it. Without an event manager the
    // token is not stored either.
    authToken = token;
    Service::EventManager->SendEvent(EventId::GameServicesSignedIn, AccountProvider::GOOGLEPLAY);
}

void GameServicesHelper::UnlockAchievement(const std::string& achievementId) {
    // The neutral helper hands the achievement straight to the kit, with no test for a signed-in
    // user.
    if (kits::GameServices) {
        kits::GameServices->UnlockAchievement(achievementId);
    }
}

void GameServicesManager::Startup() {
    engine::SceneObject* object = engine::SceneObject::Find(SCENE_OBJECT_NAME);
    // Either failure returns before Init, so no helper is made; the static calls test for that and
    // then do nothing or return empty values.
    if (!object) {
        Service::Logger->Error("Unable to find Game Services Manager object");
        return;
    }
    auto* manager = object->GetComponent<GameServicesManager>();
    if (!manager) {
        Service::Logger->Error("Missing GameServicesManager component");
        return;
    }
    manager->SetEnabled(true);
    // Init comes before the registration, so the helper is in place when the first pause event
    // arrives.
    Init();
    Service::EventManager->RegisterObserver(manager, EventId::ApplicationPauseToggled, EventPriority::AfterDefault);
}

// A device without a platform account to sign in with plays with the neutral helper.
void GameServicesManager::Init() {
    kits::IGameServices* host = kits::GameServices;
    hasPlatformService = host && host->HasPlatformAccount();
    if (hasPlatformService) {
        // This helper's OnReady is not called here. It waits for the manager's OnReady, because it
        // looks for a linked account and may sign in at once.
        mGameServicesHelper = New<GameServicesHelperAndroid>(host);
        return;
    }
    // The neutral helper has no account to wait for and counts the player as signed in, as the settings tell him,
    // from the start: a first start, whose first-time story never gets the game ready for the service, showed him
    // out, and the next start in.
    mGameServicesHelper = New<GameServicesHelper>();
    mGameServicesHelper->OnReady();
}

void GameServicesManager::OnReady() {
    if (mGameServicesHelper) {
        mGameServicesHelper->OnReady();
    }
}

void GameServicesManager::AttemptAutomaticSignInPrompt() {
    // Three conditions must hold: a helper exists, no account is linked, and the player was never
    // prompted. No window is opened here, so sounds and idle timer stay as they are.
    if (mGameServicesHelper && !HasGameServicesLink() && !mGameServicesHelper->HasBeenPromptedForSignIn()) {
        mGameServicesHelper->SignIn();
    }
}

// The neutral helper opens no window and never answers, so it leaves the idle timer and sounds as they are:
// nothing would give them back.
void GameServicesManager::OpenWindow() {
    if (!hasPlatformService) {
        return;
    }
    ToggleIdleTimerAndSounds(false);
    // Remembered so that HandleApplicationPause can tell a return from a service window from any
    // other resume.
    isWindowOpen = true;
}

// Without a signed-in user the service opens no window, and nothing would give the sounds back.
bool GameServicesManager::OpenWindowForSignedInUser() {
    // A true result also proves that a helper exists, so ShowAchievements, ShowLeaderboard and
    // Share use it without testing it again.
    if (!IsUserAuthenticated()) {
        return false;
    }
    OpenWindow();
    return true;
}

void GameServicesManager::SignIn() {
    // The window state is set before the helper is asked. Were the order reversed, an answer
    // arriving during the call would restore the sounds first, and OpenWindow would then silence
    // them with no further answer due.
    OpenWindow();
    if (mGameServicesHelper) {
        mGameServicesHelper->SignIn();
    }
}

void GameServicesManager::SignOut() {
    if (mGameServicesHelper) {
        mGameServicesHelper->SignOut();
    }
}

void GameServicesManager::UnlockAchievement(const std::string& achievementId) {
    if (mGameServicesHelper) {
        mGameServicesHelper->UnlockAchievement(achievementId);
    }
}

void GameServicesManager::ShowAchievements() {
    if (!OpenWindowForSignedInUser()) {
        return;
    }
    mGameServicesHelper->ShowAchievements();
}

void GameServicesManager::ShowLeaderboard(const std::string& leaderboardId) {
    if (!OpenWindowForSignedInUser()) {
        return;
    }
    mGameServicesHelper->ShowLeaderboard(leaderboardId);
}

void GameServicesManager::Share(const std::string& text, const std::string& contentURL,
                                const std::string& thumbnailURL) {
    if (!OpenWindowForSignedInUser()) {
        return;
    }
    mGameServicesHelper->Share(text, contentURL, thumbnailURL);
}

void GameServicesManager::AddScoreToLeaderboard(int32_t score, const std::string& leaderboardId) {
    // A score is sent without a window, so unlike ShowLeaderboard this leaves sounds and idle
    // timer alone.
    if (mGameServicesHelper) {
        mGameServicesHelper->AddScoreToLeaderboard(score, leaderboardId);
    }
}

bool GameServicesManager::IsUserAuthenticated() {
    return mGameServicesHelper && mGameServicesHelper->IsUserAuthenticated();
}

std::string GameServicesManager::GetUserId() {
    return mGameServicesHelper ? mGameServicesHelper->GetUserId() : std::string();
}

std::string GameServicesManager::GetAuthToken() {
    return mGameServicesHelper ? mGameServicesHelper->GetAuthToken() : std::string();
}

std::string GameServicesManager::GetUserDomain() {
    return mGameServicesHelper ? mGameServicesHelper->GetUserDomain() : std::string();
}

std::string GameServicesManager::GetExternalNetworkCode() {
    return mGameServicesHelper ? mGameServicesHelper->GetExternalNetworkCode() : std::string();
}

void GameServicesManager::ToggleIdleTimerAndSounds(bool enabled) {
    if (Service::GameIdleController) {
        Service::GameIdleController->Enabled = enabled;
    }
    if (Service::AudioManager) {
        Service::AudioManager->ToggleAllSounds(enabled);
    }
}

EatResponse GameServicesManager::OnEvent(EventId id, const Cookie& cookie) {
    if (id == EventId::ApplicationPauseToggled) {
        HandleApplicationPause(cookie.As<bool>());
    }
    // Left uneaten so that other observers of the pause still receive it.
    return EatResponse::NotEaten;
}

void GameServicesManager::HandleApplicationPause(bool paused) {
    // The flag is read and cleared only on a resume. With a window open, the pause leaves it true,
    // the following resume clears it and restores the sounds, and a second resume changes nothing.
    if (!paused && std::exchange(isWindowOpen, false)) {
        ToggleIdleTimerAndSounds(true);
    }
}

void GameServicesManager::GameServicesUserIdCallback(const std::string& userId) {
    // Restores sounds and timer whether or not a window was open, since a sign-in started by
    // OnReady opens none. Clearing the flag keeps the next resume from restoring them again.
    ToggleIdleTimerAndSounds(true);
    isWindowOpen = false;
    if (mGameServicesHelper) {
        mGameServicesHelper->HandleUserIdCallback(userId);
    }
}

void GameServicesManager::GameServicesAuthTokenCallback(const std::string& authToken) {
    if (mGameServicesHelper) {
        mGameServicesHelper->HandleAuthTokenCallback(authToken);
    }
}

// A failed sign-in also gives the sounds and the idle timer back, which the window had taken.
void GameServicesManager::GameServicesSignInFailedCallback(const std::string&) {
    ToggleIdleTimerAndSounds(true);
    isWindowOpen = false;
    if (Service::EventManager) {
        // Observers get the same event as for a real sign-out, so they need no separate case for a
        // failed attempt.
        Service::EventManager->SendEvent(EventId::GameServicesSignedOut, AccountProvider::GOOGLEPLAY);
    }
}

void GameServicesManager::StaticReset() {
    // Without a helper, a host answer that arrives after the reset is dropped instead of reaching
    // an old one, and the player counts as not authenticated until Init runs again.
    mGameServicesHelper = nullptr;
    hasPlatformService = false;
    isWindowOpen = false;
}

}  // namespace kelvos
