/*
 * Turns a request for a troop into an entity on the battle board. A spawn first settles the cell,
 * either by clamping to the board and testing collision, clearance and spawn protection, or by
 * asking a building for a spot. Only then is the entity created, put on the board, registered and
 * announced, in that order. The hero, champion and offset variants just choose a mode and flags
 * and end in SpawnTroop. The queries at the end answer from an entity's components alone.
 */
#include "game/combat/troops/TroopController.h"

#include "game/board/EntityController.h"
#include "game/board/EntityFactory.h"
#include "game/board/SmartEntity.h"
#include "game/board/components/BuildingComponent.h"
#include "game/board/components/TeamComponent.h"
#include "game/board/components/TroopComponent.h"
#include "game/board/components/UnitComponents.h"
#include "game/board/grid/Board.h"
#include "game/board/grid/BoardCell.h"
#include "game/board/grid/BoardController.h"
#include "game/board/grid/BoardItem.h"
#include "game/board/grid/CollisionFilters.h"
#include "game/combat/targeting/DamageableComponent.h"
#include "game/combat/troops/TroopAbilityController.h"
#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/economy/rules/BattleRules.h"
#include "game/economy/rules/Units.h"
#include "game/staticdata/FXUtils.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "game/views/camera/battle/TroopDeployer.h"
#include "game/views/fx/effects/FXManager.h"

