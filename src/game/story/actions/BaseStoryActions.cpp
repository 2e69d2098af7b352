/*
 * Carries out the story steps that change the home base: placing, removing and replacing
 * buildings, setting repairs and switching overlays. An action works in two stages. Prepare parses
 * the arguments into fields and either reports prepared or makes the action degenerate, and
 * Execute later acts on those fields through the game services. Where Execute tests for a
 * degenerate action, it completes it without acting. Removal is the one step that can stay open
 * after Execute, until its fade has ended. The helpers at the top share type lookup, area parsing
 * and area tests between the actions.
 */
#include "game/story/actions/BaseStoryActions.h"

#include "game/board/BuildingController.h"
#include "game/board/BuildingLookupController.h"
#include "game/board/EntityController.h"
#include "game/board/EntityFactory.h"
#include "game/board/Nodes.h"
#include "game/board/PostBattleRepairController.h"
#include "game/board/SmartEntity.h"
#include "game/board/components/BuildingComponent.h"
#include "game/board/grid/Board.h"
#include "game/board/grid/BoardCell.h"
#include "game/board/grid/BoardController.h"
#include "game/board/systems/HealthRenderSystem.h"
#include "game/board/views/GeneratorViewComponent.h"
#include "game/board/views/HealthViewComponent.h"
#include "game/board/views/SupportViewComponent.h"
#include "game/board/views/UpgradeFlagViewComponent.h"
#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/utils/StringUtils.h"
#include "game/economy/ICurrencyController.h"
#include "game/economy/contracts/ContractUtils.h"
#include "game/player/Building.h"
#include "game/startup/states/EditStates.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/startup/states/HomeState.h"
#include "game/startup/world/WorldController.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/missions/StoryRecords.h"
#include "game/story/actions/GuidanceStoryActions.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/overlays/MiscElementsManager.h"
#include "game/views/camera/input/UserInputInhibitor.h"
#include "game/views/world/ViewFader.h"
#include "game/views/world/editing/BuildingTooltipController.h"

