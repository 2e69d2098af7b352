#pragma once

#include "game/player/values/ValueHolders.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/RecordInterfaces.h"
#include "game/staticdata/records/StaticRecord.h"

namespace kelvos {

class Row;

// Whom a summoning buff brings onto the field, and where. Visitors and points are used in turn.
class SummonDetailsVO final : public StaticRecord {
public:
    using StaticRecord::StaticRecord;

    KELVOS_COLUMN(StringList, VisitorUids, "visitorUids");
    KELVOS_COLUMN(kelvos::VisitorType, VisitorType, "visitorType");
    KELVOS_COLUMN(int32_t, MaxProc, "maxProc");
    KELVOS_COLUMN(bool, SameTeam, "sameTeam");
    KELVOS_COLUMN(bool, DieWithSummoner, "dieWithSummoner");
    KELVOS_COLUMN(bool, TargetSummoner, "targetSummoner");
    KELVOS_COLUMN(std::vector<Vec3>, SpawnPoints, "spawnPoints");
    KELVOS_COLUMN(int32_t, RandomSpawnRadius, "randomSpawnRadius");
};

// The add-on models that a creature trap shows while it holds this creature.
class CreatureTypeVO final : public StaticRecord {
public:
    using StaticRecord::StaticRecord;

    KELVOS_COLUMN(std::string, UnitId, "unitID");
    KELVOS_VALUE(std::vector<AddOnMapping>, AddOns);

protected:
    void ReadRow(const Row& row) override;
};

}  // namespace kelvos
