#pragma once

#include "game/board/grid/Point.h"

namespace kelvos {

// A small matrix of cell flags that a building or a shield lays on the board.
//
// Local cell (i, j) covers board cell (X + i, Z + j). Cells outside the matrix read as 0 and ignore
// writes. A stamp must not move or change while it lies on the board.
class FlagStamp final : public Object {
public:
    FlagStamp(int32_t width, int32_t depth, uint32_t initialFlag, bool isShieldFlag);

    int32_t Right() const { return X + Width; }
    int32_t Bottom() const { return Z + Depth; }
    void CenterTo(int32_t boardX, int32_t boardZ);

    uint32_t GetFlagsForCell(int32_t boardX, int32_t boardZ) const { return FlagsAt(boardX - X, boardZ - Z); }
    uint32_t FlagsAt(int32_t localX, int32_t localZ) const;

    void Fill(uint32_t flags);
    void Clear();
    void PaintCellWithFlag(int32_t localX, int32_t localZ, uint32_t flag);
    void EraseFlagFromCell(int32_t localX, int32_t localZ, uint32_t flag);
    void SetFlagsInRect(int32_t x, int32_t z, int32_t width, int32_t depth, uint32_t flag);
    void UnsetFlagsInRect(int32_t x, int32_t z, int32_t width, int32_t depth, uint32_t flag);
    void SetFlagsInRectCenter(int32_t width, int32_t depth, uint32_t flag);
    void UnsetFlagsInRectCenter(int32_t width, int32_t depth, uint32_t flag);
    void SetFlagsInSquare(int32_t x, int32_t z, int32_t size, uint32_t flag) { SetFlagsInRect(x, z, size, size, flag); }
    void UnsetFlagsInSquare(int32_t x, int32_t z, int32_t size, uint32_t flag) {
        UnsetFlagsInRect(x, z, size, size, flag);
    }
    void SetFlagsInSquareCenter(int32_t size, uint32_t flag) { SetFlagsInRectCenter(size, size, flag); }
    void UnsetFlagsInSquareCenter(int32_t size, uint32_t flag) { UnsetFlagsInRectCenter(size, size, flag); }

    // Paints or erases a centred disc; radius 1 is the centre cell alone.
    void FillCircle(int32_t radius, uint32_t fillFlag, bool paintOrErase);
    // Walks around the edge of the centred region that carries fillFlag, marking it with strokeFlag.
    void StrokeHull(uint32_t strokeFlag, uint32_t fillFlag);

    int32_t X = 0;
    int32_t Z = 0;
    const int32_t Width;
    const int32_t Depth;
    // Only a shield's stamp reaches outside the flaggable area.
    const bool IsShieldFlag;

private:
    static constexpr int32_t STROKE_SAFETY_LIMIT = 1000;

    bool Contains(int32_t localX, int32_t localZ) const;
    bool Carries(Point local, uint32_t flags) const;

    std::vector<uint32_t> flagsMatrix;
};

}  // namespace kelvos
