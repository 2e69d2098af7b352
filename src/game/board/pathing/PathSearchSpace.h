#pragma once

#include <bit>

#include "game/board/grid/Point.h"

namespace kelvos {

class BoardCell;

// What a search knows about one cell.
struct PathfindingCellInfo {
    BoardCell* Cell = nullptr;
    PathfindingCellInfo* PrevCell = nullptr;
    int32_t PastCost = 0;
    int32_t RemainingCost = 0;
    int32_t PathLength = 0;
    // The cell's place in the open set: its priority now, and when it was first reached.
    int32_t Priority = 0;
    uint32_t Order = 0;
    // What stepping onto the cell costs beyond a free step, when that is the same from every side.
    int32_t ClearingCost = 0;
    bool SameCostFromEverySide = false;
    bool InRange = false;
    bool InClosedSet = false;
    // Whether the open set holds the cell in its window, between these two of equal priority.
    bool InWindow = false;
    PathfindingCellInfo* PrevInBucket = nullptr;
    PathfindingCellInfo* NextInBucket = nullptr;

    // The record means something only during the search of this number.
    uint32_t SearchNumber = 0;
};

// The cells that a search has reached and not yet expanded: the lowest priority first, and of equal
// ones the one reached first, which decides every tie of a path.
//
// A search's priorities rise as it goes, and those of the cells waiting lie within a step's cost of
// each other, for the heuristic is small beside the cost of a step. So the cells are kept in a window
// of WINDOW priorities from the last one taken out, a bucket for each priority, each bucket a list in
// the order of first reach. A cell whose priority falls moves to its new bucket. A priority outside
// the window, that of a step through a building or (with a heuristic larger than a step's cost) one
// below the last taken out, goes into a heap of keys, the priority above the order of first reach,
// beside their records; a lowered one is put in once more, and the entry left behind is dropped when
// it comes up, as its key is no longer the record's. A pop takes the lesser of the window's first
// and the heap's top, so the cells leave in the order of their keys, whatever the priorities.
class PathOpenSet {
public:
    explicit PathOpenSet(int32_t cells) { outside.reserve(static_cast<size_t>(cells)); }

    void Clear();

    void Push(PathfindingCellInfo* record, int32_t priority) {
        record->Order = reached++;
        record->Priority = priority;
        if (!windowCount || !InWindowRange(priority)) {
            Place(record);
            return;
        }
        // The last reached: the bucket's last.
        AppendToBucket(record);
    }

    // The record must be in the set already, with a higher priority.
    void Lower(PathfindingCellInfo* record, int32_t priority) {
        if (record->InWindow) {
            Unlink(record);
        }
        record->Priority = priority;
        Place(record);
    }

    // Null once the set is empty.
    PathfindingCellInfo* Pop();

private:
    static constexpr int32_t WINDOW = 2048;
    static constexpr size_t WORD_BITS = 64;
    static constexpr size_t WORDS = WINDOW / WORD_BITS;

    struct Bucket {
        PathfindingCellInfo* first = nullptr;
        PathfindingCellInfo* last = nullptr;
    };

    struct Entry {
        uint64_t key;
        PathfindingCellInfo* record;
    };

    // Ordered as (priority, order) are, negative priorities included.
    static uint64_t KeyOf(int32_t priority, uint32_t order) {
        return (uint64_t{static_cast<uint32_t>(priority) ^ 0x80000000u} << 32) | order;
    }
    static bool LaterKey(const Entry& a, const Entry& b) { return a.key > b.key; }

    bool InWindowRange(int32_t priority) const {
        const int64_t offset = int64_t{priority} - windowStart;
        return offset >= 0 && offset < WINDOW;
    }
    static size_t SlotOf(int32_t priority) { return static_cast<uint32_t>(priority) & (WINDOW - 1); }

    void AppendToBucket(PathfindingCellInfo* record) {
        const size_t slot = SlotOf(record->Priority);
        Bucket& bucket = buckets[slot];
        record->InWindow = true;
        record->PrevInBucket = bucket.last;
        record->NextInBucket = nullptr;
        if (bucket.last) {
            bucket.last->NextInBucket = record;
        } else {
            bucket.first = record;
            filled[slot / WORD_BITS] |= uint64_t{1} << (slot % WORD_BITS);
        }
        bucket.last = record;
        ++windowCount;
    }

    // Into the window at its place by order, or into the heap.
    void Place(PathfindingCellInfo* record);
    void Unlink(PathfindingCellInfo* record);
    // The slot of the window's first record, which must hold one.
    size_t FirstSlotInWindow() const;

    std::array<Bucket, WINDOW> buckets{};
    // Which buckets hold records.
    std::array<uint64_t, WORDS> filled{};
    // The window's lowest priority; no record in it is lower.
    int32_t windowStart = 0;
    int32_t windowCount = 0;
    // A heap with the least key on top.
    std::vector<Entry> outside;
    uint32_t reached = 0;
};

// The working memory that all path searches share: a record per cell and the open set.
//
// Beginning a search makes every record stale at once, so a search neither clears nor allocates.
class PathSearchSpace {
public:
    explicit PathSearchSpace(int32_t boardSize);

    // The order in which a cell's neighbours are tried, and so who wins a tie.
    static constexpr std::array<Point, 8> NEIGHBOR_OFFSETS = {
        {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 1}, {1, -1}, {1, 0}, {1, 1}}};

    // Whether a step to that neighbour is along a row or a column rather than across a corner.
    static constexpr std::array<bool, NEIGHBOR_OFFSETS.size()> STRAIGHT_NEIGHBORS = [] {
        std::array<bool, NEIGHBOR_OFFSETS.size()> straight{};
        for (size_t i = 0; i < NEIGHBOR_OFFSETS.size(); ++i) {
            straight[i] = NEIGHBOR_OFFSETS[i].x == 0 || NEIGHBOR_OFFSETS[i].z == 0;
        }
        return straight;
    }();

    void Begin();
    // The record of the record's neighbour by its index in NEIGHBOR_OFFSETS, stale or not. The
    // neighbour must be on the board.
    PathfindingCellInfo* NeighborOf(PathfindingCellInfo* record, size_t neighbor) const {
        return record + neighborSteps[neighbor];
    }
    // The records lie in the board's order of cells, so this is also how far the neighbour's cell lies.
    ptrdiff_t NeighborStep(size_t neighbor) const { return neighborSteps[neighbor]; }
    // Whether this search has reached the record's cell.
    bool IsReached(const PathfindingCellInfo& record) const { return record.SearchNumber == searchNumber; }
    PathfindingCellInfo* Reach(BoardCell* cell) { return Reach(RecordOf(cell), cell); }
    // As Reach, for the record of that cell found already.
    PathfindingCellInfo* Reach(PathfindingCellInfo& record, BoardCell* cell) {
        record = {};
        record.Cell = cell;
        record.SearchNumber = searchNumber;
        return &record;
    }

    PathOpenSet OpenCells;
    // For a search's intermediate results; meaningless between calls.
    std::vector<BoardCell*> ScratchCells;
    std::vector<BoardCell*> ScratchTurns;

private:
    PathfindingCellInfo& RecordOf(const BoardCell* cell);

    std::vector<PathfindingCellInfo> records;
    // How far each neighbour's record lies from a record.
    std::array<ptrdiff_t, NEIGHBOR_OFFSETS.size()> neighborSteps;
    int32_t boardSize;
    int32_t centerOffset;
    uint32_t searchNumber = 0;
};

}  // namespace kelvos
