#pragma once

#include <cstdint>

// How much a building's queue of units holds: the game's contracts and the local server's take it from here, so that
// the server holds a queue to the room that the game holds it to.
namespace kelvos::CellReaders {

// Whether a unit of a size still joins a queue whose units take so much room already: all of them together stay within
// the storage of the building's row.
bool QueueHasRoomFor(int64_t storage, int64_t occupied, int64_t size);

}  // namespace kelvos::CellReaders
