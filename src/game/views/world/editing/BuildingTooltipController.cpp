/*
 * Decides what floats above each support building, from a bubble with a short text to a progress
 * bar, and keeps it in line with the game. EnsureBuildingTooltip asks ChooseContent for a state
 * and its values, looking at the running contract first and the building type's text ids second,
 * then reuses the shown tooltip or builds another. Observed events rebuild tooltips by hiding and
 * ensuring them one by one, and a click on a bubble selects its building. Apart from this,
 * tooltipSlots is a coarse screen grid in which a cell is held by one tooltip helper at a time.
 */
#include "game/views/world/editing/BuildingTooltipController.h"

#include "game/board/ArmoryController.h"
#include "game/board/BuildingController.h"
#include "game/board/EntityController.h"
#include "game/board/Nodes.h"
#include "game/board/PostBattleRepairController.h"
#include "game/board/SmartEntity.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/economy/contracts/Contract.h"
#include "game/economy/contracts/ISupportController.h"
#include "game/economy/rules/ArmoryUtils.h"
#include "game/economy/rules/DeployableRules.h"
#include "game/economy/rules/StoreFlows.h"
#include "game/player/Building.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/SharedPlayerPrefs.h"
#include "game/player/inventory/Inventory.h"
#include "game/player/inventory/InventoryStorage.h"
#include "game/player/progress/CampaignProgress.h"
#include "game/squads/SquadUtils.h"
#include "game/squads/records/Squad.h"
#include "game/squadwar/SquadWarData.h"
#include "game/startup/states/EditStates.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/startup/states/HomeState.h"
#include "game/startup/states/MapStates.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/RecordInterfaces.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/units/EquipmentVO.h"
#include "game/staticdata/records/units/SpecialAttackTypeVO.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "game/staticdata/text/Lang.h"
#include "game/staticdata/text/LangUtils.h"
#include "game/store/shards/DeployableShardUnlockController.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/HUD.h"
#include "game/ui/hud/overlays/BuildingTooltip.h"
#include "game/ui/hud/overlays/MiscElementsManager.h"
#include "game/views/world/WorldViewUtils.h"
#include "game/views/world/editing/TooltipHelper.h"
#include "runtime/engine/Backend.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {

namespace {

// The record whose icon a progress tooltip shows, or null for work without one.
IUpgradeableVO* ProductIconOf(const Contract* contract) {
    // The case groups differ in the record type ProductUid is looked up in, so a new delivery type
    // belongs with the group of its own record type. Types left to the default get a plain
    // progress bar.
    switch (contract->DeliveryType) {
        case DeliveryType::Starship:
        case DeliveryType::UpgradeStarship:
            return Service::StaticDataController->Get<SpecialAttackTypeVO>(contract->ProductUid);
        case DeliveryType::UpgradeEquipment:
            return Service::StaticDataController->Get<EquipmentVO>(contract->ProductUid);
        case DeliveryType::Infantry:
        case DeliveryType::Vehicle:
        case DeliveryType::Hero:
        case DeliveryType::UpgradeTroop:
        case DeliveryType::Mercenary:
            return Service::StaticDataController->Get<TroopTypeVO>(contract->ProductUid);
        default:
            return nullptr;
    }
}

// The name is built from the model's instance id, so each model has its own, and the model must
// exist, which EnsureBuildingTooltip checks before it calls this.
BuildingTooltip* CreateTooltipFor(SmartEntity* building, SupportViewComponentState state) {
    MiscElementsManager* overlays = Service::UXController->MiscElementsManager;
    const std::string name =
        Concat(BuildingTooltipController::BUILDINGTOOLTIP_NAME, WorldViewUtils::ModelOf(building)->InstanceId());
    engine::SceneObject* parent = Service::UXController->WorldUIParent;
    switch (state) {
        case SupportViewComponentState::Bubble:
            return WorldViewUtils::IsBuildingOfType(building, BuildingType::ChampionPlatform)
                       ? overlays->CreateBubbleRepairTooltip(name, parent)
                       : overlays->CreateBubbleTooltip(name, parent);
        case SupportViewComponentState::BubbleHQ:
        case SupportViewComponentState::BubbleArmoryUpgrade:
        case SupportViewComponentState::BubbleShardUpgrade:
            return overlays->CreateHQBubbleTooltip(name, parent);
        case SupportViewComponentState::Progress:
            return overlays->CreateProgressTooltip(name, parent);
        case SupportViewComponentState::IconProgress:
            return overlays->CreateIconProgressTooltip(name, parent);
        default:
            return overlays->CreateGeneralTooltip(name, parent);
    }
}

bool IsStorageFull(InventoryStorage* storage) {
    return storage->GetTotalStorageAmount() >= storage->GetTotalStorageCapacity();
}

// No building is passed in, so the answer is the same for each starport, and 0 of 0 counts as
// full.
bool AreStarportsFull() {
    int used = 0;
    int total = 0;
    GameUtils::GetStarportTroopCounts(used, total);
    return used >= total;
}

std::string SquadBubbleId(const BuildingTypeVO* type) {
    // The squad test comes first, so the storage is compared only for players in one. With a
    // storage of 30, 30 donated gives FULL and 29 the request text.
    if (!GameUtils::GetWorldOwner()->Squad) {
        return "context_Join";
    }
    return SquadUtils::GetDonatedTroopStorageUsedByWorldOwner() >= type->Storage() ? "FULL" : "context_RequestTroops";
}

// The grid reaches one screen beyond each edge.
int SlotCoordinate(float position, int screenLength) {
    const auto length = static_cast<float>(screenLength);
    const float gridLength = length * BuildingTooltipController::TOOLTIP_SLOT_FACTOR;
    // The middle of the screen maps to the middle of the grid: at length / 2 the first two terms
    // cancel, leaving gridLength / 2, which gives TOOLTIP_SLOT_EDGE / 2.
    return TruncateToInt((position - length / 2 + gridLength / 2) * BuildingTooltipController::TOOLTIP_SLOT_EDGE /
                         gridLength);
}

}  // namespace

