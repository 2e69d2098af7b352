#pragma once

#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"
#include "game/staticdata/records/RecordEnums.h"

namespace kelvos {

// Maps the player's progress onto the achievements of the platform's games service: building levels
// of each faction, campaign stars, PvP loot and wins. Signing in reports late what was reached
// while signed out. Nothing remembers what was unlocked, so an achievement may be sent again.
class AchievementController final : public Object, public virtual IEventObserver {
public:
    AchievementController();

    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

    // Only building levels: `data` is a building type uid of the player's faction.
    bool TryUnlockAchievementById(AchievementType type, const std::string& data);
    // Every threshold from 0 up to `value` of the type's table; true when any was unlocked.
    bool TryUnlockAchievementByValue(AchievementType type, int32_t value);
    const OrderedMap<std::string, std::string>* GetAchievementIdListByType(AchievementType type) const;
    const std::map<int32_t, std::string>* GetAchievementValueListByType(AchievementType type) const;
    void TryRetroactiveAchievements();
    static void UnlockAchievement(const std::string& achievementID);

    OrderedMap<std::string, std::string> rovuzBuildingLevelAchievements;
    OrderedMap<std::string, std::string> empireBuildingLevelAchievements;
    // Thresholds in rising order, which is the order in which they unlock.
    std::map<int32_t, std::string> pveStarsAchievements;
    std::map<int32_t, std::string> lootCreditsAchievements;
    std::map<int32_t, std::string> lootAlloyAchievements;
    std::map<int32_t, std::string> lootContrabandAchievements;
    std::map<int32_t, std::string> pvpBattlesWonAchievements;

private:
    std::map<int32_t, std::string>* ThresholdTable(AchievementType type);
    const OrderedMap<std::string, std::string>* FactionBuildingTable() const;
};

}  // namespace kelvos
