/*
 * Formats amounts, finds a building's contract, looks up unit levels and prepares models for
 * sprites. The functions keep no state of their own and read the player, the catalogs and the
 * texts through Service on each call. Showing a skinned unit runs in steps: a config is generated,
 * an event lets the skin change it, and after that a projector or icon uses it.
 */
#include "game/ui/screens/ScreenHelpers.h"

#include "game/board/SmartEntity.h"
#include "game/board/components/BuildingComponent.h"
#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/utils/StringUtils.h"
#include "game/economy/contracts/ISupportController.h"
#include "game/player/Building.h"
#include "game/player/ContractTO.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/player/inventory/ActiveArmory.h"
#include "game/player/progress/LevelMap.h"
#include "game/player/progress/UnlockedLevelData.h"
#include "game/player/values/GeometryTag.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/UpgradeCatalogs.h"
#include "game/staticdata/records/RecordInterfaces.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/units/EquipmentVO.h"
#include "game/staticdata/records/units/SpecialAttackTypeVO.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "game/staticdata/text/Lang.h"
#include "game/ui/framework/UXUtils.h"
#include "game/ui/framework/elements/UXSprite.h"
#include "game/ui/framework/lists/AbstractUXList.h"
#include "game/ui/framework/lists/UXGrid.h"
#include "game/ui/framework/screens/FinishNowScreen.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/overlays/MiscElementsManager.h"
#include "game/views/camera/projectors/GeometryProjector.h"
#include "game/views/camera/projectors/ProjectorUtils.h"

