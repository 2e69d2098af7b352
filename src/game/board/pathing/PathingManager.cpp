/*
 * Picks the cell where a unit should stand to reach its target, runs a path search to it and hands
 * the result to the unit's pathing component. StartPathing chooses the place by the kind of
 * target, a damageable one or a moving unit, while RestartPathing feeds it the troop's current
 * target again. Workers and patrols bring their own end cell and skip that choice. All searches
 * share one search space, so they must run one after another. A path is attached to the unit only
 * when its search succeeds.
 */
#include "game/board/pathing/PathingManager.h"

#include "game/battle/BattleController.h"
#include "game/battle/BattleType.h"
#include "game/battle/CurrentBattle.h"
#include "game/board/SmartEntity.h"
#include "game/board/components/PathingComponent.h"
#include "game/board/components/ShieldComponents.h"
#include "game/board/components/ShooterComponent.h"
#include "game/board/components/SizeComponent.h"
#include "game/board/components/TeamComponent.h"
#include "game/board/components/TransformComponent.h"
#include "game/board/components/TroopComponent.h"
#include "game/board/components/WalkerComponent.h"
#include "game/board/grid/Board.h"
#include "game/board/grid/BoardCell.h"
#include "game/board/grid/BoardController.h"
#include "game/board/grid/Point.h"
#include "game/board/pathing/Path.h"
#include "game/combat/targeting/DamageableComponent.h"
#include "game/combat/troops/TroopController.h"
#include "game/core/Service.h"
#include "game/core/math/IntMath.h"
#include "game/economy/rules/BattleRules.h"
#include "game/staticdata/records/RecordInterfaces.h"
#include "game/staticdata/records/units/ProjectileTypeVO.h"
#include "game/staticdata/records/units/TroopTypeVO.h"

