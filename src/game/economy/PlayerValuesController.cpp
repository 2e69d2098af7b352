/*
 * Turns the buildings on the board and the levels researched into the limits and the experience
 * that the world owner's inventory holds. OnEvent picks how much to redo: a troop upgrade touches
 * the experience alone, the other events it acts on run the whole of RecalculateAll. Housing room
 * comes from the shared rules over the owner's holdings, while currency room, armory room and
 * building experience are summed here from the finished buildings. Totals are worked out afresh
 * each time rather than adjusted, so a repeated event counts nothing twice.
 */
#include "game/economy/PlayerValuesController.h"

#include "game/board/BuildingLookupController.h"
#include "game/board/EntityController.h"
#include "game/board/Nodes.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/economy/GameRules.h"
#include "game/economy/UnlockController.h"
#include "game/economy/contracts/ContractUtils.h"
#include "game/economy/rules/DeployableRules.h"
#include "game/economy/rules/StoreFlows.h"
#include "game/economy/shared/HousingRules.h"
#include "game/player/Building.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/player/GamePlayer.h"
#include "game/player/inventory/ActiveArmory.h"
#include "game/player/inventory/Inventory.h"
#include "game/player/inventory/InventoryStorage.h"
#include "game/player/progress/LevelMap.h"
#include "game/player/progress/UnlockedLevelData.h"
#include "game/startup/states/ApplicationLoadState.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/startup/states/HomeState.h"
#include "game/startup/states/MapStates.h"
#include "game/startup/world/WorldTransitioner.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/units/SpecialAttackTypeVO.h"
#include "game/staticdata/records/units/TroopTypeVO.h"

