/*
 * Fills the building dialog, which serves both as plain information and as the upgrade offer.
 * SetSelectedBuilding works out the next level and whether its requirement is met; OnScreenLoaded
 * then runs groups, labels, buttons and images in turn, all of which read that result. Two flags
 * steer the layout: useUpgradeGroup asks for the upgrade offer, and useStorageGroup switches to a
 * second set of elements whose names end in "Storage". The troop grid is filled through InitGrid,
 * then AddTroopItem for each unit, then RepositionGridItems.
 */
#include "game/ui/screens/building/BuildingInfoScreen.h"

#include "game/board/BuildingLookupController.h"
#include "game/board/PostBattleRepairController.h"
#include "game/board/SmartEntity.h"
#include "game/core/Service.h"
#include "game/economy/UnlockController.h"
#include "game/economy/rules/GameUtils.h"
#include "game/economy/rules/Prices.h"
#include "game/economy/rules/StoreFlows.h"
#include "game/player/GameConstants.h"
#include "game/staticdata/UpgradeCatalogs.h"
#include "game/staticdata/records/RecordInterfaces.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/text/Lang.h"
#include "game/staticdata/text/LangUtils.h"
#include "game/ui/framework/UXUtils.h"
#include "game/ui/framework/controls/ItemTags.h"
#include "game/ui/framework/controls/TroopTooltipHelper.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXElement.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/elements/UXSprite.h"
#include "game/ui/framework/lists/UXGrid.h"
#include "game/ui/framework/screens/ProcessingScreen.h"
#include "game/ui/screens/ElementScope.h"
#include "game/ui/screens/ScreenHelpers.h"
#include "game/views/camera/projectors/GeometryProjector.h"
#include "game/views/camera/projectors/ProjectorConfig.h"
#include "game/views/camera/projectors/ProjectorUtils.h"