namespace kelvos {

PathingManager::PathingManager() : searchSpace(BoardController::BOARD_SIZE) {
    Service::PathingManager = this;
}

// The return value and `found` say different things. False means that no place to stand or no
// target cell was found; true with `found` false means either that an input was missing or that
// the search met no way. A caller that needs a path must look at `found`.
bool PathingManager::StartPathing(SmartEntity* troop, SmartEntity* target, TransformComponent* transform,
                                  bool clampPathLength, bool& found, int32_t rangeOverride,
                                  const PathTroopParams& troopParams, PathBoardParams boardParams, bool isRepathing,
                                  bool allowTroopFanning) {
    found = false;
    BoardCell* start = Service::BoardController->Board->GetCellAt(transform->X, transform->Z);
    if (!troop || !target || !target->TransformComp || !start) {
        return true;
    }
    boardParams.IgnoreWall = boardParams.IgnoreWall || troop->TroopComp->TroopType->IsFlying();

    Destination destination;
    const PathingComponent* previous = troop->PathingComp;
    // This test comes first, so a target without a DamageableComp gets a fresh place even when
    // repathing, as it may have moved since.
    if (!target->DamageableComp) {
        destination = FindPlaceAtUnit(troop, target, start, troopParams);
    } else if (isRepathing && previous && previous->TargetCell && previous->EndCell) {
        // Both cells are copied here because PreparePathingComponent below resets the very
        // component they come from.
        destination = {previous->TargetCell, previous->EndCell};
    } else {
        destination =
            FindPlaceAtBuilding(troop, target, start, troopParams.TroopWidth, rangeOverride, allowTroopFanning);
    }
    // Leaving before the component is prepared keeps the troop's present path untouched.
    if (!destination.endCell || !destination.targetCell) {
        return false;
    }

    PathingComponent* pathing = PreparePathingComponent(troop, target);
    pathing->TargetCell = destination.targetCell;
    pathing->EndCell = destination.endCell;
    const int32_t limit = clampPathLength ? GetPathLengthLimit(start, destination.targetCell) : Path::UNLIMITED_LENGTH;
    auto* path = New<Path>(start, destination.endCell, destination.targetCell, limit, troopParams, boardParams);
    found = path->CalculatePath(searchSpace);
    // After a failed search the component has been reset and holds the new cells, but this call
    // gives it no path.
    if (found) {
        SetPathToTarget(troop, pathing, path);
    }
    return true;
}

// Searches again from where the troop stands now, with the length limit on and fanning off.
// `ignoreWall` can only add to what the troop may do by itself. Without a target, StartPathing
// returns true and leaves `found` false.
bool PathingManager::RestartPathing(SmartEntity* troop, bool& found, bool ignoreWall) {
    SmartEntity* target = troop->ShooterComp->Target();
    PathBoardParams boardParams = GetBoardParams(troop);
    boardParams.IgnoreWall = boardParams.IgnoreWall || ignoreWall;
    return StartPathing(troop, target, troop->TransformComp, true, found, NO_RANGE_OVERRIDE,
                        GetTroopParams(troop, target), boardParams, true, false);
}

bool PathingManager::StartPathingWorkerOrPatrol(SmartEntity* entity, SmartEntity* target, BoardCell* startCell,
                                                BoardCell* endCell, int32_t size, bool attemptNoWall) {
    if (!startCell || !endCell) {
        return false;
    }
    PathingComponent* pathing = PreparePathingComponent(entity, target);

    // The end cell doubles as the target cell, so the walker is described as a melee unit with a
    // range of 1 and needs no weapon.
    PathTroopParams walker;
    walker.TroopWidth = size;
    walker.MaxRange = 1;
    walker.MaxSpeed = pathing->MaxSpeed();
    walker.PathSearchWidth =
        entity->TroopComp ? static_cast<int32_t>(entity->TroopComp->TroopType->PathSearchWidth()) : 1;
    walker.IsMelee = true;
    walker.TargetInRangeModifier = 1;

    // The wall setting is handed over when a Path is built, so each try builds its own. The
    // component receives a path only from the try that succeeds.
    const auto tryWalk = [&](bool ignoreWall) {
        auto* path = New<Path>(startCell, endCell, endCell, Path::UNLIMITED_LENGTH, walker,
                               PathBoardParams{.IgnoreWall = ignoreWall, .Destructible = false});
        if (!path->CalculatePath(searchSpace)) {
            return false;
        }
        SetPathToTarget(entity, pathing, path);
        return true;
    };
    // An entity with a team is judged by its side alone; KobitComp counts only when there is no
    // team.
    const bool knowsTheGates = entity->TeamComp ? entity->TeamComp->IsDefender() : entity->KobitComp != nullptr;
    return tryWalk(knowsTheGates) || (attemptNoWall && tryWalk(true));
}

uint32_t PathingManager::GetMaxAttackRange(const SmartEntity* troop, const SmartEntity* target) const {
    uint32_t range = troop->ShooterComp->ShooterVO->MaxAttackRange();
    // For a troop that attacks the border, the shield's radius adds to the reach: range 3 against
    // radius 5 gives 8.
    if (target && target->ShieldGeneratorComp && troop->TroopComp->TroopType->AttackShieldBorder()) {
        range += static_cast<uint32_t>(target->ShieldGeneratorComp->CurrentRadius());
    }
    return range;
}

// The target may be null, which gives the plain weapon range and no shield; the troop needs its
// shooter, troop and size components.
PathTroopParams PathingManager::GetTroopParams(SmartEntity* troop, SmartEntity* target) const {
    const IShooterVO* weapon = troop->ShooterComp->ShooterVO;
    const TroopTypeVO* type = troop->TroopComp->TroopType;
    return {
        .TroopWidth = troop->SizeComp->Width,
        .DPS = weapon->DPS(),
        .MaxRange = GetMaxAttackRange(troop, target),
        .MinRange = weapon->MinAttackRange(),
        .MaxSpeed = troop->TroopComp->SpeedVO->MaxSpeed(),
        .IsMelee = troop->ShooterComp->IsMelee,
        .IsOverWall = weapon->OverWalls(),
        .CrushesWalls = TroopController::CanEntityCrushWalls(troop),
        .IsHealer = TroopController::IsEntityHealer(troop),
        .ProjectileType = weapon->ProjectileType(),
        .PathSearchWidth = static_cast<int32_t>(type->PathSearchWidth()),
        .IsTargetShield = target && target->ShieldGeneratorComp,
        .SupportRange = type->SupportFollowDistance(),
        .TargetInRangeModifier = type->TargetInRangeModifier(),
    };
}

PathBoardParams PathingManager::GetBoardParams(SmartEntity* troop) const {
    return {
        .IgnoreWall = TroopController::CanEntityIgnoreWalls(troop),
        .Destructible = troop->TeamComp->CanDestructBuildings(),
    };
}

PathingManager::Destination PathingManager::FindPlaceAtBuilding(SmartEntity* troop, SmartEntity* target,
                                                                const BoardCell* start, int32_t troopWidth,
                                                                int32_t rangeOverride, bool allowTroopFanning) {
    // A unit that only walks, such as a recruit on its way to a starport, has no weapon of its own
    // and reads its troop record's range.
    const IShooterVO* weapon =
        troop->ShooterComp ? troop->ShooterComp->ShooterVO.Get() : troop->TroopComp->TroopShooterVO.Get();
    // An override of 0 is a real range; only a negative one falls back to the weapon's.
    const uint32_t range = rangeOverride >= 0 ? static_cast<uint32_t>(rangeOverride) : weapon->MaxAttackRange();
    Point center;
    target->DamageableComp->GetCenterPosition(center.x, center.z);
    return {Service::BoardController->Board->GetCellAt(center.x, center.z),
            target->DamageableComp->FindAttackCell(range, troopWidth, start->X, start->Z, allowTroopFanning)};
}

PathingManager::Destination PathingManager::FindPlaceAtUnit(SmartEntity* troop, SmartEntity* target, BoardCell* start,
                                                            const PathTroopParams& troopParams) {
    Board* board = Service::BoardController->Board;
    // Clearance is read below and again in FindFanCell, so the map must be refreshed before
    // either.
    board->RefreshClearanceMap();
    BoardCell* targetCell =
        board->GetCellAt(target->TransformComp->CenterGridX(), target->TransformComp->CenterGridZ());
    if (!targetCell) {
        return {};
    }

    BoardCell* endCell = nullptr;
    if (start != targetCell && !TroopController::IsEntityHealer(troop)) {
        const int64_t distanceSquared = GameUtils::GetSquaredDistanceToTarget(troop->ShooterComp, target);
        const bool inReach = distanceSquared <= troop->ShooterComp->MaxAttackRangeSquared;
        // A troop already in reach keeps its own cell as the end, so it does not shuffle to a fan
        // place.
        endCell = inReach ? start : FindFanCell(target, start, targetCell, troopParams);
    }
    // Healers, troops on the target's own cell and those that found no fan place come here. If the
    // troop does not fit there either, endCell stays null and StartPathing returns false.
    if (!endCell && targetCell->Clearance >= troopParams.TroopWidth) {
        endCell = targetCell;
    }
    return {targetCell, endCell};
}

// A free place on a half circle on the near side of the target, from the outermost ring in. Each
// further troop that picks this target begins one place on.
BoardCell* PathingManager::FindFanCell(const SmartEntity* target, const BoardCell* start, const BoardCell* targetCell,
                                       const PathTroopParams& troopParams) {
    const Board* board = Service::BoardController->Board;
    const int32_t bearing =
        IntMath::Atan2Lookup(targetCell->X - start->X, targetCell->Z - start->Z) * 180 / IntMath::ATANLUT_PI;
    const int32_t firstPlace = target->TroopComp ? target->TroopComp->TargetCount : 0;

    // The cast comes before the subtraction, so a range of 0 gives -1 instead of wrapping round,
    // and max lifts it to 1. A range of 5 tries rings 4 down to 1.
    for (int32_t ring = std::max(static_cast<int32_t>(troopParams.MaxRange) - 1, 1); ring >= 1; --ring) {
        const int32_t placeCount = 3 * ring + 1;
        for (int32_t i = 0; i < placeCount; ++i) {
            // The places start a quarter turn past the bearing and span nearly half a circle,
            // which puts them on the side the troop comes from. Ring 2 has 7 places, 25 degrees
            // apart; with bearing 0 and firstPlace 3 the first try is at 3 * 25 + 90 = 165
            // degrees. The remainder wraps the count, so every place of the ring is tried once.
            const int32_t degrees = ((firstPlace + i) % placeCount * (180 / placeCount) + bearing + 90) % 360;
            const int32_t x = targetCell->X + ring * IntMath::cosLookup(2 * degrees) / IntMath::ACCURACY;
            const int32_t z = targetCell->Z + ring * IntMath::sinLookup(2 * degrees) / IntMath::ACCURACY;
            BoardCell* cell = board->GetClampedToBoardCellAt(x, z, troopParams.TroopWidth);
            // The cell must be empty as well as wide enough for the troop.
            if (cell->Children.empty() && cell->Clearance >= troopParams.TroopWidth) {
                return cell;
            }
        }
    }
    return nullptr;
}

// Against another player's base a troop will not walk much more than twice the straight way.
int32_t PathingManager::GetPathLengthLimit(const BoardCell* start, const BoardCell* targetCell) {
    // Without a combat controller the limit applies too.
    if (Service::CombatController) {
        const BattleType type = Service::CombatController->GetCurrentBattle()->Type;
        if (type != BattleType::Pvp && type != BattleType::ClientBattle) {
            return Path::UNLIMITED_LENGTH;
        }
    }
    // Doubling before the division keeps half cells: a distance of 10.5 gives 21 + 2 = 23, where
    // dividing first would give 22. The added 2 leaves some room for a detour when the target is
    // very near.
    return IntMath::FastDist(start->X, start->Z, targetCell->X, targetCell->Z) * 2 / IntMath::ACCURACY + 2;
}

// Reuses the walker's component if it has one. A new one is not attached here; SetPathToTarget
// does that once there is a path.
PathingComponent* PathingManager::PreparePathingComponent(SmartEntity* walker, SmartEntity* target) {
    PathingComponent* pathing = walker->PathingComp ? walker->PathingComp.Get() : New<PathingComponent>();
    pathing->Reset();
    pathing->SetMaxSpeed(walker->WalkerComp->SpeedVO->MaxSpeed());
    pathing->Target = target;
    return pathing;
}

void PathingManager::SetPathToTarget(SmartEntity* walker, PathingComponent* pathing, Path* path) {
    // The path goes in before the view is set up, since PathView reads its turns through
    // CurrentPath.
    pathing->CurrentPath = path;
    walker->Add(pathing);
    pathing->InitializePathView();
}

}  // namespace kelvos
