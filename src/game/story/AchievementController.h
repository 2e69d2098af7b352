#pragma once

#include "game/staticdata/records/RecordEnums.h"

namespace kelvos {

// Unlocks the achievements of the platform's games service.
class AchievementController final : public Object {
public:
    AchievementController();

    bool TryUnlockAchievementById(AchievementType type, const std::string& id);
    bool TryUnlockAchievementByValue(AchievementType type, int32_t value);
};

}  // namespace kelvos
