/*
 * Owns the current board and takes entities off it. Removing a building also decides what its flag
 * stamp leaves behind, and a removal event lets others react.
 */
#include "game/board/grid/BoardController.h"

#include "game/board/SmartEntity.h"
#include "game/board/components/BuildingComponent.h"
#include "game/board/components/UnitComponents.h"
#include "game/board/grid/Board.h"
#include "game/board/grid/BoardItem.h"
#include "game/board/grid/CellFlags.h"
#include "game/board/grid/CollisionFilters.h"
#include "game/board/grid/FlagStamp.h"
#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"

namespace kelvos {

BoardController::BoardController() {
    Service::BoardController = this;
    ResetBoard();
}

void BoardController::ResetBoard() {
    constexpr int32_t EDGE = BUILDABLE_SIZE / 2;
    Board = New<kelvos::Board>(BOARD_SIZE, BUILDABLE_SIZE, CellFlags::NONE);
    // A new board has no regions, so the buildable area has to be added after each reset.
    Board->AddConstraintRegion({-EDGE, EDGE, -EDGE, EDGE, CollisionFilters::BUILDABLE_AREA});
}

void BoardController::RemoveEntity(SmartEntity* entity, bool removeSpawnProtection) {
    if (!entity->BoardItemComp) {
        return;
    }
    BoardItem* item = entity->BoardItemComp->BoardItem;
    if (!entity->BuildingComp) {
        Board->RemoveChild(item, false, false);
        Service::EventManager->SendEvent(EventId::BuildingRemovedFromBoard, entity);
        return;
    }

    const BuildingTypeVO* type = entity->BuildingComp->BuildingType;
    // Blockers are removed without a skirt and other buildings with one, which must agree with how
    // they were placed.
    Board->RemoveChild(item, type->Type() != BuildingType::Blocker, true);
    FlagStamp* stamp = item->FlagStamp;
    if (!stamp) {
        return;
    }
    // The stamp is already off the cells, so it can be emptied and refilled without leaving old
    // flags on them. Unless protection is to go, it returns to the same place carrying only
    // deployment flags.
    stamp->Clear();
    if (!removeSpawnProtection) {
        stamp->Fill(CellFlags::SPAWN_PROTECTED |
                    (type->AllowDefensiveSpawn() ? CellFlags::DEFENSIVE_DEPLOYABLE : CellFlags::NONE));
        Board->AddFlagStamp(stamp);
    }
    Service::EventManager->SendEvent(EventId::BuildingRemovedFromBoard, entity);
}

}  // namespace kelvos
