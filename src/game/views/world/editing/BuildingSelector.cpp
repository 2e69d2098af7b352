/*
 * Keeps the selected buildings and their highlights, radius view, context buttons and tooltips in
 * step, and reads presses as taps or long presses. A press on bare ground starts the edit mode
 * timer, one on a building stores liftingBuilding and starts the lift timer. A drag cancels both,
 * a release before the timer runs out is a tap, and a timer that runs out asks for edit mode
 * through an event. An anchor has to be selected before further buildings are added, and
 * deselected before another takes its place.
 */
#include "game/views/world/editing/BuildingSelector.h"

#include "game/board/BuildingController.h"
#include "game/board/EntityRef.h"
#include "game/board/SmartEntity.h"
#include "game/board/views/SupportViewComponent.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/core/scene/CameraUtils.h"
#include "game/core/time/TimerManager.h"
#include "game/economy/ICurrencyController.h"
#include "game/economy/rules/DeployableRules.h"
#include "game/startup/states/EditStates.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/startup/states/HomeState.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/HUD.h"
#include "game/views/camera/input/UserInputInhibitor.h"
#include "game/views/camera/input/UserInputManager.h"
#include "game/views/world/EntityViewManager.h"
#include "game/views/world/EntityViewParams.h"
#include "game/views/world/WallConnector.h"
#include "game/views/world/editing/DynamicRadiusView.h"
#include "game/views/world/editing/LongPressView.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {

namespace {

void MarkTooltipSelected(SmartEntity* building, bool selected) {
    if (building->SupportViewComp) {
        building->SupportViewComp->UpdateSelected(selected);
    }
}

}  // namespace

BuildingSelector::BuildingSelector(BuildingController* buildingController)
    : buildingController(buildingController), longPress(New<LongPressView>()) {
    Service::EventManager->RegisterObserver(this, {EventId::GameStateChanged, EventId::BuildingViewReady});
}

// Only touch input is switched here. The event registration made in the constructor stays, so a
// disabled selector still follows game state changes.
void BuildingSelector::SetEnabled(bool enabled) {
    if (enabled) {
        EnsureRadiusView();
        Service::UserInputManager->RegisterObserver(this, UserInputLayer::World);
    } else {
        Service::UserInputManager->UnregisterObserver(this, UserInputLayer::World);
    }
}

SmartEntity* BuildingSelector::SelectedBuilding() const {
    return selectedBuilding;
}

std::vector<SmartEntity*> BuildingSelector::AdditionalSelectedBuildings() const {
    return ToPointers(additionalSelectedBuildings);
}

bool BuildingSelector::IsPartOfSelection(SmartEntity* building) const {
    // Null needs its own test, since with nothing selected it would equal the empty anchor.
    return building && (building == selectedBuilding || Contains(additionalSelectedBuildings, building));
}

SmartEntity* BuildingSelector::GetBuildingEntity(engine::SceneObject* target) const {
    auto* link = target ? target->GetComponent<EntityRef>() : nullptr;
    return link && link->Entity && link->Entity->BuildingComp ? link->Entity.Get() : nullptr;
}

void BuildingSelector::SelectBuilding(SmartEntity* building, Vec3 offset, bool silent) {
    if (selectedBuilding) {
        throw std::logic_error("Must deselect old building before selecting a new one");
    }
    // The anchor is stored before the events go out, so an observer that asks for SelectedBuilding
    // gets the new one.
    selectedBuilding = building;
    GrabPoint = {offset.x, 0, offset.z};
    ApplySelectedEffect(building);
    Service::UXController->HUD->ShowContextButtons(building);
    MarkTooltipSelected(building, true);
    Service::EventManager->SendEvent(EventId::BuildingSelected, building);
    if (!silent) {
        Service::EventManager->SendEvent(EventId::BuildingSelectedSound, building);
    }
}

// Observers hear of the anchor's deselection while it is still selected. For the others the anchor
// is already gone, but IsPartOfSelection stays true for them until the list is cleared after the
// loop.
void BuildingSelector::DeselectSelectedBuilding() {
    SmartEntity* anchor = selectedBuilding;
    if (!anchor) {
        throw std::logic_error("Must have a selected building in order to deselect it");
    }
    Service::UXController->HUD->ShowContextButtons(nullptr);
    Service::EventManager->SendEvent(EventId::BuildingDeselected, anchor);
    selectedBuilding = nullptr;
    for (SmartEntity* building : AdditionalSelectedBuildings()) {
        ApplyDeselectedEffect(building);
        Service::EventManager->SendEvent(EventId::BuildingDeselected, building);
        MarkTooltipSelected(building, false);
    }
    additionalSelectedBuildings.clear();
    ApplyDeselectedEffect(anchor);
    MarkTooltipSelected(anchor, false);
}

void BuildingSelector::EnsureDeselectSelectedBuilding() {
    CancelLifting();
    if (selectedBuilding) {
        DeselectSelectedBuilding();
    }
}

