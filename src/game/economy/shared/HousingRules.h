#pragma once

#include "game/economy/shared/Holdings.h"

// The room that the player's army has. A unit that comes due out of a queue takes it in the game's contracts and in
// the local server's work schedule alike, and waits where it finds none.
namespace kelvos::Rules {

// The room of the housing that a type of building gives, such as the starports' for troops: the storage of each such
// building at the level that it stands at, one under upgrade at its old level until the upgrade is handed over, and
// none of one that is being built; a base without any such room has `withoutBuilding`, a new player's.
int32_t HousingRoom(const Holdings& holdings, BuildingType housing, int32_t withoutBuilding);

// Whether a unit of a size finds room in a housing where the units held, and those ahead of it that took room, use
// so much.
bool FindsRoom(int64_t room, int64_t used, int64_t size);

}  // namespace kelvos::Rules