BuildingTooltipController::BuildingTooltipController() {
    Service::BuildingTooltipController = this;
    Service::EventManager->RegisterObserver(
        this, {EventId::InventoryTroopUpdated, EventId::InventoryCapacityChanged, EventId::GameStateChanged,
               EventId::NumInventoryItemsNotViewedUpdated, EventId::ShardUnitNowUpgradable,
               EventId::EquipmentNowUpgradable, EventId::TroopUpgradeScreenOpened, EventId::ScreenSizeChanged});
}

EatResponse BuildingTooltipController::OnEvent(EventId id, const Cookie&) {
    const GameStateMachine* states = Service::GameStateMachine;
    // A troop change touches starports alone, in whatever game state; the other events refresh all
    // support buildings, in the four states listed. In WarBoardState this only takes tooltips
    // down, since EnsureBuildingTooltip returns early there.
    if (id == EventId::InventoryTroopUpdated) {
        UpdateAllStarportTooltips();
    } else if (states->IsIn<HomeState>() || states->IsIn<EditBaseState>() || states->IsIn<BaseLayoutToolState>() ||
               states->IsIn<WarBoardState>()) {
        UpdateAllSupportBuildingTooltips();
    }
    return EatResponse::NotEaten;
}

void BuildingTooltipController::EnsureBuildingTooltip(SmartEntity* building) {
    SupportViewComponent* supportView = WorldViewUtils::ModelOf(building) ? building->SupportViewComp.Get() : nullptr;
    if (!supportView || !supportView->Enabled() || Service::PostBattleRepairController->IsEntityInRepair(building) ||
        Service::GameStateMachine->IsIn<WarBoardState>()) {
        return;
    }
    const bool selected = building == Service::BuildingController->SelectedBuilding();
    const Content content = ChooseContent(building, selected);
    // Nothing is taken down for dormant content, so a caller that wants an outdated tooltip gone
    // calls HideBuildingTooltip first, as the update loops do.
    if (content.state == SupportViewComponentState::Dormant) {
        return;
    }
    const bool isNew = content.state != supportView->State;
    // The old elements go before the new ones are made, because both would carry the same name
    // from CreateTooltipFor.
    if (isNew) {
        supportView->TeardownElements();
    }
    BuildingTooltip* tooltip = isNew ? CreateTooltipFor(building, content.state) : supportView->Tooltip();
    BuildingTypeVO* type = building->BuildingComp->BuildingType;
    tooltip->SetSelected(selected);
    tooltip->SetTitle(GetBuildingTitle(type));
    tooltip->SetLevel(type);
    tooltip->SetBubbleText(content.text);
    tooltip->SetIconAsset(content.icon);
    tooltip->SetTime(content.timeLeft);
    tooltip->SetProgress(content.timeLeft, content.timeTotal);
    if (isNew) {
        supportView->SetupElements(tooltip, content.state);
        // The click is bound once per tooltip, when it is set up, and the tag tells
        // OnBubbleClicked which building it belongs to. Tooltips without a bubble button skip
        // this.
        if (UXButton* bubble = tooltip->BubbleButton) {
            bubble->Tag = building;
            bubble->OnClicked = Bind(this, &BuildingTooltipController::OnBubbleClicked);
        }
    }
}

