#include "game/story/AchievementController.h"

#include "game/core/Service.h"

namespace kelvos {

AchievementController::AchievementController() {
    Service::AchievementController = this;
}

bool AchievementController::TryUnlockAchievementById(AchievementType, const std::string&) {
    NotBuilt();
    return false;
}

bool AchievementController::TryUnlockAchievementByValue(AchievementType, int32_t) {
    NotBuilt();
    return false;
}

}  // namespace kelvos
