/*
 * Moves each walking unit from cell to cell by comparing two running times: the time it has walked
 * and the time at which its next cell is due. StepOnto updates position, board, facing and the
 * next due time; when no cell is left, EndWalk stops the unit and drops its path.
 */
#include "game/combat/systems/MovementSystem.h"

#include "game/board/EntityController.h"
#include "game/board/Nodes.h"
#include "game/board/SmartEntity.h"
#include "game/board/components/PathingComponent.h"
#include "game/board/components/StateComponent.h"
#include "game/board/components/TransformComponent.h"
#include "game/board/components/UnitComponents.h"
#include "game/board/grid/Board.h"
#include "game/board/grid/BoardCell.h"
#include "game/board/grid/BoardController.h"
#include "game/board/pathing/Path.h"
#include "game/board/pathing/PathView.h"
#include "game/combat/attack/ShooterController.h"
#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"

namespace kelvos {

namespace {

void EndWalk(const MovementNode* node) {
    // The worker system decides for itself when a worker has arrived.
    if (!node->Owner()->KobitComp) {
        Service::ShooterController->StopMoving(node->State);
    }
    // Sent while the path is still set, so observers can read it.
    Service::EventManager->SendEvent(EventId::TroopReachedPathEnd, node->Owner());
    node->Path->CurrentPath = nullptr;
}

void StepOnto(const MovementNode* node, const BoardCell* cell) {
    TransformComponent* transform = node->Transform;
    PathingComponent* pathing = node->Path;
    // The position must be set before the board is told, because the centre cell passed to
    // MoveChild is derived from it.
    transform->X = cell->X;
    transform->Z = cell->Z;
    // A unit that flies over a wall leaves its item behind until it is on free ground again.
    Service::BoardController->Board->MoveChild(node->BoardItemComp->BoardItem, transform->CenterGridX(),
                                               transform->CenterGridZ(), nullptr, true, false);

    // Facing changes only on cells where the path turns, and then points towards the turn after
    // this one.
    if (PathView* walk = pathing->PathView; walk && walk->GetNextTurn() == cell) {
        walk->AdvanceNextTurn();
        transform->FaceAlong(walk->GetNextTurn()->X - cell->X, walk->GetNextTurn()->Z - cell->Z);
    }

    // The due time is added to and never restarted, so overshoot is not lost: at 400 ms a cell, a
    // unit that steps at 410 is next due at 800, not 810. On the last cell nothing is added, so
    // the walk ends on the following step.
    if (const BoardCell* next = pathing->AdvanceNextTile()) {
        const int32_t length = next->X != cell->X && next->Z != cell->Z ? Path::DIST_DIAGONAL : Path::DIST_STRAIGHT;
        pathing->TimeToMove += length * pathing->TimePerBoardCellMs / Path::DIST_STRAIGHT;
    } else if (DefenderComponent* defender = node->Owner()->DefenderComp) {
        defender->Patrolling = false;
    }
}

}  // namespace

void MovementSystem::Update(uint32_t dt) {
    for (const MovementNode* node : *Service::EntityController->GetNodeList<MovementNode>()) {
        PathingComponent* pathing = node->Path;
        if (node->State->CurState() != EntityState::Moving || !pathing->CurrentPath) {
            continue;
        }
        pathing->TimeOnSegment += dt;
        // A unit moves only once its time has passed the due time, not when they are equal. The
        // comparison is by value, even between signed and unsigned.
        if (std::cmp_greater_equal(pathing->TimeToMove, pathing->TimeOnSegment)) {
            continue;
        }
        if (const BoardCell* next = pathing->GetNextTile()) {
            StepOnto(node, next);
        } else {
            EndWalk(node);
        }
    }
}

}  // namespace kelvos
