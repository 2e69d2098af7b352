/*
 * Lifts the selected buildings, moves or rotates them as a group, and sets them down again.
 * BuildingSelector supplies the anchor, the additional buildings and the grab point, and each
 * building is moved by its offset from the anchor. A lift puts the board items on ghost filters, a
 * move writes snapped cells into TransformComp and records valid ones, and lowering starts from
 * the last recorded cell before the items turn solid. Lowering also settles a pending purchase
 * and, outside the layout tool, sends the final cells to the server.
 */
#include "game/views/world/editing/BuildingMover.h"

#include "game/board/BuildingController.h"
#include "game/board/EntityFactory.h"
#include "game/board/SmartEntity.h"
#include "game/board/components/BuildingComponent.h"
#include "game/board/components/TransformComponent.h"
#include "game/board/components/UnitComponents.h"
#include "game/board/grid/Board.h"
#include "game/board/grid/BoardCell.h"
#include "game/board/grid/BoardController.h"
#include "game/board/grid/BoardItem.h"
#include "game/board/grid/CollisionFilters.h"
#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/economy/rules/Units.h"
#include "game/player/Building.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/Map.h"
#include "game/server/PositionMap.h"
#include "game/server/ServerAPI.h"
#include "game/server/commands/BuildingCommands.h"
#include "game/startup/flow/EditBaseController.h"
#include "game/startup/states/EditStates.h"
#include "game/startup/world/WorldController.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/HUD.h"
#include "game/ui/hud/overlays/MiscElementsManager.h"
#include "game/views/camera/input/UserInputManager.h"
#include "game/views/world/EntityViewManager.h"
#include "game/views/world/EntityViewParams.h"
#include "game/views/world/WallConnector.h"
#include "game/views/world/WorldViewUtils.h"
#include "game/views/world/editing/BaseLayoutToolController.h"
#include "game/views/world/editing/BuildingSelector.h"
#include "game/views/world/editing/BuildingTooltipController.h"
#include "game/views/world/editing/FootprintMoveData.h"

