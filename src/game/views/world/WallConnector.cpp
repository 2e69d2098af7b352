/*
 * Picks and loads the wall model that fits the neighbours on the board. Building events arrive in
 * OnEvent and lead to connecting or disconnecting, which reloads the wall itself and the walls at
 * -x and -z, whose arms point at it. CanConnect is the gate for these paths: it yields the cell
 * from which neighbours are looked up, or null, and then nothing is loaded. Groups of walls go
 * through ConnectWallsInExclusiveSet, which can read positions from the transforms instead of the
 * board.
 */
#include "game/views/world/WallConnector.h"

#include "game/board/SmartEntity.h"
#include "game/board/components/BuildingComponent.h"
#include "game/board/components/TransformComponent.h"
#include "game/board/components/UnitComponents.h"
#include "game/board/grid/Board.h"
#include "game/board/grid/BoardCell.h"
#include "game/board/grid/BoardItem.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/startup/assets/AssetHandle.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/views/world/EntityViewManager.h"
#include "game/views/world/WorldViewUtils.h"

namespace kelvos {

namespace {

BuildingConnectorTypeVO* ConnectorsOf(const SmartEntity* entity) {
    BuildingTypeVO* type = WorldViewUtils::BuildingTypeOf(entity);
    return type ? type->Connectors() : nullptr;
}

// The caller must have checked that the wall has connectors, since they are used here without a
// null check. With no arm shown, the name comes from the building type itself and not from the
// connector record.
const std::string& WallAssetName(const SmartEntity* wall, bool armNE, bool armNW) {
    const BuildingConnectorTypeVO* connectors = ConnectorsOf(wall);
    if (armNE) {
        return armNW ? connectors->AssetNameBoth() : connectors->AssetNameNE();
    }
    return armNW ? connectors->AssetNameNW() : wall->BuildingComp->BuildingType->AssetName();
}

}  // namespace

WallConnector::WallConnector() {
    Service::EventManager->RegisterObserver(
        this, {EventId::BuildingPurchaseSuccess, EventId::BuildingReplaced, EventId::UserLoweredBuilding,
               EventId::UserLiftedBuilding, EventId::UserStashedBuilding, EventId::PreEntityKilled});
}

EatResponse WallConnector::OnEvent(EventId id, const Cookie& cookie) {
    auto* building = cookie.TryAs<SmartEntity>();
    switch (id) {
        case EventId::UserLiftedBuilding:
            // A lifted wall stays visible, so it is reloaded without arms. A stashed or killed one
            // passes true below and keeps the model it has.
            DisconnectAllNeighbors(building, false);
            break;
        case EventId::UserStashedBuilding:
        case EventId::PreEntityKilled:
            DisconnectAllNeighbors(building, true);
            break;
        default:
            // Purchased, replaced and lowered buildings end up here. Buildings without connectors
            // are dropped by CanConnect.
            ConnectAllNeighbors(building);
            break;
    }
    return EatResponse::NotEaten;
}

std::string WallConnector::GetConnectorAssetName(SmartEntity* wall, bool ignoreNE, bool ignoreNW) const {
    BoardCell* cell = CanConnect(wall);
    if (!cell) {
        return {};
    }
    // For a wall at (5,5), a wall at (6,5) gives the NE arm and one at (5,6) the NW arm. Walls at
    // (4,5) and (5,4) do not affect this name.
    return WallAssetName(wall, !ignoreNE && GetWallGridNeighbor(cell, 1, 0),
                         !ignoreNW && GetWallGridNeighbor(cell, 0, 1));
}

void WallConnector::LoadWallAsset(SmartEntity* wall, bool ignoreNE, bool ignoreNW) {
    const std::string assetName = GetConnectorAssetName(wall, ignoreNE, ignoreNW);
    if (!assetName.empty()) {
        Service::EntityViewManager->LoadEntityAsset(wall, assetName, true);
    }
}

void WallConnector::LoadWallAssetExplicit(SmartEntity* wall, bool ignoreNE, bool ignoreNW) {
    // Checked first because WallAssetName needs the connectors. The wall must still have a board
    // cell, although its neighbours are not consulted.
    if (CanConnect(wall)) {
        Service::EntityViewManager->LoadEntityAsset(wall, WallAssetName(wall, !ignoreNE, !ignoreNW), true);
    }
}

void WallConnector::ConnectAllNeighbors(SmartEntity* wall) {
    BoardCell* cell = CanConnect(wall);
    if (!cell) {
        return;
    }
    LoadWallAsset(wall, false, false);
    // The lookup returns null where no wall stands. LoadWallAsset accepts that, as the asset name
    // then comes back empty.
    LoadWallAsset(GetWallGridNeighbor(cell, -1, 0), false, false);
    LoadWallAsset(GetWallGridNeighbor(cell, 0, -1), false, false);
}

// The wall still occupies its cell, so its neighbours are told to overlook it.
void WallConnector::DisconnectAllNeighbors(SmartEntity* wall, bool targetDestroyed) {
    BoardCell* cell = CanConnect(wall);
    if (!cell) {
        return;
    }
    if (!targetDestroyed) {
        LoadWallAsset(wall, true, true);
    }
    // The wall at -x reaches this one with its NE arm, the wall at -z with its NW arm, so each
    // ignores just that arm. If the wall at (6,5) goes, the one at (5,5) loses NE but keeps NW if
    // a wall stands at (5,6).
    LoadWallAsset(GetWallGridNeighbor(cell, -1, 0), true, false);
    LoadWallAsset(GetWallGridNeighbor(cell, 0, -1), false, true);
}

void WallConnector::ConnectWallsInExclusiveSet(const std::vector<SmartEntity*>& wallList, bool connectWithSetOnly) {
    for (SmartEntity* wall : wallList) {
        BoardCell* cell = CanConnect(wall);
        if (!cell) {
            continue;
        }
        // Here the arms follow the transforms of the listed walls, so the group's shape counts and
        // not what the board cells hold. Walls outside the list are not reloaded.
        if (connectWithSetOnly) {
            LoadWallAssetExplicit(wall, !GetNeighborFromTransform(wall, wallList, 1, 0),
                                  !GetNeighborFromTransform(wall, wallList, 0, 1));
            continue;
        }
        const auto inSet = [&](int dx, int dz) { return Contains(wallList, GetWallGridNeighbor(cell, dx, dz)); };
        // An arm toward a wall outside the set is ignored even though that wall is still found on
        // the board.
        LoadWallAsset(wall, !inSet(1, 0), !inSet(0, 1));
        // Neighbours inside the set get their own pass of the loop. One outside it would not, so
        // its arm toward this wall is dropped here.
        if (!inSet(-1, 0)) {
            LoadWallAsset(GetWallGridNeighbor(cell, -1, 0), true, false);
        }
        if (!inSet(0, -1)) {
            LoadWallAsset(GetWallGridNeighbor(cell, 0, -1), false, true);
        }
    }
}

std::vector<SmartEntity*> WallConnector::GetWallChains(SmartEntity* rootWall, int xDir, int zDir) const {
    std::vector<SmartEntity*> chain;
    BoardCell* root = CanConnect(rootWall);
    // A direction of (0,0) would find the root again at every step and never end, so it gives an
    // empty chain. From (3,3) with direction (1,0), walls at (4,3), (5,3) and (7,3) give a chain
    // of two, because the gap at (6,3) stops the search.
    for (int step = 1; root && (xDir != 0 || zDir != 0); ++step) {
        SmartEntity* next = GetWallGridNeighbor(root, xDir * step, zDir * step);
        if (!next) {
            break;
        }
        chain.push_back(next);
    }
    return chain;
}

SmartEntity* WallConnector::GetWallGridNeighbor(BoardCell* cell, int dx, int dz) const {
    if (const BoardCell* neighbor = cell->ParentBoard->GetCellAt(cell->X + dx, cell->Z + dz)) {
        for (const BoardItem* item : neighbor->Children) {
            // A cell can hold several items, so the first one whose building type has connectors
            // is taken and the others are passed over.
            if (ConnectorsOf(item->Data)) {
                return item->Data;
            }
        }
    }
    return nullptr;
}

SmartEntity* WallConnector::GetNeighborFromTransform(SmartEntity* wall, const std::vector<SmartEntity*>& wallList,
                                                     int x, int z) const {
    for (SmartEntity* other : wallList) {
        if (other->TransformComp->X == wall->TransformComp->X + x &&
            other->TransformComp->Z == wall->TransformComp->Z + z) {
            return other;
        }
    }
    return nullptr;
}

BoardCell* WallConnector::CanConnect(SmartEntity* wall) const {
    // ConnectorsOf copes with a null entity and with one that is no building, so callers may pass
    // a failed lookup straight in.
    return ConnectorsOf(wall) && wall->BoardItemComp ? wall->BoardItemComp->BoardItem->CurrentCell.Get() : nullptr;
}

}  // namespace kelvos
