#pragma once

#include "game/player/values/ValueHolders.h"
#include "game/store/rewards/RewardComponentTag.h"
#include "game/views/camera/projectors/AnimState.h"
#include "game/views/camera/projectors/ProjectorConfig.h"

namespace kelvos {

class CrateVO;
class CurrentPlayer;
class IGeometryVO;
class RewardVO;
class UXLabel;
class UXSprite;

// Applies rewards to the local player model and turns them into something to show.
//
// The server decides and records every reward, so nothing here sends a command. Both sides must
// arrive at the same amounts, or the next resource checksum fails.
namespace RewardUtils {

inline constexpr const char* NOT_ENOUGH_HOUSING = "NOT_ENOUGH_HOUSING";
inline constexpr const char* NOT_ENOUGH_SPACE = "NOT_ENOUGH_SPACE";
inline constexpr const char* INVENTORY_NO_ROOM = "INVENTORY_NO_ROOM";
inline constexpr const char* KOBIT_UID = "troopWorkerKobit";

RewardabilityResult CanPlayerHandleReward(CurrentPlayer* player, RewardVO* reward, bool checkCurrencyCapacity);
// Grants whatever fits; currency above the capacity is lost.
void GrantReward(CurrentPlayer* player, RewardVO* reward, double saleBonusMultiplier = 1.0);
// Grants the unlocks, puts the currencies and units into the prize inventory and grants the rest at once.
void GrantInAppPurchaseRewardToHQInventory(RewardVO* reward);
// What the prize inventory cannot hold: equipment fragments, workers, buildings, and the levels of buildings and
// research.
void GrantWhatNoPrizeHolds(CurrentPlayer* player, RewardVO* reward);
// Raises every building of each named building's type, whatever its upgrade group.
void GrantInstantBuildingUpgrade(RewardVO* reward, CurrentPlayer* player);
// Both set the level exactly, even when that lowers it.
void GrantInstantTroopHeroUpgrade(const std::string& entry);
void GrantInstantSpecialAttackUpgrade(const std::string& entry);

bool IsUnlockReward(RewardVO* reward);
int GetShardsRewarded(RewardVO* reward);
std::vector<std::string> ParsePairedStrings(const std::string& text, char delimiter);

// Shards, crates and protection have no component.
std::vector<RewardComponentTag> GetRewardComponents(RewardVO* reward);
void GetBuildingReward(const std::string& buildingUid, RewardComponentTag& component);
// Both leave the component alone when the unit is unknown.
void GetInstantTroopReward(const std::string& entry, RewardComponentTag& component);
void GetInstantSpecialAttackReward(const std::string& entry, RewardComponentTag& component);

// False when the reward carries no known crate.
bool SetupTargetedOfferCrateRewardDisplay(RewardVO* reward, UXLabel* label, UXSprite* sprite);
void SetCrateIcon(UXSprite* sprite, CrateVO* crate, AnimState animState);
void SetRewardIcon(UXSprite* sprite, IGeometryVO* config, AnimationPreference animPreference);

}  // namespace RewardUtils

}  // namespace kelvos
