/*
 * Resolves the uids in shard shop records into the records they name, on first use, and caches the
 * result in each object. GetCost goes through GetTotalQuantity, which fills the cost cache, so its
 * range check and its lookup see the same list.
 */
#include "game/staticdata/records/store/ShardRecords.h"

#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/economy/rules/CostUtils.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/CellReaders.h"
#include "game/staticdata/records/store/CostVO.h"
#include "game/staticdata/sheets/Row.h"

namespace kelvos {

CostVO* ShardShopPoolVO::GetCost(int32_t index) {
    if (index < 0 || index >= GetTotalQuantity()) {
        Service::Logger->ErrorFormat("Cannot determine cost index {0} of cost schedule for {1} (strings: {2})", index,
                                     Uid(), Text::Join(CostStrings(), ","));
        return nullptr;
    }
    return costs[index];
}

int32_t ShardShopPoolVO::GetTotalQuantity() {
    // Empty also means not loaded yet, so a pool without cost strings runs the loop again at each
    // call and still counts 0.
    if (costs.empty()) {
        PopulateCosts();
    }
    return CountOf(costs);
}

void ShardShopPoolVO::PopulateCosts() {
    std::vector<Ref<CostVO>> found;
    // Order matters: the entry at index 0 is the price of the first purchase.
    for (const std::string& uid : CostStrings()) {
        found.emplace_back(CostUtils::CombineCurrenciesForShards(Service::StaticDataController->Get<CostVO>(uid)));
    }
    costs = std::move(found);
}

void ShardShopSeriesVO::ReadRow(const Row& row) {
    using CellReaders::ReadDate;
    SetStartDate(ReadDate(row, "startDate", "ShardShopSeries Start Date Not Specified").value_or(DateTime::MinValue()));
    SetEndDate(ReadDate(row, "endDate", "ShardShopSeries End Date Not Specified").value_or(DateTime::MinValue()));
}

ShardShopPoolVO* ShardShopSeriesVO::GetPool(int32_t slotIndex) {
    if (poolSlots.empty()) {
        std::vector<Ref<ShardShopPoolVO>> found;
        for (const std::string& uid : {Pool0String(), Pool1String(), Pool2String(), Pool3String(), Pool4String()}) {
            // With pool_1 blank and the rest filled, slot 1 is pool_2 and slot 3 is pool_4, so
            // slot 4 is null.
            if (!uid.empty()) {
                found.emplace_back(Service::StaticDataController->Get<ShardShopPoolVO>(uid));
            }
        }
        poolSlots = std::move(found);
    }
    return slotIndex >= 0 && slotIndex < CountOf(poolSlots) ? poolSlots[slotIndex].Get() : nullptr;
}

}  // namespace kelvos