namespace kelvos {

BuildingInfoScreen::BuildingInfoScreen(SmartEntity* selectedBuilding, bool useUpgradeGroup)
    : SelectedBuildingScreen("gui_building", selectedBuilding),
      useUpgradeGroup(useUpgradeGroup),
      troopTooltipHelper(New<TroopTooltipHelper>()) {}

// Must run before the widgets are filled, since they depend on the levels and the requirement
// found here. Without building info the fields keep their former values.
void BuildingInfoScreen::SetSelectedBuilding(SmartEntity* building) {
    SelectedBuildingScreen::SetSelectedBuilding(building);
    if (!buildingInfo) {
        return;
    }
    nextBuildingInfo = Service::BuildingUpgradeCatalog->GetNextLevel(buildingInfo);
    maxBuildingInfo = Service::BuildingUpgradeCatalog->GetMaxLevel(buildingInfo->UpgradeGroup());
    BuildingTypeVO* requirement = nullptr;
    // At the highest level there is no next record, so reqMet is false and no requirement is
    // named. The raw local pointer takes the out parameter and is then copied into the member.
    reqMet = nextBuildingInfo &&
             Service::UnlockController->IsUnlocked(nextBuildingInfo, UnlockController::UPGRADING, requirement);
    reqBuildingInfo = requirement;
}

// Differs from useUpgradeGroup at the highest level: the upgrade dialog is still asked for, but
// title, image and instant purchase fall back to the current level.
bool BuildingInfoScreen::ShowsNextLevel() const {
    return useUpgradeGroup && nextBuildingInfo;
}

bool BuildingInfoScreen::IsNextLevelPrestige() const {
    return nextBuildingInfo && nextBuildingInfo->Prestige();
}

bool BuildingInfoScreen::IsInRepair() const {
    return selectedBuilding && Service::PostBattleRepairController->IsEntityInRepair(selectedBuilding);
}

// With the storage layout "LabelUpgradeTime" becomes "LabelUpgradeTimeStorage"; otherwise the name
// is unchanged. Only elements that exist in both layouts should go through here.
std::string BuildingInfoScreen::GroupName(const std::string& name) const {
    return useStorageGroup ? name + "Storage" : name;
}

void BuildingInfoScreen::OnScreenLoaded() {
    // The building may have been replaced by its next level while the layout was loading.
    if (!selectedBuilding || !selectedBuilding->BuildingComp) {
        DestroyScreen();
        return;
    }
    selectedPlanet = nullptr;
    // Groups come first because InitLabels and the later steps then show or hide single elements
    // inside them.
    InitGroups();
    InitLabels();
    InitButtons();
    InitImages();
    OnLoaded();
}

void BuildingInfoScreen::InitGroups() {
    ui.Show("BuildingInfoStorage", useStorageGroup);
    ui.Show("BuildingInfo", !useStorageGroup);
    ui.Hide("NavigationCenter");
    if (!useUpgradeGroup) {
        ui.Hide(GroupName("UpgradeTime"));
    }
    // The elements below belong to the ordinary layout, which is hidden as a whole in this case.
    if (useStorageGroup) {
        ui.Hide("NoSquad");
        return;
    }
    ui.HideAll({"SwapGroup", "UnlockItems"});
    ui.Show("InfoTurret", useTurretGroup);
    if (useUpgradeGroup) {
        ui.Show("Info", !useTurretGroup);
    }
}

void BuildingInfoScreen::InitLabels() {
    const std::string title = ShowsNextLevel() ? LangUtils::GetBuildingUpgradeString(nextBuildingInfo)
                                               : LangUtils::GetBuildingInfoString(buildingInfo);
    ui.SetText("DialogBldgUpgradeTitle", title);
    ui.SetText("DialogBldgUpgradeTitlePerks", title);

    const std::string description = LangUtils::GetBuildingDescription(buildingInfo);
    if (useStorageGroup) {
        labelStorage = ui.Label("LabelStorage");
    }
    // The description is written to this label but kept hidden; the visible copy goes to the label
    // that GetInfoLabelBasedOnScreenType picks.
    ui.ShowText(GroupName("LabelItemInfo"), description, false);
    labelUnlockDesc = ui.Label(GroupName("LabelUnlockDescription"));
    labelUnlockDesc->SetVisible(false);
    labelInfo = GetInfoLabelBasedOnScreenType();
    labelInfo->SetText(description);

    InitUpgradeLabels();

    ui.HideAll({"LabelButtonPrimaryInfo", "LabelButtonSecondaryInfo"});
    labelViewGalaxyMap = ui.Label("LabelViewGalaxyMap");
    for (const char* name : {"LabelPrestigeTitleDisclaim", "LabelPrestigeTitleDisclaimPerks"}) {
        // These labels are looked up as optional, so a layout without them still loads.
        if (UXElement* disclaimer = ui.OptionalElement(name)) {
            disclaimer->SetVisible(false);
        }
    }
}

UXLabel* BuildingInfoScreen::GetInfoLabelBasedOnScreenType() {
    // The order must match the values of infoLabelType, which is used as the index: 1 picks
    // "LabelInfo". A value outside the three names makes at() throw.
    static constexpr std::array NAMES_BY_TYPE = {"LabelInfoTop", "LabelInfo", "LabelInfoBottom"};
    // All three are hidden first, so that just the chosen one is visible whatever the layout
    // showed before.
    for (const char* name : NAMES_BY_TYPE) {
        ui.Hide(name);
    }
    UXLabel* label = ui.Label(NAMES_BY_TYPE.at(ToInt(infoLabelType)));
    label->SetVisible(true);
    return label;
}

void BuildingInfoScreen::InitUpgradeLabels() {
    // At the highest level reqMet is false too, but no requirement is known, so the line stays
    // hidden.
    const bool showsRequirement = useUpgradeGroup && !reqMet && reqBuildingInfo;
    labelHQUpgradeDesc = ui.Label("LabelUpgradeHQStorage");
    labelHQUpgradeDesc->SetVisible(showsRequirement);
    if (showsRequirement) {
        labelHQUpgradeDesc->SetText(LangUtils::GetBuildingRequirementString(reqBuildingInfo));
    }

    buttonPrimaryAction = ui.Button("ButtonPrimary");
    buttonPrimaryAction->SetVisible(useUpgradeGroup);
    if (!useUpgradeGroup) {
        return;
    }
    // The button stays visible but disabled when the requirement is not met or no next level
    // exists, since reqMet is false in both cases.
    buttonPrimaryAction->SetEnabled(reqMet);
    buttonPrimaryAction->OnClicked = Bind(this, &BuildingInfoScreen::OnUpgradeButtonClicked);
    if (!nextBuildingInfo) {
        // The cached layout still holds the numbers of the building that was shown last.
        ui.Hide(GroupName("UpgradeTime"));
        ui.Hide(CONTEXT_COST_GROUP);
        return;
    }
    ui.SetText(GroupName("LabelUpgrade"), lang->Get("s_upgradeTime"));
    ui.SetText(GroupName("LabelUpgradeTime"), GameUtils::GetTimeLabelFromSeconds(nextBuildingInfo->UpgradeTime()));
    // The last argument marks the costs as locked while the requirement is not met.
    UXUtils::SetupCostElements(this, CONTEXT_COST_GROUP, "", nextBuildingInfo->UpgradeCredits(),
                               nextBuildingInfo->UpgradeMaterials(), nextBuildingInfo->UpgradeContraband(), 0, !reqMet);
}

void BuildingInfoScreen::InitButtons() {
    SelectedBuildingScreen::InitButtons();
    buttonInfo = ui.Button(GroupName("BtnItemInfo"));
    buttonSwap = ui.Button("BtnSwap");
    buttonUpgradeAllWalls = ui.Button("ButtonSecondary");
    buttonViewGalaxyMap = ui.Button("BtnViewGalaxyMap");
    upgradeButton = ui.Button("BtnTurretUpgrade");
    buttonInstantBuy = ui.Button("BtnInstantBuy");

    buttonInfo->SetVisible(false);
    buttonSwap->SetVisible(false);
    buttonUpgradeAllWalls->SetVisible(false);
    // Needs a next level as well as the global switch, because the price is worked out from the
    // next level's record.
    buttonInstantBuy->SetVisible(ShowsNextLevel() && GameConstants::ENABLE_INSTANT_BUY);
    if (ShowsNextLevel()) {
        InitInstantBuyButton();
    }
}

void BuildingInfoScreen::InitInstantBuyButton() {
    const int price = GameUtils::CrystalCostToInstantUpgrade(nextBuildingInfo);
    UXLabel* amount = ui.SetText("CostInstantBuyLabel", lang->ThousandsSeparated(price));
    // The colour reflects both whether the player can pay and whether the upgrade is locked. Being
    // short of crystals changes only the colour here; the button below is enabled without regard
    // to it.
    amount->SetTextColor(UXUtils::GetCostColor(amount, GameUtils::CanAffordCrystals(price), !reqMet));
    UXLabel* caption = ui.SetText("CostInstantBuyValue", lang->Get("BUILDING_UPGRADE_INSTANT"));
    caption->SetTextColor(UXUtils::GetCostColor(caption, true, !reqMet));
    ui.Sprite("CostInstantBuyIconCrystal")->SetColor(reqMet ? Color::White() : UXUtils::COLOR_COST_LOCKED);

    buttonInstantBuy->OnClicked = Bind(this, &BuildingInfoScreen::OnInstantUpgradeButtonClicked);
    buttonInstantBuy->SetEnabled(reqMet && GameConstants::ENABLE_INSTANT_BUY);

    const bool onSale = InstantSaleApplied(nextBuildingInfo);
    ui.Show("WidgetInstantBuySpecial", onSale);
    if (onSale) {
        // Asks for the price without the sale, which is shown struck through beside the one to
        // pay. It is worked out only during a sale.
        const int fullPrice = GameUtils::CrystalCostToInstantUpgrade(nextBuildingInfo, false);
        ui.SetText("LabelStrikethroughCost",
                   lang->Get("lever_bonus_old_cost_strike_format", lang->ThousandsSeparated(fullPrice)));
    }
}

IGeometryVO* BuildingInfoScreen::GetImageGeometryConfig() {
    return ShowsNextLevel() ? nextBuildingInfo : buildingInfo;
}

void BuildingInfoScreen::InitImages() {
    // The cast relies on GetImageGeometryConfig returning a building record, which holds for both
    // levels it chooses from.
    auto* shown = Cast<BuildingTypeVO>(GetImageGeometryConfig());
    ProjectorConfig* config = ProjectorUtils::GenerateBuildingConfig(shown, ui.Sprite(GroupName("BldgImageFrame")));
    projector = ScreenHelpers::Project(config, AnimationPreference::AnimationAlways);
    ui.Hide("SpriteSquadSymbol");
    // An upgrade offer flags the level to come, plain information the level that stands. At the
    // highest level an upgrade offer therefore shows no flag.
    ShowPrestigeFlags(useUpgradeGroup ? IsNextLevelPrestige() : buildingInfo->Prestige());
}

void BuildingInfoScreen::ShowPrestigeFlags(bool visible) {
    // Sets the flag of both layouts; InitGroups has hidden one of them, so no choice is needed
    // here.
    ui.Show("WidgetFlagPrestige", visible);
    ui.Show("WidgetStorageFlagPrestige", visible);
}

void BuildingInfoScreen::OnLoaded() {
    // The sliders are set up before the hit points are put into one of them.
    InitControls(INFO_SLIDER_COUNT);
    InitHitpoints(INFO_SLIDER_HITPOINTS);
}

// Empties the grid and the list of tags together, so that cards and the units that can be browsed
// stay in step.
void BuildingInfoScreen::InitGrid() {
    storageItemGrid = ui.Grid("StorageItemsGrid", "StorageItemsTemplate");
    storageItemGrid->Clear();
    troopList.clear();
}

// Adds one card for a unit, with the count shown on it as a multiplier. The unit must also be
// deployable, as its card image and its tag are made from that interface.
void BuildingInfoScreen::AddTroopItem(IUpgradeableVO* unit, int count, const std::string& tooltipText) {
    auto* deployable = Cast<IDeployableVO>(unit);
    auto* tag = New<TroopUpgradeTag>(deployable, true);
    // The list holds the tag for as long as the screen lives and later gives the info screen its
    // set of units. A unit with a tooltip is in it too, though its own card does not open that
    // screen.
    troopList.emplace_back(tag);

    UXElement* item = storageItemGrid->CloneTemplateItem(unit->Uid());
    // The clone was made with the unit's id, and the same id finds its parts here, so a unit
    // should be added only once per grid.
    const ElementScope card = ui.Item(unit->Uid());
    card.SetText("LabelStorageCount", LangUtils::GetMultiplierText(count));
    ProjectorUtils::GenerateProjector(
        ScreenHelpers::SkinnedUnitConfig(deployable, card.Sprite("SpriteStorageItemImageTroops")));
    card.ShowLevel("LabelTroopLevel", "SpriteTroopLevelPlate", LangUtils::GetLevelText(unit));
    card.Show("WidgetStorageItemsPrestige", unit->Prestige());
    card.Hide("BtnRequestTroops");
    // A card either opens the unit's info or shows the given tooltip, never both: with a tooltip
    // no click handler or tag is set.
    if (tooltipText.empty()) {
        card.OnClick("StorageItemsCard", Bind(this, &BuildingInfoScreen::OnTroopItemClicked), tag);
    } else {
        troopTooltipHelper->RegisterButtonTooltip(card.Button("StorageItemsCard"), tooltipText);
    }
    storageItemGrid->AddItem(item, unit->Order());
}

void BuildingInfoScreen::RepositionGridItems() {
    storageItemGrid->RepositionItems();
}

void BuildingInfoScreen::OnTroopItemClicked(UXButton* button) {
    ShowUnitInfo(button, troopList);
}

void BuildingInfoScreen::ShowUnitInfo(UXButton* card, const std::vector<Ref<TroopUpgradeTag>>& units) {
    // Expects a card whose tag was set in the way AddTroopItem does it; the tag gives the unit to
    // open and the list the others.
    auto* tag = card->Tag.As<TroopUpgradeTag>();
    SmartEntity* lab = Service::BuildingLookupController->GetAvailableTroopResearchLab();
    GameUtils::ShowDeployableInfoScreen(tag, units, UXUtils::ShouldShowUpgradeControls(tag->Troop), lab);
}

EatResponse BuildingInfoScreen::OnEvent(EventId id, const Cookie& cookie) {
    // The instant upgrade is dealt with first, and the event still goes on to the base class,
    // whose answer is returned.
    if (id == EventId::MissionCollecting) {
        HandleInstantUpgradeRequest();
    }
    return SelectedBuildingScreen::OnEvent(id, cookie);
}

void BuildingInfoScreen::Close(const Cookie& modalResult) {
    // A second call during closing does nothing, so it cannot hide a processing screen that
    // something else has shown since.
    if (IsClosing()) {
        return;
    }
    ProcessingScreen::Hide();
    SelectedBuildingScreen::Close(modalResult);
}

// Lets go of the projector, the clock, the sliders, the cards and the tooltips while the elements
// they refer to still exist; the base class must come last.
void BuildingInfoScreen::OnDestroyElement() {
    ScreenHelpers::DestroyProjector(projector);
    StopObservingClock();
    sliders = {};
    prestigeSliders = {};
    ScreenHelpers::ClearList(storageItemGrid);
    storageItemGrid = nullptr;
    troopTooltipHelper->Destroy();
    troopList.clear();
    SelectedBuildingScreen::OnDestroyElement();
}

}  // namespace kelvos