namespace kelvos {

namespace {

Board* BattleBoard() {
    return Service::BoardController->Board;
}

// The building on the cell that a leashed defender comes out of.
SmartEntity* FindSpawnBuilding(const BoardCell* cell, bool anyBuilding) {
    // The first match wins, so the order of the cell's children decides between two buildings. One
    // without a DamageableComp is passed over because FinalizeSafeBoardPosition asks that
    // component for the spawn spot.
    for (const Ref<BoardItem>& item : cell->Children) {
        SmartEntity* entity = item->Data;
        if (!entity->BuildingComp || !entity->DamageableComp) {
            continue;
        }
        if (anyBuilding || entity->BuildingComp->BuildingType->AllowDefensiveSpawn()) {
            return entity;
        }
    }
    return nullptr;
}

}  // namespace

TroopController::TroopController() {
    Service::TroopController = this;
}

SmartEntity* TroopController::SpawnTroop(TroopTypeVO* troopType, TeamType teamType, IntPosition boardPosition,
                                         TroopSpawnMode spawnMode, bool sendPlacedEvent, bool forceAllow,
                                         VisitorType visitorType, std::optional<float> rotation) {
    SmartEntity* spawnBuilding = nullptr;
    BoardCell* targetCell = nullptr;
    // boardPosition, targetCell and spawnBuilding come back settled, so everything below works
    // with the cell that was granted and not with the one that was asked for.
    if (!FinalizeSafeBoardPosition(troopType, spawnBuilding, boardPosition, targetCell, teamType, spawnMode,
                                   forceAllow)) {
        return nullptr;
    }
    SmartEntity* troop =
        Service::EntityFactory->CreateTroopEntity(troopType, teamType, boardPosition, spawnBuilding, spawnMode, true,
                                                  rotation.has_value(), rotation.value_or(0.0f), true);
    if (!troop) {
        return nullptr;
    }
    troop->Add(New<SpawnComponent>(visitorType));

    const bool isChampion = troopType->Type() == TroopType::Champion;
    // Forced troops and champions join the board without the occupancy test. An attacking champion
    // is not forced, so it has still passed ValidateTroopPlacement by now.
    const bool checkOccupancy = !forceAllow && !isChampion;
    if (!BattleBoard()->AddChild(troop->BoardItemComp->BoardItem, targetCell->X, targetCell->Z, nullptr, false,
                                 checkOccupancy)) {
        return nullptr;
    }
    Service::EntityController->AddEntity(troop);
    Service::TroopAbilityController->OnTroopSpawned(troop);
    // Only a defending champion leaves the play state alone; a defending troop of another type
    // does call this.
    if (!isChampion || teamType != TeamType::Defender) {
        EnsureBattlePlayState();
    }
    // Sent after AddChild and AddEntity, so that an observer receives a troop that already stands
    // on the board and is registered.
    if (sendPlacedEvent) {
        Service::EventManager->SendEvent(EventId::TroopPlacedOnBoard, troop);
    }
    if (!troopType->DeployVfxUid().empty()) {
        Service::FXManager->CreateDeployFX(troop, FXUtils::GetEffectsAssetName(troopType->DeployVfxUid()));
    }
    return troop;
}

SmartEntity* TroopController::SpawnHero(TroopTypeVO* troopType, TeamType teamType, IntPosition boardPosition) {
    return SpawnHero(troopType, teamType, boardPosition, teamType == TeamType::Defender);
}

SmartEntity* TroopController::SpawnHero(TroopTypeVO* troopType, TeamType teamType, IntPosition boardPosition,
                                        bool leashed) {
    const TroopSpawnMode mode = leashed ? TroopSpawnMode::LeashedToBuilding : TroopSpawnMode::Unleashed;
    // forceAllow stays false here. A leashed hero therefore needs a building whose type allows
    // defensive spawn, and an unleashed one goes through the whole placement check.
    return SpawnTroop(troopType, teamType, boardPosition, mode, true);
}

SmartEntity* TroopController::SpawnChampion(TroopTypeVO* troopType, TeamType teamType, IntPosition boardPosition) {
    const bool defends = teamType == TeamType::Defender;
    const TroopSpawnMode mode = defends ? TroopSpawnMode::LeashedToBuilding : TroopSpawnMode::Unleashed;
    // A defending champion is forced: any building with a DamageableComp on the cell will do, and
    // a troop of type Champion then stays on that cell instead of moving to a safe spawn spot. An
    // attacking champion is unleashed and checked like other attackers.
    SmartEntity* champion = SpawnTroop(troopType, teamType, boardPosition, mode, true, defends);
    if (champion) {
        // Added only after SpawnTroop has sent TroopPlacedOnBoard, so an observer of that event
        // cannot count on this component being there.
        champion->Add(New<ChampionComponent>(troopType));
    }
    return champion;
}

SmartEntity* TroopController::DeployTroopWithOffset(TroopTypeVO* troopType, int32_t& currentOffsetIndex,
                                                    IntPosition spawnPosition, bool forceAllow, TeamType teamType,
                                                    std::optional<float> rotation) {
    // The index is used unchecked, so the caller's counter has to start within the table; 0 is a
    // fitting start.
    const IntPosition offset = TroopDeployer::OFFSETS[static_cast<size_t>(currentOffsetIndex)];
    // The counter moves on even if this troop is refused later, and returns to 0 after the last
    // offset.
    currentOffsetIndex = (currentOffsetIndex + 1) % CountOf(TroopDeployer::OFFSETS);

    // Any fraction of the scale is dropped, and a spread of 0 leaves the troop on spawnPosition.
    // With a spread of 2, an offset of (1, -1) from (10, 10) leads to (12, 8).
    const auto spread = static_cast<int32_t>(troopType->AutoSpawnSpreadingScale());
    IntPosition position{spawnPosition.x + offset.x * spread, spawnPosition.z + offset.z * spread};
    // Tested by the attacker's rules whatever teamType is, and without an event, because a blocked
    // offset merely falls back to spawnPosition. SpawnTroop then checks the final position itself,
    // unless forceAllow is set.
    if (!ValidateAttackerTroopPlacement(position, troopType->SizeX(), false)) {
        position = spawnPosition;
    }
    return SpawnTroop(troopType, teamType, position, TroopSpawnMode::Unleashed, true, forceAllow, VisitorType::Invalid,
                      rotation);
}

// The reference parameters may have been changed even when the answer is false, so they are to be
// used only after true. spawnBuilding stays null in every mode but LeashedToBuilding.
bool TroopController::FinalizeSafeBoardPosition(TroopTypeVO* troopType, SmartEntity*& spawnBuilding,
                                                IntPosition& boardPosition, BoardCell*& targetCell, TeamType teamType,
                                                TroopSpawnMode spawnMode, bool forceAllow) {
    const int32_t width = troopType->SizeX();
    spawnBuilding = nullptr;
    targetCell = BattleBoard()->GetClampedDeployableCellAt(boardPosition.x, boardPosition.z, width);
    if (forceAllow && targetCell) {
        // Nothing below checks a forced troop's corner, and its paths start from there.
        const int32_t lowest = width / 2 - Units::DEPLOYABLE_HALF_GRID_SIZE;
        targetCell = BattleBoard()->GetCellAt(std::max(targetCell->X, lowest), std::max(targetCell->Z, lowest));
    }
    // Only a unit wider than the board has no place to clamp to.
    if (!targetCell) {
        return false;
    }
    boardPosition = {targetCell->X, targetCell->Z};
    if (spawnMode != TroopSpawnMode::LeashedToBuilding) {
        // A refusal here sends its event whatever sendPlacedEvent SpawnTroop was given, while the
        // leashed refusals below send none.
        return ValidateTroopPlacement(boardPosition, teamType, width, true, forceAllow);
    }

    spawnBuilding = FindSpawnBuilding(targetCell, forceAllow);
    if (!spawnBuilding) {
        return false;
    }
    if (forceAllow && troopType->Type() == TroopType::Champion) {
        return true;
    }
    BoardCell* pathCell = nullptr;
    // The building's component picks the cell, so a leashed troop can appear away from the
    // requested position, and ValidateTroopPlacement is not run for it.
    targetCell = spawnBuilding->DamageableComp->FindASafeSpawnSpot(width, pathCell);
    if (!targetCell) {
        return false;
    }
    boardPosition = {targetCell->X, targetCell->Z};
    return true;
}

bool TroopController::ValidateTroopPlacement(IntPosition boardPosition, TeamType teamType, int32_t troopWidth,
                                             bool sendEventsForInvalidPlacement, bool forceAllow) {
    if (forceAllow) {
        return true;
    }
    const auto refuse = [&](IntPosition reported) {
        if (sendEventsForInvalidPlacement) {
            Service::EventManager->SendEvent(EventId::TroopNotPlacedInvalidArea, reported);
        }
        return false;
    };
    Board* board = BattleBoard();
    const BoardCell* cell = board->GetCellAt(boardPosition.x, boardPosition.z);
    if (!cell || cell->CollidesWith(CollisionFilters::TROOP)) {
        return refuse(boardPosition);
    }

    // Clearance is read below, so the map has to be brought up to date first.
    board->RefreshClearanceMap();
    // The position is the troop's centre, while clearance is read at its low corner. A troop of
    // width 3 at (5, 5) has its corner at (4, 4), covers cells 4 to 6 both ways and needs a
    // clearance of at least 3 there.
    const int32_t cornerX = boardPosition.x - troopWidth / 2;
    const int32_t cornerZ = boardPosition.z - troopWidth / 2;
    // A footprint that starts here ends exactly at the upper edge, since corner plus width gives
    // DEPLOYABLE_HALF_GRID_SIZE.
    const int32_t highestCorner = Units::DEPLOYABLE_HALF_GRID_SIZE - troopWidth;
    const BoardCell* corner = board->GetCellAt(cornerX, cornerZ);
    if (cornerX > highestCorner || cornerZ > highestCorner || !corner || corner->Clearance < troopWidth) {
        const int32_t boardWidth = Units::GridToBoardX(troopWidth);
        return refuse({boardPosition.x - boardWidth, boardPosition.z - boardWidth});
    }
    // Defenders may stand on spawn-protected cells; for an attacker the centre cell decides.
    if (teamType == TeamType::Attacker && !cell->IsNotSpawnProtected()) {
        return refuse(boardPosition);
    }
    return true;
}

bool TroopController::ValidateAttackerTroopPlacement(IntPosition boardPosition, int32_t troopWidth,
                                                     bool sendEventsForInvalidPlacement) {
    return ValidateTroopPlacement(boardPosition, TeamType::Attacker, troopWidth, sendEventsForInvalidPlacement);
}

std::optional<IntPosition> TroopController::FindValidDropShipTroopPlacementCell(IntPosition boardPosition,
                                                                                int32_t troopWidth) {
    BattleBoard()->RefreshClearanceMap();
    // The first fitting cell in the spiral's order is taken. Spawn protection is not looked at, so
    // an attacker's spawn on the returned cell can still be refused.
    for (const BoardCell* cell : GameUtils::TraverseSpiral(DROPSHIP_SEARCH_RADIUS, boardPosition.x, boardPosition.z)) {
        if (cell && cell->Clearance >= troopWidth && !cell->CollidesWith(CollisionFilters::TROOP)) {
            return IntPosition{cell->X, cell->Z};
        }
    }
    return std::nullopt;
}

bool TroopController::IsEntityHealer(const SmartEntity* entity) {
    return entity && entity->TroopComp && entity->TroopComp->TroopShooterVO->TroopRole() == TroopRole::Healer;
}

bool TroopController::IsEntityPhantom(const SmartEntity* entity) {
    return entity && entity->TroopComp && entity->TroopComp->TroopType->Type() == TroopType::Phantom;
}

bool TroopController::CanEntityCrushWalls(const SmartEntity* entity) {
    return entity && entity->TroopComp && entity->TroopComp->TroopShooterVO->CrushesWalls();
}

bool TroopController::CanEntityIgnoreWalls(const SmartEntity* entity) {
    if (!entity) {
        return false;
    }
    // A defender ignores walls whatever its shooter record says, even without a TroopComp; for
    // others the record decides.
    if (entity->TeamComp && entity->TeamComp->IsDefender()) {
        return true;
    }
    return entity->TroopComp && entity->TroopComp->TroopShooterVO->IgnoresWalls();
}

}  // namespace kelvos
