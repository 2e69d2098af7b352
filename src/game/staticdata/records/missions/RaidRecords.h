#pragma once

#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/RecordInterfaces.h"
#include "game/staticdata/records/StaticRecord.h"

namespace kelvos {

// An announced attack in waves on the player's base.
class RaidVO final : public StaticRecord {
public:
    using StaticRecord::StaticRecord;

    KELVOS_COLUMN(std::string, BuildingHoloAssetName, "buildingHoloAsset");
    KELVOS_COLUMN(std::string, BuildingHoloAssetBundle, "buildingHoloBundle");
    KELVOS_COLUMN(bool, SquadEnabled, "squadEnabled");
};

// The missions that a raid may use, and the crate and goal text of each number of stars.
class RaidMissionPoolVO final : public StaticRecord {
public:
    using StaticRecord::StaticRecord;

    KELVOS_COLUMN(FactionType, Faction, "faction");
    KELVOS_COLUMN(StringList, Missions, "campaignMissions");
    KELVOS_COLUMN(std::string, Crate1StarRewardId, "crate1");
    KELVOS_COLUMN(std::string, Crate2StarRewardId, "crate2");
    KELVOS_COLUMN(std::string, Crate3StarRewardId, "crate3");
    KELVOS_COLUMN(std::string, Condition1StarRewardStringId, "descCondition1");
    KELVOS_COLUMN(std::string, Condition2StarRewardStringId, "descCondition2");
    KELVOS_COLUMN(std::string, Condition3StarRewardStringId, "descCondition3");
};

}  // namespace kelvos
