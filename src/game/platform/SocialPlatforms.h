#pragma once

#include "game/core/IEventObserver.h"
#include "runtime/engine/scene/Component.h"
#include "runtime/kits/ISocialNetwork.h"

namespace kelvos::kits {
class IGameServices;
}  // namespace kelvos::kits

// The game's fronts for the social network's kit and for the platform's games service.
namespace kelvos {

class Json;

// One post to the player's feed.
class FacebookPostParameters final : public Object {
public:
    std::optional<std::string> Link;
    std::string LinkName;
    std::string LinkCaption;
    std::string LinkDescription;
    std::optional<std::string> Picture;
    std::string MediaSource;
    std::string ActionName;
    std::string ActionLink;
    std::string Reference;
};

// Brings the social network's kit up, logs the player in with a fixed set of read permissions, and reads the
// social graph. Its state is static, so that it outlasts the reload of the scene until StaticReset.
class FacebookManager final : public engine::Component {
public:
    using AccessToken = kits::ISocialNetwork::AccessToken;
    using FacebookLoggedInDelegate = Delegate<void(const std::optional<std::string>& result)>;
    using FacebookLogInFailedDelegate = Delegate<void(bool showDialog)>;
    using OnResult = kits::ISocialNetwork::OnResult;

    static constexpr const char* READ_PERMISSIONS = "public_profile,user_friends,email";
    static constexpr const char* FRIENDS_QUERY = "me/friends?limit=100&fields=id,name,picture.type(square),installed";
    static constexpr const char* SELF_QUERY = "me/";

    static inline FacebookLoggedInDelegate OnFacebookLoggedIn;
    static inline FacebookLogInFailedDelegate OnFacebookLogInFailed;

    static bool IsLoggedIn();
    static AccessToken CurrentAccessToken();
    static void Login();
    static void Logout();
    static void GetFriends(OnResult callback);
    static void GetSelfData(OnResult callback);
    static void InviteFriends(const std::string& message, const std::string& title, OnResult callback);
    static void Post(const FacebookPostParameters& param, OnResult callback);
    static void StaticReset();

protected:
    void OnStart() override;

private:
    static void OnFacebookLogin(const std::optional<std::string>& result);
    static void SetIdleTimer(bool enabled);

    static inline OnResult OnInviteCallback;
    static inline OnResult OnPostCallback;
    static inline bool mFacebookIsInitialized = false;
};

// A platform object of the games service.
class IGameServicesHelper {
public:
    virtual ~IGameServicesHelper() = default;

    virtual void OnReady() = 0;
    virtual void SignIn() = 0;
    virtual void SignOut() = 0;
    virtual void ShowAchievements() = 0;
    virtual void AddScoreToLeaderboard(int32_t score, const std::string& leaderboardId) = 0;
    virtual void ShowLeaderboard(const std::string& leaderboardId) = 0;
    virtual void UnlockAchievement(const std::string& achievementId) = 0;
    virtual void Share(const std::string& text, const std::string& contentURL, const std::string& thumbnailURL) = 0;
    virtual void HandleUserIdCallback(const std::string& userId) = 0;
    virtual void HandleAuthTokenCallback(const std::string& authToken) = 0;
    virtual bool IsUserAuthenticated() const = 0;
    virtual bool HasBeenPromptedForSignIn() const = 0;
    virtual std::string GetUserId() const = 0;
    virtual std::string GetAuthToken() const = 0;
    virtual std::string GetUserDomain() const = 0;
    virtual std::string GetExternalNetworkCode() const = 0;
};

// The games service of a device that has one, reached through the host's kit.
class GameServicesHelperAndroid final : public Object, public virtual IGameServicesHelper {
public:
    static constexpr const char* GAME_SERVICE_USER_DOMAIN = "gp";
    static constexpr const char* GAME_SERVICE_EXTERNAL_NETWORK_CODE = "googleplus";
    static constexpr const char* HAS_BEEN_PROMPTED_FOR_GOOGLE_SIGNIN = "promptedForGoogleSignin";

    explicit GameServicesHelperAndroid(kits::IGameServices* host);

