/*
 * Runs one screen with two pages: the turret's upgrade view, and a grid of turret kinds at the
 * same level that it can be swapped for. UpdatePage switches between them, and the grid is built
 * on the first visit to the swap page and then kept. Selecting a card stores its tag in
 * selectedTurret, which the confirm step reads. Confirming passes a currency check and then a
 * check for a free kobit, each of which can interrupt with a screen of its own and resume through
 * a callback. Only then does the crossgrade contract start and the screen close.
 */
#include "game/ui/screens/building/TurretUpgradeScreen.h"

#include "game/board/BuildingController.h"
#include "game/board/BuildingLookupController.h"
#include "game/board/BuildingPurchaseContext.h"
#include "game/board/SmartEntity.h"
#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/economy/GameRules.h"
#include "game/economy/UnlockController.h"
#include "game/economy/contracts/Contract.h"
#include "game/economy/contracts/ContractUtils.h"
#include "game/economy/contracts/ISupportController.h"
#include "game/economy/rules/GameUtils.h"
#include "game/economy/rules/Spending.h"
#include "game/economy/shared/BuildingRules.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/UpgradeCatalogs.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/RecordInterfaces.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/text/Lang.h"
#include "game/staticdata/text/LangUtils.h"
#include "game/ui/framework/UXUtils.h"
#include "game/ui/framework/controls/ItemTags.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXCheckbox.h"
#include "game/ui/framework/elements/UXElement.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/lists/UXGrid.h"
#include "game/ui/framework/screens/PayMeScreen.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/HUD.h"
#include "game/ui/screens/ElementScope.h"
#include "game/ui/screens/ScreenHelpers.h"
#include "game/views/camera/projectors/GeometryProjector.h"
#include "game/views/camera/projectors/ProjectorConfig.h"
#include "game/views/camera/projectors/ProjectorUtils.h"
#include "runtime/widgets/controls/Button.h"

