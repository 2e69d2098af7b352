/*
 * Switches the player's base between selecting and moving buildings, takes an obstacle through the
 * steps to its clearing, and swaps a building's entity for a new one when its saved record
 * changes. Most calls about selection go straight to the selector and those about lifting to the
 * mover, which shares that selector, so both work on one selection. Clearing passes a currency
 * check and then a worker check, and either can pause the flow in a dialog whose callback resumes
 * it. Game events arrive in OnEvent, which replaces or destroys entities and passes finished
 * contracts on to the planet, objective and HQ celebration code. An entity that is about to be
 * destroyed is deselected first, and after a replacement callers must go on with the returned
 * entity.
 */
#include "game/board/BuildingController.h"

#include "game/board/EntityFactory.h"
#include "game/board/PostBattleRepairController.h"
#include "game/board/SmartEntity.h"
#include "game/board/components/BuildingComponent.h"
#include "game/board/components/UnitComponents.h"
#include "game/board/grid/BoardCell.h"
#include "game/board/grid/BoardItem.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/core/utils/StringUtils.h"
#include "game/economy/GameRules.h"
#include "game/economy/contracts/Contract.h"
#include "game/economy/contracts/ContractEventData.h"
#include "game/economy/contracts/ContractUtils.h"
#include "game/economy/contracts/ISupportController.h"
#include "game/economy/rules/GameUtils.h"
#include "game/economy/rules/Spending.h"
#include "game/economy/rules/StorageSpreadUtils.h"
#include "game/economy/shared/BuildingRules.h"
#include "game/player/Building.h"
#include "game/player/ContractTO.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/squads/perks/PerkManager.h"
#include "game/startup/states/ApplicationLoadState.h"
#include "game/startup/states/EditStates.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/startup/states/HomeState.h"
#include "game/startup/world/WorldController.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/story/AchievementController.h"
#include "game/story/ObjectiveController.h"
#include "game/ui/framework/screens/PayMeScreen.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/HUD.h"
#include "game/ui/screens/celebrations/HQCelebScreen.h"
#include "game/views/fx/effects/CurrencyEffects.h"
#include "game/views/fx/effects/MobilizationEffectsManager.h"
#include "game/views/world/EntityShaderSwapper.h"
#include "game/views/world/ShaderSwappedEntity.h"
#include "game/views/world/editing/BuildingMover.h"
#include "game/views/world/editing/BuildingSelector.h"
#include "runtime/engine/render/Material.h"
#include "runtime/engine/render/Renderer.h"
#include "runtime/engine/render/Shader.h"

