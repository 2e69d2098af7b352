#pragma once

#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/RecordInterfaces.h"
#include "game/staticdata/records/StaticRecord.h"

namespace kelvos {

class Row;

// One thing that can come out of a crate, and who may get it.
class CrateSupplyVO final : public StaticRecord {
public:
    using StaticRecord::StaticRecord;

    KELVOS_COLUMN(StringList, CrateSupplyPoolUids, "crateSupplyPoolUid");
    KELVOS_COLUMN(int32_t, PoolInstances, "poolInstances");
    KELVOS_COLUMN(FactionType, Faction, "faction");
    KELVOS_COLUMN(StringList, PlanetIds, "planet");
    KELVOS_VALUE(std::vector<FeatureContextType>, FeatureContexts);
    KELVOS_COLUMN(int32_t, MinHQLevel, "minHQ");
    KELVOS_COLUMN(int32_t, MaxHQLevel, "maxHQ");
    KELVOS_COLUMN(SupplyType, Type, "rewardType");
    KELVOS_COLUMN(std::string, RewardUid, "rewardUid");
    // Units come in a fixed amount; currencies and shards by the scale.
    KELVOS_COLUMN(int32_t, Amount, "amount");
    KELVOS_COLUMN(std::string, ScalingUid, "scalingUid");
    KELVOS_COLUMN(std::string, DataCardId, "dataCard");
    KELVOS_COLUMN(std::string, RewardAnimationTierSfx, "rewardTierSfx");

protected:
    void ReadRow(const Row& row) override;
};

// A pool that a crate draws from. Its members are the supplies that name it.
class CrateSupplyPoolVO final : public StaticRecord {
public:
    using StaticRecord::StaticRecord;

    KELVOS_COLUMN(std::string, FallbackSupplyUid, "fallbackUid");
    KELVOS_COLUMN(std::string, FallbackPoolUid, "fallbackPoolUid");
    KELVOS_COLUMN(int32_t, LuckThreshold, "luckThreshold");
    KELVOS_COLUMN(bool, RequiresArmory, "reqArmory");
};

// An amount for each headquarters level.
class CrateSupplyScaleVO final : public StaticRecord {
public:
    using StaticRecord::StaticRecord;

    KELVOS_COLUMN(int32_t, HQ2, "HQ2");
    KELVOS_COLUMN(int32_t, HQ3, "HQ3");
    KELVOS_COLUMN(int32_t, HQ4, "HQ4");
    KELVOS_COLUMN(int32_t, HQ5, "HQ5");
    KELVOS_COLUMN(int32_t, HQ6, "HQ6");
    KELVOS_COLUMN(int32_t, HQ7, "HQ7");
    KELVOS_COLUMN(int32_t, HQ8, "HQ8");
    KELVOS_COLUMN(int32_t, HQ9, "HQ9");
    KELVOS_COLUMN(int32_t, HQ10, "HQ10");
    KELVOS_COLUMN(int32_t, HQ11, "HQ11");

    // HQ2 for every level outside 2 to 11, as the server has it.
    int32_t GetHQScaling(int32_t hq) const;
};

}  // namespace kelvos
