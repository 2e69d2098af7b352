/*
 * Compares the unit with the room left, so an exact fit joins.
 */
#include "game/staticdata/cells/TrainingRoom.h"

namespace kelvos::CellReaders {

bool QueueHasRoomFor(int64_t storage, int64_t occupied, int64_t size) {
    return storage - occupied >= size;
}

}  // namespace kelvos::CellReaders