namespace kelvos {

namespace ScreenHelpers {

// Both operands are cast first so that the division keeps its fraction: 3 of 4 gives 0.75, where
// integer division would give 0. The result is not capped, so 6 of 4 gives 1.5.
float Fraction(int value, int max) {
    return max == 0 ? 0.0f : static_cast<float>(value) / static_cast<float>(max);
}

std::string GainText(int gain) {
    return Service::Lang->Get("PLUS", Service::Lang->ThousandsSeparated(gain));
}

std::string FractionText(int amount, int limit) {
    Lang* lang = Service::Lang;
    return lang->Get("FRACTION", lang->ThousandsSeparated(amount), lang->ThousandsSeparated(limit));
}

std::string RangeText(uint32_t min, uint32_t max) {
    return min != 0 ? Service::Lang->Get("TILE_RANGE", min, max) : Service::Lang->Get("TILE_COUNT", max);
}

// Needs a building that still has its BuildingComp, which CurrentContract checks before it calls
// this.
const std::string& BuildingKey(SmartEntity* building) {
    return building->BuildingComp->BuildingTO->Key;
}

Contract* CurrentContract(SmartEntity* building) {
    // An entity that was replaced has lost its components.
    if (!building || !building->BuildingComp) {
        return nullptr;
    }
    return Service::ISupportController->FindCurrentContract(BuildingKey(building));
}

KobitType KobitFor(BuildingTypeVO* level) {
    return level->Prestige() ? KobitType::Prestige : KobitType::Construction;
}

void ShowError(const std::string& stringId) {
    Service::UXController->MiscElementsManager->ShowPlayerInstructionsError(Service::Lang->Get(stringId));
}

void LogZeroShardCost(const std::string& uid) {
    Service::Logger->ErrorFormat("CMS Error: Shards required for {0} is zero", uid);
}

float ShardProgress(int shards, EquipmentVO* goal) {
    if (goal->UpgradeShards() == 0) {
        LogZeroShardCost(goal->Uid());
    }
    // A goal with a cost of 0 shows as an empty bar, because Fraction returns 0 for it. Surplus
    // shards are capped: 50 of 40 is 1.25 and becomes 1.
    return std::min(Fraction(shards, goal->UpgradeShards()), 1.0f);
}

void CenterOrRewind(UXGrid* grid) {
    constexpr int CENTER_THRESHOLD = 7;
    // The items are laid out before the scroll, so that the position applies to the current cards.
    // Seven cards are still centred; eight start at the first.
    grid->RepositionItems();
    grid->Scroll(grid->Count() <= CENTER_THRESHOLD ? 0.5f : 0.0f);
}

ProjectorConfig* SkinnedUnitConfig(IDeployableVO* unit, UXSprite* sprite) {
    ProjectorConfig* config = ProjectorUtils::GenerateGeometryConfig(unit, sprite);
    ActiveArmory* armory = Service::CurrentPlayer->ActiveArmory;
    // The tag carries the config itself, so a listener can change the model in it before the
    // caller turns it into a projector or icon.
    Service::EventManager->SendEvent(EventId::ButtonCreated, New<GeometryTag>(unit, config, armory));
    return config;
}

void SetupSkinnedIcon(IDeployableVO* unit, UXSprite* sprite) {
    // The check comes first so that a sprite with a model neither gets a new config nor raises
    // another ButtonCreated event.
    if (sprite->IsGeometryProjectorSprite) {
        return;
    }
    UXUtils::SetupGeometryForIcon(sprite, SkinnedUnitConfig(unit, sprite));
}

GeometryProjector* Project(ProjectorConfig* config, AnimationPreference preference) {
    config->AnimPreference = preference;
    return ProjectorUtils::GenerateProjector(config);
}

void ShowBuildingModel(BuildingTypeVO* building, UXSprite* sprite) {
    Project(ProjectorUtils::GenerateBuildingConfig(building, sprite), AnimationPreference::AnimationPreferred);
}

// Takes the caller's own reference and clears it after Destroy, so a second call finds null and
// does nothing.
void DestroyProjector(Ref<GeometryProjector>& projector) {
    if (projector) {
        projector->Destroy();
        projector = nullptr;
    }
}

void ClearList(AbstractUXList* list) {
    if (list) {
        list->Clear();
    }
}

IDeployableVO* FindUnit(const std::string& uid, bool isStarship) {
    if (isStarship) {
        return Service::StaticDataController->Get<SpecialAttackTypeVO>(uid);
    }
    return Service::StaticDataController->Get<TroopTypeVO>(uid);
}

int ArmyCardQuality(IDeployableVO* unit) {
    return UXUtils::GetItemQuality(unit, Service::CurrentPlayer->ActiveArmory->Equipment,
                                   Service::DeployableShardUnlockController);
}

AbstractUpgradeCatalog* CatalogOf(IDeployableVO* unit) {
    // A unit that is not a SpecialAttackTypeVO counts as a troop. ResearchedLevel makes the same
    // split, which keeps a level matched to the catalog it is looked up in.
    if (Cast<SpecialAttackTypeVO>(unit)) {
        return Service::StarshipUpgradeCatalog;
    }
    return Service::TroopUpgradeCatalog;
}

int ResearchedLevel(IDeployableVO* unit) {
    const UnlockedLevelData& levels = *Service::CurrentPlayer->UnlockedLevels;
    return (Cast<SpecialAttackTypeVO>(unit) ? levels.Starships : levels.Troops)->GetLevel(unit->UpgradeGroup());
}

IDeployableVO* AtResearchedLevel(IDeployableVO* unit) {
    return Cast<IDeployableVO>(CatalogOf(unit)->GetByLevel(unit->UpgradeGroup(), ResearchedLevel(unit)));
}

std::string UnitPurchaseContext(IDeployableVO* unit, const std::string& action) {
    const auto* troop = Cast<TroopTypeVO>(unit);
    // A troop is filed under its type; for a starship the upgrade group fills both of the first
    // two parts.
    const std::string kind = troop ? ToString(troop->Type()) : unit->UpgradeGroup();
    return Concat(StringUtils::ToLowerCaseUnderscoreSeperated(kind), "|", unit->UpgradeGroup(), "|", unit->Lvl(), "|",
                  action);
}

void ConfirmFinishNow(SmartEntity* building, int crystals, Delegate<void(const Cookie&, const Cookie&)> finish) {
    // The minimum itself already asks: if it were 100, a price of 99 would finish at once and 100
    // would open the question.
    if (crystals < GameConstants::CRYSTAL_SPEND_WARNING_MINIMUM) {
        finish(true, {});
    } else {
        FinishNowScreen::ShowModal(building, finish, {});
    }
}

bool AffectsResearch(Contract* contract) {
    switch (contract->ContractTO->ContractType) {
        case ContractType::Build:
        case ContractType::Upgrade:
        case ContractType::Research:
        case ContractType::BuildPrestige:
        case ContractType::UpgradePrestige:
            return true;
        default:
            return false;
    }
}

int BrowseIndex(int current, int direction, int count) {
    if (current < 0) {
        return direction < 0 ? count - 1 : 0;
    }
    // Adding count keeps the sum from going negative on a step back from the first entry: with 5
    // entries, (0 - 1 + 5) % 5 is 4, and (4 + 1 + 5) % 5 wraps to 0. The ring must hold at least
    // one entry here, and a step back must not exceed count.
    return (current + direction + count) % count;
}

}  // namespace ScreenHelpers

}  // namespace kelvos
