#pragma once

#include "game/core/math/IntPosition.h"

namespace kelvos {

class TroopTypeVO;

// What a defender keeps to: the cell where it appeared, the building it came out of, or nothing.
KELVOS_ENUM(TroopSpawnMode, LeashedToSpawnPoint, LeashedToBuilding, Unleashed);

// Troops that are waiting to be released.
class TroopSpawnData final : public Object {
public:
    TroopSpawnData(TroopTypeVO* troopType, IntPosition boardPosition, TroopSpawnMode spawnMode, int32_t amount);

    Ref<TroopTypeVO> TroopType;
    IntPosition BoardPosition;
    TroopSpawnMode SpawnMode;
    int32_t Amount;
};

}  // namespace kelvos
