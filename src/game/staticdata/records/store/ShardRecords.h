#pragma once

#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/RecordInterfaces.h"
#include "game/staticdata/records/StaticRecord.h"

namespace kelvos {

class CostVO;
class Row;

// A fragment of a unit: enough of them unlock it or research its next level.
class ShardVO final : public StaticRecord {
public:
    using StaticRecord::StaticRecord;

    KELVOS_COLUMN(std::string, AssetName, "assetName");
    KELVOS_COLUMN(std::string, BundleName, "bundleName");
    KELVOS_COLUMN(std::string, StringNameId, "stringName");
    KELVOS_COLUMN(std::string, StringDescId, "stringDesc");
    KELVOS_COLUMN(ShardQuality, Quality, "quality");
    // "specialAttack" for a starship; anything else means a troop.
    KELVOS_COLUMN(std::string, TargetType, "targetType");
    KELVOS_COLUMN(std::string, TargetGroupId, "targetGroupId");
};

// What one slot of the shard shop offers, and the price of each purchase in turn.
class ShardShopPoolVO final : public StaticRecord {
public:
    using StaticRecord::StaticRecord;

    KELVOS_COLUMN(std::string, RovuzCrateSupplyPool, "rovuzCrateSupplyPool");
    KELVOS_COLUMN(std::string, EmpireCrateSupplyPool, "empireCrateSupplyPool");
    KELVOS_COLUMN(StringList, CostStrings, "costs");

    // Null, with an error, beyond the last purchase.
    CostVO* GetCost(int32_t index);
    int32_t GetTotalQuantity();

private:
    // On first use, because the costs load after the pools.
    void PopulateCosts();

    std::vector<Ref<CostVO>> costs;
};

// One season of the shard shop.
class ShardShopSeriesVO final : public StaticRecord {
public:
    using StaticRecord::StaticRecord;

    KELVOS_VALUE(DateTime, StartDate);
    KELVOS_VALUE(DateTime, EndDate);
    KELVOS_COLUMN(std::string, InfonetTitle, "infonetTitle");
    KELVOS_COLUMN(std::string, ShardShopDesc, "shardShopDesc");
    KELVOS_COLUMN(std::string, ShardShopTextureBG, "infonetTextureBG");
    KELVOS_COLUMN(std::string, Pool0String, "pool_0");
    KELVOS_COLUMN(std::string, Pool1String, "pool_1");
    KELVOS_COLUMN(std::string, Pool2String, "pool_2");
    KELVOS_COLUMN(std::string, Pool3String, "pool_3");
    KELVOS_COLUMN(std::string, Pool4String, "pool_4");

    // Empty cells leave no gap in the slots. Null beyond the last.
    ShardShopPoolVO* GetPool(int32_t slotIndex);

protected:
    void ReadRow(const Row& row) override;

private:
    std::vector<Ref<ShardShopPoolVO>> poolSlots;
};

}  // namespace kelvos
