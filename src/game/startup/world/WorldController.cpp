/*
 * Places, moves and removes buildings in the world, keeping the board, the entity's transform and
 * the player's building record in step. Placement builds a flag stamp, puts the item on the board,
 * copies the resulting cell back and then registers the entity. Buildings whose stored position is
 * refused can be given a new one, and those corrections go to the server in one command.
 * ResetWorld tears all of this down again.
 */
#include "game/startup/world/WorldController.h"

#include "game/board/BuildingController.h"
#include "game/board/EntityController.h"
#include "game/board/EntityFactory.h"
#include "game/board/SmartEntity.h"
#include "game/board/SpatialIndexController.h"
#include "game/board/components/BuildingComponent.h"
#include "game/board/components/SizeComponent.h"
#include "game/board/components/TransformComponent.h"
#include "game/board/components/UnitComponents.h"
#include "game/board/grid/Board.h"
#include "game/board/grid/BoardCell.h"
#include "game/board/grid/BoardController.h"
#include "game/board/grid/BoardItem.h"
#include "game/board/grid/CellFlags.h"
#include "game/board/grid/FlagStamp.h"
#include "game/combat/damage/ShieldController.h"
#include "game/combat/targeting/DamageableComponent.h"
#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/entities/Entity.h"
#include "game/player/Building.h"
#include "game/server/PositionMap.h"
#include "game/server/ServerAPI.h"
#include "game/server/commands/BuildingCommands.h"
#include "game/startup/world/WorldTransitioner.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/views/fx/effects/FXManager.h"
#include "game/views/fx/lighting/TerrainBlendController.h"