namespace kelvos {

namespace {

// A lifted building stays on the board under a filter that nothing collides with.
constexpr std::pair<FilterComponent, FilterComponent> GHOST_FILTERS[] = {
    {CollisionFilters::BUILDING, CollisionFilters::BUILDING_GHOST},
    {CollisionFilters::TRAP, CollisionFilters::TRAP_GHOST},
    {CollisionFilters::TRAP_BUILDING, CollisionFilters::TRAP_BUILDING_GHOST},
    {CollisionFilters::WALL, CollisionFilters::WALL_GHOST},
    {CollisionFilters::BLOCKER, CollisionFilters::BLOCKER_GHOST},
    {CollisionFilters::PLATFORM, CollisionFilters::PLATFORM_GHOST},
};

// Lowering may lift a building that is already up. Its filter is then a ghost, matches no solid
// entry and stays as it is.
void MakeGhost(BoardItem* item) {
    for (const auto& [solid, ghost] : GHOST_FILTERS) {
        if (item->Filter == solid) {
            item->Filter = ghost;
        }
    }
}

// A solid filter is accepted as well as a ghost, so lowering a building that was never lifted is
// no error. Anything else is logged and replaced by BUILDING.
void MakeSolid(BoardItem* item) {
    for (const auto& [solid, ghost] : GHOST_FILTERS) {
        if (item->Filter == ghost || item->Filter == solid) {
            item->Filter = solid;
            return;
        }
    }
    Service::Logger->ErrorFormat("LowerLiftedBuilding : Unexpected filter type {0}", item->Filter.Category);
    item->Filter = CollisionFilters::BUILDING;
}

// From the middle of one footprint to the middle of another, in world units.
Vec3 OffsetBetween(const SmartEntity* from, const SmartEntity* to) {
    return WorldViewUtils::FootprintCenter(to) - WorldViewUtils::FootprintCenter(from);
}

// The world point that stands for a building's cell. GroundPointFor adds the grab point to it, and
// MoveLiftedBuilding uses the point of cell 0, 0 to get from the model back to the footprint's
// corner.
Vec3 HandleAt(SmartEntity* building, int x, int z) {
    Vec3 point;
    EditBaseController::BuildingBoardToWorld(building, x, z, point.x, point.z);
    return point;
}

}  // namespace

BuildingMover::BuildingMover(BuildingController* buildingController, BuildingSelector* buildingSelector)
    : buildingController(buildingController), buildingSelector(buildingSelector) {
    Service::EventManager->RegisterObserver(
        this, {EventId::BuildingViewReady, EventId::GameStateChanged, EventId::UserWantedEditBaseState});
}

// Only touch input is switched here. The events registered in the constructor keep arriving, so a
// state change can lower the selection even while input is off.
void BuildingMover::SetEnabled(bool enabled) {
    if (enabled) {
        Service::UserInputManager->RegisterObserver(this, UserInputLayer::World);
    } else {
        Service::UserInputManager->UnregisterObserver(this, UserInputLayer::World);
    }
}

EatResponse BuildingMover::OnEvent(EventId id, const Cookie& cookie) {
    if (id == EventId::BuildingViewReady) {
        SmartEntity* entity = cookie.As<EntityViewParams>()->Entity;
        // A view that becomes ready during a lift needs its collider, height and selection effect
        // set again. The lift is repeated without events, and the recorded cells are kept because
        // they are still the ones to fall back on.
        if (lifted && buildingSelector->IsPartOfSelection(entity)) {
            LiftSelectedBuilding(entity, false, false);
        }
    } else if (id == EventId::GameStateChanged) {
        // When the cookie names EditBaseState or a type derived from it, nothing may stay in the
        // air. A purchase that is still pending is cancelled along with it.
        if (cookie.TryAs<TypeId>().value_or(TypeId()).IsA<EditBaseState>()) {
            EnsureLoweredLiftedBuilding();
        }
    } else if (!cookie.As<bool>()) {
        // The rest of a long press on the ground must not pan the map.
        eatDrags = true;
    }
    return EatResponse::NotEaten;
}

// SendMultiMoveCommand relies on the anchor being last. The result is empty when nothing is
// selected.
std::vector<SmartEntity*> BuildingMover::WholeSelection() const {
    std::vector<SmartEntity*> selection = buildingSelector->AdditionalSelectedBuildings();
    if (SmartEntity* anchor = buildingSelector->SelectedBuilding()) {
        selection.push_back(anchor);
    }
    return selection;
}

BuildingMover::Cell BuildingMover::CellOf(const SmartEntity* building) {
    return {building->TransformComp->X, building->TransformComp->Z};
}

// MoveLiftedBuilding subtracts the grab point again, so passing this point for the anchor's own
// cell leaves the anchor where it is.
Vec3 BuildingMover::GroundPointFor(SmartEntity* building, Cell cell) const {
    return HandleAt(building, cell.x, cell.z) + buildingSelector->GrabPoint;
}

void BuildingMover::AutoLiftSelectedBuilding() {
    if (buildingSelector->SelectedBuilding() && !lifted) {
        LiftSelection();
    }
}

// Needs a selected anchor, because each lift measures from it. The old cells are cleared once,
// before the loop; clearing them in each lift would throw away the cells just recorded for the
// other buildings.
void BuildingMover::LiftSelection() {
    ClearPreviousAnchors();
    const std::vector<SmartEntity*> additional = buildingSelector->AdditionalSelectedBuildings();
    for (SmartEntity* building : additional) {
        LiftSelectedBuilding(building, false, false);
        Service::EventManager->SendEvent(EventId::UserLiftedBuilding, building);
    }
    LiftSelectedBuilding(buildingSelector->SelectedBuilding(), true, false);
    if (!additional.empty()) {
        Service::EntityViewManager->WallConnector->ConnectWallsInExclusiveSet(WholeSelection(), false);
    }
}

// Besides starting a lift, this repeats one for a building that is already up. Pass
// clearPreviousAnchors as false for a repeat or for one building of a group, or the cells to fall
// back on are lost.
void BuildingMover::LiftSelectedBuilding(SmartEntity* building, bool sendLiftedEvent, bool clearPreviousAnchors) {
    SmartEntity* anchor = buildingSelector->SelectedBuilding();
    lifted = true;
    if (building == anchor) {
        Service::UXController->HUD->ShowContextButtons(building);
    }
    // The item must be a ghost before the move below, which checks whether the selection can be
    // placed.
    MakeGhost(building->BoardItemComp->BoardItem);
    canOccupy = true;
    if (clearPreviousAnchors) {
        ClearPreviousAnchors();
    }
    if (sendLiftedEvent) {
        Service::EventManager->SendEvent(EventId::UserLiftedBuilding, building);
        Service::EventManager->SendEvent(EventId::UserLiftedBuildingAudio, building);
    }
    // The anchor's point is passed even for an additional building. The move adds that building's
    // own offset, so it rises from its present cell and does not jump to the anchor.
    MoveLiftedBuilding(building, GroundPointFor(anchor, CellOf(anchor)));
    Service::EntityViewManager->SetCollider(building, false);
    buildingSelector->ApplySelectedEffect(building);
    Service::BuildingTooltipController->HideBuildingTooltip(building);
}

// The model follows the finger smoothly; only the footprint and the cell snap.
void BuildingMover::MoveLiftedBuilding(SmartEntity* building, Vec3 worldGroundPosition, bool isPartOfSelection) {
    // The finger's point less the grab point is the anchor's place, and the offset leads on to
    // this building. With the anchor's centre at x 10, this building's at 16, the grab point at 1
    // and the finger at 21, the result is 6 + 21 - 1 = 26, still 6 beyond the anchor's new 20.
    const Vec3 modelPoint = OffsetBetween(buildingSelector->SelectedBuilding(), building) + worldGroundPosition -
                            buildingSelector->GrabPoint;
    Vec3 corner = modelPoint - HandleAt(building, 0, 0);
    Units::SnapWorldToGridX(corner.x);
    Units::SnapWorldToGridZ(corner.z);
    // Rounding absorbs float error: 2.9999 becomes cell 3, where a plain cast would give 2.
    building->TransformComp->X = RoundToInt(corner.x * Units::WORLD_TO_BOARD);
    building->TransformComp->Z = RoundToInt(corner.z * Units::WORLD_TO_BOARD);

    // The check reads the cells from TransformComp, so it has to follow the two assignments above.
    // One building that does not fit makes the whole selection invalid.
    canOccupy = EntireSelectionIsPlaceable();
    Service::UXController->MiscElementsManager->EnableConfirmGroupAcceptButton(canOccupy);
    Service::EventManager->SendEvent(EventId::UserMovedLiftedBuilding,
                                     New<FootprintMoveData>(building, corner.x, corner.z, canOccupy));
    WorldViewUtils::PlaceModel(building, {modelPoint.x, LIFT_DISTANCE_WORLD, modelPoint.z});
    // While a group is being moved, some buildings still stand in their old cells, so a valid
    // result here may not hold for the final layout. A caller that passes isPartOfSelection
    // records the cells itself after the last move.
    if (canOccupy && !isPartOfSelection) {
        RecordValidCell(building);
    }
}

// Turns the additional buildings a quarter turn around the anchor, whose own cell does not change.
// The footprints themselves are not turned; only the cells move. A single building is simply set
// down where it is.
void BuildingMover::RotateSelectedBuildings(SmartEntity* anchor) {
    if (!lifted) {
        LiftSelection();
    }
    const std::vector<SmartEntity*> additional = buildingSelector->AdditionalSelectedBuildings();
    const Vec3 anchorPoint = GroundPointFor(anchor, CellOf(anchor));
    MoveLiftedBuilding(anchor, anchorPoint, !additional.empty());
    for (SmartEntity* building : additional) {
        // The move adds the building's present offset again, so that is taken off here.
        const Vec3 offset = OffsetBetween(anchor, building);
        // An offset (x, z) becomes (z, -x): a building 6 to the side at (6, 0) goes to (0, -6),
        // and one at (0, 6) goes to (6, 0). Four turns bring it back.
        MoveLiftedBuilding(building, anchorPoint + Vec3(offset.z, 0, -offset.x) - offset, true);
    }
    canOccupy = EntireSelectionIsPlaceable();
    // The group stays lifted in its turned layout, with its walls joined only to each other. No
    // new cells are recorded, so a later lowering can still return to the earlier ones.
    if (!canOccupy) {
        Service::EntityViewManager->WallConnector->ConnectWallsInExclusiveSet(WholeSelection(), true);
        return;
    }
    for (SmartEntity* building : WholeSelection()) {
        RecordValidCell(building);
    }
    DropSelection();
}

// Blockers are checked without their skirt; other types need the skirt to be free too.
bool BuildingMover::IsPlaceable(SmartEntity* building, Cell cell) {
    const bool checkSkirt = !WorldViewUtils::IsBuildingOfType(building, BuildingType::Blocker);
    return Service::BoardController->Board->CanOccupy(building->BoardItemComp->BoardItem, cell.x, cell.z, checkSkirt);
}

bool BuildingMover::EntireSelectionIsPlaceable() const {
    return std::ranges::all_of(WholeSelection(),
                               [](SmartEntity* building) { return IsPlaceable(building, CellOf(building)); });
}

// True only if there is an anchor and not one building of the selection fits on the board. A
// building without a board item or transform counts as not fitting. The anchor is tested first
// because none_of is true for an empty list.
bool BuildingMover::EntireSelectionOutsideBoard() const {
    const auto fits = [](const SmartEntity* building) {
        if (!building->BoardItemComp || !building->TransformComp) {
            return false;
        }
        const int walkableGap = Service::WorldController->CalculateWalkableGap(building->SizeComp);
        const Cell cell = CellOf(building);
        return Service::BoardController->Board->FitsAt(building->BoardItemComp->BoardItem, cell.x, cell.z, walkableGap);
    };
    return buildingSelector->SelectedBuilding() && std::ranges::none_of(WholeSelection(), fits);
}

void BuildingMover::RecordValidCell(SmartEntity* building) {
    prevValidBoardAnchors[building] = CellOf(building);
}

void BuildingMover::ClearPreviousAnchors() {
    prevValidBoardAnchors.clear();
}

void BuildingMover::DropSelection() {
    LowerLiftedBuilding(DropKind::JustDrop, true, true, true, true);
}

// A purchase is cancelled even when it is not lifted, since OnStartPurchaseBuilding puts it down
// while it still waits for an answer. The lowered event is then sent only if the building was
// really up.
void BuildingMover::EnsureLoweredLiftedBuilding() {
    if (buildingController->IsPurchasing()) {
        LowerLiftedBuilding(DropKind::CancelPurchase, true, lifted, true, false);
    } else if (lifted) {
        DropSelection();
    }
}

// Lowers the anchor first and then the additional buildings, which get no sound, event or buttons
// of their own from the helper. Without an anchor only the flags are reset.
void BuildingMover::LowerLiftedBuilding(DropKind dropKind, bool affectBoard, bool sendLoweredEvent,
                                        bool playLoweredSound, bool showContextButtons) {
    SmartEntity* anchor = buildingSelector->SelectedBuilding();
    if (!anchor) {
        lifted = false;
        moved = false;
        return;
    }
    const bool justDrop = dropKind == DropKind::JustDrop;
    const bool confirming = dropKind == DropKind::ConfirmPurchase && affectBoard;
    if (!justDrop) {
        Service::UXController->MiscElementsManager->HideConfirmGroup();
        // An open screen leaves the purchase pending and the building untouched. The screen's
        // callback starts the lowering again.
        if (confirming && OpensPurchaseCheck(anchor)) {
            return;
        }
        Service::UXController->HUD->ToggleExitEditModeButton(true);
    }

    const std::vector<SmartEntity*> additional = buildingSelector->AdditionalSelectedBuildings();
    canOccupy = EntireSelectionIsPlaceable();
    // The present cells are not valid, so the group is lifted once more without clearing the
    // recorded cells. The helper then takes each building back to its LastValidCell.
    if (!canOccupy) {
        LiftSelectedBuilding(anchor, false, false);
        for (SmartEntity* building : additional) {
            LiftSelectedBuilding(building, false, false);
        }
    }
    // A purchase whose type has a Time() of 0 shows no context buttons; a plain drop follows the
    // caller's wish.
    const bool withButtons = showContextButtons && (justDrop || anchor->BuildingComp->BuildingType->Time() != 0);
    const bool anchorStays =
        LowerLiftedBuildingHelper(anchor, {dropKind, affectBoard, sendLoweredEvent, playLoweredSound, withButtons});
    for (SmartEntity* building : additional) {
        LowerLiftedBuildingHelper(building, {dropKind, affectBoard});
    }
    if (sendLoweredEvent) {
        // Only now do all the walls stand in their cells, so the anchor is announced a second time.
        for (SmartEntity* building : additional) {
            Service::EventManager->SendEvent(EventId::UserLoweredBuilding, building);
        }
        // After a failed or cancelled purchase the anchor has been destroyed, so observers get
        // null and not a dangling pointer.
        Service::EventManager->SendEvent(EventId::UserLoweredBuilding, anchorStays ? anchor : nullptr);
    }

    // Must come after all buildings are lowered, because the command reads their final cells.
    // Moves inside the layout tool are kept local, and a purchase that is only put down has
    // affectBoard false, so neither is sent.
    if (justDrop && affectBoard && !Service::BaseLayoutToolController->IsActive()) {
        SendMultiMoveCommand();
    }
    if (confirming || dropKind == DropKind::CancelPurchase) {
        Service::EventManager->SendEvent(EventId::BuildingPurchaseModeEnded);
    }
}

// False when the building was a purchase that did not end on the board, and is gone.
bool BuildingMover::LowerLiftedBuildingHelper(SmartEntity* building, const Lowering& lowering) {
    lifted = false;
    moved = false;
    BuildingTypeVO* stampNext = nullptr;
    // Without affectBoard the item keeps its ghost filter and the controller is not told. The
    // building only returns to its last valid cell and then comes down to the ground.
    if (!lowering.affectBoard) {
        SmartEntity* anchor = buildingSelector->SelectedBuilding();
        MoveLiftedBuilding(anchor, GroundPointFor(anchor, LastValidCell(building)));
    } else if (!LowerOntoBoard(building, lowering, stampNext)) {
        DestroyCancelledPurchase(building);
        return false;
    }

    WorldViewUtils::PlaceModel(building, WorldViewUtils::FootprintCenter(building));
    // The lift switched the collider off; it has to be on again before the building can be
    // pressed.
    Service::EntityViewManager->SetCollider(building, true);
    if (lowering.sendLoweredEvent) {
        Service::EventManager->SendEvent(EventId::UserLoweredBuilding, building);
    }
    if (lowering.playLoweredSound) {
        Service::EventManager->SendEvent(EventId::UserLoweredBuildingAudio, building);
    }
    buildingSelector->ApplySelectedEffect(building);
    // When the controller hands back a type to stamp, the next purchase starts at once and takes
    // the place of the context buttons.
    if (stampNext) {
        buildingController->StartPurchaseBuilding(stampNext, -1);
    } else if (lowering.showContextButtons) {
        Service::UXController->HUD->ShowContextButtons(building);
    }
    Service::BuildingTooltipController->EnsureBuildingTooltip(building);
    return true;
}

// Only a purchase can fail. A building that the player owns falls back to the cell that it held.
bool BuildingMover::LowerOntoBoard(SmartEntity* building, const Lowering& lowering, BuildingTypeVO*& stampNext) {
    BoardItem* item = building->BoardItemComp->BoardItem;
    // A null here marks the building as one without a cell to return to. A purchase is treated so
    // even if its item has a current cell.
    const BoardCell* held = building == buildingController->PurchasingBuilding() ? nullptr : item->CurrentCell.Get();
    const Cell target = LastValidCell(building);
    const bool confirm = lowering.dropKind == DropKind::ConfirmPurchase;
    const BoardCell* reached = nullptr;
    // An owned building whose target is taken skips the controller and goes straight back to its
    // held cell. A purchase goes to the controller in any case, with confirm false when it is
    // cancelled, and a null result means that it did not end on the board.
    if (!held || IsPlaceable(building, target)) {
        reached =
            buildingController->OnLowerLiftedBuilding(building, target.x, target.z, confirm, stampNext, lowering.tag);
    }
    if (!reached && !held) {
        return false;
    }
    if (!reached) {
        building->TransformComp->X = held->X;
        building->TransformComp->Z = held->Z;
    }
    MakeSolid(item);
    return true;
}

// Looks first at the recorded cell, then at the cell the board item holds. If there is neither, it
// logs a warning and returns cell 0, 0, which callers cannot tell from a real one.
BuildingMover::Cell BuildingMover::LastValidCell(SmartEntity* building) const {
    if (const Cell* recorded = Find(prevValidBoardAnchors, building)) {
        return *recorded;
    }
    // It overlapped something already when it was lifted.
    if (const BoardCell* held = building->BoardItemComp->BoardItem->CurrentCell) {
        return {held->X, held->Z};
    }
    Service::Logger->Warn(Concat("Something went wrong placing ", Service::EntityViewManager->GetEntityUid(building),
                                 " we should not be hitting this case where prevValidBoardAnchorX and "
                                 "prevValidBoardAnchorZ do not contain buildingInSelection"));
    return {};
}

// The order matters: the selection lets go of the building first, observers hear of it while it
// still exists, and the entity is destroyed last. Callers must not use the pointer afterwards.
void BuildingMover::DestroyCancelledPurchase(SmartEntity* building) {
    buildingSelector->EnsureDeselectSelectedBuilding();
    Service::EventManager->SendEvent(EventId::UserLoweredBuilding, building);
    Service::EventManager->SendEvent(EventId::BuildingRemovedFromBoard, building);
    Service::CurrentPlayer->Map->OnRemoveBuildingFromMap();
    Service::EntityFactory->DestroyEntity(building, true, true);
}

void BuildingMover::SendMultiMoveCommand() {
    std::vector<SmartEntity*> selection = WholeSelection();
    if (selection.empty()) {
        return;
    }
    // Turns [a, b, anchor] into [anchor, a, b]. The list must not be empty here, since end() - 1
    // would be invalid; hence the return above.
    std::rotate(selection.begin(), selection.end() - 1, selection.end());  // the anchor goes first
    auto* positions = New<PositionMap>();
    for (const SmartEntity* building : selection) {
        positions->AddPosition(building->BuildingComp->BuildingTO->Key,
                               {building->TransformComp->X, building->TransformComp->Z});
    }
    Service::ServerAPI->Sync(New<BuildingMultiMoveCommand>(New<BuildingMultiMoveRequest>(positions)));
}

// Hands the anchor and its grab point to the caller, who passes both to
// SelectBuildingAfterCombiningMesh. The grab point is read before the selection is dropped. With
// nothing selected the building is null and the second call does nothing.
void BuildingMover::DeselectBuildingBeforeCombiningMesh(Ref<SmartEntity>& selectedBuilding, Vec3& offset) {
    selectedBuilding = buildingSelector->SelectedBuilding();
    offset = buildingSelector->GrabPoint;
    if (selectedBuilding) {
        buildingSelector->DeselectSelectedBuilding();
    }
}

void BuildingMover::SelectBuildingAfterCombiningMesh(SmartEntity* selectedBuilding, Vec3 offset) {
    if (selectedBuilding) {
        buildingSelector->SelectBuilding(selectedBuilding, offset, true);
    }
}

}  // namespace kelvos
