/*
 * Turns one finger's press, drag and release into lifting, moving, lowering or swapping the
 * selected buildings. A press records what was hit and lifts a movable selection it touches, drags
 * shift all lifted members together and keep canOccupy up to date, and the release either lowers
 * them or is handled as a tap. The flags reset at each press carry the gesture from one call to
 * the next, while the selection and the grab point live in buildingSelector.
 */
#include "game/views/world/editing/BuildingMover.h"

#include "game/board/BuildingController.h"
#include "game/board/SmartEntity.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/core/scene/CameraUtils.h"
#include "game/economy/rules/GameUtils.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/HUD.h"
#include "game/views/camera/input/UserInputInhibitor.h"
#include "game/views/camera/input/UserInputManager.h"
#include "game/views/world/WorldViewUtils.h"
#include "game/views/world/editing/BaseLayoutToolController.h"
#include "game/views/world/editing/BuildingSelector.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {

void BuildingMover::ClearTouchState() {
    dragged = false;
    pressedBuilding = nullptr;
    moved = false;
    eatDrags = false;
}

EatResponse BuildingMover::OnPress(int id, engine::SceneObject* target, Vec2 screenPosition, Vec3 groundPosition) {
    if (id != FINGER_ID) {
        return EatResponse::NotEaten;
    }
    pressScreenPosition = screenPosition;
    ClearTouchState();
    SmartEntity* building = buildingSelector->GetBuildingEntity(target);
    if (!building) {
        return EatResponse::NotEaten;
    }
    // The offset is measured on the ground plane: a touch at (12, 0, 7) on a model at (10, 0, 4)
    // gives (2, 0, 3).
    buildingSelector->GrabPoint = groundPosition - target->Position();
    buildingSelector->GrabPoint.y = 0;
    // pressedBuilding stays null for a building the inhibitor bars, so the selection test below
    // fails for it and the press is passed on.
    if (Service::UserInputInhibitor->IsAllowable(building)) {
        pressedBuilding = building;
    }
    if (!buildingSelector->IsPartOfSelection(pressedBuilding)) {
        return EatResponse::NotEaten;
    }
    if (building != buildingSelector->SelectedBuilding()) {
        SwitchAnchorBuildingInSelection(building);
    }
    if (!lifted && GameUtils::IsBuildingMovable(building)) {
        LiftSelection();
    }
    return EatResponse::Eaten;
}

void BuildingMover::SwitchAnchorBuildingInSelection(SmartEntity* building) {
    // The copy is taken first because deselecting empties the selector's list. The new anchor is
    // in the copy too, and AddBuildingToSelection skips it there.
    const std::vector<SmartEntity*> selection = WholeSelection();
    buildingSelector->DeselectSelectedBuilding();
    buildingSelector->SelectBuilding(building, buildingSelector->GrabPoint);
    for (SmartEntity* member : selection) {
        buildingSelector->AddBuildingToSelection(member);
    }
    Service::UXController->HUD->ShowContextButtons(building);
}

EatResponse BuildingMover::OnDrag(int id, engine::SceneObject* target, Vec2 screenPosition, Vec3 groundPosition) {
    if (id != FINGER_ID) {
        return EatResponse::NotEaten;
    }
    // Once set, this holds until the next press, so bringing the finger back to where it started
    // doesn't turn the drag into a tap.
    dragged = dragged || CameraUtils::HasDragged(screenPosition, pressScreenPosition);
    SmartEntity* building = buildingSelector->GetBuildingEntity(target);
    if (!building) {
        return eatDrags ? EatResponse::Eaten : EatResponse::NotEaten;
    }
    if (!lifted || !buildingSelector->IsPartOfSelection(building)) {
        return EatResponse::NotEaten;
    }
    if (!std::exchange(moved, true)) {
        // Otherwise the map would go on panning under the building.
        Service::UserInputManager->ReleaseSubordinates(this, UserInputLayer::World, id);
    }
    const std::vector<SmartEntity*> selection = WholeSelection();
    for (SmartEntity* member : selection) {
        MoveLiftedBuilding(member, groundPosition, true);
    }
    // Placement is judged after the whole group has moved, and valid cells are recorded for all
    // members or none, so the recorded cells belong to one placeable arrangement.
    canOccupy = EntireSelectionIsPlaceable();
    if (canOccupy) {
        for (SmartEntity* member : selection) {
            RecordValidCell(member);
        }
    }
    return EatResponse::Eaten;
}

EatResponse BuildingMover::OnRelease(int id) {
    if (id != FINGER_ID) {
        return EatResponse::NotEaten;
    }
    if (!dragged) {
        OnTap();
    } else if (lifted && (canOccupy || EntireSelectionOutsideBoard())) {
        // On a refused place within the board the selection stays lifted.
        const bool owned = !buildingController->IsPurchasing();
        LowerLiftedBuilding(DropKind::JustDrop, owned, true, true, owned);
    }
    return EatResponse::NotEaten;
}

EatResponse BuildingMover::OnScroll(float, Vec2) {
    return EatResponse::NotEaten;
}

void BuildingMover::OnTap() {
    const bool purchasing = buildingController->IsPurchasing();
    // A tap during a purchase, while stamping or on the selection itself puts down what is lifted.
    // A purchase needs canOccupy for that and otherwise stays lifted.
    if (purchasing || buildingController->UnstashStampingEnabled ||
        buildingSelector->IsPartOfSelection(pressedBuilding)) {
        if (!lifted) {
            return;
        }
        if (!purchasing || canOccupy) {
            LowerLiftedBuilding(DropKind::JustDrop, !purchasing, true, true, !purchasing);
        }
    } else if (!pressedBuilding && lifted) {
        DropSelection();
    } else if (!SelectPressedBuilding()) {
        return;
    }
    if (pressedBuilding && Service::BaseLayoutToolController->IsQuickStashModeEnabled &&
        !WorldViewUtils::IsBuildingOfType(pressedBuilding, BuildingType::Clearable)) {
        Service::EventManager->SendEvent(EventId::BuildingQuickStashed, pressedBuilding);
    }
}

// Gives up the old selection for whatever was tapped. False when nothing was selected in its place.
bool BuildingMover::SelectPressedBuilding() {
    if (lifted) {
        DropSelection();
    }
    // While the inhibitor is denying, the old anchor stays; the test below then returns false, as
    // SelectBuilding throws when an anchor exists.
    if (buildingSelector->SelectedBuilding() && !Service::UserInputInhibitor->IsDenying()) {
        buildingSelector->DeselectSelectedBuilding();
    }
    if (!pressedBuilding || buildingSelector->SelectedBuilding() ||
        !Service::UserInputInhibitor->IsAllowable(pressedBuilding.Get())) {
        return false;
    }
    buildingSelector->SelectBuilding(pressedBuilding, buildingSelector->GrabPoint);
    return true;
}

}  // namespace kelvos
