/*
 * Tracks how far a unit has come along its path and how long each cell takes it. CurrentPath must
 * be set before either next-tile method runs, as both read the cell from it.
 */
#include "game/board/components/PathingComponent.h"

#include "game/board/SmartEntity.h"
#include "game/board/grid/BoardCell.h"
#include "game/board/pathing/Path.h"
#include "game/board/pathing/PathView.h"
#include "game/combat/targeting/Target.h"

namespace kelvos {

PathingComponent::PathingComponent(int32_t speed, SmartEntity* target) : Target(target) {
    SetMaxSpeed(speed);
}

void PathingComponent::Reset() {
    TimeToMove = 0;
    TimeOnSegment = 0;
    NextTileIndex = 0;
    EndCell = nullptr;
    TargetCell = nullptr;
    CurrentPath = nullptr;
    Target = nullptr;
}

void PathingComponent::SetMaxSpeed(int32_t speed) {
    maxSpeed = speed;
    // Speed 0 gives 0 instead of dividing by zero. The division drops fractions: speed 7 gives
    // 60000 / 21 = 2857 ms.
    TimePerBoardCellMs = speed == 0 ? 0 : MS_PER_MINUTE / (KILOTILES_PER_MINUTE * speed);
}

BoardCell* PathingComponent::GetNextTile() const {
    return CurrentPath->GetCell(NextTileIndex);
}

BoardCell* PathingComponent::AdvanceNextTile() {
    ++NextTileIndex;
    return GetNextTile();
}

void PathingComponent::InitializePathView() {
    // An existing view is reused, and either way it then advances by one turn.
    if (PathView) {
        PathView->Reset(this);
    } else {
        PathView = New<kelvos::PathView>(this);
    }
    PathView->AdvanceNextTurn();
}

}  // namespace kelvos
