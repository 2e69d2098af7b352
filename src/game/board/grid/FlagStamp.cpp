/*
 * Keeps the cell flags in one flat array, one run of Depth entries per x, and draws rectangles,
 * discs and outlines into it. Shapes are drawn through PaintCellWithFlag and EraseFlagFromCell,
 * which drop cells outside the matrix, so a shape may overhang the edge. StrokeHull finds its way
 * by the fill flag and therefore needs a filled region first.
 */
#include "game/board/grid/FlagStamp.h"

#include "game/board/grid/CellFlags.h"
#include "game/board/grid/Raster.h"

namespace kelvos {

// Negative sizes become 0. The matrix is sized from the clamped members, which works because the
// class declares them before it.
FlagStamp::FlagStamp(int32_t width, int32_t depth, uint32_t initialFlag, bool isShieldFlag)
    : Width(std::max(width, 0)),
      Depth(std::max(depth, 0)),
      IsShieldFlag(isShieldFlag),
      flagsMatrix(static_cast<size_t>(Width * Depth), initialFlag) {}

void FlagStamp::CenterTo(int32_t boardX, int32_t boardZ) {
    // Width 5 centred on 10 starts at 8 and covers 8 to 12; width 4 also starts at 8 but ends at
    // 11.
    X = boardX - Width / 2;
    Z = boardZ - Depth / 2;
}

bool FlagStamp::Contains(int32_t localX, int32_t localZ) const {
    return localX >= 0 && localX < Width && localZ >= 0 && localZ < Depth;
}

uint32_t FlagStamp::FlagsAt(int32_t localX, int32_t localZ) const {
    return Contains(localX, localZ) ? flagsMatrix[localX * Depth + localZ] : CellFlags::NONE;
}

// All the given bits must be set, not just one of them.
bool FlagStamp::Carries(Point local, uint32_t flags) const {
    return (FlagsAt(local.x, local.z) & flags) == flags;
}

// Adds the bits to those already there; call Clear first to replace them.
void FlagStamp::Fill(uint32_t flags) {
    SetFlagsInRect(0, 0, Width, Depth, flags);
}

void FlagStamp::Clear() {
    std::ranges::fill(flagsMatrix, CellFlags::NONE);
}

void FlagStamp::PaintCellWithFlag(int32_t localX, int32_t localZ, uint32_t flag) {
    if (Contains(localX, localZ)) {
        flagsMatrix[localX * Depth + localZ] |= flag;
    }
}

void FlagStamp::EraseFlagFromCell(int32_t localX, int32_t localZ, uint32_t flag) {
    if (Contains(localX, localZ)) {
        flagsMatrix[localX * Depth + localZ] &= ~flag;
    }
}

void FlagStamp::SetFlagsInRect(int32_t x, int32_t z, int32_t width, int32_t depth, uint32_t flag) {
    for (int32_t i = x; i < x + width; ++i) {
        for (int32_t j = z; j < z + depth; ++j) {
            PaintCellWithFlag(i, j, flag);
        }
    }
}

void FlagStamp::UnsetFlagsInRect(int32_t x, int32_t z, int32_t width, int32_t depth, uint32_t flag) {
    for (int32_t i = x; i < x + width; ++i) {
        for (int32_t j = z; j < z + depth; ++j) {
            EraseFlagFromCell(i, j, flag);
        }
    }
}

void FlagStamp::SetFlagsInRectCenter(int32_t width, int32_t depth, uint32_t flag) {
    SetFlagsInRect((Width - width) / 2, (Depth - depth) / 2, width, depth, flag);
}

void FlagStamp::UnsetFlagsInRectCenter(int32_t width, int32_t depth, uint32_t flag) {
    UnsetFlagsInRect((Width - width) / 2, (Depth - depth) / 2, width, depth, flag);
}

void FlagStamp::FillCircle(int32_t radius, uint32_t fillFlag, bool paintOrErase) {
    const Point center{(Width - 1) / 2, (Depth - 1) / 2};
    // The radius counts the centre cell: radius 3 on a 5 by 5 stamp reaches 2 cells from (2, 2),
    // just to the edges. Radius 0 draws nothing.
    Raster::WalkDisc(center, radius - 1, [&](int32_t x, int32_t z) {
        if (paintOrErase) {
            PaintCellWithFlag(x, z, fillFlag);
        } else {
            EraseFlagFromCell(x, z, fillFlag);
        }
    });
}

void FlagStamp::StrokeHull(uint32_t strokeFlag, uint32_t fillFlag) {
    static constexpr std::array<Point, 4> DIRECTIONS = {{{0, 1}, {1, 0}, {0, -1}, {-1, 0}}};
    constexpr int32_t DIRECTION_COUNT = CountOf(DIRECTIONS);

    Point at{Width / 2 - 1, Depth / 2 - 1};
    while (Contains(at.x, at.z + 1) && Carries({at.x, at.z + 1}, fillFlag)) {
        ++at.z;
    }

    // Keeps the outside on its left by trying the turn back outward first. It stops at the first
    // marked cell that it meets, which on a very small disc is before it has gone all the way round.
    int32_t firstDirection = 0;
    for (int32_t step = 0; step < STROKE_SAFETY_LIMIT; ++step) {
        PaintCellWithFlag(at.x, at.z, strokeFlag);
        for (int32_t turn = 0; turn < DIRECTION_COUNT; ++turn) {
            // firstDirection can be -1, hence the added count before the modulo: after a step in
            // direction 0 the first try is (-1 + 0 + 4) % 4 = 3.
            const int32_t direction = (firstDirection + turn + DIRECTION_COUNT) % DIRECTION_COUNT;
            const Point neighbor{at.x + DIRECTIONS[direction].x, at.z + DIRECTIONS[direction].z};
            // A stroked cell still carries the fill flag, so this test must come before the fill
            // test, or the walk would keep circling until the step limit.
            if (Carries(neighbor, strokeFlag)) {
                return;
            }
            if (Carries(neighbor, fillFlag)) {
                at = neighbor;
                firstDirection = direction - 1;
                break;
            }
        }
    }
}

}  // namespace kelvos
