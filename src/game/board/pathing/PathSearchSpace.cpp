#include "game/board/pathing/PathSearchSpace.h"

#include "game/board/grid/BoardCell.h"

namespace kelvos {

// The records left in the window are not told: a search makes its records anew before it pushes them.
void PathOpenSet::Clear() {
    for (size_t word = 0; word < WORDS; ++word) {
        for (uint64_t bits = filled[word]; bits != 0; bits &= bits - 1) {
            buckets[word * WORD_BITS + static_cast<size_t>(std::countr_zero(bits))] = {};
        }
        filled[word] = 0;
    }
    windowCount = 0;
    outside.clear();
    reached = 0;
}

void PathOpenSet::Place(PathfindingCellInfo* record) {
    const int32_t priority = record->Priority;
    if (!windowCount) {
        windowStart = priority;
    } else if (!InWindowRange(priority)) {
        outside.push_back({KeyOf(priority, record->Order), record});
        std::ranges::push_heap(outside, LaterKey);
        return;
    }
    Bucket& bucket = buckets[SlotOf(priority)];
    // Those reached later come after it; a lowered record was reached before most of the bucket.
    PathfindingCellInfo* before = bucket.last;
    while (before && before->Order > record->Order) {
        before = before->PrevInBucket;
    }
    if (before == bucket.last) {
        AppendToBucket(record);
        return;
    }
    PathfindingCellInfo* after = before ? before->NextInBucket : bucket.first;
    record->InWindow = true;
    record->PrevInBucket = before;
    record->NextInBucket = after;
    after->PrevInBucket = record;
    (before ? before->NextInBucket : bucket.first) = record;
    ++windowCount;
}

void PathOpenSet::Unlink(PathfindingCellInfo* record) {
    const size_t slot = SlotOf(record->Priority);
    Bucket& bucket = buckets[slot];
    (record->PrevInBucket ? record->PrevInBucket->NextInBucket : bucket.first) = record->NextInBucket;
    (record->NextInBucket ? record->NextInBucket->PrevInBucket : bucket.last) = record->PrevInBucket;
    if (!bucket.first) {
        filled[slot / WORD_BITS] &= ~(uint64_t{1} << (slot % WORD_BITS));
    }
    record->InWindow = false;
    --windowCount;
}

// Every priority in the window lies below windowStart + WINDOW, so going round from the slot of
// windowStart meets them in rising order.
size_t PathOpenSet::FirstSlotInWindow() const {
    const size_t start = SlotOf(windowStart);
    size_t word = start / WORD_BITS;
    uint64_t bits = filled[word] & (~uint64_t{0} << (start % WORD_BITS));
    while (bits == 0) {
        word = (word + 1) % WORDS;
        bits = filled[word];
    }
    return word * WORD_BITS + static_cast<size_t>(std::countr_zero(bits));
}

PathfindingCellInfo* PathOpenSet::Pop() {
    const size_t slot = windowCount ? FirstSlotInWindow() : 0;
    PathfindingCellInfo* first = windowCount ? buckets[slot].first : nullptr;
    // No entry of the heap, dropped or not, is below its top, so the window's first comes out first
    // while it is below the top; keys are never equal.
    const uint64_t firstKey = first ? KeyOf(first->Priority, first->Order) : 0;
    while (!outside.empty() && (!first || outside.front().key < firstKey)) {
        const Entry top = outside.front();
        std::ranges::pop_heap(outside, LaterKey);
        outside.pop_back();
        if (top.key == KeyOf(top.record->Priority, top.record->Order)) {
            return top.record;
        }
    }
    if (!first) {
        return nullptr;
    }
    Bucket& bucket = buckets[slot];
    bucket.first = first->NextInBucket;
    if (bucket.first) {
        bucket.first->PrevInBucket = nullptr;
    } else {
        bucket.last = nullptr;
        filled[slot / WORD_BITS] &= ~(uint64_t{1} << (slot % WORD_BITS));
    }
    first->InWindow = false;
    --windowCount;
    // Every other record in the window is of this priority or higher.
    windowStart = first->Priority;
    return first;
}

PathSearchSpace::PathSearchSpace(int32_t boardSize)
    : OpenCells(boardSize * boardSize),
      records(static_cast<size_t>(boardSize * boardSize)),
      boardSize(boardSize),
      centerOffset(boardSize / 2) {
    for (size_t i = 0; i < NEIGHBOR_OFFSETS.size(); ++i) {
        neighborSteps[i] = NEIGHBOR_OFFSETS[i].x * boardSize + NEIGHBOR_OFFSETS[i].z;
    }
}

void PathSearchSpace::Begin() {
    ++searchNumber;
    OpenCells.Clear();
}

PathfindingCellInfo& PathSearchSpace::RecordOf(const BoardCell* cell) {
    return records[(cell->X + centerOffset) * boardSize + cell->Z + centerOffset];
}

}  // namespace kelvos