// Adding a member twice, or adding the anchor, does nothing. Unlike SelectBuilding this sends no
// BuildingSelected event and leaves the context buttons alone.
void BuildingSelector::AddBuildingToSelection(SmartEntity* building) {
    if (!selectedBuilding) {
        throw std::logic_error("Can't select additional buildings until a root building is selected!");
    }
    if (IsPartOfSelection(building)) {
        return;
    }
    additionalSelectedBuildings.emplace_back(building);
    ApplySelectedEffect(building);
    MarkTooltipSelected(building, true);
}

// Joins the chains on both sides of the wall for each axis and selects the longer line. With 2 and
// 1 walls returned along x and 2 in all along z, the x line of 3 wins; equal lengths go to z. An
// anchor must exist by then, or AddBuildingToSelection throws.
void BuildingSelector::SelectAdjacentWalls(SmartEntity* wall) {
    const auto lineThrough = [wall](int dx, int dz) {
        const WallConnector* connector = Service::EntityViewManager->WallConnector;
        std::vector<SmartEntity*> line = connector->GetWallChains(wall, dx, dz);
        Append(line, connector->GetWallChains(wall, -dx, -dz));
        return line;
    };
    const std::vector<SmartEntity*> alongX = lineThrough(-1, 0);
    const std::vector<SmartEntity*> alongZ = lineThrough(0, 1);
    for (SmartEntity* member : alongX.size() > alongZ.size() ? alongX : alongZ) {
        AddBuildingToSelection(member);
    }
}

// Ends both kinds of pending press, the one on the ground and, through CancelLifting, the one on a
// building.
void BuildingSelector::CancelEditModeTimer() {
    Service::ViewTimerManager->EnsureTimerKilled(editModeTimerId);
    longPress->KillTimer();
    CancelLifting();
}

void BuildingSelector::RedrawRadiusView(SmartEntity* building) {
    EnsureRadiusView()->HideHighlight();
    radiusView->ShowHighlight(building);
}

void BuildingSelector::ApplySelectedEffect(SmartEntity* building) {
    buildingController->HighlightBuilding(building);
    RedrawRadiusView(building);
    longPress->KillTimer();
}

// The radius view is hidden only if it shows this very building, so dropping one building leaves
// another's radius in view. The perk update follows the clear and so has the last word on the
// highlight.
void BuildingSelector::ApplyDeselectedEffect(SmartEntity* building) {
    buildingController->ClearBuildingHighlight(building);
    buildingController->UpdateBuildingHighlightForPerks(building);
    if (radiusView && radiusView->IsShowing(building->SceneObjectViewComp)) {
        radiusView->HideHighlight();
    }
}

DynamicRadiusView* BuildingSelector::EnsureRadiusView() {
    if (!radiusView) {
        radiusView = New<DynamicRadiusView>();
    }
    return radiusView;
}

EatResponse BuildingSelector::OnPress(int id, engine::SceneObject* target, Vec2 screenPosition, Vec3 groundPosition) {
    if (id != FINGER_ID) {
        return EatResponse::NotEaten;
    }
    pressScreenPosition = screenPosition;
    dragged = false;
    SmartEntity* building = GetBuildingEntity(target);
    if (!building) {
        StartEditModeTimer(groundPosition);
    } else if (Service::UserInputInhibitor->IsAllowable(building)) {
        GrabPoint = groundPosition - target->Position();
        GrabPoint.y = 0;
        StartLifting(building);
    }
    return EatResponse::NotEaten;
}

EatResponse BuildingSelector::OnDrag(int id, engine::SceneObject*, Vec2 screenPosition, Vec3) {
    if (id != FINGER_ID) {
        CancelEditModeTimer();
    } else if (!dragged && CameraUtils::HasDragged(screenPosition, pressScreenPosition)) {
        dragged = true;
        CancelEditModeTimer();
    }
    return EatResponse::NotEaten;
}

EatResponse BuildingSelector::OnRelease(int id) {
    if (id != FINGER_ID || dragged || buildingController->IsPurchasing()) {
        return EatResponse::NotEaten;
    }
    // Read before CancelEditModeTimer, which ends in CancelLifting and sets liftingBuilding to
    // null; afterwards the tap would look like one on bare ground.
    SmartEntity* tapped = liftingBuilding;
    CancelEditModeTimer();
    if (tapped) {
        OnBuildingTapped(tapped);
    } else if (selectedBuilding && !Service::UserInputInhibitor->IsDenying()) {
        DeselectSelectedBuilding();
    }
    return EatResponse::NotEaten;
}

EatResponse BuildingSelector::OnScroll(float, Vec2) {
    return EatResponse::NotEaten;
}