    void OnReady() override;
    void SignIn() override;
    void SignOut() override;
    void ShowAchievements() override;
    void AddScoreToLeaderboard(int32_t score, const std::string& leaderboardId) override;
    void ShowLeaderboard(const std::string& leaderboardId) override;
    void UnlockAchievement(const std::string& achievementId) override;
    void Share(const std::string& text, const std::string& contentURL, const std::string& thumbnailURL) override;
    void HandleUserIdCallback(const std::string& userId) override { this->userId = userId; }
    void HandleAuthTokenCallback(const std::string& authToken) override;
    bool IsUserAuthenticated() const override;
    bool HasBeenPromptedForSignIn() const override;
    std::string GetUserId() const override { return userId; }
    std::string GetAuthToken() const override { return authToken; }
    std::string GetUserDomain() const override { return GAME_SERVICE_USER_DOMAIN; }
    std::string GetExternalNetworkCode() const override { return GAME_SERVICE_EXTERNAL_NETWORK_CODE; }

private:
    bool CanReachUser() const;

    Ref<kits::IGameServices> mGameServicesWrapper;
    std::string userId;
    std::string authToken;
};

// Stands in where the device has no games service. Unlocked achievements still go to the host's kit, when
// there is one, which keeps them on this device.
class GameServicesHelper final : public Object, public virtual IGameServicesHelper {
public:
    static constexpr const char* USER_DOMAIN = "gp";
    static constexpr const char* EXTERNAL_NETWORK_CODE = "googleplus";
    static constexpr const char* USER_ID = "1234567890";

    void OnReady() override { mUserIsAuthenticated = true; }
    void SignIn() override { mUserIsAuthenticated = true; }
    void SignOut() override { mUserIsAuthenticated = false; }
    void ShowAchievements() override {}
    void AddScoreToLeaderboard(int32_t, const std::string&) override {}
    void ShowLeaderboard(const std::string&) override {}
    void UnlockAchievement(const std::string& achievementId) override;
    void Share(const std::string&, const std::string&, const std::string&) override {}
    void HandleUserIdCallback(const std::string&) override {}
    void HandleAuthTokenCallback(const std::string&) override {}
    bool IsUserAuthenticated() const override { return mUserIsAuthenticated; }
    bool HasBeenPromptedForSignIn() const override { return true; }
    std::string GetUserId() const override { return USER_ID; }
    std::string GetAuthToken() const override { return {}; }
    std::string GetUserDomain() const override { return USER_DOMAIN; }
    std::string GetExternalNetworkCode() const override { return EXTERNAL_NETWORK_CODE; }

private:
    bool mUserIsAuthenticated = false;
};

// The game's front for the platform's games service: sign-in, achievements and the service's own windows.
// While one of those windows covers the game, the idle timer and all sounds are off.
class GameServicesManager final : public engine::Component, public virtual IEventObserver {
public:
    static constexpr const char* SCENE_OBJECT_NAME = "Game Services Manager";

    static void Startup();
    static void Init();
    static void OnReady();
    static void AttemptAutomaticSignInPrompt();
    static void SignIn();
    static void SignOut();
    static void UnlockAchievement(const std::string& achievementId);
    static void ShowAchievements();
    static void ShowLeaderboard(const std::string& leaderboardId);
    static void Share(const std::string& text, const std::string& contentURL, const std::string& thumbnailURL);
    static void AddScoreToLeaderboard(int32_t score, const std::string& leaderboardId);
    static bool IsUserAuthenticated();
    // False where the device has no platform account, and the neutral helper stands in: the service then has
    // no windows of its own to open.
    static bool HasPlatformService() { return hasPlatformService; }
    static std::string GetUserId();
    static std::string GetAuthToken();
    static std::string GetUserDomain();
    static std::string GetExternalNetworkCode();
    static void ToggleIdleTimerAndSounds(bool enabled);
    static void HandleApplicationPause(bool paused);
    static void GameServicesUserIdCallback(const std::string& userId);
    static void GameServicesAuthTokenCallback(const std::string& authToken);
    static void GameServicesSignInFailedCallback(const std::string& errorCode);
    static void StaticReset();
    static IGameServicesHelper* Helper() { return mGameServicesHelper.Get(); }

    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

private:
    static void OpenWindow();
    static bool OpenWindowForSignedInUser();

    static inline Ref<IGameServicesHelper> mGameServicesHelper;
    static inline bool hasPlatformService = false;
    static inline bool isWindowOpen = false;
};

}  // namespace kelvos