void BuildingTooltipController::OnBubbleClicked(UXButton* bubble) {
    auto* building = bubble->Tag.TryAs<SmartEntity>();
    BuildingController* buildings = Service::BuildingController;
    // While a purchase is placed, the selection is the purchase.
    if (!building || !building->BuildingComp || buildings->IsPurchasing()) {
        return;
    }
    if (buildings->SelectedBuilding() != building) {
        buildings->EnsureDeselectSelectedBuilding();
        buildings->SetSelectedBuilding(building);
    }
    // A call to action names one of the building's context buttons, which the selection has just brought up.
    const std::string id = GetBubbleTextId(building, Service::GameStateMachine->IsIn<HomeState>(), false);
    // The id is worked out afresh, as the tooltip was given only the translated text. Cutting off
    // the prefix leaves the button's name; an id without the prefix ends the click at the
    // selection.
    if (id.starts_with(LangUtils::CONTEXT_PREFIX)) {
        Service::UXController->HUD->TapContextButton(id.substr(std::string_view(LangUtils::CONTEXT_PREFIX).size()));
    }
}

BuildingTooltipController::Content BuildingTooltipController::ChooseContent(SmartEntity* building,
                                                                            bool selected) const {
    const GameStateMachine* states = Service::GameStateMachine;
    const bool atHome = states->IsIn<HomeState>();
    Contract* contract = Service::ISupportController->FindCurrentContract(building->BuildingComp->BuildingTO->Key);
    // A running contract shuts out the bubble text, even when its progress isn't shown; the
    // building then ends at the housing test below.
    if (!contract) {
        const std::string text = GetBubbleText(building, atHome, false, selected);
        if (!text.empty()) {
            return {GetBubbleViewComponentStateBasedOnBuilding(building), text};
        }
    } else if (ShouldShowProgress(contract, atHome, states->IsIn<EditBaseState>(), states->IsIn<BaseLayoutToolState>(),
                                  building)) {
        const int timeLeft = contract->GetRemainingTimeForView();
        // Work that has run out its time or fails the storage check shows a bubble instead of a
        // bar. With 40 of 60 left and the check passed, the bar gets 40 and 60.
        if (timeLeft <= 0 || !Service::ISupportController->IsContractValidForStorage(contract)) {
            return {SupportViewComponentState::Bubble, Service::Lang->Get("STOPPED")};
        }
        IUpgradeableVO* icon = atHome ? ProductIconOf(contract) : nullptr;
        return {icon ? SupportViewComponentState::IconProgress : SupportViewComponentState::Progress, "", icon,
                timeLeft, contract->TotalTime};
    }
    // A selected starport at home gets the general tooltip, whose title carries the housing count.
    // GetBubbleTextId returns no text for a starport while it is selected, which lets it get this
    // far.
    const bool showsHousing = atHome && selected && WorldViewUtils::IsBuildingOfType(building, BuildingType::Starport);
    return {showsHousing ? SupportViewComponentState::General : SupportViewComponentState::Dormant};
}

void BuildingTooltipController::HideBuildingTooltip(SmartEntity* building) {
    if (building && building->SupportViewComp) {
        building->SupportViewComp->TeardownElements();
    }
}

