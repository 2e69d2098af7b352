/*
 * Reads the C library's heap counters and adds the separately counted mmapped blocks to both
 * figures.
 */
#include "game/core/diagnostics/MemoryUse.h"

#include <malloc.h>

namespace kelvos {

MemoryUse MemoryUse::Now() {
    const auto heap = mallinfo2();
    return {.reserved = heap.arena + heap.hblkhd, .used = heap.uordblks + heap.hblkhd};
}

}  // namespace kelvos