namespace kelvos {
namespace {

// The records of the buildings that count, which those under construction do not.
template <class TNode>
std::vector<BuildingTypeVO*> FinishedBuildingTypes() {
    // Two buildings of one type and level share a record, which then stands in the list twice, so
    // that each building adds its own storage or experience.
    std::vector<BuildingTypeVO*> types;
    for (const TNode* node : *Service::EntityController->GetNodeList<TNode>()) {
        // The check goes by the key of the placed building, since the record it shares with others
        // cannot tell whether this one is still being built.
        if (!ContractUtils::IsBuildingConstructing(node->BuildingComp->BuildingTO->Key)) {
            types.push_back(node->BuildingComp->BuildingType);
        }
    }
    return types;
}

// A base that has no room at all gets that of a new player.
template <class TNode>
int32_t TotalBuildingStorage(int32_t newPlayerCapacity, std::optional<CurrencyType> currency = std::nullopt) {
    // With a currency given, records of other currencies are passed over; without one, each
    // finished building of the node type counts. Credit storages of 1,000 and 500 give 1,500,
    // whatever the new player's capacity is, because that is a fallback and not a base to add to.
    int32_t total = 0;
    for (const BuildingTypeVO* type : FinishedBuildingTypes<TNode>()) {
        if (!currency || type->Currency() == currency) {
            total += type->Storage();
        }
    }
    return total == 0 ? newPlayerCapacity : total;
}

// A unit earns its experience at the level that the owner has researched.
template <class Unit>
int32_t ExperienceOfUnits(GamePlayer* owner, const LevelMap& levels) {
    // A group has a record for each of its levels, and the equality test lets through just the one
    // at the researched level. A group researched to level 3 thus adds the Xp of its level 3
    // record, not the sum of levels 1 to 3.
    int32_t xp = 0;
    for (Unit* unit : Service::StaticDataController->GetAll<Unit>()) {
        const bool isOwners = unit->PlayerFacing() && unit->Faction() == owner->Faction() &&
                              unit->Lvl() == levels.GetLevel(unit->UpgradeGroup());
        // IsUnlocked insists on somewhere to put the missing building; the sum has no use for it.
        BuildingTypeVO* requirement = nullptr;
        if (isOwners && Service::UnlockController->IsUnlocked(owner, unit, UnlockController::UPGRADING, requirement)) {
            xp += unit->Xp();
        }
    }
    return xp;
}

// The owner of the base on show, who need not be the current player: on a visit the results must
// land in the inventory of the one whose buildings were counted.
Inventory& WorldOwnerInventory() {
    return *GameUtils::GetWorldOwner()->Inventory;
}

// By the rule that the local server's housing shares: a building under construction holds nothing, and one under
// upgrade holds what its level does until the upgrade is handed over.
int32_t HousingRoom(BuildingType housing, int32_t newPlayerCapacity) {
    return Rules::HousingRoom(GameRules::HoldingsOf(GameUtils::GetWorldOwner()), housing, newPlayerCapacity);
}

}  // namespace

// Service::EventManager must be in place before this is constructed, as the registration goes
// straight to it.
PlayerValuesController::PlayerValuesController() {
    Service::PlayerValuesController = this;
    Service::EventManager->RegisterObserver(this, {EventId::BuildingConstructed, EventId::BuildingLevelUpgraded,
                                                   EventId::TroopLevelUpgraded, EventId::WorldLoadComplete});
}

EatResponse PlayerValuesController::OnEvent(EventId id, const Cookie&) {
    const GameStateMachine* states = Service::GameStateMachine;
    // A first start opens on the story's battle while the game is still loading: that board is the enemy's, whose
    // storages would set the player's limits (materials 1,500 of 1,000), so only a home base counts then.
    const bool loadsHome = states->IsIn<ApplicationLoadState>() && Service::WorldTransitioner->IsCurrentWorldHome();
    const bool showsOwnersBase = loadsHome || states->IsIn<HomeState>() || states->IsIn<NeighborVisitState>();
    // The state matters to a finished world load alone. A building that is constructed or upgraded
    // leads to a full recalculation in whatever state the game is, while a load outside the states
    // above leaves the earlier limits standing.
    if (id == EventId::TroopLevelUpgraded) {
        RecalculateXP();
    } else if (id != EventId::WorldLoadComplete || showsOwnersBase) {
        RecalculateAll();
    }
    return EatResponse::NotEaten;
}

void PlayerValuesController::RecalculateAll() {
    RecalcuateTroopHousingCapacity();
    RecalculateHeroHousingCapacity();
    RecalculateChampionHousingCapacity();
    RecalculateStarshipHousingCapacity();
    RecalculateCurrencyCapacities();
    RecalculateXP();
    RecalculateMaxEquipmentCapacity();
    GameUtils::GetWorldOwner()->IsContrabandUnlocked = Service::BuildingLookupController->IsContrabandUnlocked();
    // Sent last, so that whoever reads the inventory in answer to it finds all the new capacities,
    // the experience and the contraband flag together. The single Recalculate methods do not send
    // it, so a caller that uses one alone has to tell the listeners itself.
    Service::EventManager->SendEvent(EventId::InventoryCapacityChanged);
}

// This and the next three methods differ just in the housing building, the storage that it fills
// and the fallback for a new player. A further kind of housing needs its own method and a call in
// RecalculateAll.
void PlayerValuesController::RecalcuateTroopHousingCapacity() {
    WorldOwnerInventory().Troop->SetTotalStorageCapacity(
        HousingRoom(BuildingType::Starport, GameConstants::NEW_PLAYER_TROOP_CAPACITY));
}

void PlayerValuesController::RecalculateHeroHousingCapacity() {
    WorldOwnerInventory().Hero->SetTotalStorageCapacity(
        HousingRoom(BuildingType::HeroMobilizer, GameConstants::NEW_PLAYER_HERO_CAPACITY));
}

void PlayerValuesController::RecalculateChampionHousingCapacity() {
    WorldOwnerInventory().Champion->SetTotalStorageCapacity(
        HousingRoom(BuildingType::ChampionPlatform, GameConstants::NEW_PLAYER_CHAMPION_CAPACITY));
}

void PlayerValuesController::RecalculateStarshipHousingCapacity() {
    WorldOwnerInventory().SpecialAttack->SetTotalStorageCapacity(
        HousingRoom(BuildingType::FleetCommand, GameConstants::NEW_PLAYER_STARSHIP_CAPACITY));
}

void PlayerValuesController::RecalculateCurrencyCapacities() {
    const std::pair<CurrencyType, int32_t> newPlayerCapacities[] = {
        {CurrencyType::Credits, GameConstants::NEW_PLAYER_CREDITS_CAPACITY},
        {CurrencyType::Materials, GameConstants::NEW_PLAYER_MATERIALS_CAPACITY},
        {CurrencyType::Contraband, GameConstants::NEW_PLAYER_CONTRABAND_CAPACITY},
    };
    Inventory& inventory = WorldOwnerInventory();
    // Each currency has its own sum and its own fallback, so a base with credit storages but none
    // for contraband still gets the new player's contraband capacity.
    for (const auto& [currency, newPlayerCapacity] : newPlayerCapacities) {
        inventory.SetItemCapacity(InventoryStorage::KeyOf(currency),
                                  TotalBuildingStorage<StorageNode>(newPlayerCapacity, currency));
    }

    // Reputation room follows the level of the squad center rather than a storage sum. The list
    // can be empty, in which case level 0 is looked up, and a result of 0 gives way to the new
    // player's capacity below.
    const SquadBuildingNode* squadCenter = Service::EntityController->GetNodeList<SquadBuildingNode>()->Head();
    const int32_t reputation =
        GameUtils::GetReputationCapacityForLevel(squadCenter ? squadCenter->BuildingComp->BuildingType->Lvl() : 0);
    inventory.SetItemCapacity(InventoryStorage::INVENTORY_REPUTATION,
                              reputation == 0 ? GameConstants::NEW_PLAYER_REPUTATION_CAPACITY : reputation);
}

void PlayerValuesController::RecalculateXP() {
    GamePlayer* owner = GameUtils::GetWorldOwner();
    int32_t xp = ExperienceOfUnits<TroopTypeVO>(owner, *owner->UnlockedLevels->Troops);
    // Starships have a level map of their own, so each kind of unit is measured against its own
    // research.
    xp += ExperienceOfUnits<SpecialAttackTypeVO>(owner, *owner->UnlockedLevels->Starships);
    for (const BuildingTypeVO* type : FinishedBuildingTypes<BuildingNode>()) {
        xp += type->Xp();
    }
    // ModifyXP is handed a difference, not a total: with 120 worked out and 100 held it gets 20,
    // and with both at 120 it gets 0. Passing the total would count the held experience again.
    owner->Inventory->ModifyXP(xp - owner->CurrentXPAmount());
}

void PlayerValuesController::RecalculateMaxEquipmentCapacity() {
    // The fallback is 0, so a base without a finished armory has no room for equipment, unlike the
    // currencies, which have a new player's minimum.
    Service::CurrentPlayer->ActiveArmory->SetMaxEquipmentCapacity(TotalBuildingStorage<ArmoryNode>(0));
}

}  // namespace kelvos
