/*
 * Declares the objectives and the series that offer them. The two are tied by bucket names, not
 * pointers: an objective names one bucket and a series up to three. Nearly all values come
 * straight from a named column; only the times of a series are worked out in its ReadRow.
 */
#pragma once

#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/StaticRecord.h"

namespace kelvos {

class Row;

// One possible objective on a planet, with its target at each headquarters level.
class ObjectiveVO final : public StaticRecord {
public:
    using StaticRecord::StaticRecord;

    KELVOS_COLUMN(int32_t, TestSet, "testSet");
    KELVOS_COLUMN(std::string, ObjectiveBucket, "objBucket");
    KELVOS_COLUMN(FactionType, Faction, "faction");
    // Both bounds default to -1, so a missing bound can be told from a stated level 0.
    KELVOS_COLUMN(int32_t, MinHQ, "minHQ", -1);
    KELVOS_COLUMN(int32_t, MaxHQ, "maxHQ", -1);
    KELVOS_COLUMN(GoalType, ObjectiveType, "type");
    KELVOS_COLUMN(std::string, Item, "item");
    KELVOS_COLUMN(std::string, ObjString, "objString");
    // Each level from 4 to 11 has a column and an accessor of its own, so a further level needs a
    // new line here.
    KELVOS_COLUMN(int32_t, HQ4, "hq4");
    KELVOS_COLUMN(int32_t, HQ5, "hq5");
    KELVOS_COLUMN(int32_t, HQ6, "hq6");
    KELVOS_COLUMN(int32_t, HQ7, "hq7");
    KELVOS_COLUMN(int32_t, HQ8, "hq8");
    KELVOS_COLUMN(int32_t, HQ9, "hq9");
    KELVOS_COLUMN(int32_t, HQ10, "hq10");
    KELVOS_COLUMN(int32_t, HQ11, "hq11");
    KELVOS_COLUMN(std::string, CrateRewardUid, "crateRewardUid");
    KELVOS_COLUMN(bool, AllowPvE, "allowPvE");
    KELVOS_COLUMN(int32_t, Weight, "weight");
    KELVOS_COLUMN(std::string, ObjIcon, "objIcon");
};

// A series of rounds of objectives on one planet.
class ObjectiveSeriesVO final : public StaticRecord {
public:
    using StaticRecord::StaticRecord;

    KELVOS_COLUMN(std::string, PlanetUid, "planetUid");
    KELVOS_COLUMN(int32_t, ObjCount, "objCount");
    KELVOS_COLUMN(std::string, ObjBucket, "objBucket");
    // The further buckets are separate columns with one name each, not a list in one cell.
    KELVOS_COLUMN(std::string, ObjBucket2, "objBucket2");
    KELVOS_COLUMN(std::string, ObjBucket3, "objBucket3");
    KELVOS_COLUMN(int32_t, PeriodHours, "periodHours");
    KELVOS_COLUMN(int32_t, GraceHours, "graceHours");
    // No column is named for the two times because their cells hold dates, which ReadRow converts.
    KELVOS_VALUE(int32_t, StartTime);
    KELVOS_VALUE(int32_t, EndTime);
    KELVOS_COLUMN(bool, SpecialEvent, "specialEvent");
    KELVOS_COLUMN(std::string, EventIcon, "eventIcon");
    KELVOS_COLUMN(std::string, EventPlayArt, "eventPlayart");
    KELVOS_COLUMN(std::string, EventDetailsArt, "eventDetailsart");
    KELVOS_COLUMN(std::string, BundleName, "bundleName");
    KELVOS_COLUMN(std::string, HeaderString, "headerString");
    KELVOS_COLUMN(std::string, ObjectiveString, "objectiveString");
    KELVOS_COLUMN(std::string, ObjectiveExpiringString, "objectiveExpiringString");

protected:
    void ReadRow(const Row& row) override;
};

}  // namespace kelvos
