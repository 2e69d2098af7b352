/*
 * Answers questions about straight lines by handing Raster::WalkLine a visitor that inspects the
 * cells in order and stops the walk once the answer is known. The sight test is put together from
 * the small cell tests further down. Nothing is kept between calls: results leave through the
 * return value and hitShieldCell.
 */
#include "game/board/grid/BoardUtils.h"

#include "game/board/SmartEntity.h"
#include "game/board/components/ShieldComponents.h"
#include "game/board/components/ShooterComponent.h"
#include "game/board/components/TroopComponent.h"
#include "game/board/grid/Board.h"
#include "game/board/grid/BoardCell.h"
#include "game/board/grid/BoardItem.h"
#include "game/board/grid/CellFlags.h"
#include "game/board/grid/Raster.h"
#include "game/staticdata/records/RecordInterfaces.h"
#include "game/staticdata/records/units/TroopTypeVO.h"

namespace kelvos {

namespace BoardUtils {

bool HasLineOfSight(const Board* board, int32_t x0, int32_t z0, int32_t x1, int32_t z1, SmartEntity* troop,
                    SmartEntity* target, BoardCell*& hitShieldCell) {
    const bool isOverWalls = troop->ShooterComp->ShooterVO->OverWalls();
    const bool isFlying = troop->TroopComp->TroopType->IsFlying();
    hitShieldCell = nullptr;

    bool clear = true;
    Raster::WalkLine({x0, z0}, {x1, z1}, [&](int32_t x, int32_t z) {
        BoardCell* cell = board->GetCellAt(x, z);
        if (!cell) {
            return true;
        }
        // Comes before the end-cell test, so a border on the end cell is reported too. Meeting the
        // border of the target's own generator ends the walk with clear still true, because the
        // shot has arrived.
        if (UpdateHitShieldCellAndReturnIfItIsFromTarget(target, cell, hitShieldCell)) {
            return false;
        }
        if ((x == x1 && z == z1) || !IsCellBlockingLineOfSight(cell, isOverWalls, isFlying)) {
            return true;
        }
        // A wide target can be met before its aimed cell; an obstacle that holds the target counts
        // as a clear view.
        clear = CheckIfCellContainsTarget(target, cell);
        return false;
    });
    return clear;
}

bool HasLineOfClearance(const Board* board, int32_t x0, int32_t z0, int32_t x1, int32_t z1, int32_t troopWidth) {
    return Raster::WalkLine({x0, z0}, {x1, z1}, [&](int32_t x, int32_t z) {
        // Both ends must lie on the board, since the cells between them are read without a null
        // check.
        return (x == x1 && z == z1) || board->GetCellAt(x, z)->Clearance >= troopWidth;
    });
}

BoardCell* WhereDoesLineCrossFlag(const Board* board, int32_t x0, int32_t z0, int32_t x1, int32_t z1,
                                  uint32_t crossFlag) {
    BoardCell* crossing = nullptr;
    Raster::WalkLine({x0, z0}, {x1, z1}, [&](int32_t x, int32_t z) {
        BoardCell* cell = board->GetCellAt(x, z);
        // One shared bit is enough when crossFlag combines several. The end cell is tested as
        // well.
        if (cell && (cell->Flags & crossFlag) != 0) {
            crossing = cell;
        }
        return crossing == nullptr;
    });
    return crossing;
}

bool IsCellBlockingLineOfSight(const BoardCell* cell, bool isOverWalls, bool isFlying) {
    return isOverWalls || isFlying ? !cell->IsWalkableNoWall() : !cell->IsWalkable();
}

bool CheckIfCellContainsTarget(const SmartEntity* target, const BoardCell* cell) {
    return target && std::ranges::any_of(cell->Children, [&](const BoardItem* item) { return item->Data == target; });
}

bool CheckIfCellShieldBorderIsFromShieldTarget(const SmartEntity* target, const BoardCell* cell) {
    return target && target->ShieldGeneratorComp &&
           Contains(cell->Obstacles, target->ShieldGeneratorComp->ShieldBorderEntity.Get());
}

bool UpdateHitShieldCellAndReturnIfItIsFromTarget(const SmartEntity* target, BoardCell* cell,
                                                  BoardCell*& hitShieldCell) {
    if ((cell->Flags & CellFlags::SHIELD_BORDER) == 0) {
        return false;
    }
    if (!hitShieldCell) {
        hitShieldCell = cell;
    }
    return CheckIfCellShieldBorderIsFromShieldTarget(target, cell);
}

int32_t GetChessboardDistance(int32_t x0, int32_t z0, int32_t x1, int32_t z1) {
    // A diagonal step counts as one: from (0, 0) to (3, 5) is 5.
    return std::max(std::abs(x1 - x0), std::abs(z1 - z0));
}

int32_t GetHalfWidthForOffset(int32_t width) {
    // The offset from the low corner to the middle cell, rounded down for even widths: 3 and 4
    // both give 1.
    return (width - 1) / 2;
}

}  // namespace BoardUtils

}  // namespace kelvos
