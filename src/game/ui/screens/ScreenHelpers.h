#pragma once

#include "game/economy/contracts/Contract.h"

namespace kelvos {

class BuildingTypeVO;
class Contract;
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

const std::string& BuildingKey(SmartEntity* building);
// The kind of worker that builds, upgrades or swaps a building of this level.
KobitType KobitFor(BuildingTypeVO* level);

// Shows the text of a string id over the HUD, in the error style.
void ShowError(const std::string& stringId);
void LogZeroShardCost(const std::string& uid);

// Centres a row of cards that fits its panel; a longer one starts at its first card.
void CenterOrRewind(UXGrid* grid);

// Renders a unit into a sprite after the skin service had its say about the model.
ProjectorConfig* SkinnedUnitConfig(IDeployableVO* unit, UXSprite* sprite);
// The same as a still icon. A sprite that already shows a model is left alone.
void SetupSkinnedIcon(IDeployableVO* unit, UXSprite* sprite);
void ShowBuildingModel(BuildingTypeVO* building, UXSprite* sprite);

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
