#pragma once

#include "runtime/kits/IGameServices.h"

namespace kelvos::kits {

// Stands in where the platform has no games service: signing in fails, and the rest needs a sign-in.
class OfflineGameServices final : public Object, public virtual IGameServices {
public:
    void SignIn(Delegate<void(const std::optional<std::string>&)> onAnswer) override { onAnswer(std::nullopt); }
    void SignOut() override {}
    bool IsConnected() const override { return false; }
    void UnlockAchievement(const std::string&) override {}
    void AddScoreToLeaderboard(int, const std::string&) override {}
    void ShowAchievements() override {}
    void ShowLeaderboard(const std::string&) override {}
    void Share(const std::string&, const std::string&, const std::string&) override {}
};

}  // namespace kelvos::kits
