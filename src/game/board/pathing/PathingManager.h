#pragma once

#include "game/board/pathing/PathParams.h"
#include "game/board/pathing/PathSearchSpace.h"

namespace kelvos {

class BoardCell;
class Path;
class PathingComponent;
class SmartEntity;
class TransformComponent;

// Gives every walking unit its path: decides where it should end up, searches, and hands the
// result to its pathing component. A search always ends inside the call that starts it.
class PathingManager final : public Object {
public:
    static constexpr int32_t NO_RANGE_OVERRIDE = -1;

    PathingManager();

    // Answers false when there is no place to stand at, so that no search was made.
    bool StartPathing(SmartEntity* troop, SmartEntity* target, TransformComponent* transform, bool clampPathLength,
                      bool& found, int32_t rangeOverride, const PathTroopParams& troopParams,
                      PathBoardParams boardParams, bool isRepathing, bool allowTroopFanning);
    // Looks for a new way to the troop's current target.
    bool RestartPathing(SmartEntity* troop, bool& found, bool ignoreWall);
    // A plain walk between two cells; answers whether there is one.
    bool StartPathingWorkerOrPatrol(SmartEntity* entity, SmartEntity* target, BoardCell* startCell, BoardCell* endCell,
                                    int32_t size, bool attemptNoWall);

    uint32_t GetMaxAttackRange(const SmartEntity* troop, const SmartEntity* target) const;
    PathTroopParams GetTroopParams(SmartEntity* troop, SmartEntity* target) const;
    PathBoardParams GetBoardParams(SmartEntity* troop) const;

private:
    struct Destination {
        BoardCell* targetCell = nullptr;
        BoardCell* endCell = nullptr;
    };

    static Destination FindPlaceAtBuilding(SmartEntity* troop, SmartEntity* target, const BoardCell* start,
                                           int32_t troopWidth, int32_t rangeOverride, bool allowTroopFanning);
    static Destination FindPlaceAtUnit(SmartEntity* troop, SmartEntity* target, BoardCell* start,
                                       const PathTroopParams& troopParams);
    static BoardCell* FindFanCell(const SmartEntity* target, const BoardCell* start, const BoardCell* targetCell,
                                  const PathTroopParams& troopParams);
    static int32_t GetPathLengthLimit(const BoardCell* start, const BoardCell* targetCell);
    static PathingComponent* PreparePathingComponent(SmartEntity* walker, SmartEntity* target);
    static void SetPathToTarget(SmartEntity* walker, PathingComponent* pathing, Path* path);

    PathSearchSpace searchSpace;
};

}  // namespace kelvos
