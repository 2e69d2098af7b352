/*
 * Stores its arguments in const members, so a move's data can't change once it has been built.
 */
#include "game/views/world/editing/FootprintMoveData.h"

#include "game/board/SmartEntity.h"
#include "game/player/Building.h"

namespace kelvos {

FootprintMoveData::FootprintMoveData(SmartEntity* building, float worldAnchorX, float worldAnchorZ, bool canOccupy)
    : Building(building), WorldAnchorX(worldAnchorX), WorldAnchorZ(worldAnchorZ), CanOccupy(canOccupy) {}

}  // namespace kelvos
