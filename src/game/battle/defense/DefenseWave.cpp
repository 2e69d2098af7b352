/*
 * Looks up a wave's encounter record once, when the wave is made, and parses its troop groups on
 * demand through DefensiveBattleController.
 */
#include "game/battle/defense/DefenseWave.h"

#include "game/battle/defense/DefensiveBattleController.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/missions/BattleScriptRecords.h"

namespace kelvos {

DefenseWave::DefenseWave(const std::string& encounterUid, float delay)
    : Delay(delay), Encounter(Service::StaticDataController->GetOptional<DefenseEncounterVO>(encounterUid)) {
    if (!Encounter) {
        Service::Logger->ErrorFormat("Defense Encounter {0} not found", encounterUid);
    }
}

std::vector<DefenseTroopGroup*> DefenseWave::ParseGroups(const std::string& sourceUid, int32_t directionOffset) const {
    if (!Encounter) {
        return {};
    }
    // One unreadable group makes the whole result empty, so the caller sees the same as for a wave
    // without a record.
    return DefensiveBattleController::ParseTroopGroups(sourceUid, Encounter->WaveGroup(), directionOffset)
        .value_or(std::vector<DefenseTroopGroup*>());
}

}  // namespace kelvos
