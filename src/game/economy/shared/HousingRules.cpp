/*
 * Adds up the room of one type of housing in a base and tells whether another unit still fits into
 * it.
 */
#include "game/economy/shared/HousingRules.h"

namespace kelvos::Rules {

int32_t HousingRoom(const Holdings& holdings, BuildingType housing, int32_t withoutBuilding) {
    int32_t room = 0;
    for (const HeldBuilding& building : holdings.buildings) {
        if (building.kind->type == housing && building.job != BuildingJob::Construction) {
            room += building.kind->storage;
        }
    }
    return room != 0 ? room : withoutBuilding;
}

bool FindsRoom(int64_t room, int64_t used, int64_t size) {
    // A unit may fill the room exactly: 18 used and a size of 2 fit a room of 20.
    return used + size <= room;
}

}  // namespace kelvos::Rules
