/*
 * Brings buildings onto the base that do not stand there yet: purchases, stashed buildings and new
 * ones placed directly. Purchases and stashed buildings are selected and lifted, moved to a cell
 * near the camera or a given one, and lowered; a purchase, or a stamp without a given cell, also
 * waits for the player's answer. Confirming a purchase may open screens for currency, workers or a
 * planet, and their callbacks lead back into the lowering. PlaceNewBuilding skips both the
 * selection and the lift.
 */
#include "game/views/world/editing/BuildingMover.h"

#include "game/board/BuildingController.h"
#include "game/board/SmartEntity.h"
#include "game/board/components/BuildingComponent.h"
#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/utils/StringUtils.h"
#include "game/economy/contracts/Contract.h"
#include "game/economy/rules/Spending.h"
#include "game/economy/rules/Units.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/Map.h"
#include "game/player/SharedPlayerPrefs.h"
#include "game/server/PositionMap.h"
#include "game/squads/records/Squad.h"
#include "game/startup/world/WorldController.h"
#include "game/startup/world/WorldInitializer.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/world/PlanetVO.h"
#include "game/staticdata/text/LangUtils.h"
#include "game/ui/framework/lists/AbstractUXList.h"
#include "game/ui/framework/screens/PayMeScreen.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/HUD.h"
#include "game/ui/hud/HUDBaseLayoutToolView.h"
#include "game/ui/hud/overlays/MiscElementsManager.h"
#include "game/views/camera/CameraManager.h"
#include "game/views/camera/MainCamera.h"
#include "game/views/world/PlanetView.h"
#include "game/views/world/WorldViewUtils.h"
#include "game/views/world/editing/BaseLayoutToolController.h"
#include "game/views/world/editing/BuildingSelector.h"

