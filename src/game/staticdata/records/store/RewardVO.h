/*
 * Keeps the contents of a reward apart from the offer to claim it. RewardVO lists what is given,
 * with its entries left as unparsed strings, and LimitedTimeRewardVO names a reward by uid and
 * adds a title and a time window. Nothing here resolves that uid, so a reader has to look the
 * reward up.
 */
#pragma once

#include "game/staticdata/records/RecordInterfaces.h"
#include "game/staticdata/records/StaticRecord.h"

namespace kelvos {

class Row;

// Things that a player receives at once. An entry with an amount or a level reads "uid:number".
class RewardVO final : public StaticRecord {
public:
    using StaticRecord::StaticRecord;

    // The number is not split off here: an entry such as "abc:5" stays one string until a reader
    // parses it.
    KELVOS_COLUMN(StringList, CurrencyRewards, "currencyRewards");
    KELVOS_COLUMN(StringList, ShardRewards, "shardRewards");
    KELVOS_COLUMN(StringList, BuildingUnlocks, "buildingUnlocks");
    KELVOS_COLUMN(StringList, TroopRewards, "troopRewards");
    KELVOS_COLUMN(StringList, TroopUnlocks, "troopUnlocks");
    KELVOS_COLUMN(StringList, SpecialAttackRewards, "specAttackRewards");
    KELVOS_COLUMN(StringList, SpecialAttackUnlocks, "specAttackUnlocks");
    KELVOS_COLUMN(StringList, HeroRewards, "heroRewards");
    KELVOS_COLUMN(StringList, HeroUnlocks, "heroUnlocks");
    KELVOS_COLUMN(StringList, BuildingInstantRewards, "buildingInstantRewards");
    KELVOS_COLUMN(StringList, BuildingInstantUpgrades, "buildingInstantUpgrades");
    KELVOS_COLUMN(StringList, TroopResearchInstantUpgrades, "troopResearchInstantUpgrades");
    KELVOS_COLUMN(StringList, HeroResearchInstantUpgrades, "heroResearchInstantUpgrades");
    KELVOS_COLUMN(StringList, SpecAttackResearchInstantUpgrades, "specAttackResearchInstantUpgrades");
    // These last three are single strings, not lists, so each holds one cell as a whole.
    KELVOS_COLUMN(std::string, KobitRewards, "kobits");
    KELVOS_COLUMN(std::string, ProtectionRewards, "protectionReward");
    KELVOS_COLUMN(std::string, CrateReward, "crateReward");
};

// A reward that a news-feed entry lets the player claim.
class LimitedTimeRewardVO final : public StaticRecord {
public:
    using StaticRecord::StaticRecord;

    KELVOS_COLUMN(std::string, Title, "title");
    KELVOS_COLUMN(std::string, RewardUid, "rewardData");
    // ReadRow sets both from the date cells, since a timestamp needs parsing first.
    KELVOS_VALUE(int32_t, StartTime);
    KELVOS_VALUE(int32_t, EndTime);

protected:
    void ReadRow(const Row& row) override;
};

}  // namespace kelvos
