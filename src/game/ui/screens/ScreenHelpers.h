#pragma once

#include "game/economy/contracts/Contract.h"
#include "game/views/camera/projectors/ProjectorConfig.h"

namespace kelvos {

class AbstractUXList;
class AbstractUpgradeCatalog;
class BuildingTypeVO;
class Contract;
class EquipmentVO;
class GeometryProjector;
class IDeployableVO;
class ProjectorConfig;
class SmartEntity;
class UXGrid;
class UXSprite;

// Small steps that the building, unit and store screens have in common.
namespace ScreenHelpers {

// The fill of a bar: value / max, and 0 for a max of 0.
float Fraction(int value, int max);
// "+1,200"
std::string GainText(int gain);
// "300/1,200"
std::string FractionText(int amount, int limit);
// "2 to 8 tiles", or "8 tiles" without a minimum.
std::string RangeText(uint32_t min, uint32_t max);

const std::string& BuildingKey(SmartEntity* building);
// Null without a contract, and also without a building.
Contract* CurrentContract(SmartEntity* building);
// The kind of worker that builds, upgrades or swaps a building of this level.
KobitType KobitFor(BuildingTypeVO* level);

// Shows the text of a string id over the HUD, in the error style.
void ShowError(const std::string& stringId);
void LogZeroShardCost(const std::string& uid);
// How far these shards go towards that level, from 0 to 1.
float ShardProgress(int shards, EquipmentVO* goal);

// Centres a row of cards that fits its panel; a longer one starts at its first card.
void CenterOrRewind(UXGrid* grid);
// The list may be null, as it is on a screen that is destroyed before it has loaded.
void ClearList(AbstractUXList* list);

// Renders a unit into a sprite after the skin service had its say about the model.
ProjectorConfig* SkinnedUnitConfig(IDeployableVO* unit, UXSprite* sprite);
// The same as a still icon. A sprite that already shows a model is left alone.
void SetupSkinnedIcon(IDeployableVO* unit, UXSprite* sprite);
void ShowBuildingModel(BuildingTypeVO* building, UXSprite* sprite);
GeometryProjector* Project(ProjectorConfig* config, AnimationPreference preference);
void DestroyProjector(Ref<GeometryProjector>& projector);

// Throws for an unknown uid.
IDeployableVO* FindUnit(const std::string& uid, bool isStarship);
// The quality of the active equipment that gives the unit a skin, else that of its shard, else 0.
int ArmyCardQuality(IDeployableVO* unit);
// The levels of this unit's kind, which is troops or starships.
AbstractUpgradeCatalog* CatalogOf(IDeployableVO* unit);
int ResearchedLevel(IDeployableVO* unit);
// The same unit at the level that the player has researched; null if there is no such record.
IDeployableVO* AtResearchedLevel(IDeployableVO* unit);

// What a crystal purchase of missing currency is booked under, e.g. "infantry|Soldier|2|train".
std::string UnitPurchaseContext(IDeployableVO* unit, const std::string& action);

// Runs `finish` with a non-null result: at once for a small price, after a question for a large one.
void ConfirmFinishNow(SmartEntity* building, int crystals, Delegate<void(const Cookie&, const Cookie&)> finish);
// Whether the completion of this contract can change what may be researched.
bool AffectsResearch(Contract* contract);

// The neighbour of `current` in a ring of `count` entries. An entry that is not in the ring
// (`current` < 0) leads to the last entry going back and to the first going forward.
int BrowseIndex(int current, int direction, int count);

}  // namespace ScreenHelpers

}  // namespace kelvos