void BuildingTooltipController::UpdateAllSupportBuildingTooltips() {
    for (SmartEntity* building : EntitiesOf(Service::EntityController->GetNodeList<SupportViewNode>())) {
        // Hiding first forces a rebuild and also removes tooltips whose content has become
        // dormant, which EnsureBuildingTooltip alone would leave up.
        HideBuildingTooltip(building);
        EnsureBuildingTooltip(building);
    }
}

void BuildingTooltipController::UpdateAllStarportTooltips() {
    for (SmartEntity* starport : EntitiesOf(Service::EntityController->GetNodeList<StarportNode>())) {
        HideBuildingTooltip(starport);
        EnsureBuildingTooltip(starport);
    }
}

std::string BuildingTooltipController::GetBubbleText(SmartEntity* building, bool homeState, bool,
                                                     bool isSelected) const {
    const std::string id = GetBubbleTextId(building, homeState, isSelected);
    // An empty id means no bubble and comes back as empty text, without a language lookup;
    // ChooseContent relies on that.
    return id.empty() ? std::string() : Service::Lang->Get(id);
}

std::string BuildingTooltipController::GetBubbleTextId(SmartEntity* building, bool homeState, bool isSelected) const {
    if (!homeState) {
        return {};
    }
    const BuildingTypeVO* type = building->BuildingComp->BuildingType;
    // A type without a verb yields an empty id rather than a bare prefix, so no bubble appears and
    // OnBubbleClicked has nothing to tap.
    const auto verb = [type] {
        const std::string contextId = LangUtils::GetBuildingVerbContextId(type->Type());
        return contextId.empty() ? std::string() : LangUtils::CONTEXT_PREFIX + contextId;
    };
    CurrentPlayer* player = Service::CurrentPlayer;
    switch (type->Type()) {
        case BuildingType::HQ:
            return GameUtils::GetNumInventoryItemsNotViewed() > 0 && !player->CampaignProgress->FueInProgress
                       ? "HQ_BADGE"
                       : "";
        case BuildingType::Barracks:
        case BuildingType::Factory:
        case BuildingType::DefenseResearch:
        case BuildingType::Cantina:
        case BuildingType::NavigationCenter:
            return verb();
        case BuildingType::FleetCommand:
            return IsStorageFull(GameUtils::GetWorldOwner()->Inventory->SpecialAttack) ? "FULL" : verb();
        case BuildingType::HeroMobilizer:
            return IsStorageFull(GameUtils::GetWorldOwner()->Inventory->Hero) ? "FULL" : verb();
        case BuildingType::Squad:
            return SquadBubbleId(type);
        case BuildingType::Starport:
            return !isSelected && AreStarportsFull() ? "FULL" : "";
        case BuildingType::TroopResearch:
            return ShouldBadgeResearchBuilding() ? "HQ_BADGE" : verb();
        case BuildingType::Armory:
            // The order sets the priority: the badge hides both storage texts, and the verb is
            // left for an armory that is neither full nor empty.
            if (ShouldBadgeArmoryBuilding()) {
                return "HQ_BADGE";
            }
            if (ArmoryUtils::IsArmoryFull(player)) {
                return ARMORY_TOOLTIP_FULL;
            }
            return ArmoryUtils::IsArmoryEmpty(player) ? ARMORY_TOOLTIP_EMPTY : verb();
        default:
            return {};
    }
}

SupportViewComponentState BuildingTooltipController::GetBubbleViewComponentStateBasedOnBuilding(
    SmartEntity* building) const {
    // Has to agree with GetBubbleTextId. HQ has no text but the badge, so its type is enough,
    // while the other two can show a verb or a storage text and must test the badge again.
    if (WorldViewUtils::IsBuildingOfType(building, BuildingType::HQ)) {
        return SupportViewComponentState::BubbleHQ;
    }
    if (WorldViewUtils::IsBuildingOfType(building, BuildingType::Armory) && ShouldBadgeArmoryBuilding()) {
        return SupportViewComponentState::BubbleArmoryUpgrade;
    }
    if (WorldViewUtils::IsBuildingOfType(building, BuildingType::TroopResearch) && ShouldBadgeResearchBuilding()) {
        return SupportViewComponentState::BubbleShardUpgrade;
    }
    return SupportViewComponentState::Bubble;
}

