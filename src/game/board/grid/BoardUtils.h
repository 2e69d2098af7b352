#pragma once

namespace kelvos {

class Board;
class BoardCell;
class SmartEntity;

// Straight lines across the board. None of them looks at its start cell.
namespace BoardUtils {

// Whether the troop can shoot from the first cell at a target in the second. Another generator's
// shield does not block the view; the first border cell crossed is reported in `hitShieldCell`.
bool HasLineOfSight(const Board* board, int32_t x0, int32_t z0, int32_t x1, int32_t z1, SmartEntity* troop,
                    SmartEntity* target, BoardCell*& hitShieldCell);
// Whether a unit of that width fits on every cell strictly between the two ends.
bool HasLineOfClearance(const Board* board, int32_t x0, int32_t z0, int32_t x1, int32_t z1, int32_t troopWidth);
BoardCell* WhereDoesLineCrossFlag(const Board* board, int32_t x0, int32_t z0, int32_t x1, int32_t z1,
                                  uint32_t crossFlag);

bool IsCellBlockingLineOfSight(const BoardCell* cell, bool isOverWalls, bool isFlying);
bool CheckIfCellContainsTarget(const SmartEntity* target, const BoardCell* cell);
bool CheckIfCellShieldBorderIsFromShieldTarget(const SmartEntity* target, const BoardCell* cell);
bool UpdateHitShieldCellAndReturnIfItIsFromTarget(const SmartEntity* target, BoardCell* cell,
                                                  BoardCell*& hitShieldCell);

int32_t GetChessboardDistance(int32_t x0, int32_t z0, int32_t x1, int32_t z1);
int32_t GetHalfWidthForOffset(int32_t width);

}  // namespace BoardUtils

}  // namespace kelvos