namespace kelvos {
namespace {

// Takes the position from the cell the board returned, not from the requested coordinates. The
// transform is written first because the building record is synced from it.
void SettleOnCell(SmartEntity* entity, const BoardCell* cell) {
    entity->TransformComp->X = cell->X;
    entity->TransformComp->Z = cell->Z;
    if (entity->DamageableComp) {
        entity->DamageableComp->Init();
    }
    entity->BuildingComp->BuildingTO->SyncWithTransform(entity->TransformComp);
}

}  // namespace

WorldController::WorldController() {
    Service::WorldController = this;
}

void WorldController::AddEntityToWorld(SmartEntity* entity) {
    Service::EntityController->AddEntity(entity);
}

// Returns the entity even when the board refuses it. In that case validPlacement is false and the
// entity has not been added to the entity controller, so the caller still has to place it or
// dispose of it.
SmartEntity* WorldController::ProcessWorldDataBuilding(Building* building, bool requestAsset, bool& validPlacement) {
    SmartEntity* entity = Service::EntityFactory->CreateBuildingEntity(
        building, true, requestAsset, Service::WorldTransitioner->IsCurrentWorldHome());
    validPlacement = AddBuildingHelper(entity, building->X, building->Z, false) != nullptr;
    return entity;
}

BoardCell* WorldController::AddBuildingHelper(SmartEntity* entity, int32_t boardX, int32_t boardZ, bool isUpgrade) {
    // Passes false for the event, so that observers hear of the building only after the entity has
    // been added to the world. An upgrade sends no placement event at all.
    BoardCell* cell = AddBuildingToBoard(entity, boardX, boardZ, false);
    if (!cell) {
        return nullptr;
    }
    AddEntityToWorld(entity);
    if (!isUpgrade) {
        Service::EventManager->SendEvent(EventId::BuildingPlacedOnBoard, entity);
    }
    return cell;
}

BoardCell* WorldController::AddBuildingToBoard(SmartEntity* entity, int32_t boardX, int32_t boardZ, bool sendEvent) {
    BuildingTypeVO* type = entity->BuildingComp->BuildingType;
    const BuildingType kind = type->Type();
    const bool isBlocker = kind == BuildingType::Blocker;
    // A blocker fills its whole footprint, with no walkable rim.
    const int32_t walkableGap = isBlocker ? 0 : CalculateWalkableGap(entity->SizeComp);

    FlagStamp* stamp = CreateFlagStamp(entity, type, entity->SizeComp, walkableGap);
    // These three kinds get no unwalkable core; their stamp carries just the flags set by
    // CreateFlagStamp.
    if (kind != BuildingType::Clearable && kind != BuildingType::Trap && kind != BuildingType::ChampionPlatform) {
        AddUnWalkableUnDestructibleFlags(stamp, entity->SizeComp, walkableGap, isBlocker);
    }
    BoardItem* item = entity->BoardItemComp->BoardItem;
    // The item needs its stamp before it is added to the board.
    item->FlagStamp = stamp;

    // On refusal the transform, the building record and KobitHut stay as they were.
    BoardCell* cell = Service::BoardController->Board->AddChild(item, boardX, boardZ, entity->HealthComp, !isBlocker);
    if (!cell) {
        const Building* building = entity->BuildingComp->BuildingTO;
        Service::Logger->ErrorFormat("Failed to add building {0}:{1} at ({2},{3})", building->Key, building->Uid,
                                     boardX, boardZ);
        return nullptr;
    }
    SettleOnCell(entity, cell);
    if (sendEvent) {
        Service::EventManager->SendEvent(EventId::BuildingPlacedOnBoard, entity);
    }
    if (kind == BuildingType::KobitHut) {
        KobitHut = entity;
    }
    return cell;
}

// Keeps the stamp made at placement, as a move changes neither type nor size. If the board refuses
// the move, position data is left alone and no event is sent.
BoardCell* WorldController::MoveBuildingWithinBoard(SmartEntity* entity, int32_t boardX, int32_t boardZ) {
    const bool isBlocker = entity->BuildingComp->BuildingType->Type() == BuildingType::Blocker;
    BoardCell* cell = Service::BoardController->Board->MoveChild(entity->BoardItemComp->BoardItem, boardX, boardZ,
                                                                 entity->HealthComp, true, !isBlocker);
    if (!cell) {
        const Building* building = entity->BuildingComp->BuildingTO;
        Service::Logger->ErrorFormat("Failed to move building {0}:{1} to ({2},{3})", building->Key, building->Uid,
                                     boardX, boardZ);
        return nullptr;
    }
    SettleOnCell(entity, cell);
    Service::EventManager->SendEvent(EventId::BuildingMovedOnBoard, entity);
    return cell;
}

// The comparison is strict so that the core, size less gap, never shrinks to nothing. With an
// inset of 1, a 3x3 building gets a gap of 1 and a 1x3 building a gap of 0.
int32_t WorldController::CalculateWalkableGap(const SizeComponent* size) const {
    return std::min(size->Width, size->Depth) > DEFAULT_WALKABLE_INSET_SIZE ? DEFAULT_WALKABLE_INSET_SIZE : 0;
}

FlagStamp* WorldController::CreateFlagStamp(SmartEntity* entity, BuildingTypeVO* type, SizeComponent* size,
                                            int32_t walkableGap) const {
    // Shield generators get their stamp from the shield controller, so the type's spawn settings
    // below do not apply to them.
    if (entity && entity->ShieldGeneratorComp) {
        return Service::ShieldController->CreateFlagStampForShield(entity->ShieldGeneratorComp, size, walkableGap);
    }
    // Without a record (a shield that went down) this is the plain stamp of a building.
    const uint32_t flags = (type && type->Type() == BuildingType::Trap ? 0 : CellFlags::SPAWN_PROTECTED) |
                           (type && type->AllowDefensiveSpawn() ? CellFlags::DEFENSIVE_DEPLOYABLE : 0);

    // A type's own protection gives a square whose side does not grow with the building. For width
    // 3 and gap 1, protection 7 leaves (7+1-3)%2 = 1 and becomes 8, while protection 8 leaves 0
    // and stays 8. With protection 1, gap 0 and width 4 the remainder is -1, so the side stays 1.
    if (const int32_t protection = type ? type->SpawnProtection() : 0; protection > 0) {
        // One more where that centres the square. A negative remainder does not count, and battles depend on it.
        const int32_t side = protection + ((protection + walkableGap - size->Width) % 2 == 1 ? 1 : 0);
        return New<FlagStamp>(side, side, flags, false);
    }
    // Equals the unwalkable core plus the default protection on both sides. If that default were
    // 2, a 3x3 building with gap 1 would have a core of 2 and a stamp of 3+4-1 = 6.
    const int32_t growth = 2 * DEFAULT_SPAWN_PROTECTION_SIZE - walkableGap;
    return New<FlagStamp>(size->Width + growth, size->Depth + growth, flags, false);
}

// Marks the centred core of the stamp, for example 2x2 for a 3x3 building with gap 1. A gap of 0,
// as blockers and very small buildings have, selects the wall flag instead of the ordinary one.
void WorldController::AddUnWalkableUnDestructibleFlags(FlagStamp* stamp, SizeComponent* size, int32_t walkableGap,
                                                       bool isBlocker) const {
    const uint32_t flags = (walkableGap > 0 ? CellFlags::UNWALKABLE : CellFlags::UNWALKABLE_WALL) |
                           (isBlocker ? CellFlags::UNDESTRUCTIBLE : 0);
    stamp->SetFlagsInRectCenter(size->Width - walkableGap, size->Depth - walkableGap, flags);
}

// Buildings that fit nowhere are left out of the map, so the server hears only of those that were
// placed. The command is sent even if the map is empty.
void WorldController::FindValidPositionsAndAddBuildings(const std::vector<SmartEntity*>& entities) {
    auto* positions = New<PositionMap>();
    for (SmartEntity* entity : entities) {
        Building* building = entity->BuildingComp->BuildingTO;
        if (FindValidPositionAndUpdate(entity, building)) {
            positions->AddPosition(building->Key, {building->X, building->Z});
        }
    }
    Service::ServerAPI->Enqueue(New<BuildingMultiMoveCommand>(New<BuildingMultiMoveRequest>(positions)));
}

bool WorldController::FindValidPositionAndUpdate(SmartEntity* entity, Building* building) {
    const int32_t oldX = building->X;
    const int32_t oldZ = building->Z;
    int32_t x = oldX;
    int32_t z = oldZ;
    // Starts from the stored position; x and z come back as the proposed one.
    Service::BuildingController->FindStartingLocation(entity, x, z, oldX, oldZ, false);
    if (!AddBuildingHelper(entity, x, z, false)) {
        Service::Logger->ErrorFormat(
            "Attempted to fix position for building {0} at ({1},{2}) and no valid location available", building->Key,
            oldX, oldZ);
        return false;
    }
    // Logged as an error although the repair worked, since the stored position was invalid.
    Service::Logger->ErrorFormat("Fixed invalid position for building {0} at ({1},{2}) to ({3},{4})", building->Key,
                                 oldX, oldZ, x, z);
    building->X = x;
    building->Z = z;
    return true;
}

// Entities go first, while the board and spatial index they belong to still exist. KobitHut is
// cleared because it may point at one of them, and the event comes last so that observers find the
// world already empty.
void WorldController::ResetWorld() {
    for (Entity* entity : Service::EntityController->GetAllEntities()) {
        Service::EntityFactory->DestroyEntity(static_cast<SmartEntity*>(entity), true, true);
    }
    KobitHut = nullptr;
    Service::SpatialIndexController->Reset();
    Service::BoardController->ResetBoard();
    Service::FXManager->Reset();
    if (Service::TerrainBlendController) {
        Service::TerrainBlendController->ResetTerrain();
    }
    Service::EventManager->SendEvent(EventId::WorldReset);
}

}  // namespace kelvos
