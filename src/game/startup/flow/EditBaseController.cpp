/*
 * Turns building events into footprint meshes for as long as editing is enabled. Enable starts and
 * ends the listening, and OnEvent sorts the events: a move shifts one lifted footprint, while the
 * others rebuild the shared lowered mesh from the current state of the board. A lifted building
 * has its own footprint in a map keyed by the building, from the lift until it is lowered or
 * editing ends. BuildingBoardToWorld stands apart from this and uses none of the shared state.
 */
#include "game/startup/flow/EditBaseController.h"

#include "game/board/BuildingController.h"
#include "game/board/EntityController.h"
#include "game/board/Nodes.h"
#include "game/board/SmartEntity.h"
#include "game/board/components/BuildingComponent.h"
#include "game/board/components/SizeComponent.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/core/entities/Entity.h"
#include "game/economy/rules/Units.h"
#include "game/startup/world/WorldController.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/views/world/editing/BaseLayoutToolController.h"
#include "game/views/world/editing/Footprint.h"
#include "game/views/world/editing/FootprintMoveData.h"

namespace kelvos {

EditBaseController::EditBaseController() {
    Service::EditBaseController = this;
}

// Enabling draws the standing buildings at once, without waiting for an event. Disabling destroys
// both kinds of footprint and unregisters the same list of events, so an event added to the list
// is covered both ways.
void EditBaseController::Enable(bool enable) {
    const auto events = {EventId::UserLiftedBuilding, EventId::UserLoweredBuilding, EventId::UserMovedLiftedBuilding,
                         EventId::BuildingRemovedFromBoard, EventId::BuildingSelectedFromStore};
    if (enable) {
        Service::EventManager->RegisterObserver(this, events);
        AddAllLoweredFootprints();
    } else {
        RemoveAllLoweredFootprints();
        RemoveAllLiftedFootprints();
        Service::EventManager->UnregisterObserver(this, events);
    }
}

EatResponse EditBaseController::OnEvent(EventId id, const Cookie& cookie) {
    // Moves leave early because they change nothing about the standing buildings, which spares a
    // rebuild of the lowered mesh on each step of a drag.
    if (id == EventId::UserMovedLiftedBuilding) {
        MoveLiftedFootprint(*cookie.As<FootprintMoveData>());
        return EatResponse::NotEaten;
    }
    if (id == EventId::UserLiftedBuilding) {
        AddLiftedFootprint(cookie.As<SmartEntity>());
    } else if (id == EventId::UserLoweredBuilding) {
        RemoveLiftedFootprint(cookie.As<SmartEntity>());
    }
    // Lifting, lowering, removing and choosing from the store all change which buildings stand, so
    // the lowered mesh is built anew. The lifted footprint is handled first, and the cookie is
    // read only for lifting and lowering.
    ResetLoweredFootprints();
    return EatResponse::NotEaten;
}

void EditBaseController::BuildingBoardToWorld(Entity* building, int32_t boardX, int32_t boardZ, float& worldX,
                                              float& worldZ) {
    const SizeComponent* size = building->Get<SizeComponent>();
    const bool isBlocker = building->Get<BuildingComponent>()->BuildingType->Type() == BuildingType::Blocker;
    // The walkable gap is taken off the size before halving, except for blockers, which fill their
    // cells. With a width of 4, a gap of 1 and boardX 10, the centre lies at 10 + 3 * 0.5 = 11.5
    // on the board; for a blocker it is 12.
    const int32_t shrink = isBlocker ? 0 : Service::WorldController->CalculateWalkableGap(size);
    worldX = Units::BoardToWorldX(static_cast<float>(boardX) + static_cast<float>(size->Width - shrink) * 0.5f);
    worldZ = Units::BoardToWorldZ(static_cast<float>(boardZ) + static_cast<float>(size->Depth - shrink) * 0.5f);
}

void EditBaseController::AddAllLoweredFootprints() {
    // An existing mesh is left as it is, so a second call adds no tiles twice. To refresh it, go
    // through ResetLoweredFootprints.
    if (loweredFootprint) {
        return;
    }
    loweredFootprint = New<Footprint>("Lowered Footprint", TILE_SIZE);

    const BuildingController* buildings = Service::BuildingController;
    for (SmartEntity* building : EntitiesOf(Service::EntityController->GetNodeList<BuildingNode>())) {
        // Lifted buildings have a footprint of their own, and stashed ones are not on the board.
        if (!buildings->IsLifted(building) && !Service::BaseLayoutToolController->IsBuildingStashed(building)) {
            AddLoweredFootprint(building);
        }
    }
    // A building that is still being bought is asked for separately from the node list, and it too
    // counts only while it is not lifted.
    if (SmartEntity* purchase = buildings->PurchasingBuilding(); purchase && !buildings->IsLifted(purchase)) {
        AddLoweredFootprint(purchase);
    }
    // In the layout tool every building may be stashed, so an empty mesh is no error there.
    loweredFootprint->GenerateMesh(true, false, !Service::BaseLayoutToolController->IsBaseLayoutModeActive);
}

void EditBaseController::AddLoweredFootprint(SmartEntity* building) {
    loweredFootprint->AddTiles(Units::BoardToWorldX(building->TransformComp->X),
                               Units::BoardToWorldZ(building->TransformComp->Z), building->SizeComp->Width,
                               building->SizeComp->Depth, building->WallComp != nullptr);
}

void EditBaseController::RemoveAllLoweredFootprints() {
    if (loweredFootprint) {
        // The field is cleared along with the destruction, since AddAllLoweredFootprints builds
        // only when it is null.
        std::exchange(loweredFootprint, nullptr)->DestroyFootprint();
    }
}

void EditBaseController::ResetLoweredFootprints() {
    RemoveAllLoweredFootprints();
    AddAllLoweredFootprints();
}

void EditBaseController::AddLiftedFootprint(SmartEntity* building) {
    // A repeated lift keeps the footprint that is there; replacing the map entry would lose the
    // old one without destroying it.
    if (liftedFootprints.contains(building)) {
        return;
    }
    auto* footprint = New<Footprint>("Lifted Footprint", TILE_SIZE);
    // The tiles start at the origin, and MoveLiftedFootprint later brings them to the building's
    // anchor.
    footprint->AddTiles(0.0f, 0.0f, building->SizeComp->Width, building->SizeComp->Depth,
                        building->WallComp != nullptr);
    footprint->GenerateMesh(true, true);
    liftedFootprints[building] = footprint;
}

void EditBaseController::RemoveLiftedFootprint(SmartEntity* building) {
    // A building without a lifted footprint is passed over.
    if (Footprint* footprint = GetOr(liftedFootprints, building)) {
        footprint->DestroyFootprint();
        liftedFootprints.erase(building);
    }
}

void EditBaseController::RemoveAllLiftedFootprints() {
    // The map is emptied before the footprints are destroyed, so the loop runs over a detached
    // copy of the entries.
    for (const auto& [building, footprint] : std::exchange(liftedFootprints, {})) {
        footprint->DestroyFootprint();
    }
}

void EditBaseController::MoveLiftedFootprint(const FootprintMoveData& moveData) {
    // A move for a building that has no lifted footprint does nothing and makes no sound.
    Footprint* footprint = GetOr(liftedFootprints, moveData.Building);
    const bool moved =
        footprint && footprint->MoveTiles(moveData.WorldAnchorX, moveData.WorldAnchorZ, moveData.CanOccupy, true);
    // The sound needs a move that MoveTiles confirms. When several buildings are lifted, only the
    // selected one triggers it, so a group does not sound once per building.
    if (moved && moveData.Building == Service::BuildingController->SelectedBuilding()) {
        Service::EventManager->SendEvent(EventId::UserGridMovedBuildingAudio);
    }
}

}  // namespace kelvos
