#pragma once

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
    bool InRange = false;
    bool InClosedSet = false;

    // The record means something only during the search of this number.
    uint32_t SearchNumber = 0;
};

// The cells that a search has reached and not yet expanded: the lowest priority first, and of equal
// ones the one reached first, which decides every tie of a path.
//
// A binary heap of keys beside their records, so that sifting reads no record. A lowered priority is
// pushed once more under the same order, and the entry left behind is dropped when it comes up; since
// a priority is only ever lowered, that entry is the one whose priority is no longer the record's.
class PathOpenSet {
public:
    explicit PathOpenSet(int32_t cells) { heap.reserve(static_cast<size_t>(cells)); }

    void Clear() {
        heap.clear();
        reached = 0;
    }

    void Push(PathfindingCellInfo* record, int32_t priority) {
        record->Order = reached++;
        Lower(record, priority);
    }

    // The record must be in the set already, with a higher priority.
    void Lower(PathfindingCellInfo* record, int32_t priority) {
        record->Priority = priority;
        heap.push_back({KeyOf(priority, record->Order), record});
        SiftUp(heap.size() - 1);
    }

    // Null once the set is empty.
    PathfindingCellInfo* Pop() {
        while (!heap.empty()) {
            const Entry first = heap.front();
            const Entry last = heap.back();
            heap.pop_back();
            if (!heap.empty()) {
                FillTheTop(last);
            }
            if (first.key == KeyOf(first.record->Priority, first.record->Order)) {
                return first.record;
            }
        }
        return nullptr;
    }

private:
    struct Entry {
        uint64_t key;
        PathfindingCellInfo* record;
    };

    // Ordered as (priority, order) are, negative priorities included.
    static uint64_t KeyOf(int32_t priority, uint32_t order) {
        return (uint64_t{static_cast<uint32_t>(priority) ^ 0x80000000u} << 32) | order;
    }

    void SiftUp(size_t slot) {
        const Entry entry = heap[slot];
        while (slot > 0) {
            const size_t parent = (slot - 1) / 2;
            if (heap[parent].key <= entry.key) {
                break;
            }
            heap[slot] = heap[parent];
            slot = parent;
        }
        heap[slot] = entry;
    }

    // Moves the lesser child up into the empty top, and so on down to a leaf, where the entry goes in
    // and rises: one comparison a level where a plain sift takes two, and the entry, which was the
    // last, seldom rises far.
    void FillTheTop(Entry entry) {
        const size_t count = heap.size();
        size_t slot = 0;
        for (size_t child = 1; child < count; child = 2 * slot + 1) {
            if (child + 1 < count && heap[child + 1].key < heap[child].key) {
                ++child;
            }
            heap[slot] = heap[child];
            slot = child;
        }
        heap[slot] = entry;
        SiftUp(slot);
    }

    std::vector<Entry> heap;  // the children of slot i are 2i + 1 and 2i + 2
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
