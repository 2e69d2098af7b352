/*
 * Changes the units waiting at home, the champions and the creature traps. Wanted unit counts are
 * checked against static data and storage room and then turned into differences, because
 * InventoryStorage is modified by an amount to add. A champion has a second state besides its
 * stock, the item capacity, which has to be restored before the stock is. A trapped creature is
 * recorded in two places, the trap data with its ready flag and the building's CurrentStorage;
 * finishing a capture and killing the creature update both.
 */
#include "game/player/CurrentPlayer.h"

#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/economy/rules/StorageSpreadUtils.h"
#include "game/player/Building.h"
#include "game/player/Map.h"
#include "game/player/ModelReading.h"
#include "game/player/inventory/CreatureTrapData.h"
#include "game/player/inventory/Inventory.h"
#include "game/player/inventory/InventoryStorage.h"
#include "game/player/progress/LevelMap.h"
#include "game/player/progress/UnlockedLevelData.h"
#include "game/player/values/TrapEventData.h"
#include "game/startup/states/EditStates.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/startup/states/HomeState.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/buildings/TrapTypeVO.h"
#include "game/staticdata/records/units/SpecialAttackTypeVO.h"
#include "game/staticdata/records/units/TroopTypeVO.h"

// The current player's units at home, champions and trapped creatures.

