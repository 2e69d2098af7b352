#pragma once

#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/RecordInterfaces.h"
#include "game/staticdata/records/StaticRecord.h"

namespace kelvos {

class Row;

// One level of a squad. Its uid is "SquadLevel" followed by the level.
class SquadLevelVO final : public StaticRecord {
public:
    using StaticRecord::StaticRecord;

    KELVOS_COLUMN(int32_t, RepThreshold, "repThreshold");
    KELVOS_COLUMN(int32_t, Level, "level");
    KELVOS_COLUMN(int32_t, Slots, "slots");
};

// A base that squads capture during a war for the buff that it gives.
class WarBuffVO final : public StaticRecord {
public:
    using StaticRecord::StaticRecord;

    KELVOS_COLUMN(std::string, PlanetId, "planetId");
    KELVOS_COLUMN(std::string, MasterNeutralBuildingUid, "masterNeutralBuildingUid");
    KELVOS_COLUMN(std::string, MasterEmpireBuildingUid, "masterEmpireBuildingUid");
    KELVOS_COLUMN(std::string, MasterRovuzBuildingUid, "masterRovuzBuildingUid");
    KELVOS_COLUMN(std::string, TroopBuffUid, "troopBuffUid");
    KELVOS_COLUMN(std::string, BuildingBuffUid, "buildingBuffUid");
    KELVOS_COLUMN(SquadWarBuffType, BuffType, "buffType");
    KELVOS_COLUMN(std::string, BuffBaseName, "buffBaseName");
    KELVOS_COLUMN(std::string, BuffStringTitle, "buffStringTitle");
    KELVOS_COLUMN(std::string, BuffStringDesc, "buffStringDesc");
    KELVOS_COLUMN(std::string, BuffIcon, "buffIcon");
    // The mission fought against the base at each of its levels.
    KELVOS_VALUE(StringList, EmpireBattlesByLevel);
    KELVOS_VALUE(StringList, RovuzBattlesByLevel);

protected:
    void ReadRow(const Row& row) override;
};

// A window of time, both ends included, in which wars are fought on one planet.
class WarScheduleVO final : public StaticRecord {
public:
    using StaticRecord::StaticRecord;

    KELVOS_COLUMN(std::string, WarPlanetUid, "warPlanetUid");
    KELVOS_VALUE(int32_t, StartTime);
    KELVOS_VALUE(int32_t, EndTime);

protected:
    void ReadRow(const Row& row) override;
};

}  // namespace kelvos
