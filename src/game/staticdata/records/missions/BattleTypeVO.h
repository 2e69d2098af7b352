#pragma once

#include "game/battle/BattleDeploymentData.h"
#include "game/staticdata/records/RecordInterfaces.h"
#include "game/staticdata/records/StaticRecord.h"

namespace kelvos {

class Row;

// A battle against the computer. As a deployment it is the units that the attacker is given.
class BattleTypeVO final : public BattleDeploymentData, public RecordColumns, public virtual IAssetVO {
public:
    BattleTypeVO() = default;
    explicit BattleTypeVO(const Row& row) : RecordColumns(row) {}

    KELVOS_COLUMN(std::string, BattleName, "battleName");
    // The map is the file "battles/<AssetName>.json".
    KELVOS_COLUMN(std::string, AssetName, "assetName");
    KELVOS_COLUMN(std::string, Planet, "planet");
    KELVOS_COLUMN(std::string, DefenderId, "defenderName");
    // In seconds; 0 is the standard length.
    KELVOS_COLUMN(int32_t, BattleTime, "battleTime");
    KELVOS_COLUMN(bool, MultipleHeroDeploys, "multipleHeroDeploys");
    // The given units replace the player's own.
    KELVOS_COLUMN(bool, OverridePlayerUnits, "overridePlayerUnits");
    KELVOS_COLUMN(std::string, EncounterProfile, "encounterProfile");
    KELVOS_COLUMN(std::string, BattleScript, "BattleScript");

protected:
    void OnCreated() override { FinishReading(); }
    void ReadRow(const Row& row) override;
};

}  // namespace kelvos
