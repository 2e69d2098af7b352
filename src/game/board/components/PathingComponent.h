#pragma once

#include "game/core/entities/Entity.h"

namespace kelvos {

class BoardCell;
class Path;
class PathView;
class SmartEntity;

// A unit's walk along a path of board cells.
class PathingComponent final : public ComponentBase {
public:
    static constexpr int32_t MS_PER_MINUTE = 60000;
    static constexpr int32_t KILOTILES_PER_MINUTE = 3;

    PathingComponent() = default;
    PathingComponent(int32_t speed, SmartEntity* target);

    // Forgets the walk; keeps the speed and the path view.
    void Reset();

    int32_t MaxSpeed() const { return maxSpeed; }
    void SetMaxSpeed(int32_t speed);

    BoardCell* GetNextTile() const;
    BoardCell* AdvanceNextTile();
    void InitializePathView();

    int32_t TimePerBoardCellMs = 0;
    // Running totals since the path began: the unit steps when TimeOnSegment passes TimeToMove.
    int32_t TimeToMove = 0;
    uint32_t TimeOnSegment = 0;
    int32_t NextTileIndex = 0;

    Ref<BoardCell> EndCell;
    Ref<BoardCell> TargetCell;
    Ref<Path> CurrentPath;
    Ref<SmartEntity> Target;
    Ref<kelvos::PathView> PathView;

private:
    int32_t maxSpeed = 0;
};

}  // namespace kelvos
