#pragma once

#include "game/staticdata/records/RecordEnums.h"

namespace kelvos {
class BoardCell;
class BuffTypeVO;
class GamePlayer;
class HealthComponent;
class LeaderboardBattleHistory;
class PvpTarget;
class ShooterComponent;
class SmartEntity;
}  // namespace kelvos

// Board geometry, target tests and ratings, for the simulation and the battle screens.
namespace kelvos::GameUtils {

inline constexpr uint32_t FRAME_COUNT_OFFSET_FOR_NEXT_TARGETING = 30;

constexpr int32_t SquaredDistance(int32_t fromX, int32_t fromZ, int32_t toX, int32_t toZ) {
    return (toX - fromX) * (toX - fromX) + (toZ - fromZ) * (toZ - fromZ);
}
constexpr int32_t NearestPointOnRect(int32_t k, int32_t minK, int32_t maxK) {
    return Clamp(k, minK, maxK);
}
// Edges that only touch do not intersect.
constexpr bool RectsIntersect(int32_t left1, int32_t right1, int32_t top1, int32_t bottom1, int32_t left2,
                              int32_t right2, int32_t top2, int32_t bottom2) {
    return left1 < right2 && left2 < right1 && top1 < bottom2 && top2 < bottom1;
}
constexpr bool RectContainsRect(int32_t left1, int32_t right1, int32_t top1, int32_t bottom1, int32_t left2,
                                int32_t right2, int32_t top2, int32_t bottom2) {
    return right1 >= right2 && left2 >= left1 && top2 >= top1 && bottom1 >= bottom2;
}

// A melee shooter measures to the target's edge, any other to its centre.
int32_t GetSquaredDistanceToTarget(ShooterComponent* shooterComp, SmartEntity* target);
// The square of cells around the centre, ring by ring. Near the board's edge a cell may repeat.
std::vector<BoardCell*> TraverseSpiral(int32_t radius, int32_t centerX, int32_t centerZ);

uint32_t GetCurrentSimFrame();
// A shooter that found no target does not search again at once.
void UpdateMinimumFrameCountForNextTargeting(ShooterComponent* shooterComp);
bool IsEligibleToFindTarget(ShooterComponent* shooterComp);
bool IsEntityDead(SmartEntity* entity);
bool IsEntityShieldGenerator(SmartEntity* entity);
ArmorType DeduceArmorType(SmartEntity* target);
std::string GetVFXAssetForTarget(BuffTypeVO* buff, SmartEntity* target);
bool IsBuildingTypeValidForBattleConditions(BuildingType type);

Quat FindRelativeRotation(Quat a, Quat b);
Quat ApplyRelativeRotation(Quat a, Quat b);

constexpr int32_t CalculateVictoryRating(int32_t attacksWon, int32_t defensesWon) {
    return attacksWon + defensesWon;
}
constexpr int32_t CalcuateMedals(int32_t attackRating, int32_t defenseRating) {
    return attackRating + defenseRating;
}
int32_t CalculatePlayerVictoryRating(GamePlayer* player);
int32_t CalculatePvpTargetVictoryRating(PvpTarget* target);
int32_t CalculateBattleHistoryVictoryRating(LeaderboardBattleHistory* history);
// Truncated in single precision, as the server does it.
int32_t CalculateDamagePercentage(HealthComponent* health);
int32_t CalculateDamagePercentage(int32_t currentHealth, int32_t maxHealth);

// The version of the static data that battles are fought with now.
std::string GetCurrentCmsVersion();
bool IsBattleVersionSupported(const std::string& cmsVersion, const std::string& battleVersion);
bool IsPvpTargetSearchFailureRequiresReload(uint32_t commandStatus);

}  // namespace kelvos::GameUtils
