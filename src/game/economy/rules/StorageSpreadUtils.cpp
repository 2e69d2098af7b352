/*
 * Works out how full each storage building should look, because the player's currencies and troops
 * are held as totals and not per building. Currency is computed on request for one storage.
 * Starports keep their state in the meter component: a percentage to show and a fill size in troop
 * units. UpdateAllStarportFullnessMeters recomputes both from the stored troops, while the two
 * AddTroop functions each adjust one of them for a single troop.
 */
#include "game/economy/rules/StorageSpreadUtils.h"

#include "game/board/EntityController.h"
#include "game/board/Nodes.h"
#include "game/board/SmartEntity.h"
#include "game/board/views/MeterShaderComponent.h"
#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/core/containers/PriorityList.h"
#include "game/economy/contracts/ContractUtils.h"
#include "game/economy/rules/DeployableRules.h"
#include "game/player/GamePlayer.h"
#include "game/player/inventory/Inventory.h"
#include "game/player/inventory/InventoryStorage.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/units/TroopTypeVO.h"

namespace kelvos::StorageSpreadUtils {
namespace {

int32_t CapacityOfBuilding(const SmartEntity* building) {
    return building->BuildingComp->BuildingType->Storage();
}

// The ID breaks ties between equal capacities. This sort is not stable, so without it equal
// buildings could change places from one call to the next.
void SortSmallestFirst(std::vector<SmartEntity*>& buildings) {
    std::ranges::sort(buildings, std::less(), [](const SmartEntity* building) {
        return std::pair(CapacityOfBuilding(building), building->ID);
    });
}

std::vector<SmartEntity*> FinishedStarports() {
    std::vector<SmartEntity*> starports = EntitiesOf(Service::EntityController->GetNodeList<StarportNode>());
    std::erase_if(starports, [](SmartEntity* starport) { return ContractUtils::IsBuildingConstructing(starport); });
    return starports;
}

// The size of every stored troop, largest first.
std::vector<int32_t> SizesOfStoredTroops() {
    std::vector<int32_t> sizes;
    for (const InventoryItemAmountTO& item : GameUtils::GetAllWorldOwnerTroopCounts()) {
        if (const auto* troop = Service::StaticDataController->GetOptional<TroopTypeVO>(item.ItemUId)) {
            // One entry per troop, not per kind: three troops of size 2 give 2, 2, 2. Items that
            // are not troops are skipped.
            sizes.insert(sizes.end(), item.ItemAmount, troop->Size());
        }
    }
    std::ranges::sort(sizes, std::greater());
    return sizes;
}

// Gives a troop to the first starport in the rotation that takes it whole, which then moves back in line.
bool DealWholeTroop(int32_t size, std::vector<int32_t>& freeRoom, Int32PriorityList& rotation) {
    // Entries are tried in the rotation's order, and a starport that lacks room keeps its place
    // for the next, smaller troop.
    for (int32_t place = 0; place < rotation.Count(); ++place) {
        const auto [starport, priority] = rotation.Get(place);
        if (freeRoom[starport] >= size) {
            freeRoom[starport] -= size;
            rotation.RemoveAt(place);
            // The priority drops by the size times the number of starports, so a large troop costs
            // more turns than a small one. With three starports at 0, -1 and -2, a troop of size 2
            // sends the first to -6. Drops are multiples of the count, so no two priorities ever
            // become equal.
            rotation.Add(starport, priority - CountOf(freeRoom) * size);
            return true;
        }
    }
    return false;
}

// Splits a troop that fits nowhere whole. Size 3 over free rooms 1 and 3 leaves 0 and 1. Whatever
// exceeds the total room is dropped, so no room goes below zero.
void PourTroop(int32_t size, std::vector<int32_t>& freeRoom) {
    for (int32_t& room : freeRoom) {
        const int32_t taken = Clamp(room, 0, size);
        room -= taken;
        size -= taken;
    }
}

// A capacity of 0 reads as empty instead of dividing by zero.
float ShareOfCapacity(int32_t amount, const SmartEntity* starport) {
    const int32_t capacity = CapacityOfBuilding(starport);
    return capacity == 0 ? 0.0f : static_cast<float>(amount) / static_cast<float>(capacity);
}

}  // namespace

// Walks the storages from the smallest up, handing each an even share of what is left. With
// capacities 100, 100, 500 and an amount of 600, the share is 200, so both small ones hold 100;
// the last gets 400 / 1 = 400. With an amount of 150 the share is 50 and every storage holds 50.
int32_t CalculateAssumedCurrencyInStorage(CurrencyType currencyType, SmartEntity* storageEntity) {
    if (!storageEntity || !InventoryStorage::IsSoftCurrency(currencyType)) {
        return 0;
    }
    std::vector<SmartEntity*> storages = EntitiesOf(Service::EntityController->GetNodeList<StorageNode>());
    std::erase_if(storages, [&](const SmartEntity* storage) {
        return storage->BuildingComp->BuildingType->Currency() != currencyType;
    });
    SortSmallestFirst(storages);

    int32_t amount = GameUtils::GetWorldOwner()->Inventory->GetItemAmount(InventoryStorage::KeyOf(currencyType));
    int32_t storagesLeft = CountOf(storages);
    int32_t share = 0;
    std::optional<int32_t> previousCapacity;
    for (const SmartEntity* storage : storages) {
        const int32_t capacity = CapacityOfBuilding(storage);
        // The share is computed once per group of equal capacities, so that its members show the
        // same amount. The empty optional makes the first storage start a group.
        if (std::exchange(previousCapacity, capacity) != capacity) {
            share = amount / storagesLeft;
        }
        // Once one storage is not full, all the larger ones hold the same.
        const int32_t held = std::min(capacity, share);
        // Storages are told apart by capacity alone, as equal ones hold the same.
        if (held < capacity || capacity == CapacityOfBuilding(storageEntity)) {
            return held;
        }
        amount -= held;
        --storagesLeft;
    }
    return 0;
}

void UpdateAllStarportFullnessMeters() {
    std::vector<SmartEntity*> starports = FinishedStarports();
    SortSmallestFirst(starports);

    std::vector<int32_t> freeRoom;
    Int32PriorityList rotation;
    for (int32_t i = 0; i < CountOf(starports); ++i) {
        freeRoom.push_back(CapacityOfBuilding(starports[i]));
        // Falling priorities 0, -1, -2 put the smallest starport first in line.
        rotation.Add(i, -i);
    }
    for (const int32_t size : SizesOfStoredTroops()) {
        if (!DealWholeTroop(size, freeRoom, rotation)) {
            PourTroop(size, freeRoom);
        }
    }
    for (size_t i = 0; i < starports.size(); ++i) {
        const int32_t filled = CapacityOfBuilding(starports[i]) - freeRoom[i];
        SetStarportFullnessPercent(starports[i], ShareOfCapacity(filled, starports[i]));
        SetStarportFillSize(starports[i], filled);
    }
}

// Compares fill sizes, not percentages; between equal fills the smaller capacity wins. Null when
// no starport is finished.
SmartEntity* FindLeastFullStarport() {
    const std::vector<SmartEntity*> starports = FinishedStarports();
    const auto fillThenCapacity = [](SmartEntity* starport) {
        return std::pair(GetStarportFillSize(starport), CapacityOfBuilding(starport));
    };
    return starports.empty() ? nullptr : std::ranges::min(starports, std::less(), fillThenCapacity);
}

// Raises the fill size but leaves the shown percentage alone, so FindLeastFullStarport already
// counts the troop.
void AddTroopToStarportReserve(SmartEntity* starport, TroopTypeVO* troop) {
    if (starport) {
        SetStarportFillSize(starport, GetStarportFillSize(starport) + troop->Size());
    }
}

void AddTroopToStarportVisually(SmartEntity* starport, TroopTypeVO* troop) {
    if (!starport || !troop || !starport->BuildingComp) {
        return;
    }
    const float fullness = GetStarportFullnessPercent(starport) + ShareOfCapacity(troop->Size(), starport);
    // The troop does not fit here by this reckoning, so the whole spread is computed afresh from
    // the stored troops.
    if (fullness > 1.0f) {
        UpdateAllStarportFullnessMeters();
    } else {
        SetStarportFullnessPercent(starport, fullness);
    }
}

float GetStarportFullnessPercent(SmartEntity* starport) {
    return starport->MeterShaderComp ? starport->MeterShaderComp->Percentage : 0.0f;
}

void SetStarportFullnessPercent(SmartEntity* starport, float percent) {
    if (MeterShaderComponent* meter = starport->MeterShaderComp) {
        meter->UpdatePercentage(percent);
        Service::EventManager->SendEvent(EventId::StarportMeterUpdated, meter);
    }
}

int32_t GetStarportFillSize(SmartEntity* starport) {
    return starport->MeterShaderComp ? starport->MeterShaderComp->FillSize : 0;
}

void SetStarportFillSize(SmartEntity* starport, int32_t fillSize) {
    if (starport->MeterShaderComp) {
        starport->MeterShaderComp->FillSize = fillSize;
    }
}

}  // namespace kelvos::StorageSpreadUtils
