/*
 * Declares free functions only and holds no state, so what a call changes lies in the objects
 * passed in or in the services behind the bodies. Players, crates, records and engine objects
 * travel as plain pointers to classes that are merely forward-declared, so a caller that looks
 * inside one must include its header. The enums taken by value need their full definition, which
 * is why RecordEnums.h is included.
 */
#pragma once

#include "game/staticdata/records/RecordEnums.h"

namespace kelvos::engine {
class Material;
class SceneObject;
class Shader;
class Transform;
}  // namespace kelvos::engine

namespace kelvos {
class BuildingTypeVO;
class CrateData;
class CrateSupplyVO;
class CrateVO;
class CurrentPlayer;
class IGeometryVO;
class IValueObject;
class InventoryCrates;
class LimitedEditionItemVO;
class ObjectiveVO;
class PerkVO;
class PlanetVO;
class RewardVO;
class SmartEntity;
class Squad;
class TournamentVO;
class TroopUpgradeTag;
}  // namespace kelvos

// Buying and opening crates, the badges of unseen items, and the look-ups of the screens around them.
namespace kelvos::GameUtils {

// False, with nothing changed, when the player cannot pay.
bool BuyLEI(CurrentPlayer* player, LimitedEditionItemVO* item);
bool BuyCrate(CurrentPlayer* player, CrateVO* crate);
void OpenCrate(CrateData* crateData);
void ClaimCurrentEpisodeTask();
void ShowCrateAwardModal(const std::string& awardedCrateUid);
std::vector<std::string> GetResolvedSupplyIdList(CrateData* crateData);
CrateData* GetNextInventoryCrateToExpire(InventoryCrates* crates, uint32_t minThresholdTime);

void AddRewardToInventory(RewardVO* reward);
void IndicateNewInventoryItems(RewardVO* reward);
// Takes a signed change rather than a new total, so a negative value is a legal argument.
void UpdateInventoryCrateBadgeCount(int32_t delta);
int32_t GetNumInventoryItemsNotViewed();
bool IsAppLoading();

std::string GetCurrencyIconName(const std::string& currencyName);
std::string GetSingleCurrencyItemAssetName(CurrencyType type);
// For callers that hold the currency as text, such as a column of static data; the overload above
// takes the enum.
std::string GetSingleCurrencyItemAssetName(const std::string& currencyName);
std::string GetSingleCurrencyIconAssetName(CurrencyType type);
std::string GetSingleCurrencyIconAssetName(const std::string& currencyName);
// Gives three results: the returned asset name, and config and supplyName, which are written
// through references. config is a reference to the pointer itself, so the caller passes a pointer
// variable of its own and may find it aimed at another record afterwards.
std::string GetInventorySupplyIconAssetName(CrateSupplyVO* supply, IGeometryVO*& config, std::string& supplyName,
                                            int32_t hqLevel);
IGeometryVO* GetIconVOFromObjective(ObjectiveVO* objective, int32_t objectiveHq);
// Needs no ObjectiveVO, so it also serves callers that have just a goal type and an icon name.
IGeometryVO* GetIconVOFromGoalType(GoalType goalType, const std::string& icon, int32_t objectiveHq);
std::string GetTournamentPointIconName(const std::string& planetId);
std::string GetClearableAssetName(BuildingTypeVO* building, PlanetVO* planet);
engine::SceneObject* FindAssetMetaDataTransform(engine::SceneObject* viewObject, const std::string& searchName);
// Returns nothing, so the caller is not told whether the material was changed.
void SwapShaderIfNeeded(const std::vector<std::string>& shaderNames, engine::Shader* shader,
                        engine::Material* material);

std::string GetSquadLevelUIDFromLevel(int32_t level);
std::string GetSquadLevelUIDFromSquad(Squad* squad);
int32_t GetReputationCapacityForLevel(int32_t squadCenterLevel);
int32_t GetSquadLevelFromInvestedRep(int32_t investedRep);
PerkVO* GetPerkByGroupAndTier(const std::string& perkGroup, int32_t perkTier);
bool IsPerkCommandStatusFatal(uint32_t status);

bool ConflictStartsInBadgePeriod(TournamentVO* tournament);
bool HasUserFactionFlipped(CurrentPlayer* player);
uint32_t GetDaysSinceInstall();
bool SafeVOEqualityValidation(IValueObject* a, IValueObject* b);

void TryAndOpenAppropriateStorePage();
bool IsUnlockBlockingScreenOpen();
bool CanShardUnlockCelebrationPlayImmediately();
void CloseStoreOrInventoryScreen();
// True when it opened an info screen.
bool HandleCrateSupplyRewardClicked(CrateSupplyVO* supply, bool showUpgrade = true);
// tag is a plain pointer while tagList holds Ref handles.
void ShowDeployableInfoScreen(TroopUpgradeTag* tag, const std::vector<Ref<TroopUpgradeTag>>& tagList,
                              bool showUpgradeControls, SmartEntity* building);

}  // namespace kelvos::GameUtils
