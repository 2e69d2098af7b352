#pragma once

#include "game/staticdata/records/RecordEnums.h"

namespace kelvos::engine {
class SceneObject;
}  // namespace kelvos::engine

namespace kelvos {
class AbstractUXList;
class CostVO;
class CountdownControl;
class CrateData;
class CrateFlyoutItemVO;
class CrateSupplyVO;
class CurrencyIconVO;
class DeployableShardUnlockController;
class GeometryProjector;
class IDeployableVO;
class IGeometryVO;
class IUpgradeableVO;
class Lang;
class LimitedEditionItemVO;
class PlanetVO;
class ProjectorConfig;
class TargetedBundleVO;
class UXElement;
class UXFactory;
class UXGrid;
class UXLabel;
class UXSlider;
class UXSprite;
}  // namespace kelvos

// Helpers shared by all screens: names of clones, measuring, prices, icons and
// reward rules.
namespace kelvos::UXUtils {

inline constexpr const char* COLOR_EMPIRE_STRING = "c0d0ff";
inline constexpr const char* COLOR_ROVUZ_STRING = "f0dfc1";
inline constexpr const char* PROTECTION = "protection";
inline constexpr int REWARD_DEFAULT_NUM = 3;

extern const Color COLOR_COST_CANNOT_AFFORD;
extern const Color COLOR_COST_CANNOT_AFFORD_ON_SALE;
extern const Color COLOR_COST_LOCKED;
extern const Color COLOR_INACTIVE_TROOP_TAB;
extern const Color COLOR_REPLAY_VICTORY;
extern const Color COLOR_REPLAY_DEFEAT;
extern const Color COLOR_LABEL_DISABLED;
extern const Color COLOR_ENABLED;
extern const Color COLOR_NAV_TAB_ENABLED;
extern const Color COLOR_NAV_TAB_DISABLED;
extern const Color COLOR_PERK_EFFECT_NOT_APPLIED;
extern const Color COLOR_CRATE_EXPIRE_LABEL_NORMAL;
extern const Color COLOR_CRATE_EXPIRE_LABEL_WARNING;
extern const Color COLOR_CRYSTALS_EXPIRE_LABEL_NORMAL;
extern const Color COLOR_CRYSTALS_EXPIRE_LABEL_WARNING;
extern const Color COLOR_SHARD_INPROGRESS;
extern const Color COLOR_SHARD_COMPLETE;
extern const Color UPLINK_ACTIVE_TINT;
extern const Color UPLINK_DISABLED_TINT;

// Names of clones. The part "Label" of the clone "uid7" is called "Label
// (uid7)".
std::string FormatAppendedName(const std::string& originalName, const std::string& appendedName);
std::string FormatNameToOriginalName(const std::string& currentName, const std::string& appendedName);
void AppendNameRecursively(engine::SceneObject* sceneObject, const std::string& name, bool root);

// Elements.
void HideChildrenRecursively(engine::SceneObject* sceneObject, bool isRoot);
// The size in pixels of everything that shows under the element.
Vec3 CalculateElementSize(UXElement* element);
Bounds CalculateAbsoluteWidgetBound(engine::SceneObject* sceneObject);
float GetScreenRadiusFor3DVolume(const Vec3& pos, const Vec3& extents);
void SetSpriteTopAnchorPoint(UXSprite* sprite, int value);
void SetAtlasAndSprite(UXSprite* sprite, const std::string& atlasName, const std::string& iconName);
// Gives a clone its template's names back, so that the panel's animator finds
// it.
void ResetElementForAnimator(UXFactory* factory, UXElement* rootPanel, UXElement* childToReset,
                             const std::string& nameToStrip);
bool IsVisibleInHierarchy(UXElement* element);
std::string WrapTextInColor(const std::string& input, const std::string& colorCode);
bool IsElementObjective(UXElement* element);
bool ShouldShowHudBehindScreen(const std::string& assetName);
bool ShouldHideHudAfterClosingScreen(const std::string& assetName);
// Reorders the list so that a horizontal grid of two lines reads column by
// column.
void SortListForTwoRowGrids(std::vector<UXElement*>& list, UXGrid* grid);

// Cost groups. The group P holds the label P + "Label" and an icon per currency
// (P + "CreditIcon" and so on). It shows the first amount that is not zero,
// else the time, else the locked text. A clampWidth below 1 leaves the label as
// wide as its text.
void SetupCostElements(UXFactory* uxFactory, const std::string& costElementName, const std::string& clonedParentName,
                       int credits, int materials, int contraband, int crystals, bool locked,
                       const std::string& lockedText = {}, int clampWidth = -1);
void SetupCostElements(UXFactory* uxFactory, const std::string& costElementName, const std::string& clonedParentName,
                       int credits, int materials, int contraband, int crystals, int eventPoints, bool locked,
                       const std::string& lockedText);
void SetupCostElements(UXFactory* uxFactory, const std::string& costElementName, const std::string& clonedParentName,
                       int credits, int materials, int contraband, int crystals, int eventPoints, int timeInSecs,
                       bool locked, const std::string& lockedText, int clampWidth);
void SetupSingleCostElement(UXFactory* uxFactory, const std::string& costElementName, int credits, int materials,
                            int contraband, int crystals, int eventPoints, bool locked,
                            const std::string& lockedText = {});
void SetupMultiCostElements(UXFactory* uxFactory, const std::vector<std::string>& costElementNames,
                            const std::string& clonedParentName, const std::vector<std::string>& cost,
                            int costMapCount);
Color GetCostColor(UXLabel* label, bool canAfford, bool locked);
void UpdateCostColor(UXLabel* label, UXSprite* icon, int credits, int materials, int contraband, int crystals,
                     int eventPoints, bool locked);
// episodePoints are the points still missing.
void UpdateCostColor(UXLabel* label, UXSprite* icon, int credits, int materials, int contraband, int crystals,
                     int eventPoints, int episodePoints, bool locked);
void SetOnSaleCannotAffordColor(UXFactory* uxFactory, const std::string& costElementName,
                                const std::string& clonedParentName);
// A price that stands over the shade of a card out of reach turns grey, readable and plainly not payable now;
// once the card is out of the shade its icons get their colour back, and the text takes the colour of whether the
// player can afford it again when the price is set or its colour updated.
void ShadeCost(UXFactory* uxFactory, const std::string& costElementName, const std::string& clonedParentName,
               bool shaded);
void ShowIcon(UXSprite* icon);
void HideIcon(UXSprite* icon);
void HideIconMinX(UXSprite* icon, Vec3& minP);
void CostGroupSetup(UXElement* costGroup);
void ClampUILabelWidth(UXLabel* label, int pixelWidth, int associatedIconWidth);
void SetupCurrencySprite(UXSprite* currencySprite, CurrencyType type);
void SetupSingleResourceUI(int amount, CurrencyType type, UXLabel* label, UXSprite* sprite, int credits, int materials,
                           int contraband, int crystals);
void SetupSingleResourceUI(CostVO* cost, UXLabel* label, UXSprite* sprite);
void SetupTargetedOfferCostUI(TargetedBundleVO* currentOffer, UXLabel* label, UXSprite* sprite);

// Icon names and records.
std::string GetIconNameFromFactionType(FactionType factionType);
std::string GetIconNameFromTroopClass(TroopRole troopClass);
std::string GetCurrencyItemAssetName(const std::string& currencyType, int num = REWARD_DEFAULT_NUM);
CurrencyIconVO* GetCurrencyIconVO(const std::string& iconType);
CurrencyIconVO* GetCurrencyIconVO(const std::string& iconType, int num);
CurrencyIconVO* GetDefaultCurrencyIconVO(const std::string& iconType);
void UpdateUplinkHelper(UXSprite* sprite, bool active, bool hideIfInactive);
Color GetWinResultColor(bool win);
void SetupFragmentIconSprite(UXSprite* fragmentSprite, int quality);

// Rendered models in the place of sprites.
void SetupGeometryForIcon(UXSprite* itemIconSprite, ProjectorConfig* config);
void SetupGeometryForIcon(UXSprite* itemIconSprite, IGeometryVO* data);
void SetupGeometryForIcon(UXSprite* itemIconSprite, const std::string& iconAssetName);
void SetupGeometryForIcon(UXSprite* itemIconSprite, const std::string& iconAssetName, int num);
void SetupAnimatedCharacter(UXSprite* charSprite, const std::string& imageName, Ref<GeometryProjector>& geom);

// Quality cards and shards. A cardName is a format with {0} for the quality's
// number.
int GetItemQuality(IDeployableVO* deployable, const std::vector<std::string>& activeEquipment,
                   DeployableShardUnlockController* shardUnlockCtrl);
void TrySetupItemQualityView(CrateSupplyVO* supplyData, UXElement* unitElement, UXElement* basicElement,
                             UXElement* advancedElement, UXElement* eliteElement, UXElement* defaultElement);
void HideGridQualityCards(AbstractUXList* grid, const std::string& itemUid, const std::string& cardName);
void HideQualityCards(UXFactory* factory, const std::string& defaultCardName, const std::string& qualityCardFormat);
UXElement* SetCardQuality(UXFactory* uxFactory, AbstractUXList* grid, const std::string& itemUid, int qualityInt,
                          const std::string& cardName);
UXElement* SetCardQuality(UXFactory* uxFactory, AbstractUXList* grid, const std::string& itemUid, int qualityInt,
                          const std::string& cardName, const std::string& defaultCardName);
void SetShardProgressBarValue(UXSlider* slider, UXSprite* sprite, float sliderValue);

// Expiry countdowns. They stop with their label, so the result may be dropped.
CountdownControl* SetLeiExpirationTimerLabel(LimitedEditionItemVO* leiVO, UXLabel* expirationLabel, Lang* lang,
                                             const std::string& prefixStr = {});
// Null for a crate that never expires.
CountdownControl* SetCrateExpirationTimerLabel(CrateData* crate, UXLabel* expirationLabel, Lang* lang,
                                               const std::string& prefixStr = {});
CountdownControl* SetCrateTargetedOfferTimerLabel(int64_t expiresAt, UXLabel* expirationLabel, Lang* lang,
                                                  const std::string& prefixStr = {});

// Reward rules. Null planets means every planet; an empty list means none.
bool IsValidRewardItem(PlanetVO* currentPlanetVO, int currentHqLevel, int minHQLevel, int maxHQLevel,
                       const std::vector<std::string>* planets);
bool IsValidCrateReward(CrateFlyoutItemVO* crateFlyoutItemVO, PlanetVO* currentPlanetVO, int currentHqLevel);
bool IsValidCrateReward(CrateSupplyVO* crateSupplyVO, PlanetVO* currentPlanetVO, int currentHqLevel);
bool ShouldDisplayCrateFlyoutItem(CrateFlyoutItemVO* flyoutVO, CrateFlyoutDisplayType displayType);
// Tells of compensation crates at most once a day; answers whether it did.
bool ShowCompensationMessage();
void OnGoToCrates(const Cookie& result, const Cookie& cookie);

// Units.
std::string GetTooltipTextForUpgradeableVO(IUpgradeableVO* vo);
bool ShouldShowUpgradeControls(IDeployableVO* troop);

}  // namespace kelvos::UXUtils