namespace kelvos {

// The order matters. Lowering works on the old selection, so it comes before the deselection, and
// the lift measures from the selected anchor, so the new building is selected first. The empty
// grab point makes the ground point equal to the building's own point.
void BuildingMover::BeginPlacement(SmartEntity* building) {
    EnsureLoweredLiftedBuilding();
    buildingSelector->EnsureDeselectSelectedBuilding();
    ClearTouchState();
    buildingSelector->SelectBuilding(building, {});
    LiftSelectedBuilding(building, false, true);
}

// The search starts from the cell the camera looks at. The result may still be taken, so
// PlaceNewBuilding checks it again.
BuildingMover::Cell BuildingMover::FindCellNearCamera(SmartEntity* building, bool stampable) const {
    Cell wanted;
    Service::CameraManager->MainCamera()->GetLookatBoardCell(wanted.x, wanted.z);
    Cell found = wanted;
    buildingController->FindStartingLocation(building, found.x, found.z, wanted.x, wanted.z, stampable);
    return found;
}

void BuildingMover::PanTo(Cell cell) {
    Service::WorldInitializer->View->PanToLocation({Units::GridToWorldX(cell.x), 0, Units::GridToWorldZ(cell.z)});
}

void BuildingMover::OnStartPurchaseBuilding(SmartEntity* building, bool stampable) {
    BeginPlacement(building);
    const Cell cell = FindCellNearCamera(building, stampable);
    MoveLiftedBuilding(building, GroundPointFor(building, cell));
    Service::UXController->MiscElementsManager->ShowConfirmGroup(building,
                                                                 Bind(this, &BuildingMover::OnConfirmPurchase));
    Service::UXController->HUD->ToggleExitEditModeButton(false);
    PanTo(cell);
    // With affectBoard false the building comes down as a ghost and stays a pending purchase. This
    // also clears the lifted flag, so a later answer sends the lowered event only if the player
    // has picked the building up again.
    LowerLiftedBuilding(DropKind::JustDrop, false, true, true, false);
}

// True when a screen has opened; its callback resumes the purchase.
bool BuildingMover::OpensPurchaseCheck(SmartEntity* building) {
    BuildingTypeVO* type = building->BuildingComp->BuildingType;
    const std::string context = Concat(StringUtils::ToLowerCaseUnderscoreSeperated(ToString(type->Type())), "|",
                                       type->BuildingID(), "|", type->Lvl());
    if (PayMeScreen::ShowIfNotEnoughCurrency(type->Credits(), type->Materials(), type->Contraband(), context,
                                             Bind(this, &BuildingMover::OnPayMeForCurrencyResult))) {
        return true;
    }
    if (OpensWorkerCheck(type)) {
        return true;
    }
    if (type->Type() == BuildingType::NavigationCenter && type->Lvl() == 1) {
        Service::UXController->HUD->InitialNavigationCenterPlanetSelect(building, type,
                                                                        Bind(this, &BuildingMover::OnPickPlanetResult));
        return true;
    }
    return false;
}

// A KobitHut never needs a free worker. The type test comes first, so no screen opens for it.
bool BuildingMover::OpensWorkerCheck(BuildingTypeVO* type) {
    const KobitType kind = type->Prestige() ? KobitType::Prestige : KobitType::Construction;
    return type->Type() != BuildingType::KobitHut &&
           PayMeScreen::ShowIfNoFreeKobits(kind, Bind(this, &BuildingMover::OnPayMeForKobitResult), {});
}

void BuildingMover::OnConfirmPurchase(bool accept) {
    LowerLiftedBuilding(accept ? DropKind::ConfirmPurchase : DropKind::CancelPurchase, true, lifted, true, true);
}

void BuildingMover::OnPayMeForCurrencyResult(const Cookie& result, const Cookie& cookie) {
    const bool paid = GameUtils::HandleSoftCurrencyFlow(result, cookie);
    BuildingTypeVO* type = WorldViewUtils::BuildingTypeOf(buildingSelector->SelectedBuilding());
    // The worker screen can follow the currency screen directly. If it opens, its own callback
    // finishes the purchase, so nothing may be lowered here yet.
    if (paid && type && OpensWorkerCheck(type)) {
        return;
    }
    Service::UXController->HUD->ToggleExitEditModeButton(true);
    OnConfirmPurchase(paid);
}

void BuildingMover::OnPayMeForKobitResult(const Cookie& result, const Cookie&) {
    Service::UXController->HUD->ToggleExitEditModeButton(true);
    // An empty result cancels the purchase.
    OnConfirmPurchase(!result.IsNothing());
}

// Calls the helper directly, because LowerLiftedBuilding would run OpensPurchaseCheck and open the
// planet choice again. For that reason the exit button and the end of purchase mode are handled
// here as well.
void BuildingMover::OnPickPlanetResult(const Cookie& result, const Cookie& planet) {
    Service::UXController->HUD->ToggleExitEditModeButton(true);
    Lowering lowering{result ? DropKind::ConfirmPurchase : DropKind::CancelPurchase, true, lifted, true, true};
    if (auto* chosen = planet.TryAs<PlanetVO>()) {
        lowering.tag = chosen->Uid();
        Service::SharedPlayerPrefs->SetPref("1stPlaName", LangUtils::GetPlanetDisplayNameKey(chosen->Uid()));
    }
    if (SmartEntity* building = buildingSelector->SelectedBuilding()) {
        LowerLiftedBuildingHelper(building, lowering);
    }
    Service::EventManager->SendEvent(EventId::BuildingPurchaseModeEnded);
}

// A given position is used as it is, without a confirm group. Otherwise a free cell is sought, and
// the building is either offered for stamping or stamping is switched off.
bool BuildingMover::UnstashBuilding(SmartEntity* building, const Position* position, bool stampable, bool panToBuilding,
                                    bool playLoweredSound) {
    BeginPlacement(building);
    const Cell cell = position ? Cell{position->X, position->Z} : FindCellNearCamera(building, stampable);
    if (!position && stampable) {
        Service::UXController->MiscElementsManager->ShowConfirmGroup(building,
                                                                     Bind(this, &BuildingMover::OnConfirmUnstashStamp));
    } else if (!position) {
        buildingController->DisableUnstashStampingState();
    }
    MoveLiftedBuilding(building, GroundPointFor(building, cell));
    if (panToBuilding) {
        PanTo(cell);
    }
    // The board must take the building before it is lowered, because LowerOntoBoard falls back on
    // the cell that the item holds. On refusal LowerLiftedBuilding is not reached, so its flags
    // are reset here.
    if (!Service::WorldController->AddBuildingToBoard(building, cell.x, cell.z, true)) {
        lifted = false;
        moved = false;
        return false;
    }
    LowerLiftedBuilding(DropKind::JustDrop, true, true, playLoweredSound, false);
    return true;
}

void BuildingMover::OnConfirmUnstashStamp(bool accept) {
    SmartEntity* building = buildingSelector->SelectedBuilding();
    if (!building) {
        return;
    }
    const std::string uid = building->BuildingComp->BuildingType->Uid();
    HUD* hud = Service::UXController->HUD;
    if (accept) {
        Service::BaseLayoutToolController->StampUnstashBuildingByUID(uid);
        hud->BaseLayoutToolView->RefreshStashedBuildingCount(uid);
        // The selection is read again, since stamping may have selected another building.
        hud->ShowContextButtons(buildingSelector->SelectedBuilding());
        return;
    }
    // The building is set down before it goes back to the stash, so no lift is left open. The
    // count is refreshed last, when the stash has its final content.
    EnsureLoweredLiftedBuilding();
    Service::BaseLayoutToolController->StashBuilding(building);
    buildingController->EnsureDeselectSelectedBuilding();
    buildingController->DisableUnstashStampingState();
    hud->BaseLayoutToolView->RefreshStashedBuildingCount(uid);
}

bool BuildingMover::PlaceNewBuilding(SmartEntity* building) {
    const Cell cell = FindCellNearCamera(building, false);
    // The building is added only if the cell passes the check, and its record joins the map only
    // after the board has accepted it. A failure at either step leaves the map's list unchanged.
    if (!IsPlaceable(building, cell) || !Service::WorldController->AddBuildingHelper(building, cell.x, cell.z, true)) {
        Service::Logger->Warn(Concat("Unable to place building ", building->ID));
        return false;
    }
    Service::CurrentPlayer->Map->Buildings.push_back(building->BuildingComp->BuildingTO);
    PanTo(cell);
    return true;
}

}  // namespace kelvos
