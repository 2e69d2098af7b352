/*
 * Answers questions about the buildings on the board and about which building the static data
 * requires for what. The constructor fetches a node list per kind of building, and the queries
 * read those lists on each call instead of caching results. Questions of count, allowance and
 * requirement are passed to the shared Rules with the current holdings. FindBuildings ties a
 * building type to its list, and its empty optional marks types that the count and requirement
 * checks refuse.
 */
#include "game/board/BuildingLookupController.h"

#include "game/board/EntityController.h"
#include "game/board/SmartEntity.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/economy/GameRules.h"
#include "game/economy/UnlockController.h"
#include "game/economy/contracts/ContractUtils.h"
#include "game/economy/rules/GameUtils.h"
#include "game/economy/shared/BuildingRules.h"
#include "game/player/GameConstants.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/UpgradeCatalogs.h"
#include "game/staticdata/records/RecordInterfaces.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/buildings/TrapTypeVO.h"
#include "game/staticdata/records/units/EquipmentVO.h"
#include "game/staticdata/records/units/SpecialAttackTypeVO.h"
#include "game/staticdata/records/units/TroopTypeVO.h"

namespace kelvos {

namespace {

// Passes null through, so a lookup that found nothing can be handed straight to it. Callers that
// read a level from the result without a check need buildings that have a BuildingComp.
BuildingTypeVO* RecordOf(const SmartEntity* building) {
    return building && building->BuildingComp ? building->BuildingComp->BuildingType.Get() : nullptr;
}

// Takes the head of the list whatever its level or state, so the building may still be under
// construction. Null when the list is empty.
template <class TNode>
SmartEntity* FirstBuildingOf(const Ref<NodeList<TNode>>& list) {
    return list->Empty() ? nullptr : list->Head()->Owner();
}

template <class TNode>
std::vector<SmartEntity*> BuildingsOf(const Ref<NodeList<TNode>>& list) {
    return EntitiesOf(list.Get());
}

// Starts at 1, so an empty list also gives 1; levels 2, 5 and 3 give 5. A result of 1 therefore
// does not prove that the building exists, and buildings still under construction count too.
int32_t HighestLevelOf(const std::vector<SmartEntity*>& buildings) {
    int32_t level = 1;
    for (const SmartEntity* building : buildings) {
        level = std::max(level, RecordOf(building)->Lvl());
    }
    return level;
}

bool IsBuildingAvailable(SmartEntity* building) {
    return !ContractUtils::IsBuildingConstructing(building) && !ContractUtils::IsBuildingUpgrading(building);
}

SmartEntity* FirstAvailableOf(const std::vector<SmartEntity*>& buildings) {
    const auto found = std::ranges::find_if(buildings, IsBuildingAvailable);
    return found == buildings.end() ? nullptr : *found;
}

// Takes the list by value because it sorts it. The stable sort puts high levels first and keeps
// list order among equals: for levels 3, 5 and 5 with the first 5 upgrading, the other 5 is
// returned, and with both busy the 3.
SmartEntity* HighestAvailableOf(std::vector<SmartEntity*> buildings) {
    std::ranges::stable_sort(buildings, std::greater(),
                             [](SmartEntity* building) { return RecordOf(building)->Lvl(); });
    return FirstAvailableOf(buildings);
}

std::vector<SmartEntity*> CreatureTrapsAmong(std::vector<SmartEntity*> traps) {
    std::erase_if(traps, [](const SmartEntity* trap) {
        return trap->TrapComp->Type->EventType() != TrapEventType::CreatureSpecialAttack;
    });
    return traps;
}

// Finds items whose lowest level asks for exactly this building uid. Each level is its own record,
// so the level comparison drops items that need the building only further up: if level 1 requires
// one building and level 2 another, the item appears under the first alone. Items without a lowest
// level in the catalog are skipped.
template <class T, class Catalog>
std::vector<T*> GetItemsUnlockedByBuilding(const std::string& buildingUid, const Catalog& catalog) {
    std::vector<T*> items;
    for (T* item : Service::StaticDataController->GetAll<T>()) {
        if (item->BuildingRequirement() != buildingUid) {
            continue;
        }
        T* lowest = catalog.GetMinLevel(item);
        if (lowest && lowest->Lvl() == item->Lvl()) {
            items.push_back(lowest);
        }
    }
    return items;
}

}  // namespace

BuildingLookupController::BuildingLookupController() {
    Service::BuildingLookupController = this;
    // The node type is deduced from each list passed in, so the call needs no type names. A new
    // list member has to be added to the call below, or it stays unfetched.
    const auto fetch = []<class... TNodes>(Ref<NodeList<TNodes>>&... lists) {
        ((lists = Service::EntityController->GetNodeList<TNodes>()), ...);
    };
    fetch(HQNodeList, BarracksNodeList, ArmoryNodeList, FactoryNodeList, CantinaNodeList, FleetCommandNodeList,
          TacticalCommandNodeList, ChampionPlatformNodeList, StarportNodeList, KobitHutNodeList, SquadBuildingNodeList,
          NavigationCenterNodeList, ScoutTowerNodeList, WallNodeList, TurretBuildingNodeList, OffenseLabNodeList,
          DefenseLabNodeList, GeneratorNodeList, StorageNodeList, GeneratorViewNodeList, ShieldGeneratorNodeList,
          ClearableNodeList, TrapNodeList, TrapBuildingNodeList, HousingNodeList);
}

// An empty vector means a known type with no building on the board; nullopt means a type without a
// list. GetBuildingPurchasedQuantity and HasConstructedBuilding depend on that difference.
std::optional<std::vector<SmartEntity*>> BuildingLookupController::FindBuildings(BuildingType type) const {
    // clang-format off
    switch (type) {
    case BuildingType::Any:              return EntitiesOf(Service::EntityController->GetNodeList<BuildingNode>());
    case BuildingType::HQ:               return BuildingsOf(HQNodeList);
    case BuildingType::Barracks:         return BuildingsOf(BarracksNodeList);
    case BuildingType::Factory:          return BuildingsOf(FactoryNodeList);
    case BuildingType::FleetCommand:     return BuildingsOf(FleetCommandNodeList);
    case BuildingType::HeroMobilizer:    return BuildingsOf(TacticalCommandNodeList);
    case BuildingType::ChampionPlatform: return BuildingsOf(ChampionPlatformNodeList);
    case BuildingType::Housing:          return BuildingsOf(HousingNodeList);
    case BuildingType::Squad:            return BuildingsOf(SquadBuildingNodeList);
    case BuildingType::Starport:         return BuildingsOf(StarportNodeList);
    case BuildingType::KobitHut:         return BuildingsOf(KobitHutNodeList);
    case BuildingType::Wall:             return BuildingsOf(WallNodeList);
    case BuildingType::Turret:           return BuildingsOf(TurretBuildingNodeList);
    case BuildingType::TroopResearch:    return BuildingsOf(OffenseLabNodeList);
    case BuildingType::DefenseResearch:  return BuildingsOf(DefenseLabNodeList);
    case BuildingType::Resource:         return BuildingsOf(GeneratorNodeList);
    case BuildingType::Storage:          return BuildingsOf(StorageNodeList);
    case BuildingType::ShieldGenerator:  return BuildingsOf(ShieldGeneratorNodeList);
    case BuildingType::Clearable:        return BuildingsOf(ClearableNodeList);
    case BuildingType::Trap:             return BuildingsOf(TrapNodeList);
    case BuildingType::Cantina:          return BuildingsOf(CantinaNodeList);
    case BuildingType::NavigationCenter: return BuildingsOf(NavigationCenterNodeList);
    case BuildingType::ScoutTower:       return BuildingsOf(ScoutTowerNodeList);
    case BuildingType::Armory:           return BuildingsOf(ArmoryNodeList);
    default:                             return std::nullopt;
    }
    // clang-format on
}

std::vector<SmartEntity*> BuildingLookupController::GetBuildingListByType(BuildingType type) const {
    std::optional<std::vector<SmartEntity*>> buildings = FindBuildings(type);
    if (!buildings) {
        Service::Logger->Warn("Unknown building type " + ToString(type));
        return {};
    }
    // The move is needed because dereferencing the optional yields an lvalue, which would be
    // copied on return.
    return std::move(*buildings);
}

void BuildingLookupController::FillBuildingListByType(std::vector<SmartEntity*>& list, BuildingType type) const {
    Append(list, GetBuildingListByType(type));
}

// Rubble counts as 0 without a warning; types without a list, and the two listed types that are
// not counted, warn and give 0 as well. The number comes from the same holdings as
// GetBuildingMaxPurchaseQuantity, so subtracting it from that allowance gives what may still be
// bought.
int32_t BuildingLookupController::GetBuildingPurchasedQuantity(BuildingTypeVO* buildingType) const {
    const BuildingType type = buildingType->Type();
    if (type == BuildingType::Rubble) {
        return 0;
    }
    if (!FindBuildings(type) || type == BuildingType::Any || type == BuildingType::Clearable) {
        Service::Logger->WarnFormat("{0} building type for count: {1}",
                                    type == BuildingType::Invalid ? "Invalid" : "Unknown", buildingType->Uid());
        return 0;
    }
    return Rules::CountOfKind(GameRules::Holdings(), *GameRules::Content().Building(buildingType->Uid()));
}

int32_t BuildingLookupController::GetNumberOfClearables() const {
    return ClearableNodeList->CalculateCount();
}

SmartEntity* BuildingLookupController::GetCurrentHQ() const {
    return FirstBuildingOf(HQNodeList);
}

SmartEntity* BuildingLookupController::GetCurrentSquadBuilding() const {
    return FirstBuildingOf(SquadBuildingNodeList);
}

SmartEntity* BuildingLookupController::GetCurrentNavigationCenter() const {
    return FirstBuildingOf(NavigationCenterNodeList);
}

SmartEntity* BuildingLookupController::GetCurrentArmory() const {
    return FirstBuildingOf(ArmoryNodeList);
}

// Starts at 0, unlike HighestLevelOf, and uses the effective level from GameUtils rather than the
// record's own, so the two ways of counting are not interchangeable.
int32_t BuildingLookupController::GetHighestLevelHQ() const {
    int32_t level = 0;
    for (const HQNode* node : *HQNodeList) {
        level = std::max(level, GameUtils::GetBuildingEffectiveLevel(node->Owner()));
    }
    return level;
}

int32_t BuildingLookupController::GetHighestLevelForBarracks() const {
    return HighestLevelOf(BuildingsOf(BarracksNodeList));
}

int32_t BuildingLookupController::GetHighestLevelForFactories() const {
    return HighestLevelOf(BuildingsOf(FactoryNodeList));
}

int32_t BuildingLookupController::GetHighestLevelForCantinas() const {
    return HighestLevelOf(BuildingsOf(CantinaNodeList));
}

int32_t BuildingLookupController::GetHighestLevelForHeroCommands() const {
    return HighestLevelOf(BuildingsOf(TacticalCommandNodeList));
}

int32_t BuildingLookupController::GetHighestLevelForStarshipCommands() const {
    return HighestLevelOf(BuildingsOf(FleetCommandNodeList));
}

int32_t BuildingLookupController::GetHighestLevelForCreatureTraps() const {
    return HighestLevelOf(CreatureTrapsAmong(BuildingsOf(TrapNodeList)));
}

// True as soon as one stands on the board, even if it is still under construction. The next two
// work the same way, while HasNavigationCenter asks for more.
bool BuildingLookupController::HasHeroCommand() const {
    return !TacticalCommandNodeList->Empty();
}

bool BuildingLookupController::HasStarshipCommand() const {
    return !FleetCommandNodeList->Empty();
}

bool BuildingLookupController::HasCantina() const {
    return !CantinaNodeList->Empty();
}

// Looks at the last entry of the list alone. One that is upgrading still counts, since only
// construction rules it out.
bool BuildingLookupController::HasNavigationCenter() const {
    const NavigationCenterNode* last = NavigationCenterNodeList->Tail();
    return last && !ContractUtils::IsBuildingConstructing(last->Owner());
}

bool BuildingLookupController::IsTurretSwappingUnlocked() const {
    return Rules::IsTurretSwappingUnlocked(GameRules::Content(), GameRules::Holdings());
}

// Looks for a contraband storage of level 1, and a higher one satisfies that as well. The cheap
// field checks come first, so the holdings are consulted only for matching records.
bool BuildingLookupController::IsContrabandUnlocked() const {
    return std::ranges::any_of(Service::StaticDataController->GetAll<BuildingTypeVO>(), [&](BuildingTypeVO* type) {
        return type->Type() == BuildingType::Storage && type->Currency() == CurrencyType::Contraband &&
               type->Lvl() == 1 && HasConstructedBuilding(type);
    });
}

SmartEntity* BuildingLookupController::GetHighestAvailableBarracks() const {
    return HighestAvailableOf(BuildingsOf(BarracksNodeList));
}

SmartEntity* BuildingLookupController::GetHighestAvailableFactory() const {
    return HighestAvailableOf(BuildingsOf(FactoryNodeList));
}

SmartEntity* BuildingLookupController::GetAvailableScoutTower() const {
    return FirstAvailableOf(BuildingsOf(ScoutTowerNodeList));
}

SmartEntity* BuildingLookupController::GetAvailableTroopResearchLab() const {
    return FirstAvailableOf(BuildingsOf(OffenseLabNodeList));
}

// Barracks and factories must be available, and the highest level wins. The other kinds take the
// first building in the list, busy or not. Null means that no fitting building was found or, with
// an error logged, that the troop type is not handled.
BuildingTypeVO* BuildingLookupController::GetHighestAvailableBuildingVOForTroop(TroopTypeVO* troop) const {
    switch (troop->Type()) {
        case TroopType::Infantry:
            return RecordOf(GetHighestAvailableBarracks());
        case TroopType::Vehicle:
            return RecordOf(GetHighestAvailableFactory());
        case TroopType::Mercenary:
            return RecordOf(FirstBuildingOf(CantinaNodeList));
        case TroopType::Hero:
            return RecordOf(FirstBuildingOf(TacticalCommandNodeList));
        case TroopType::Creature: {
            const std::vector<SmartEntity*> traps = CreatureTrapsAmong(BuildingsOf(TrapNodeList));
            return traps.empty() ? nullptr : RecordOf(traps.front());
        }
        default:
            Service::Logger->ErrorFormat("GetHighestAvailableBuildingVOForTroop; Unsupported troop type: {0} UID: {1}",
                                         troop->Type(), troop->Uid());
            return nullptr;
    }
}

// A type without a list, or one in NEVER_REQUIRED, gets a warning and false before the rules are
// asked. The types in NEVER_REQUIRED do have lists, so FindBuildings alone would let them through.
bool BuildingLookupController::HasConstructedBuilding(BuildingTypeVO* reqBuilding) const {
    static constexpr std::array NEVER_REQUIRED = {BuildingType::Any, BuildingType::ShieldGenerator,
                                                  BuildingType::Clearable};
    if (!FindBuildings(reqBuilding->Type()) || Contains(NEVER_REQUIRED, reqBuilding->Type())) {
        Service::Logger->Warn("Unknown reqBuilding type for level: " + reqBuilding->Uid());
        return false;
    }
    return Rules::MeetsRequirement(GameRules::Content(), GameRules::Holdings(), reqBuilding->Uid());
}

// An empty uid means that nothing is required, and gives null. The getters that return this result
// pass that null on.
BuildingTypeVO* BuildingLookupController::GetRequiredBuilding(const std::string& uid) const {
    return uid.empty() ? nullptr : Service::StaticDataController->Get<BuildingTypeVO>(uid);
}

// Asks the lowest level of the group, so any level passed in gives the requirement for building it
// anew, not for the next upgrade.
BuildingTypeVO* BuildingLookupController::GetBuildingConstructionRequirement(BuildingTypeVO* buildingType) const {
    return GetRequiredBuilding(Service::BuildingUpgradeCatalog->GetMinLevel(buildingType)->BuildingRequirement());
}

int32_t BuildingLookupController::GetBuildingMaxPurchaseQuantity(BuildingTypeVO* buildingType,
                                                                 int32_t haveReqBuildingLvl) const {
    const Rules::Content& content = GameRules::Content();
    return Rules::AllowanceOf(content, GameRules::Holdings(), *content.Building(buildingType->Uid()),
                              haveReqBuildingLvl);
}

std::vector<std::pair<BuildingTypeVO*, int32_t>> BuildingLookupController::GetBuildingsUnlockedBy(
    BuildingTypeVO* reqBuilding) const {
    const BuildingUpgradeCatalog* catalog = Service::BuildingUpgradeCatalog;
    OrderedMap<BuildingTypeVO*, int32_t> unlocked;
    for (BuildingTypeVO* record : Service::StaticDataController->GetAll<BuildingTypeVO>()) {
        if (record->BuildingRequirement() != reqBuilding->Uid() &&
            record->BuildingRequirement2() != reqBuilding->Uid()) {
            continue;
        }
        BuildingTypeVO* lowest = catalog->GetMinLevel(record);
        // Quantities are totals per level, so only the growth over the level below is new. With
        // maximums 2, 2 and 3 for levels 1 to 3, all requiring this building, the extras are 2, 0
        // and 1, which add up to 3 under the lowest level. Where no level below exists, the count
        // starts from 0.
        const BuildingTypeVO* below =
            record->Lvl() > lowest->Lvl() ? catalog->GetByLevel(record, record->Lvl() - 1) : nullptr;
        const int32_t extra = record->MaxQuantity() - (below ? below->MaxQuantity() : 0);
        if (extra > 0) {
            unlocked[lowest] += extra;
        }
    }
    return {unlocked.begin(), unlocked.end()};
}

BuildingTypeVO* BuildingLookupController::GetTroopUnlockRequirement(TroopTypeVO* troop) const {
    return GetRequiredBuilding(troop->BuildingRequirement());
}

BuildingTypeVO* BuildingLookupController::GetStarshipUnlockRequirement(SpecialAttackTypeVO* starship) const {
    return GetRequiredBuilding(starship->BuildingRequirement());
}

BuildingTypeVO* BuildingLookupController::GetEquipmentUnlockRequirement(EquipmentVO* equipment) const {
    return GetRequiredBuilding(equipment->BuildingRequirement());
}

// Each kind of item has its own catalog, so the type is tested first. Kinds other than troops and
// special attacks give null, which DoesMeetMinBuildingRequirement takes as no requirement.
BuildingTypeVO* BuildingLookupController::GetMinBuildingRequirement(IUpgradeableVO* item) const {
    if (Cast<TroopTypeVO>(item)) {
        return GetTroopUnlockRequirement(Service::TroopUpgradeCatalog->GetMinLevel(item));
    }
    if (Cast<SpecialAttackTypeVO>(item)) {
        return GetStarshipUnlockRequirement(Service::StarshipUpgradeCatalog->GetMinLevel(item));
    }
    return nullptr;
}

bool BuildingLookupController::DoesMeetMinBuildingRequirement(IUpgradeableVO* item) const {
    BuildingTypeVO* required = GetMinBuildingRequirement(item);
    return !required || HasConstructedBuilding(required);
}

std::vector<TroopTypeVO*> BuildingLookupController::GetTroopsUnlockedByBuilding(const std::string& buildingUid) const {
    return GetItemsUnlockedByBuilding<TroopTypeVO>(buildingUid, *Service::TroopUpgradeCatalog);
}

std::vector<SpecialAttackTypeVO*> BuildingLookupController::GetStarshipsUnlockedByBuilding(
    const std::string& buildingUid) const {
    return GetItemsUnlockedByBuilding<SpecialAttackTypeVO>(buildingUid, *Service::StarshipUpgradeCatalog);
}

// Returns the first level whose storage covers the slot, which is the lowest such level as long as
// the catalog lists levels in ascending order. With storage 1, 1 and 2, slot 2 gives the third
// level. Null means that no level offers that many slots.
BuildingTypeVO* BuildingLookupController::GetHeroSlotUnlockRequirement(BuildingTypeVO* heroBuilding,
                                                                       int32_t slotNumber) const {
    for (BuildingTypeVO* level : Service::BuildingUpgradeCatalog->GetUpgradeGroupLevels(heroBuilding->UpgradeGroup())) {
        if (level->Storage() >= slotNumber) {
            return level;
        }
    }
    return nullptr;
}

}  // namespace kelvos
