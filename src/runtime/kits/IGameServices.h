#pragma once

namespace kelvos::kits {

// The platform's games service: sign-in, achievements and leaderboards.
class IGameServices {
public:
    virtual ~IGameServices() = default;

    // The answer is the player's id with that service, or nothing when signing in failed.
    virtual void SignIn(Delegate<void(const std::optional<std::string>&)> onAnswer) = 0;
    virtual void SignOut() = 0;
    virtual bool IsConnected() const = 0;
    virtual void UnlockAchievement(const std::string& id) = 0;
    virtual void AddScoreToLeaderboard(int score, const std::string& id) = 0;
    virtual void ShowAchievements() = 0;
    virtual void ShowLeaderboard(const std::string& id) = 0;
    virtual void Share(const std::string& text, const std::string& contentUrl, const std::string& thumbnailUrl) = 0;
};

}  // namespace kelvos::kits