// With A selected, a tap on an allowed B drops A and goes on to select B. A second tap on A
// collects its currency or announces it again, then deselects it unless the inhibitor is denying.
void BuildingSelector::OnBuildingTapped(SmartEntity* building) {
    if (selectedBuilding && Service::UserInputInhibitor->IsAllowable(building)) {
        if (!IsPartOfSelection(building)) {
            DeselectSelectedBuilding();
        } else if (!Service::ICurrencyController->TryCollectCurrencyOnSelection(building)) {
            Service::EventManager->SendEvent(EventId::BuildingSelected, selectedBuilding);
            Service::EventManager->SendEvent(EventId::BuildingSelectedSound, selectedBuilding);
        }
    }
    if (selectedBuilding) {
        if (!Service::UserInputInhibitor->IsDenying()) {
            DeselectSelectedBuilding();
        }
        return;
    }
    const bool hiddenTrap = building->TrapComp && GameUtils::IsVisitingBase();
    // Collecting uses up the tap, so the building isn't selected as well. A trap on a visited base
    // is not selected either.
    if (!Service::ICurrencyController->TryCollectCurrencyOnSelection(building) && !hiddenTrap) {
        SelectBuilding(building, GrabPoint);
    }
}

void BuildingSelector::StartEditModeTimer(Vec3 groundPosition) {
    if (Service::UserInputInhibitor->IsDenying() || GameUtils::IsVisitingBase()) {
        return;
    }
    longPress->StartTimer(groundPosition);
    // Without this a second press would overwrite the id, and the earlier timer could no longer be
    // killed.
    Service::ViewTimerManager->EnsureTimerKilled(editModeTimerId);
    editModeTimerId = Service::ViewTimerManager->CreateViewTimer(EDIT_MODE_TIMEOUT, false,
                                                                 Bind(this, &BuildingSelector::OnEditModeTimer));
}

void BuildingSelector::StartLifting(SmartEntity* building) {
    // Stored even while the inhibitor is denying, because OnRelease reads it to tell which
    // building was tapped; only the timers are held back.
    liftingBuilding = building;
    if (Service::UserInputInhibitor->IsDenying()) {
        return;
    }
    if (!GameUtils::IsVisitingBase()) {
        longPress->StartTimer(building);
    }
    liftTimerId =
        Service::ViewTimerManager->CreateViewTimer(LIFT_TIMEOUT, false, Bind(this, &BuildingSelector::OnLiftTimer));
}

void BuildingSelector::CancelLifting() {
    if (!liftingBuilding) {
        return;
    }
    // The effects are set again from the actual selection, so a broken-off press leaves the
    // building looking selected only if it is.
    if (IsPartOfSelection(liftingBuilding)) {
        ApplySelectedEffect(liftingBuilding);
    } else {
        ApplyDeselectedEffect(liftingBuilding);
    }
    Service::ViewTimerManager->EnsureTimerKilled(liftTimerId);
    longPress->KillTimer();
    liftingBuilding = nullptr;
}

void BuildingSelector::OnLiftTimer(uint32_t id, const Cookie&) {
    if (id != liftTimerId || !liftingBuilding) {
        return;
    }
    SmartEntity* building = liftingBuilding;
    // A member that isn't the anchor goes down the second path: the whole group is dropped and it
    // is selected alone.
    if (building == selectedBuilding) {
        ApplySelectedEffect(building);
    } else {
        if (selectedBuilding) {
            DeselectSelectedBuilding();
        }
        SelectBuilding(building, GrabPoint);
    }
    // At home the base editor begins within this event, and the mover takes over the touch.
    Service::EventManager->SendEvent(EventId::UserWantedEditBaseState, true);
    liftTimerId = 0;
    liftingBuilding = nullptr;
}

void BuildingSelector::OnEditModeTimer() {
    editModeTimerId = 0;
    longPress->KillTimer();
    Service::EventManager->SendEvent(EventId::UserWantedEditBaseState, false);
}

EatResponse BuildingSelector::OnEvent(EventId id, const Cookie& cookie) {
    if (id == EventId::GameStateChanged) {
        OnGameStateChanged(cookie.TryAs<TypeId>().value_or(TypeId()));
    } else if (SmartEntity* entity = cookie.As<EntityViewParams>()->Entity; IsPartOfSelection(entity)) {
        ApplySelectedEffect(entity);
    }
    return EatResponse::NotEaten;
}

void BuildingSelector::OnGameStateChanged(TypeId previous) {
    const bool atHome = Service::GameStateMachine->IsIn<HomeState>();
    const bool editing = Service::GameStateMachine->IsIn<EditBaseState>();
    // Only moving between home and the base editor keeps the selection, in either direction; this
    // lets a building picked by long press still be selected when editing begins.
    const bool keepsSelection = (editing && previous.IsA<HomeState>()) || (atHome && previous.IsA<EditBaseState>());
    if (!keepsSelection) {
        EnsureDeselectSelectedBuilding();
    }
    Service::UXController->HUD->ShowContextButtons(atHome || editing ? SelectedBuilding() : nullptr);
}

}  // namespace kelvos