bool BuildingTooltipController::ShouldShowProgress(Contract* contract, bool homeState, bool editState,
                                                   bool baseLayoutState, SmartEntity* building) const {
    // Contracts with no duration never show a bar, which also keeps a total of 0 out of the
    // progress values.
    if (contract->TotalTime == 0) {
        return false;
    }
    switch (contract->DeliveryType) {
        case DeliveryType::Invalid:
            return false;
        case DeliveryType::Building:
        case DeliveryType::BuildingPrestige:
            // New buildings keep their bar outside home and the editor too, but lose it in the
            // layout tool and while lifted.
            return !baseLayoutState && !Service::BuildingController->IsLifted(building);
        case DeliveryType::UpgradeBuilding:
        case DeliveryType::SwapBuilding:
        case DeliveryType::UpgradeBuildingPrestige:
        case DeliveryType::SwapBuildingPrestige:
            return homeState || editState;
        case DeliveryType::ClearClearable:
            return homeState || editState || baseLayoutState;
        default:
            return homeState;
    }
}

std::string BuildingTooltipController::GetBuildingTitle(BuildingTypeVO* buildingType) const {
    const std::string name = LangUtils::GetBuildingDisplayName(buildingType);
    if (buildingType->Type() != BuildingType::Starport) {
        return name;
    }
    int used = 0;
    int total = 0;
    GameUtils::GetStarportTroopCounts(used, total);
    return name + " " + Service::Lang->Get("FRACTION", used, total);
}

// The pref counts as set by anything but "false", so there is no badge either when the key is
// missing or when "false" is stored.
bool BuildingTooltipController::ShouldBadgeArmoryBuilding() const {
    return Service::SharedPlayerPrefs->HasPref("NewEqp") &&
           Service::SharedPlayerPrefs->GetPref<std::string>("NewEqp") != "false";
}

bool BuildingTooltipController::ShouldBadgeResearchBuilding() const {
    DeployableShardUnlockController* shards = Service::DeployableShardUnlockController;
    ArmoryController* armory = Service::ArmoryController;
    // Each flag is tested first, so with both off neither search runs; one hit is enough for the
    // badge.
    return (shards->AllowResearchBuildingBadging && shards->DoesUserHaveAnyUpgradeableShardUnits()) ||
           (armory->AllowShowEquipmentTabBadge && armory->DoesUserHaveAnyUpgradableEquipment());
}

void BuildingTooltipController::ResetTooltipSlots() {
    tooltipSlots.fill(false);
}

// Returns true when the tooltip gets no cell, because the point lies off the grid or the cell is
// taken, and false when the cell is free. The helper's earlier cell is given up first, or a
// tooltip that stays put would find its own cell taken.
bool BuildingTooltipController::UpdateTooltipScreenSlot(TooltipHelper* tooltip, float x, float y) {
    ClearTooltipScreenSlot(tooltip);
    const int column = SlotCoordinate(x, engine::Screen::Width());
    const int row = SlotCoordinate(y, engine::Screen::Height());
    if (std::min(column, row) < 0 || std::max(column, row) >= TOOLTIP_SLOT_EDGE) {
        return true;
    }
    // Cells are numbered row by row: with an edge of 10, column 3 of row 2 would be slot 23.
    const int slot = row * TOOLTIP_SLOT_EDGE + column;
    if (tooltipSlots[static_cast<size_t>(slot)]) {
        return true;
    }
    // With a null tooltip the call merely asks whether the cell is free and claims nothing.
    if (tooltip) {
        tooltipSlots[static_cast<size_t>(slot)] = true;
        tooltip->Slot = slot;
    }
    return false;
}

void BuildingTooltipController::ClearTooltipScreenSlot(TooltipHelper* tooltip) {
    // A slot of -1 means none is held, so a second call does nothing.
    if (tooltip && tooltip->Slot >= 0) {
        tooltipSlots[static_cast<size_t>(std::exchange(tooltip->Slot, -1))] = false;
    }
}

}  // namespace kelvos
