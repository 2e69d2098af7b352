#pragma once

#include "runtime/kits/IGameServices.h"

namespace kelvos::kits {

// A desktop has no platform account: signing in fails and the windows stay shut. Unlocked achievements are
// kept all the same, one id a line, in a file of the data folder, so that the player finds them again.
class LocalGameServices final : public Object, public virtual IGameServices {
public:
    // With an empty path the achievements are kept in memory only.
    explicit LocalGameServices(std::string achievementsPath);

    bool HasPlatformAccount() const override { return false; }
    void SignIn(Delegate<void(const std::optional<SignedIn>&)> onAnswer) override;
    void SignOut() override {}
    bool IsConnected() const override { return false; }
    void UnlockAchievement(const std::string& id) override;
    void AddScoreToLeaderboard(int32_t, const std::string&) override {}
    void ShowAchievements() override {}
    void ShowLeaderboard(const std::string&) override {}
    void Share(const std::string&, const std::string&, const std::string&) override {}

    const std::vector<std::string>& UnlockedAchievements() const { return unlocked; }

private:
    std::string achievementsPath;
    std::vector<std::string> unlocked;
};

}  // namespace kelvos::kits