namespace kelvos {

TurretUpgradeScreen::TurretUpgradeScreen(SmartEntity* selectedBuilding, bool showSwapPageOnly)
    : TurretInfoScreen(selectedBuilding), showSwapPageOnly(showSwapPageOnly) {
    // An inherited member, so it has to be set in the body; the initialiser list can name only the
    // base class and this class's own fields.
    useUpgradeGroup = true;
}

void TurretUpgradeScreen::InitGroups() {
    TurretInfoScreen::InitGroups();
    ui.Show("SwapGroup");
}

void TurretUpgradeScreen::InitLabels() {
    TurretInfoScreen::InitLabels();
    // nextBuildingInfo is null when there is no level to upgrade to, and then there are no costs
    // to read.
    if (nextBuildingInfo) {
        ui.Show("BtnTurretUpgrade");
        UXUtils::SetupCostElements(this, "CostTurretUpgrade", "", nextBuildingInfo->UpgradeCredits(),
                                   nextBuildingInfo->UpgradeMaterials(), nextBuildingInfo->UpgradeContraband(), 0,
                                   !reqMet, "", MAX_SWAP_COST_LENGTH);
    }
}

void TurretUpgradeScreen::InitButtons() {
    TurretInfoScreen::InitButtons();
    ui.OnClick("BtnConfirm", Bind(this, &TurretUpgradeScreen::OnSwapConfirmButtonClicked));
    ui.OnClick("BtnCancel", Bind(this, &TurretUpgradeScreen::OnSwapCancelButtonClicked));
}

// A screen opened only for swapping pictures the turret as it stands; otherwise the base class
// chooses. UpdatePage casts the result to BuildingTypeVO, so an override must keep returning such
// a record.
IGeometryVO* TurretUpgradeScreen::GetImageGeometryConfig() {
    return showSwapPageOnly ? buildingInfo.Get() : TurretInfoScreen::GetImageGeometryConfig();
}

void TurretUpgradeScreen::InitImages() {
    TurretInfoScreen::InitImages();
    if (showSwapPageOnly) {
        ShowPrestigeFlags(buildingInfo->Prestige());
    }
}

void TurretUpgradeScreen::OnLoaded() {
    TurretInfoScreen::OnLoaded();
    // Runs after the base class has finished loading, so that the page's choice of visible
    // elements and buttons has the last word.
    UpdatePage(showSwapPageOnly);
}

// Runs again at each page change on the same elements, so whatever one page hides the other has to
// show again.
void TurretUpgradeScreen::UpdatePage(bool showSwapPage) {
    ui.Show("LabelSwap", showSwapPage);
    ui.Show("SwapType", showSwapPage);
    ui.Show("InfoTurret", !showSwapPage);
    // The description stands where the swap cards go.
    GetInfoLabelBasedOnScreenType()->SetVisible(!showSwapPage);
    if (showSwapPage) {
        SetupProjectorWithUpdatedConfig(buildingInfo);
        ShowSwapConfirmAndCancelButtons();
        SetupGrid();
    } else {
        // The swap page pictures the current turret, so coming back has to restore the picture
        // that belongs to the upgrade page.
        SetupProjectorWithUpdatedConfig(Cast<BuildingTypeVO>(GetImageGeometryConfig()));
        ShowSwapAndUpgradeButtons();
    }
    UpdateTitleText(showSwapPage);
    UpdateHQUpgradeDesc(!showSwapPage);
}

void TurretUpgradeScreen::SetupProjectorWithUpdatedConfig(BuildingTypeVO* level) {
    // Both pages draw into the same sprite, so the previous projector is destroyed before its
    // reference is overwritten.
    ScreenHelpers::DestroyProjector(projector);
    projector =
        ProjectorUtils::GenerateProjector(ProjectorUtils::GenerateBuildingConfig(level, ui.Sprite("BldgImageFrame")));
}

void TurretUpgradeScreen::UpdateTitleText(bool isSwapping) {
    // At the last level nextBuildingInfo is null, and the upgrade page falls back to the same
    // plain title, without a time, as the swap page.
    const bool showsUpgrade = !isSwapping && nextBuildingInfo;
    ui.Show("UpgradeTime", showsUpgrade);
    if (!showsUpgrade) {
        ui.SetText("DialogBldgUpgradeTitle", LangUtils::GetBuildingInfoString(buildingInfo));
        return;
    }
    ui.SetText("DialogBldgUpgradeTitle", LangUtils::GetBuildingUpgradeString(nextBuildingInfo));
    ui.SetText("LabelUpgradeTime", GameUtils::GetTimeLabelFromSeconds(nextBuildingInfo->UpgradeTime()));
}

void TurretUpgradeScreen::UpdateHQUpgradeDesc(bool showText) {
    // The text needs a building to name, so an unmet requirement without reqBuildingInfo shows
    // nothing.
    labelHQUpgradeDesc->SetVisible(showText && !reqMet && reqBuildingInfo);
}

// Swapping must be unlocked, and the turret must not be under construction, upgrading, already
// swapping or in repair. The answer is taken when the upgrade page is shown, and decides which set
// of buttons appears.
bool TurretUpgradeScreen::CanSwapNow() const {
    return Service::BuildingLookupController->IsTurretSwappingUnlocked() &&
           !ContractUtils::IsBuildingConstructing(selectedBuilding) &&
           !ContractUtils::IsBuildingUpgrading(selectedBuilding) &&
           !ContractUtils::IsBuildingSwapping(selectedBuilding) && !IsInRepair();
}

void TurretUpgradeScreen::ShowSwapAndUpgradeButtons() {
    const bool canSwap = CanSwapNow();
    ui.HideAll({"BtnConfirm", "BtnCancel"});
    buttonInstantBuy->SetVisible(ShowsNextLevel() && GameConstants::ENABLE_INSTANT_BUY);
    // Beside the swap button, a narrower twin stands in for the primary button.
    buttonPrimaryAction->SetVisible(!canSwap);
    upgradeButton->SetVisible(canSwap);
    // An unmet requirement blocks the upgrade only; the swap button beside it stays enabled.
    upgradeButton->SetEnabled(reqMet);
    // Copies the handler that the primary button holds at this moment, so that one must be
    // assigned before this page is shown.
    upgradeButton->OnClicked = buttonPrimaryAction->OnClicked;
    buttonSwap->SetVisible(canSwap);
    buttonSwap->SetEnabled(true);
    buttonSwap->OnClicked = Bind(this, &TurretUpgradeScreen::OnSwapButtonClicked);
}

// On the first visit selectedTurret is null and the confirm button stays hidden until SetupGrid,
// which runs next, has cards to select. On later visits the button comes back if another kind was
// chosen before.
void TurretUpgradeScreen::ShowSwapConfirmAndCancelButtons() {
    ui.HideAll({"ButtonPrimary", "BtnTurretUpgrade", "BtnInstantBuy", "BtnSwap"});
    ui.Show("BtnCancel");
    // The choice survives a visit to the upgrade page.
    ui.Show("BtnConfirm", selectedTurret && selectedTurret->BuildingInfo != buildingInfo);
}

void TurretUpgradeScreen::SetupGrid() {
    // A second visit keeps the cards and their ticks; filling the grid again would add every card
    // twice.
    if (itemGrid) {
        return;
    }
    itemGrid = ui.Grid("SwapTypeGrid", "SwapTypeTemplate");
    for (BuildingTypeVO* kind : Service::StaticDataController->GetAll<BuildingTypeVO>()) {
        if (kind->Type() != BuildingType::Turret || kind->Faction() != Service::CurrentPlayer->Faction() ||
            kind->StoreTab() == StoreTab::NotInStore) {
            continue;
        }
        // Each kind is represented by the record of its upgrade group at the turret's own level.
        // For a level 5 turret, the level 1 and level 2 records of one group both lead to the
        // level 5 record, so the second finds the card already there and is skipped. A group
        // without that level gives null.
        BuildingTypeVO* turret = Service::BuildingUpgradeCatalog->GetByLevel(kind->UpgradeGroup(), buildingInfo->Lvl());
        if (!turret || ui.Item(turret->Uid()).OptionalElement("TurretItemCard")) {
            continue;
        }
        BuildingTypeVO* requirement = nullptr;
        const bool isOwnKind = turret == buildingInfo;
        // The turret's own kind is shown as it stands; any other is offered by the rule that the server takes a swap
        // by.
        const Rules::Content& content = GameRules::Content();
        // CanSwap is asked only after IsUnlocked has agreed. A kind that CanSwap alone refuses can
        // therefore reach AddSwapCard locked but with a null requirement.
        const bool unlocked = Service::UnlockController->IsUnlocked(kind, UnlockController::UPGRADING, requirement) &&
                              (isOwnKind || Rules::CanSwap(content, GameRules::Holdings(),
                                                           selectedBuilding->BuildingComp->BuildingTO->Key,
                                                           *content.Building(turret->Uid()))
                                                .Ok());
        // A locked kind still gets a card, with its checkbox disabled, unless its record asks to
        // be hidden while locked.
        if (unlocked || !turret->HideIfLocked()) {
            AddSwapCard(turret, unlocked, requirement);
        }
    }
    itemGrid->RepositionItems();
}

void TurretUpgradeScreen::AddSwapCard(BuildingTypeVO* turret, bool unlocked, BuildingTypeVO* requirement) {
    UXElement* item = itemGrid->CloneTemplateItem(turret->Uid());
    const ElementScope card = ui.Item(turret->Uid());
    // One tag serves the card's two info buttons and its checkbox, so each handler can get from
    // the control it receives to the record and to both faces of the card.
    auto* tag = New<StoreItemTag>();
    tag->BuildingInfo = turret;
    tag->MainElement = card.Element("ItemInfoTurret");
    // The description is itself a button: OnClick returns the element, which is kept as the face
    // to show, and clicking it turns the card back.
    tag->InfoGroup =
        card.OnClick("InfoTextTurret", Bind(this, &TurretUpgradeScreen::OnSwapInfoLabelButtonClicked), tag);
    tag->InfoGroup->SetVisible(false);
    item->Tag = tag;

    card.SetText("LabelName", LangUtils::GetBuildingDisplayName(turret));
    card.SetText("LabelItemInfoTurret", LangUtils::GetBuildingDescription(turret));
    card.OnClick("BtnItemInfoTurret", Bind(this, &TurretUpgradeScreen::OnSwapInfoButtonClicked), tag);
    ScreenHelpers::Project(ProjectorUtils::GenerateBuildingConfig(turret, card.Sprite("SpriteItemImageTurret")),
                           AnimationPreference::NoAnimation);
    // Follows the selected turret's record, not the card's own; both are of the same level.
    card.Show("WidgetTurretFlagPrestige", buildingInfo->Prestige());

    card.Show("LabelItemRequirement", !unlocked);
    card.Show("CountAndBuildTime", unlocked);
    if (unlocked) {
        UXUtils::SetupCostElements(this, "CostTurretSwap", card.Uid(), turret->SwapCredits(), turret->SwapMaterials(),
                                   turret->SwapContraband(), 0, false, "", MAX_SWAP_COST_LENGTH);
        card.SetText("LabelBuildTime", GameUtils::GetTimeLabelFromSeconds(turret->SwapTime()));
        card.SetText("LabelSwapItemCount", "");
    } else if (requirement) {
        card.SetText("LabelItemRequirement", LangUtils::GetBuildingRequirementString(requirement));
        // A locked card passes zero for each cost and shows the locked text in place of a price.
        UXUtils::SetupCostElements(this, "CostTurretSwap", card.Uid(), 0, 0, 0, 0, true, lang->Get("s_Locked"),
                                   MAX_SWAP_COST_LENGTH);
    }

    UXCheckbox* checkbox = card.Checkbox("TurretItemCard");
    const bool isOwnKind = turret->Uid() == buildingInfo->Uid();
    checkbox->SetEnabled(unlocked);
    checkbox->Tag = tag;
    checkbox->OnSelected = Bind(this, &TurretUpgradeScreen::OnSwapItemCheckboxSelected);
    checkbox->Selected(isOwnKind);
    // Called directly so that the turret's own kind becomes the current choice while the grid is
    // being built. For the other cards isOwnKind is false and the call returns at once.
    OnSwapItemCheckboxSelected(checkbox, isOwnKind);
    itemGrid->AddItem(item, turret->Order());
}

void TurretUpgradeScreen::OnSwapItemCheckboxSelected(UXCheckbox* checkbox, bool selected) {
    // Deselection needs no work, because the card selected next overwrites selectedTurret.
    if (!selected) {
        return;
    }
    selectedTurret = checkbox->Tag.As<StoreItemTag>();
    BuildingTypeVO* target = selectedTurret->BuildingInfo;
    const bool isOtherKind = target->Uid() != buildingInfo->Uid();
    ui.SetText("LabelSwap", isOtherKind ? lang->Get("CHANGE_TURRET_TO", LangUtils::GetBuildingDisplayName(target))
                                        : lang->Get("CHANGE_TURRET"));
    // Choosing the turret's own kind is allowed but leaves nothing to confirm, so the button goes
    // away again.
    ui.Show("BtnConfirm", isOtherKind);
}

void TurretUpgradeScreen::OnSwapInfoButtonClicked(UXButton* button) {
    auto* tag = button->Tag.As<StoreItemTag>();
    tag->MainElement->SetVisible(false);
    tag->InfoGroup->SetVisible(true);
    Service::EventManager->SendEvent(EventId::InfoButtonClicked);
}

void TurretUpgradeScreen::OnSwapInfoLabelButtonClicked(UXButton* button) {
    auto* tag = button->Tag.As<StoreItemTag>();
    tag->InfoGroup->SetVisible(false);
    tag->MainElement->SetVisible(true);
}

void TurretUpgradeScreen::OnSwapButtonClicked() {
    UpdatePage(true);
}

void TurretUpgradeScreen::OnSwapCancelButtonClicked() {
    // Opened for swapping only, the screen has no upgrade page to return to. The empty result
    // tells this apart from a swap, which closes with the new record's uid.
    if (showSwapPageOnly) {
        Close({});
    } else {
        UpdatePage(false);
    }
}

void TurretUpgradeScreen::OnSwapConfirmButtonClicked() {
    if (!selectedTurret) {
        return;
    }
    BuildingTypeVO* target = selectedTurret->BuildingInfo;
    const std::string context = GameUtils::GetBuildingPurchaseContext(target, buildingInfo, false, true);
    // A true result means that a payment screen has taken over, and the swap goes on from its
    // callback. Calling SwapIfKobitIsFree in that case too would run the next step twice.
    if (!PayMeScreen::ShowIfNotEnoughCurrency(target->SwapCredits(), target->SwapMaterials(), target->SwapContraband(),
                                              context,
                                              Bind(this, &TurretUpgradeScreen::OnSwapPayMeForCurrencyResult))) {
        SwapIfKobitIsFree();
    }
}

void TurretUpgradeScreen::OnSwapPayMeForCurrencyResult(const Cookie& result, const Cookie& cookie) {
    if (GameUtils::HandleSoftCurrencyFlow(result, cookie)) {
        SwapIfKobitIsFree();
    }
}

void TurretUpgradeScreen::SwapIfKobitIsFree() {
    // Same pattern as the currency check: either the contract starts now, or the callback starts
    // it once the player has dealt with the missing kobit.
    if (!PayMeScreen::ShowIfNoFreeKobits(ScreenHelpers::KobitFor(buildingInfo),
                                         Bind(this, &TurretUpgradeScreen::OnSwapPayMeForKobitResult), {})) {
        OnSwapStartContractSuccess();
    }
}

void TurretUpgradeScreen::OnSwapPayMeForKobitResult(const Cookie& result, const Cookie&) {
    if (result) {
        OnSwapStartContractSuccess();
    }
}

void TurretUpgradeScreen::OnSwapStartContractSuccess() {
    // The payment callbacks can arrive late, when this screen is already closing, and must not
    // start a contract then.
    if (IsClosing()) {
        return;
    }
    // Taken into locals because both are still used after Close, from where on the screen's own
    // fields are not read.
    SmartEntity* turret = selectedBuilding;
    BuildingTypeVO* target = selectedTurret->BuildingInfo;
    Service::ISupportController->StartTurretCrossgrade(target, turret);
    Close(target->Uid());
    // The base stays touchable around this screen, and the turret may have been let go meanwhile; its
    // buttons without it selected would act on nothing.
    const Contract* contract = ScreenHelpers::CurrentContract(turret);
    // A swap that takes no time leaves no running contract, so there are no new buttons to show
    // for it.
    if (contract && contract->TotalTime > 0 && turret == Service::BuildingController->SelectedBuilding()) {
        Service::UXController->HUD->ShowContextButtons(turret);
    }
}

void TurretUpgradeScreen::OnDestroyElement() {
    // The grid is emptied and let go before the base class tears down the rest of the screen.
    ScreenHelpers::ClearList(itemGrid);
    itemGrid = nullptr;
    TurretInfoScreen::OnDestroyElement();
}

}  // namespace kelvos