namespace kelvos {
namespace {

// Logs a missing record itself and returns null, so callers only have to stop; kind serves just
// the message.
template <class Record>
Record* FindUnitOrComplain(const std::string& uid, std::string_view kind) {
    Record* record = Service::StaticDataController->GetOptional<Record>(uid);
    if (!record) {
        Service::Logger->Error(Concat(kind, " does not exist: ", uid));
    }
    return record;
}

// Checks only that the building exists, not that it is a creature trap.
Building* FindCreatureTrapOrComplain(const Map& map, const std::string& buildingId) {
    Building* building = map.GetBuildingByKey(buildingId);
    if (!building) {
        Service::Logger->Error("Creature trap building not found for id : " + buildingId);
    }
    return building;
}

}  // namespace

// Hands out the storage's own map by reference, so later changes of the counts show through it;
// the reference must not outlive the storage.
const OrderedMap<std::string, Ref<InventoryEntry>>& CurrentPlayer::GetAllTroops() const {
    return Inventory->Troop->GetInternalStorage();
}

const OrderedMap<std::string, Ref<InventoryEntry>>& CurrentPlayer::GetAllSpecialAttacks() const {
    return Inventory->SpecialAttack->GetInternalStorage();
}

const OrderedMap<std::string, Ref<InventoryEntry>>& CurrentPlayer::GetAllHeroes() const {
    return Inventory->Hero->GetInternalStorage();
}

const OrderedMap<std::string, Ref<InventoryEntry>>& CurrentPlayer::GetAllChampions() const {
    return Inventory->Champion->GetInternalStorage();
}

bool CurrentPlayer::SetTroopCount(const std::string& uid, int32_t amount) {
    const auto* troop = FindUnitOrComplain<TroopTypeVO>(uid, "Troop");
    // The record is tested first, so an unknown uid gives false before its size is read or the
    // storage is touched.
    return troop && SetDeployableCount(uid, amount, Inventory->Troop, troop->Size());
}

bool CurrentPlayer::SetSpecialAttackCount(const std::string& uid, int32_t amount) {
    const auto* starship = FindUnitOrComplain<SpecialAttackTypeVO>(uid, "Special Attack");
    return starship && SetDeployableCount(uid, amount, Inventory->SpecialAttack, starship->Size());
}

bool CurrentPlayer::SetHeroCount(const std::string& uid, int32_t amount) {
    const auto* hero = FindUnitOrComplain<TroopTypeVO>(uid, "Hero");
    return hero && SetDeployableCount(uid, amount, Inventory->Hero, hero->Size());
}

// Sets stock only; the capacity that marks a champion as alive is left to OnChampionKilled and
// OnChampionRepaired.
bool CurrentPlayer::SetChampionCount(const std::string& uid, int32_t amount) {
    const auto* champion = FindUnitOrComplain<TroopTypeVO>(uid, "Champion");
    return champion && SetDeployableCount(uid, amount, Inventory->Champion, champion->Size());
}

bool CurrentPlayer::SetDeployableCount(const std::string& uid, int32_t amount, InventoryStorage* storage,
                                       int32_t size) {
    if (amount < 0) {
        Service::Logger->Debug("Cannot set a deployable count less than zero. uid: " + uid);
        return false;
    }
    // The whole new amount has to fit beside the units of this kind that are there already.
    if (storage->GetTotalStorageAmount() + amount * size > storage->GetTotalStorageCapacity()) {
        Service::Logger->Debug("Not enough capacity for deployable. uid: " + uid);
        return false;
    }
    // ModifyItemAmount adds to what is held, so the target becomes a difference: going from 3 to 5
    // passes 2, and from 5 to 3 passes -2.
    storage->ModifyItemAmount(uid, amount - storage->GetItemAmount(uid));
    return true;
}

void CurrentPlayer::RemoveTroop(const std::string& uid, int32_t delta) {
    RemoveDeployable(uid, Inventory->Troop, delta);
}

void CurrentPlayer::RemoveSpecialAttack(const std::string& uid, int32_t delta) {
    RemoveDeployable(uid, Inventory->SpecialAttack, delta);
}

void CurrentPlayer::RemoveHero(const std::string& uid, int32_t delta) {
    RemoveDeployable(uid, Inventory->Hero, delta);
}

void CurrentPlayer::RemoveDeployable(const std::string& uid, InventoryStorage* storage, int32_t delta) {
    const int32_t count = storage->GetItemAmount(uid);
    if (count < delta) {
        Service::Logger->WarnFormat("Can not set a deployable count less than zero. uid: {0}, amount{1}, delta: {2}",
                                    uid, count, delta);
    }
    // The warning does not stop the removal: with 2 held and 5 to remove, min gives 2, the change
    // is -2 and 0 are left.
    storage->ModifyItemAmount(uid, -std::min(delta, count));
}

void CurrentPlayer::RemoveAllDeployables() {
    for (InventoryStorage* storage :
         {Inventory->Troop, Inventory->SpecialAttack, Inventory->Hero, Inventory->Champion}) {
        for (const std::string& uid : storage->GetItemKeys()) {
            storage->ClearItemAmount(uid);
        }
    }
    // The storages are emptied in any state, but the starport meters are updated only while the
    // home or base editing state is active.
    if (Service::GameStateMachine->IsIn<HomeState>() || Service::GameStateMachine->IsIn<EditBaseState>()) {
        StorageSpreadUtils::UpdateAllStarportFullnessMeters();
    }
}

void CurrentPlayer::OnChampionKilled(const std::string& uid) {
    RemoveChampionFromInventory(uid);
    // Capacity 0 keeps AddChampionToInventoryIfAlive from putting the champion back before it is
    // repaired.
    Inventory->Champion->SetItemCapacity(uid, 0);
}

void CurrentPlayer::OnChampionRepaired(const std::string& uid) {
    RemoveChampionFromInventory(uid);
    // Has to come before the add below, which does nothing while the capacity is 0.
    Inventory->Champion->SetItemCapacity(uid, 1);
    AddChampionToInventoryIfAlive(uid);
}

void CurrentPlayer::RemoveChampionFromInventory(const std::string& uid) {
    InventoryStorage* champions = Inventory->Champion;
    // Adding the negative of the held amount brings the stock to 0 whatever it was.
    champions->ModifyItemAmount(uid, -champions->GetItemAmount(uid));
}

void CurrentPlayer::AddChampionToInventoryIfAlive(const std::string& uid) {
    InventoryStorage* champions = Inventory->Champion;
    if (champions->GetItemCapacity(uid) != 0) {
        // Adds the difference to 1, so repeated calls keep a single champion: 0 held adds 1, and 1
        // held adds 0.
        champions->ModifyItemAmount(uid, 1 - champions->GetItemAmount(uid));
    }
}

// Null means that the building has no trap data yet, which StartCreatureCapture takes as the cue
// to make some.
CreatureTrapData* CurrentPlayer::GetCreatureTrapForBuilding(const std::string& buildingId) const {
    for (CreatureTrapData* trap : CreatureTraps) {
        if (trap->BuildingId == buildingId) {
            return trap;
        }
    }
    return nullptr;
}

std::vector<CreatureTrapData*> CurrentPlayer::GetReadyCreatureTraps() const {
    // ToPointers builds a separate list, so the erase drops pointers only and CreatureTraps keeps
    // its entries.
    std::vector<CreatureTrapData*> ready = ToPointers(CreatureTraps);
    std::erase_if(ready, [](const CreatureTrapData* trap) { return !trap->Ready; });
    return ready;
}

void CurrentPlayer::StartCreatureCapture(TroopTypeVO* troopType, const std::string& buildingId, TrapTypeVO* trapVO) {
    // Tested before any change, so no trap data is made for a building the map does not know.
    if (!FindCreatureTrapOrComplain(*Map, buildingId)) {
        return;
    }
    const std::string& specialAttackId = trapVO->ShipTED()->SpecialAttackName;
    CreatureTrapData* trap = GetCreatureTrapForBuilding(buildingId);
    if (!trap) {
        // New data starts as not ready; FinishCreatureCapture raises the flag.
        CreatureTraps.emplace_back(New<CreatureTrapData>(buildingId, troopType->Uid(), specialAttackId, false));
        return;
    }
    // A later capture reuses the building's entry. The flag goes down first, so the new creature
    // is not taken for ready while its capture still runs.
    trap->UpdateReadyFlag(false);
    trap->SetSpecialAttackId(specialAttackId);
    trap->SetChampionUid(troopType->Uid());
}

void CurrentPlayer::FinishCreatureCapture(const std::string& buildingId) {
    Building* building = FindCreatureTrapOrComplain(*Map, buildingId);
    if (!building) {
        return;
    }
    CreatureTrapData* trap = GetCreatureTrapForBuilding(buildingId);
    if (!trap) {
        Service::Logger->Error("Creature trap data not found for building id : " + buildingId);
        return;
    }
    // Both lookups have succeeded by now, so the building and the ready flag change together; the
    // early returns leave both as they were.
    building->CurrentStorage = 1;
    trap->UpdateReadyFlag(true);
}

void CurrentPlayer::OnCreatureKilled(const std::string& creatureUid) {
    const CreatureTrapData* trap = RemoveCreatureFromTrap(creatureUid);
    // A null trap has already been logged by RemoveCreatureFromTrap. If the map no longer has the
    // building, only the trap data changes.
    if (Building* building = trap ? Map->GetBuildingByKey(trap->BuildingId) : nullptr) {
        building->CurrentStorage = 0;
    }
}

CreatureTrapData* CurrentPlayer::RemoveCreatureFromTrap(const std::string& creatureUid) {
    for (CreatureTrapData* trap : CreatureTraps) {
        // ChampionUid holds the creature's uid in trap data. The search stops at the first match,
        // and the uid stays in the trap; only the ready flag drops.
        if (trap->ChampionUid == creatureUid) {
            trap->UpdateReadyFlag(false);
            return trap;
        }
    }
    Service::Logger->Error("Trying to remove a creature: " + creatureUid + ", when the trap data is null");
    return nullptr;
}

void CurrentPlayer::SetupCreatureTrapData(const std::string& nextCreatureUid, const std::string& buildingId,
                                          TrapTypeVO* trapVO) {
    // The uid must name a known troop, since the record is used without a null test.
    auto* creature = Service::StaticDataController->Get<TroopTypeVO>(nextCreatureUid);
    const std::string& group = creature->UpgradeGroup();
    LevelMap* levels = UnlockedLevels->Troops;
    // Only ever raises a level: with level 3 unlocked, a creature of level 5 sets it and one of
    // level 2 leaves it. A group without a level yet takes the creature's.
    if (!levels->Has(group) || levels->GetLevel(group) < creature->Lvl()) {
        levels->SetLevel(creature);
    }

    // The first trap is made with the new creature already in it, so the replacement loop is not
    // needed and the method returns.
    if (CreatureTraps.empty() && trapVO && !buildingId.empty()) {
        CreatureTraps.emplace_back(
            New<CreatureTrapData>(buildingId, nextCreatureUid, trapVO->ShipTED()->SpecialAttackName, false));
        return;
    }
    // A researched creature replaces its old level in every trap.
    for (CreatureTrapData* trap : CreatureTraps) {
        // Matches by upgrade group, not by uid, so an older level of the same creature is found
        // while traps with other creatures keep theirs.
        if (Service::StaticDataController->Get<TroopTypeVO>(trap->ChampionUid)->UpgradeGroup() == group) {
            trap->SetChampionUid(nextCreatureUid);
        }
    }
}

void CurrentPlayer::UpdateCreatureTrapData(const Json& raw) {
    // The new list takes the place of the old one, so traps that the server does not send are
    // gone.
    CreatureTraps = ReadEach<CreatureTrapData>(raw);
}

}  // namespace kelvos
