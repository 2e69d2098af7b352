/*
 * Reads the four unit columns of a battle into its deployment data, each as a map from uid to
 * count.
 */
#include "game/staticdata/records/missions/BattleTypeVO.h"

#include "game/battle/BattleDeploymentData.h"
#include "game/battle/CountMap.h"
#include "game/core/Service.h"
#include "game/staticdata/records/StrIntPair.h"
#include "game/staticdata/records/ValueObjectController.h"
#include "game/staticdata/sheets/Row.h"

namespace kelvos {

namespace {

// A uid that is named twice keeps its first place and its last count.
BattleDeploymentData::Counts ReadUnitCounts(const Row& row, std::string_view column) {
    CountMap counts;
    for (const StrIntPair& pair : Service::ValueObjectController->GetStrIntPairs(row.Uid(), row.TryGetString(column))) {
        counts[pair.StrKey] = pair.IntVal;
    }
    // A cell that yields no pairs becomes nullopt, so callers never get an empty map from here and
    // must check for a value first.
    return counts.empty() ? std::nullopt : std::optional(std::move(counts));
}

}  // namespace

void BattleTypeVO::ReadRow(const Row& row) {
    // These fields come from BattleDeploymentData, which lets the record itself serve as a
    // deployment.
    TroopData = ReadUnitCounts(row, "troopData");
    SpecialAttackData = ReadUnitCounts(row, "specialAttackData");
    HeroData = ReadUnitCounts(row, "heroData");
    ChampionData = ReadUnitCounts(row, "championData");
}

}  // namespace kelvos