namespace kelvos {

BuildingController::BuildingController() {
    // Published before the helpers exist, so code that runs while they are being made can already
    // reach this controller through Service.
    Service::BuildingController = this;
    buildingSelector = New<BuildingSelector>(this);
    // Needs the selector from the line above, so these two cannot change places.
    buildingMover = New<BuildingMover>(this, buildingSelector);
    entityShaderSwapper = New<EntityShaderSwapper>();
    // OnEvent has a case for each of these ids; a new case there has no effect until its id is
    // added here.
    Service::EventManager->RegisterObserver(
        this, {EventId::BuildingLevelUpgraded, EventId::BuildingSwapped, EventId::ClearableCleared,
               EventId::ContractCompletedForStoryAction, EventId::ContractCompleted});
}

void BuildingController::EnterSelectMode() {
    // The mode being left is switched off before the other goes on, here and in EnterMoveMode, so
    // the two helpers are not enabled together.
    buildingMover->SetEnabled(false);
    buildingSelector->SetEnabled(true);
}

void BuildingController::EnterMoveMode(bool autoLiftSelectedBuilding) {
    buildingSelector->SetEnabled(false);
    buildingMover->SetEnabled(true);
    // Without a selection, or with a building that may not be moved, move mode still starts but
    // nothing is lifted.
    if (autoLiftSelectedBuilding && SelectedBuilding() && GameUtils::IsBuildingMovable(SelectedBuilding())) {
        buildingMover->AutoLiftSelectedBuilding();
    }
}

void BuildingController::ExitAllModes() {
    // A building still in the air is put down while the mover is enabled, so that leaving the
    // modes does not strand it.
    buildingMover->EnsureLoweredLiftedBuilding();
    buildingSelector->SetEnabled(false);
    buildingMover->SetEnabled(false);
}

SmartEntity* BuildingController::SelectedBuilding() const {
    // The selector is null until the constructor has made it, and a call that early gets null,
    // meaning no selection.
    return buildingSelector ? buildingSelector->SelectedBuilding() : nullptr;
}

void BuildingController::SetSelectedBuilding(SmartEntity* building) {
    if (building) {
        buildingSelector->SelectBuilding(building, Vec3::Zero());
    } else {
        buildingSelector->EnsureDeselectSelectedBuilding();
    }
}

int32_t BuildingController::NumSelectedBuildings() const {
    // The main building is not among the additional ones, hence the 1: a wall selected with four
    // more gives 5, and no selection gives 0.
    return SelectedBuilding() ? 1 + CountOf(GetAdditionalSelectedBuildings()) : 0;
}

std::vector<SmartEntity*> BuildingController::GetAdditionalSelectedBuildings() const {
    return buildingSelector->AdditionalSelectedBuildings();
}

void BuildingController::SelectAdjacentWalls(SmartEntity* building) {
    buildingSelector->SelectAdjacentWalls(building);
}

void BuildingController::RotateCurrentSelection(SmartEntity* building) {
    buildingMover->RotateSelectedBuildings(building);
}

void BuildingController::CancelEditModeTimer() {
    buildingSelector->CancelEditModeTimer();
}

void BuildingController::EnsureDeselectSelectedBuilding() {
    buildingSelector->EnsureDeselectSelectedBuilding();
}

void BuildingController::EnsureLoweredLiftedBuilding() {
    buildingMover->EnsureLoweredLiftedBuilding();
}

void BuildingController::RedrawRadiusForSelectedBuilding() {
    if (SmartEntity* building = SelectedBuilding()) {
        buildingSelector->RedrawRadiusView(building);
    }
}

BuildingMover* BuildingController::GetBuildingMoverForCombineMeshManager() const {
    return buildingMover;
}

bool BuildingController::IsLifted(SmartEntity* building) const {
    // The mover knows only that something is lifted, and a selection is lifted as a whole, so
    // membership of the selection decides for a single building.
    return buildingMover->Lifted() && buildingSelector->IsPartOfSelection(building);
}

void BuildingController::HighlightBuilding(SmartEntity* building) {
    entityShaderSwapper->Outline(building);
}

void BuildingController::ClearBuildingHighlight(SmartEntity* building) {
    entityShaderSwapper->ResetToOriginal(building);
}

void BuildingController::UpdateBuildingHighlightForPerks(SmartEntity* building) {
    const GameStateMachine* game = Service::GameStateMachine;
    // Perk highlights are refreshed only in these states. In any other state, or while the
    // building is under construction or being upgraded, the method leaves its shader as it is.
    const bool atHome = game->IsIn<ApplicationLoadState>() || game->IsIn<HomeState>() || game->IsIn<EditBaseState>() ||
                        game->IsIn<BaseLayoutToolState>();
    if (!atHome || !building || !building->BuildingComp || ContractUtils::IsBuildingUpgrading(building) ||
        ContractUtils::IsBuildingConstructing(building)) {
        return;
    }
    if (Service::PerkManager->IsPerkAppliedToBuilding(building->BuildingComp->BuildingType)) {
        entityShaderSwapper->HighlightForPerk(building);
    } else if (entityShaderSwapper->ResetToOriginal(building)) {
        // Sent only when ResetToOriginal reports true, so a building that had nothing to reset
        // raises no event.
        Service::EventManager->SendEvent(EventId::ShaderResetOnEntity, building);
    }
}

void BuildingController::UpdatePerkHighlightedBuildings() {
    // Visits only buildings that already glow. This can end a highlight but does not find
    // buildings that a new perk applies to.
    for (SmartEntity* building : entityShaderSwapper->PerkHighlighted()) {
        UpdateBuildingHighlightForPerks(building);
    }
}

SmartEntity* BuildingController::SelectedClearable() const {
    SmartEntity* building = SelectedBuilding();
    // Stays null for no selection, for an entity without a building component and for one without
    // a saved record; the next line then answers null before it reads the key.
    const Building* saved = building && building->BuildingComp ? building->BuildingComp->BuildingTO.Get() : nullptr;
    return saved && Rules::CanClear(GameRules::Holdings(), saved->Key) ? building : nullptr;
}

void BuildingController::StartClearingSelectedBuilding() {
    // Answers null unless the selected building may be cleared with the current holdings, so a
    // call with anything else selected does nothing.
    SmartEntity* obstacle = SelectedClearable();
    if (!obstacle) {
        return;
    }
    const BuildingTypeVO* type = obstacle->BuildingComp->BuildingType;
    // Joins type name, building id and footprint area with bars; an obstacle of 2 by 3 cells ends
    // in "|6".
    const std::string context =
        Format("{0}|{1}|{2}", StringUtils::ToLowerCaseUnderscoreSeperated(ToString(type->Type())), type->BuildingID(),
               type->SizeX() * type->SizeY());
    // If the dialog opens, the flow stops here and goes on in OnPayMeForCurrencyResult; otherwise
    // the worker check follows at once.
    if (!PayMeScreen::ShowIfNotEnoughCurrency(type->Credits(), type->Materials(), type->Contraband(), context,
                                              Bind(this, &BuildingController::OnPayMeForCurrencyResult))) {
        ClearWhenWorkerIsFree(obstacle);
    }
}

void BuildingController::OnPayMeForCurrencyResult(const Cookie& result, const Cookie& cookie) {
    // The selection may have changed while the dialog was open.
    if (GameUtils::HandleSoftCurrencyFlow(result, cookie) && SelectedClearable()) {
        ClearWhenWorkerIsFree(SelectedClearable());
    }
}

void BuildingController::ClearWhenWorkerIsFree(SmartEntity* building) {
    // The price picks the worker: any prestige cost calls for a prestige kobit, and a cost of zero
    // for a construction one.
    const KobitType worker =
        building->BuildingComp->BuildingType->Prestige() ? KobitType::Prestige : KobitType::Construction;
    // The building travels along as the cookie, which OnPayMeForKobitResult turns back into an
    // entity once the dialog closes.
    if (!PayMeScreen::ShowIfNoFreeKobits(worker, Bind(this, &BuildingController::OnPayMeForKobitResult), building)) {
        ConfirmClearingBuilding(building);
    }
}

void BuildingController::OnPayMeForKobitResult(const Cookie& result, const Cookie& cookie) {
    // An empty result ends the flow without clearing anything.
    if (result) {
        ConfirmClearingBuilding(cookie.As<SmartEntity>());
    }
}

void BuildingController::ConfirmClearingBuilding(SmartEntity* building) {
    // Clearing starts before the context buttons are shown, so that they are chosen for an
    // obstacle already being cleared.
    Service::ISupportController->StartClearingBuilding(building);
    Service::UXController->HUD->ShowContextButtons(building);
}

SmartEntity* BuildingController::UpdateBuildingOnMap(SmartEntity* building) {
    // OnEvent relies on this null to skip the achievement and starport steps.
    if (!building || !building->BuildingComp) {
        return nullptr;
    }
    // Must be asked before the swap: the old entity is destroyed in it, and the selector must not
    // be left holding that entity.
    const bool wasSelected = buildingSelector->IsPartOfSelection(building);
    if (wasSelected) {
        buildingSelector->DeselectSelectedBuilding();
    }
    SmartEntity* replacement = ReplaceBuildingAfterTOChange(building);
    if (wasSelected) {
        buildingSelector->SelectBuilding(replacement, Vec3::Zero());
    }
    return replacement;
}

// Expects an entity with building and board item components and does not check for them;
// UpdateBuildingOnMap checks the first and also carries the selection over.
SmartEntity* BuildingController::ReplaceBuildingAfterTOChange(SmartEntity* building) {
    Building* saved = building->BuildingComp->BuildingTO;
    // Position is read now because the old entity is gone by the time the new one is placed. A
    // building on cell 12, 7 returns to 12, 7; one without a cell uses the coordinates in its
    // record.
    const BoardCell* cell = building->BoardItemComp->BoardItem->CurrentCell;
    // A building that is stashed in the layout tool is on no cell.
    const Point place = cell ? Point{cell->X, cell->Z} : Point{saved->X, saved->Z};
    // The repair is tied to the old entity, so it is removed while that entity still exists.
    if (Service::PostBattleRepairController->IsEntityInRepair(building)) {
        Service::PostBattleRepairController->RemoveExistingRepair(building);
    }

    // The new entity is made before the old one is destroyed, because the effects below are handed
    // from one to the other and need both.
    SmartEntity* replacement = Service::EntityFactory->CreateBuildingEntity(saved, true, true, true);
    Service::CurrencyEffects->TransferEffects(building, replacement);
    Service::MobilizationEffectsManager->TransferEffects(building, replacement);
    {
        // Both entities share the saved record; those who watch the old one go must see its old uid.
        const ScopedValue oldUid(saved->Uid, building->BuildingComp->BuildingType->Uid());
        // The old uid is in force only inside this block. Placing the replacement and announcing
        // it must come after the closing brace, when the record shows its new uid again.
        Service::EntityFactory->DestroyEntity(building, true, true);
    }
    // Comes after the destruction, so that the old building no longer stands on the cells the new
    // one takes.
    Service::WorldController->AddBuildingHelper(replacement, place.x, place.z, true);
    // Sent last, so observers find the replacement already on the board.
    Service::EventManager->SendEvent(EventId::BuildingReplaced, replacement);
    return replacement;
}

void BuildingController::CheckStarportFullness(SmartEntity* building) {
    // One changed starport refreshes the meters of all of them; other buildings need no refresh.
    if (building->StarportComp) {
        StorageSpreadUtils::UpdateAllStarportFullnessMeters();
    }
}

void BuildingController::AllowHqCelebrations() {
    // Must be set before OnHQUpgraded runs, which would otherwise just cache the celebration
    // again.
    allowHqCelebration = true;
    // Reads and clears the flag in one step. It is a flag and not a count, so two upgrades during
    // suppression give one celebration.
    if (std::exchange(cachedHqCelebration, false)) {
        OnHQUpgraded();
    }
}

void BuildingController::OnHQUpgraded() {
    if (!allowHqCelebration) {
        cachedHqCelebration = true;
        return;
    }
    Service::UXController->HUD->DelayPrestigeInfoSwitch();
    // A celebration that is already open is kept, and no second screen is stacked on it.
    if (!Service::ScreenController->GetHighestLevelScreen<HQCelebScreen>()) {
        auto* screen = New<HQCelebScreen>();
        screen->IsAlwaysOnTop = true;
        Service::ScreenController->AddScreen(screen);
    }
}

void BuildingController::OnContractCompleted(ContractEventData* data) {
    static constexpr std::array RAISES_A_BUILDING = {ContractType::Build, ContractType::Upgrade,
                                                     ContractType::BuildPrestige, ContractType::UpgradePrestige};
    const Contract* contract = data->Contract;
    // Other contracts end here, so the product uid below is looked up as a building type only for
    // contracts that yield a building.
    if (!Contains(RAISES_A_BUILDING, ContractUtils::GetContractType(contract->DeliveryType))) {
        return;
    }
    const BuildingTypeVO* type = Service::StaticDataController->Get<BuildingTypeVO>(contract->ProductUid);
    if (type->Type() == BuildingType::NavigationCenter) {
        // For a navigation center the contract's tag carries the planet that its completion
        // unlocks.
        Service::CurrentPlayer->AddUnlockedPlanet(contract->Tag);
    } else if (type->Type() == BuildingType::HQ && type->Lvl() >= GameConstants::OBJECTIVES_UNLOCKED) {
        Service::ObjectiveManager->RefreshFromServer();
    }
}

// The id decides what the cookie holds: ContractTO for the story action event, ContractEventData
// for the other handled ones. A cast in the wrong case would misread it.
EatResponse BuildingController::OnEvent(EventId id, const Cookie& cookie) {
    switch (id) {
        case EventId::BuildingLevelUpgraded:
        case EventId::BuildingSwapped:
            if (SmartEntity* building = UpdateBuildingOnMap(cookie.As<ContractEventData>()->Entity)) {
                // Takes the uid from the replacement, so the achievement is tried for the new
                // level and not the one just left.
                Service::AchievementController->TryUnlockAchievementById(AchievementType::BuildingLevel,
                                                                         building->BuildingComp->BuildingType->Uid());
                CheckStarportFullness(building);
            }
            break;
        case EventId::ClearableCleared: {
            SmartEntity* obstacle = cookie.As<ContractEventData>()->Entity;
            // Has to precede the destruction, or the selection would still point at the destroyed
            // obstacle.
            if (obstacle == SelectedBuilding()) {
                EnsureDeselectSelectedBuilding();
            }
            Service::EntityFactory->DestroyEntity(obstacle, true, true);
            break;
        }
        case EventId::ContractCompleted:
            OnContractCompleted(cookie.As<ContractEventData>());
            break;
        case EventId::ContractCompletedForStoryAction: {
            const ContractTO* contract = cookie.As<ContractTO>();
            // Only upgrades count, so a finished Build contract starts no HQ celebration. The test
            // also comes first below, which keeps other contracts' uids out of the building
            // lookup.
            const bool upgrades = contract->ContractType == ContractType::Upgrade ||
                                  contract->ContractType == ContractType::UpgradePrestige;
            if (upgrades &&
                Service::StaticDataController->Get<BuildingTypeVO>(contract->Uid)->Type() == BuildingType::HQ) {
                OnHQUpgraded();
            }
            break;
        }
        default:
            break;
    }
    // No event is consumed here, whichever case ran, so other observers still receive it.
    return EatResponse::NotEaten;
}

}  // namespace kelvos
