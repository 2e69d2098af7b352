/*
 * Writes the base out as text, as it will stand once the due contracts are delivered, and hashes
 * such text and the currency amounts. CreateInfoStringForChecksum has the support controller split
 * the contracts into finished and remaining, matches finished jobs to buildings by key, then lists
 * what still runs. Finished jobs are applied in the text and not to the building records. A hash
 * depends on order, so buildings and contracts are both sorted before they are written.
 */
#include "game/economy/rules/StateChecksum.h"

#include "game/core/Service.h"
#include "game/economy/contracts/Contract.h"
#include "game/economy/contracts/ContractUtils.h"
#include "game/economy/contracts/ISupportController.h"
#include "game/player/Building.h"
#include "game/player/ContractTO.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/Map.h"
#include "game/server/PositionMap.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/views/world/editing/BaseLayoutToolController.h"

namespace kelvos::GameUtils {
namespace {

// The position is kept beside the record because it may be the last saved one, which differs from
// the record's own X and Z while a building is being moved.
struct ChecksumBuilding {
    const Building* record;
    Position position;
};

// In the order of their places, as the server knows them: it has not heard of moves inside the layout tool.
std::vector<ChecksumBuilding> BuildingsInChecksumOrder() {
    const BaseLayoutToolController* layoutTool = Service::BaseLayoutToolController;
    const bool useSavedPlaces = layoutTool && layoutTool->ShouldChecksumLastSaveData();

    std::vector<ChecksumBuilding> buildings;
    for (const Building* record : Service::CurrentPlayer->Map->Buildings) {
        if (useSavedPlaces) {
            buildings.push_back(
                {record,
                 {layoutTool->GetBuildingLastSavedX(record->Key), layoutTool->GetBuildingLastSavedZ(record->Key)}});
        } else {
            buildings.push_back({record, {record->X, record->Z}});
        }
    }
    // Ordered by X, then by Z: (3, 9) comes before (4, 1). The sort is stable, so buildings on the
    // same place keep the map's order.
    std::ranges::stable_sort(buildings, std::less(), [](const ChecksumBuilding& building) {
        return std::pair(building.position.X, building.position.Z);
    });
    return buildings;
}

const Contract* FindFinishedJob(const std::vector<Contract*>& finished, const std::string& buildingKey) {
    for (const Contract* contract : finished) {
        // A unit job can name the same building without changing it, so it is passed over here.
        if (!contract->IsUnit() && contract->ContractTO->BuildingKey == buildingKey) {
            return contract;
        }
    }
    return nullptr;
}

// The building as the job, which is due but not delivered, will leave it.
void AddBuildingLine(std::string& text, const ChecksumBuilding& building, const Contract* job) {
    // Without a job the type is Invalid. The tests below must all reject Invalid, because job is
    // dereferenced as soon as one of them holds.
    const DeliveryType type = job ? job->DeliveryType : DeliveryType::Invalid;
    const bool changesType = ContractUtils::IsUpgrade(type) || ContractUtils::IsSwap(type);
    // A resource building that is built, upgraded or swapped passes on the job's end time; any
    // other building passes 0.
    const bool restartsGenerator =
        (changesType || ContractUtils::IsConstruction(type)) &&
        Service::StaticDataController->Get<BuildingTypeVO>(job->ProductUid)->Type() == BuildingType::Resource;
    building.record->AddString(text, changesType ? job->ProductUid : "",
                               restartsGenerator ? job->ContractTO->EndTime : 0, building.position.X,
                               building.position.Z);
}

// The list is taken by value because it is sorted here, and the caller's order stays as it was.
void AddContractLines(std::string& text, std::vector<ContractTO*> contracts) {
    std::ranges::stable_sort(contracts, [](ContractTO* a, ContractTO* b) {
        return Service::ISupportController->SortContractTOByEndTime(a, b) < 0;
    });
    for (const ContractTO* contract : contracts) {
        contract->AddString(text);
    }
}

}  // namespace

// The additional contract ends up in one of two places: an instant upgrade is written into its
// building's line, anything else joins the running contracts.
std::string CreateInfoStringForChecksum(Contract* additionalContract, bool instantContract,
                                        bool simulateTroopContractUpdate, int32_t& crystals) {
    std::vector<Contract*> remaining;
    std::vector<Contract*> finished;
    Service::ISupportController->GetEstimatedUpdatedContractListsForChecksum(simulateTroopContractUpdate, remaining,
                                                                             finished);
    const bool isInstantUpgrade =
        instantContract && additionalContract && ContractUtils::IsUpgrade(additionalContract->DeliveryType);

    std::string text = "--Buildings--\n";
    for (const ChecksumBuilding& building : BuildingsInChecksumOrder()) {
        const Contract* job = FindFinishedJob(finished, building.record->Key);
        if (job && job->DeliveryType == DeliveryType::ClearClearable) {
            // A cleared obstacle gets no line at all, since it will be gone; what it stores is
            // added to the caller's crystals.
            crystals += building.record->CurrentStorage;
        } else if (isInstantUpgrade && additionalContract &&
                   additionalContract->ContractTO->BuildingKey == building.record->Key) {
            building.record->AddString(text, additionalContract->ProductUid, 0, building.position.X,
                                       building.position.Z);
            // Cleared so that the upgrade is not listed a second time among the running contracts.
            additionalContract = nullptr;
        } else {
            AddBuildingLine(text, building, job);
        }
    }

    if (additionalContract) {
        remaining.push_back(additionalContract);
    }
    std::vector<ContractTO*> running;
    for (const Contract* contract : remaining) {
        running.push_back(contract->ContractTO);
    }
    text += "--Contracts--\n";
    AddContractLines(text, running);
    // Until the base has loaded, the contracts are still as the login brought them.
    AddContractLines(text, ToPointers(Service::ISupportController->GetUninitializedContractData()));
    return text;
}

// Starts at 23 and takes hash * 31 + unit for each unit, wrapping at 32 bits. "A" gives 23 * 31 +
// 65 = 778 and "AB" gives 778 * 31 + 66 = 24184; an empty text gives 23. The arithmetic is
// unsigned because signed overflow would be undefined.
int64_t StringHash(std::string_view text) {
    constexpr uint32_t SEED = 23;
    constexpr uint32_t MULTIPLIER = 31;

    uint32_t hash = SEED;
    for (const char16_t unit : Text::ToUtf16(text)) {
        hash = hash * MULTIPLIER + unit;
    }
    // The detour through int32_t makes the upper half negative: 0xFFFFFFFF comes back as -1, not
    // 4294967295.
    return static_cast<int32_t>(hash);
}

// The 64-bit factors widen each product before the XOR. One credit and one material give 8191 ^
// 524287 = 516096.
int64_t CalculateResourceChecksum(int32_t credits, int32_t materials, int32_t contraband, int32_t crystals) {
    constexpr int64_t CREDITS_FACTOR = 8'191;
    constexpr int64_t MATERIALS_FACTOR = 524'287;
    constexpr int64_t CONTRABAND_FACTOR = 2'147'483'647;
    constexpr int64_t CRYSTALS_FACTOR = 68'718'952'447;

    return (credits * CREDITS_FACTOR) ^ (materials * MATERIALS_FACTOR) ^ (contraband * CONTRABAND_FACTOR) ^
           (crystals * CRYSTALS_FACTOR);
}

}  // namespace kelvos::GameUtils
