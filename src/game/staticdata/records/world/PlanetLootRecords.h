#pragma once

#include "game/staticdata/records/RecordInterfaces.h"
#include "game/staticdata/records/StaticRecord.h"

namespace kelvos {

class Row;

// The rewards that a planet advertises, in the order in which they are shown.
class PlanetLootVO final : public StaticRecord {
public:
    using StaticRecord::StaticRecord;

    KELVOS_COLUMN(StringList, EmpirePlanetLootEntryUids, "empirePlanetLootEntryUids");
    KELVOS_COLUMN(StringList, RovuzPlanetLootEntryUids, "rovuzPlanetLootEntryUids");
};

// One advertised reward. A headquarters bound or a hide date of 0 is no limit.
class PlanetLootEntryVO final : public StaticRecord {
public:
    using StaticRecord::StaticRecord;

    KELVOS_COLUMN(std::string, SupplyDataUid, "supplyDataUid");
    KELVOS_COLUMN(int32_t, MinHQ, "minHQ");
    KELVOS_COLUMN(int32_t, MaxHQ, "maxHQ");
    KELVOS_COLUMN(bool, ReqArmory, "reqArmory");
    KELVOS_COLUMN(bool, Badge, "badge");
    KELVOS_VALUE(int32_t, ShowDateTimeStamp);
    KELVOS_VALUE(int32_t, HideDateTimeStamp);
    KELVOS_COLUMN(std::string, FeatureAssetName, "featureAssetName");
    KELVOS_COLUMN(std::string, FeatureAssetBundle, "featureAssetBundle");
    KELVOS_COLUMN(std::string, NotesString, "notesString");
    KELVOS_COLUMN(std::string, TypeStringID, "typeString");

protected:
    void ReadRow(const Row& row) override;
};

}  // namespace kelvos
