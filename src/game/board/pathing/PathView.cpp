/*
 * Keeps a cursor over a path's turns and works out, for each leg, the start position and duration
 * that the model's slide needs. Reset binds the view to a pathing component and puts the cursor
 * before the first turn; each AdvanceNextTurn then moves it one leg on. The path is read through
 * the component every time, so CurrentPath must be set before the cursor is advanced.
 */
#include "game/board/pathing/PathView.h"

#include "game/board/SmartEntity.h"
#include "game/board/components/PathingComponent.h"
#include "game/board/components/TransformComponent.h"
#include "game/board/grid/BoardCell.h"
#include "game/board/pathing/Path.h"
#include "game/board/views/SceneObjectViewComponent.h"
#include "game/economy/rules/Units.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {

PathView::PathView(PathingComponent* pathing) {
    Reset(pathing);
}

void PathView::Reset(PathingComponent* pathing) {
    PathComponent = pathing;
    nextTurnIndex = -1;
    StartPos = {};
    TimeToTarget = 0.0f;
    TimeOnPathSegment = 0.0f;

    const SmartEntity* entity = OwnerOf(pathing);
    // The ID picks one of nine places in a three by three grid: ID 14 gives slot 5, hence offsets
    // of 2/3 along x and 1/3 along z.
    const uint32_t slot = entity ? entity->ID % MAX_TROOPS_PER_CELL : 0;
    ClusterOffsetX = static_cast<float>(slot % TROOPS_PER_ROW) / TROOPS_PER_ROW;
    ClusterOffsetZ = static_cast<float>(slot / TROOPS_PER_ROW) / TROOPS_PER_ROW;
}

void PathView::AdvanceNextTurn() {
    // Thousandths of a cell times milliseconds per cell.
    constexpr float TO_SECONDS = 0.000001f;
    const SmartEntity* entity = OwnerOf(PathComponent);
    const Path* path = PathComponent->CurrentPath;
    TransformComponent* transform = entity->TransformComp;

    Vec3 position;
    if (entity->SceneObjectViewComp && entity->SceneObjectViewComp->MainSceneObject()) {
        position = entity->SceneObjectViewComp->MainSceneObject()->Position();
    } else if (transform) {
        position = {Units::BoardToWorldX(transform->CenterX()), 0.0f, Units::BoardToWorldZ(transform->CenterZ())};
    }
    // The render controller adds these offsets back, so the slide begins just where the model is.
    const float halfWidth = Units::BoardToWorldX(static_cast<float>(path->TroopWidth) * 0.5f);
    StartPos = position - Vec3(ClusterOffsetX + halfWidth, 0.0f, ClusterOffsetZ + halfWidth);

    // At the last turn the cursor and the times stay as they are, though StartPos has already been
    // renewed.
    if (nextTurnIndex >= path->TurnCount() - 1) {
        return;
    }
    ++nextTurnIndex;
    TimeOnPathSegment = 0.0f;
    // A leg of 1414 at 500 ms per cell takes 0.707 seconds.
    TimeToTarget = static_cast<float>(path->GetTurnDistance(nextTurnIndex)) *
                   static_cast<float>(PathComponent->TimePerBoardCellMs) * TO_SECONDS;
    if (transform) {
        transform->RotationVelocity = 0.0f;
    }
}

void PathView::GetTroopClusterOffset(float& offsetX, float& offsetZ) const {
    offsetX = ClusterOffsetX;
    offsetZ = ClusterOffsetZ;
}

BoardCell* PathView::GetTurn(int32_t index) const {
    return PathComponent && PathComponent->CurrentPath ? PathComponent->CurrentPath->GetTurn(index) : nullptr;
}

}  // namespace kelvos