namespace kelvos {

namespace {

constexpr float REMOVE_FADE_SECONDS = 1.0f;

MiscElementsManager* PlacementOverlays() {
    return Service::UXController->MiscElementsManager;
}

// Can return null, so callers must test the result: in Prepare a null makes the action degenerate,
// and in ReplaceBuildingStoryAction::Execute it leaves the building as it is.
BuildingTypeVO* FindBuildingType(const std::string& actionUid, const std::string& uid) {
    BuildingTypeVO* type = Service::StaticDataController->GetOptional<BuildingTypeVO>(uid);
    if (!type) {
        Service::Logger->ErrorFormat("Story Action {0} names the building type {1}, which does not exist", actionUid,
                                     uid);
    }
    return type;
}

// Fields from `first` on give the area when there are four of them; else it is the default one.
bool ReadArea(const std::vector<std::string>& fields, size_t first, BoardArea& area) {
    // Too few fields is not an error: the area keeps its defaults and the read succeeds. The
    // repair action passes first = 2, so it needs six fields before an area is read; the tooltip
    // action passes 1 and needs five.
    if (fields.size() < first + 4) {
        return true;
    }
    // The pointers stand in argument order: corner x, corner z, width, height. The fields "0",
    // "0", "10", "10" give an area that holds the cells 0 to 9 on both axes.
    float* parts[] = {&area.x, &area.z, &area.width, &area.height};
    for (size_t index = 0; index < 4; ++index) {
        const std::optional<float> number = ParseFloat(fields[first + index]);
        // A NaN would make the comparisons in Contains false, so no building would match; it is
        // refused here together with infinities. Parts before the bad one are already written, so
        // after false the area must not be used.
        if (!number || !std::isfinite(*number)) {
            return false;
        }
        *parts[index] = *number;
    }
    return true;
}

// An entity without a building component or record counts as outside, so the area actions pass
// over it.
bool InArea(SmartEntity* building, const BoardArea& area) {
    const Building* record = building->BuildingComp ? building->BuildingComp->BuildingTO.Get() : nullptr;
    return record && area.Contains(record->X, record->Z);
}

// Expects a building that has a GeneratorViewComp; both callers test for it first. Hiding switches
// off the collect button as well as the view.
void ShowGenerator(SmartEntity* building, bool show) {
    GeneratorViewComponent* generator = building->GeneratorViewComp;
    if (show) {
        generator->SetEnabled(true);
        Service::ICurrencyController->UpdateGeneratorAccruedCurrency(building);
    } else {
        generator->ShowCollectButton(false);
        generator->SetEnabled(false);
    }
}

}  // namespace

bool BoardArea::Contains(int32_t boardX, int32_t boardZ) const {
    const auto fx = static_cast<float>(boardX);
    const auto fz = static_cast<float>(boardZ);
    // The near edge is inside and the far edge is outside, so areas that touch do not share a
    // cell. With the default corner -21 and size 42, the cells -21 and 20 are inside while 21 is
    // not. A zero or negative size contains nothing.
    return fx >= x && fx < x + width && fz >= z && fz < z + height;
}

DeployBuildingStoryAction::DeployBuildingStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

void DeployBuildingStoryAction::Prepare() {
    VerifyArgumentCount(3);
    std::string uid;
    if (!ReadText(0, uid) || !ReadInt(1, boardX) || !ReadInt(2, boardZ)) {
        MakeDegenerate();
        return;
    }
    // The type is resolved now and kept, so a wrong uid is logged while the story is being
    // prepared and Execute needs no lookup.
    buildingType = FindBuildingType(vo->Uid(), uid);
    if (!buildingType) {
        MakeDegenerate();
        return;
    }
    ReportPrepared();
}

void DeployBuildingStoryAction::Execute() {
    if (CompleteIfDegenerate()) {
        return;
    }
    AbstractStoryAction::Execute();
    // The entity is created before the board has accepted it. When AddBuildingHelper refuses, it
    // has to be destroyed again, or it would be left over without a place. The story goes on in
    // either case.
    SmartEntity* building = Service::EntityFactory->CreateBuildingEntity(buildingType, false, true, false);
    if (!Service::WorldController->AddBuildingHelper(building, boardX, boardZ, false)) {
        Service::Logger->WarnFormat("Story Action {0} cannot place {1} at {2}, {3}", vo->Uid(), buildingType->Uid(),
                                    boardX, boardZ);
        Service::EntityFactory->DestroyEntity(building, true, false);
    }
    ReportComplete();
}

RemoveBuildingStoryAction::RemoveBuildingStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

void RemoveBuildingStoryAction::Prepare() {
    VerifyArgumentCount(2);
    if (!ReadInt(0, boardX) || !ReadInt(1, boardZ)) {
        MakeDegenerate();
        return;
    }
    ReportPrepared();
}

void RemoveBuildingStoryAction::Execute() {
    if (CompleteIfDegenerate()) {
        return;
    }
    AbstractStoryAction::Execute();
    // Looked up when the step runs and not in Prepare, so the cell holds whatever earlier steps
    // have left there.
    const BoardCell* cell = Service::BoardController->Board->GetCellAt(boardX, boardZ);
    if (!cell) {
        Service::Logger->ErrorFormat("Story {0} is attempting to remove a building at {1}, {2}, but there is no cell.",
                                     vo->Uid(), boardX, boardZ);
        ReportComplete();
        return;
    }
    // The first entity with a building component is taken; others in the cell are passed over.
    for (SmartEntity* entity : cell->GetEntities()) {
        if (entity->BuildingComp) {
            building = entity;
            break;
        }
    }
    if (!building) {
        // Nothing to take away; waiting here would hold the story for ever.
        Service::Logger->WarnFormat("Story {0} finds no building to remove at {1}, {2}", vo->Uid(), boardX, boardZ);
        ReportComplete();
        return;
    }
    // The fader and the building are kept in fields because the fade outlasts this call.
    // OnFadeComplete then finishes the removal and reports complete, so the story waits for the
    // fade.
    fader = New<ViewFader>();
    fader->FadeOut(building, 0.0f, REMOVE_FADE_SECONDS, {}, Bind(this, &RemoveBuildingStoryAction::OnFadeComplete));
    Service::EventManager->SendEvent(EventId::BuildingRemovedFromBoard, building.Get());
}

void RemoveBuildingStoryAction::OnFadeComplete(const Cookie&) {
    // Destroy clears this field, so a fade that ends after the action was torn down stops here:
    // nothing is destroyed and nothing is reported.
    if (!building) {
        return;
    }
    // Read before DestroyEntity, since the event sent afterwards needs the type and the component
    // can't be relied on once the entity is gone.
    const BuildingType type = building->BuildingComp->BuildingType->Type();
    Service::EntityFactory->DestroyEntity(building, true, false);
    Service::EventManager->SendEvent(EventId::PostBuildingEntityKilled, type);
    fader = nullptr;
    building = nullptr;
    ReportComplete();
}

void RemoveBuildingStoryAction::Destroy() {
    // A fade under way finishes on its own; the building then stays, half gone, as the story left it.
    fader = nullptr;
    building = nullptr;
    AbstractStoryAction::Destroy();
}

ReplaceBuildingStoryAction::ReplaceBuildingStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

// Both arguments are kept as text and resolved in Execute, so a building placed by an earlier step
// can be named here.
void ReplaceBuildingStoryAction::Prepare() {
    VerifyArgumentCount(2);
    if (!ReadText(0, buildingId) || !ReadText(1, newTypeUid)) {
        MakeDegenerate();
        return;
    }
    ReportPrepared();
}

void ReplaceBuildingStoryAction::Execute() {
    if (CompleteIfDegenerate()) {
        return;
    }
    AbstractStoryAction::Execute();
    SmartEntity* building = CircleBuildingStoryAction::FindBuilding(buildingId);
    buildingFound = building != nullptr;
    // The type is looked up only when the building was found, and only as a check: a uid without a
    // record must not be written into the building's record.
    if (buildingFound && FindBuildingType(vo->Uid(), newTypeUid)) {
        // The new uid has to be in the record before the controller is called, because the call
        // passes the building alone and not its new type.
        building->BuildingComp->BuildingTO->Uid = newTypeUid;
        Service::BuildingController->ReplaceBuildingAfterTOChange(building);
    }
    ReportComplete();
}

StartPlaceBuildingStoryAction::StartPlaceBuildingStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

void StartPlaceBuildingStoryAction::Prepare() {
    VerifyArgumentCount(1);
    std::string uid;
    if (!ReadText(0, uid)) {
        MakeDegenerate();
        return;
    }
    buildingType = FindBuildingType(vo->Uid(), uid);
    if (!buildingType) {
        MakeDegenerate();
        return;
    }
    ReportPrepared();
}

void StartPlaceBuildingStoryAction::Execute() {
    if (CompleteIfDegenerate()) {
        return;
    }
    AbstractStoryAction::Execute();
    BuildingController* buildings = Service::BuildingController;
    buildings->PrepareAndPurchaseNewBuilding(buildingType);
    // There may be no building in purchase after the call; input is then left as it was. Otherwise
    // it is narrowed to the building being placed.
    if (SmartEntity* placing = buildings->PurchasingBuilding()) {
        Service::UserInputInhibitor->AllowOnly(placing);
    }
    PlacementOverlays()->EnableConfirmGroupAcceptButton(true);
    // Placement has only begun at this point; the step does not wait for the player to confirm it.
    ReportComplete();
}

EnableCancelBuildingPlacementStoryAction::EnableCancelBuildingPlacementStoryAction(StoryActionVO* vo,
                                                                                   IStoryReactor* parent, bool enable)
    : AbstractStoryAction(vo, parent), enable(enable) {}

void EnableCancelBuildingPlacementStoryAction::Prepare() {
    ReportPrepared();
}

void EnableCancelBuildingPlacementStoryAction::Execute() {
    AbstractStoryAction::Execute();
    // The value was fixed by the constructor, so one class serves both directions and Prepare
    // reads no arguments.
    PlacementOverlays()->EnableCancelBuildingPlacement = enable;
    ReportComplete();
}

ExitEditModeStoryAction::ExitEditModeStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

void ExitEditModeStoryAction::Prepare() {
    VerifyArgumentCount(0);
    ReportPrepared();
}

void ExitEditModeStoryAction::Execute() {
    AbstractStoryAction::Execute();
    // Outside edit mode the step only warns and completes, so the story is not held up. The move
    // home gets an empty callback, so completion doesn't wait for the arrival, unlike in
    // TransitionToHomeStoryAction.
    if (Service::GameStateMachine->IsIn<EditBaseState>()) {
        HomeState::GoToHomeState({}, false);
    } else {
        Service::Logger->WarnFormat("Story Action {0} is attempting to exit Edit mode, which we are not in", vo->Uid());
    }
    ReportComplete();
}

DeselectBuildingStoryAction::DeselectBuildingStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

void DeselectBuildingStoryAction::Prepare() {
    VerifyArgumentCount(0);
    ReportPrepared();
}

void DeselectBuildingStoryAction::Execute() {
    AbstractStoryAction::Execute();
    Service::BuildingController->EnsureDeselectSelectedBuilding();
    ReportComplete();
}

SetBuildingRepairStateStoryAction::SetBuildingRepairStateStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

void SetBuildingRepairStateStoryAction::Prepare() {
    // The forms are a percent alone, a percent with a type, or both followed by the four parts of
    // an area.
    VerifyArgumentCount({1, 2, 6});
    int32_t percent = 0;
    if (!ReadInt(0, percent) || !ReadArea(prepareArgs, 2, area)) {
        if (!prepareArgs.empty()) {
            Service::Logger->ErrorFormat("The StoryAction {0} has an area that is no number: {1}", vo->Uid(),
                                         std::string(vo->PrepareString()));
        }
        MakeDegenerate();
        return;
    }
    // The argument is a whole percent and the controller gets a share: 50 becomes 0.5. No range is
    // applied here.
    repairPercent = static_cast<float>(percent) / 100.0f;
    // A lone "50" therefore addresses buildings of any type within the default area.
    type = prepareArgs.size() > 1 ? StringUtils::ParseEnum<BuildingType>(prepareArgs[1]) : BuildingType::Any;
    ReportPrepared();
}

void SetBuildingRepairStateStoryAction::Execute() {
    if (CompleteIfDegenerate()) {
        return;
    }
    AbstractStoryAction::Execute();
    for (SmartEntity* building : Service::BuildingLookupController->GetBuildingListByType(type)) {
        if (InArea(building, area)) {
            Service::PostBattleRepairController->ForceRepairOnBuilding(building, repairPercent);
        }
    }
    // Called once after the loop, so the health display is refreshed when the last building has
    // been changed and not once per building.
    Service::EntityController->GetViewSystem<HealthRenderSystem>()->ForceUpdate();
    ReportComplete();
}

PauseBuildingRepairStoryAction::PauseBuildingRepairStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

void PauseBuildingRepairStoryAction::Prepare() {
    VerifyArgumentCount(0);
    ReportPrepared();
}

void PauseBuildingRepairStoryAction::Execute() {
    AbstractStoryAction::Execute();
    // The pause outlasts this step; UnpauseBuildingRepairStoryAction is its counterpart and passes
    // false.
    Service::PostBattleRepairController->PauseHealthRepairs(true);
    ReportComplete();
}

UnpauseBuildingRepairStoryAction::UnpauseBuildingRepairStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

void UnpauseBuildingRepairStoryAction::Prepare() {
    VerifyArgumentCount(0);
    ReportPrepared();
}

void UnpauseBuildingRepairStoryAction::Execute() {
    AbstractStoryAction::Execute();
    Service::PostBattleRepairController->PauseHealthRepairs(false);
    ReportComplete();
}

ShowBuildingTooltipsStoryAction::ShowBuildingTooltipsStoryAction(StoryActionVO* vo, IStoryReactor* parent, bool show)
    : AbstractStoryAction(vo, parent), show(show) {}

void ShowBuildingTooltipsStoryAction::Prepare() {
    ReportPrepared();
}

void ShowBuildingTooltipsStoryAction::Execute() {
    AbstractStoryAction::Execute();
    // The list is gathered once, so the three passes below cover the same buildings in the same
    // order: health views, support views, then generators.
    const std::vector<SmartEntity*> buildings = EntitiesOf(Service::EntityController->GetNodeList<BuildingNode>());
    for (SmartEntity* building : buildings) {
        if (building->HealthViewComp) {
            building->HealthViewComp->SetEnabled(show);
            if (show) {
                Service::BuildingTooltipController->EnsureBuildingTooltip(building);
            }
        }
    }
    for (SmartEntity* building : buildings) {
        if (building->SupportViewComp) {
            building->SupportViewComp->SetEnabled(show);
            if (show) {
                Service::BuildingTooltipController->EnsureBuildingTooltip(building);
            }
        }
    }
    for (SmartEntity* building : buildings) {
        if (building->GeneratorViewComp) {
            ShowGenerator(building, show);
        }
    }
    ReportComplete();
}

ShowBuildingTooltipByTypeStoryAction::ShowBuildingTooltipByTypeStoryAction(StoryActionVO* vo, IStoryReactor* parent,
                                                                           bool show)
    : AbstractStoryAction(vo, parent), show(show) {}

void ShowBuildingTooltipByTypeStoryAction::Prepare() {
    // The type is required here, unlike in SetBuildingRepairStateStoryAction, and the area begins
    // at the second argument, hence one or five.
    VerifyArgumentCount({1, 5});
    std::string typeName;
    if (!ReadText(0, typeName) || !ReadArea(prepareArgs, 1, area)) {
        MakeDegenerate();
        return;
    }
    type = StringUtils::ParseEnum<BuildingType>(typeName);
    ReportPrepared();
}

void ShowBuildingTooltipByTypeStoryAction::Execute() {
    if (CompleteIfDegenerate()) {
        return;
    }
    AbstractStoryAction::Execute();
    for (SmartEntity* building : Service::BuildingLookupController->GetBuildingListByType(type)) {
        // Buildings under construction are skipped when hiding as well as when showing, so their
        // overlays stay as they are. ShowBuildingTooltipsStoryAction makes no such test.
        if (!InArea(building, area) || ContractUtils::IsBuildingConstructing(building)) {
            continue;
        }
        if (building->HealthViewComp) {
            building->HealthViewComp->SetEnabled(show);
        }
        if (building->UpgradeFlagViewComp) {
            building->UpgradeFlagViewComp->SetEnabled(show);
        }
        if (building->SupportViewComp) {
            building->SupportViewComp->SetEnabled(show);
        }
        if (building->GeneratorViewComp) {
            ShowGenerator(building, show);
        }
        // Runs after the views have been switched, and once per building however many views it
        // has.
        if (show) {
            Service::BuildingTooltipController->EnsureBuildingTooltip(building);
        }
    }
    ReportComplete();
}

SuppressHqCelebrationStoryAction::SuppressHqCelebrationStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

void SuppressHqCelebrationStoryAction::Prepare() {
    VerifyArgumentCount(0);
    ReportPrepared();
}

void SuppressHqCelebrationStoryAction::Execute() {
    AbstractStoryAction::Execute();
    // The setting is left with the controller when this step completes;
    // AllowHqCelebrationStoryAction is the step that lifts it.
    Service::BuildingController->SuppressHqCelebrations();
    ReportComplete();
}

AllowHqCelebrationStoryAction::AllowHqCelebrationStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

void AllowHqCelebrationStoryAction::Prepare() {
    VerifyArgumentCount(0);
    ReportPrepared();
}

void AllowHqCelebrationStoryAction::Execute() {
    AbstractStoryAction::Execute();
    Service::BuildingController->AllowHqCelebrations();
    ReportComplete();
}

}  // namespace kelvos
