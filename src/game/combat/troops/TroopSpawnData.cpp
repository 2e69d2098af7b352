/*
 * Stores the troop type, position, spawn mode and amount of one waiting group as given, without
 * checking any of them.
 */
#include "game/combat/troops/TroopSpawnData.h"

#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/units/TroopTypeVO.h"

namespace kelvos {

TroopSpawnData::TroopSpawnData(TroopTypeVO* troopType, IntPosition boardPosition, TroopSpawnMode spawnMode,
                               int32_t amount)
    : TroopType(troopType), BoardPosition(boardPosition), SpawnMode(spawnMode), Amount(amount) {}

}  // namespace kelvos
