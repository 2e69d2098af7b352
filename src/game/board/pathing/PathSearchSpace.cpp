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
PathfindingCellInfo* PathOpenSet::FirstInWindow() const {
    const size_t start = SlotOf(windowStart);
    size_t word = start / WORD_BITS;
    uint64_t bits = filled[word] & (~uint64_t{0} << (start % WORD_BITS));
    while (bits == 0) {
        word = (word + 1) % WORDS;
        bits = filled[word];
    }
    return buckets[word * WORD_BITS + static_cast<size_t>(std::countr_zero(bits))].first;
}

PathfindingCellInfo* PathOpenSet::Pop() {
    PathfindingCellInfo* first = windowCount ? FirstInWindow() : nullptr;
    while (!outside.empty()) {
        const Entry top = outside.front();
        const uint64_t key = KeyOf(top.record->Priority, top.record->Order);
        if (top.key == key && first && key > KeyOf(first->Priority, first->Order)) {
            break;
        }
        std::ranges::pop_heap(outside, LaterKey);
        outside.pop_back();
        if (top.key == key) {
            return top.record;
        }
    }
    if (first) {
        Unlink(first);
        // Every other record in the window is of this priority or higher.
        windowStart = first->Priority;
    }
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
