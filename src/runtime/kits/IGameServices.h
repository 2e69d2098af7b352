#pragma once

namespace kelvos::kits {

// The platform's games service: sign-in with the player's platform account, achievements and leaderboards.
class IGameServices {
public:
    // What a sign-in that went through reports.
    struct SignedIn {
        std::string userId;
        std::string authToken;
    };

    virtual ~IGameServices() = default;

    // False where the device has no platform account to sign in with; the game then plays without it.
    virtual bool HasPlatformAccount() const = 0;
    // The answer comes later, on the main thread: who signed in, or nothing when signing in failed.
    virtual void SignIn(Delegate<void(const std::optional<SignedIn>&)> onAnswer) = 0;
    virtual void SignOut() = 0;
    virtual bool IsConnected() const = 0;
    virtual void UnlockAchievement(const std::string& id) = 0;
    virtual void AddScoreToLeaderboard(int32_t score, const std::string& id) = 0;
    virtual void ShowAchievements() = 0;
    virtual void ShowLeaderboard(const std::string& id) = 0;
    virtual void Share(const std::string& text, const std::string& contentUrl, const std::string& thumbnailUrl) = 0;
};

}  // namespace kelvos::kits
