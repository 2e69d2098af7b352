/*
 * Lets a member put reputation into a tier of a squad perk and shows how much of its price is
 * covered. InitUI fetches the screen's elements on creation and lays them out for one of three
 * states; Show then works out the amounts and hides the tab's title and tabs. The cost left is the
 * total minus the count invested so far, and it limits the amount chosen for the next investment,
 * so a change to the count must be followed by UpdateRemainingPerkCost. HideAndCleanUp gives the
 * shared elements back to the screen.
 */
#include "game/squads/screens/SquadScreenConfirmPerkUpgradeView.h"

#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/economy/rules/StoreFlows.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/inventory/Inventory.h"
#include "game/squads/SquadController.h"
#include "game/squads/perks/PerkManager.h"
#include "game/squads/perks/PerkViewController.h"
#include "game/squads/records/Squad.h"
#include "game/squads/screens/SquadScreenAdvancementView.h"
#include "game/squads/screens/SquadSlidingScreen.h"
#include "game/staticdata/records/events/PerkRecords.h"
#include "game/staticdata/text/Lang.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/elements/UXSlider.h"
#include "game/ui/framework/elements/UXTexture.h"
#include "game/ui/framework/lists/UXGrid.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/overlays/MiscElementsManager.h"

namespace kelvos {

namespace {

constexpr const char* INVEST_PERK_UPGRADE_POPUP_BACK = "PERK_UPGRADE_POPUP_BACK";
constexpr const char* INVEST_PERK_UPGRADE_POPUP_TITLE = "PERK_UPGRADE_POPUP_TITLE";
constexpr const char* INVEST_PERK_UPGRADE_POPUP_LVL_REQ = "PERK_UPGRADE_POPUP_LVL_REQ";
constexpr const char* INVEST_PERK_UPGRADE_LVL_REQ = "PERK_UPGRADE_LVL_REQ";
constexpr const char* INVEST_PERK_UPGRADE_POPUP_CTA = "PERK_UPGRADE_POPUP_CTA";
constexpr const char* INVEST_PERK_UPGRADE_POPUP_CTA_DESC = "PERK_UPGRADE_POPUP_CTA_DESC";
constexpr const char* INVEST_PERK_UPGRADE_POPUP_DESC = "PERK_UPGRADE_POPUP_DESC";
constexpr const char* INVEST_PERK_UPGRADE_POPUP_DESC_UNLOCK = "PERK_UPGRADE_POPUP_DESC_UNLOCK";
constexpr const char* INVEST_PERK_UPGRADE_MAX_TIER = "PERK_UPGRADE_MAX_TIER";
constexpr const char* INVEST_PERK_UPGRADE_INVEST_NOT_ENOUGH_REPUTATION = "PERK_UPGRADE_INVEST_NOT_ENOUGH_REPUTATION";

constexpr const char* INVEST_STAT_TEMPLATE = "TemplateUpSelectedPerks";
constexpr const char* INVEST_STAT_INFO_LABEL = "LabelUpSelectedStatsInfoPerks";
constexpr const char* INVEST_STAT_VALUE_LABEL = "LabelUpSelectedStatsValuePerks";

// The result can be null, so callers test it before they use it.
Squad* InvestViewSquad() {
    return Service::SquadController->StateManager->GetCurrentSquad();
}

}  // namespace

// Only stores what it is given; no element is touched before OnCreated. The screen is held weakly,
// so this view does not keep it alive.
SquadScreenConfirmPerkUpgradeView::SquadScreenConfirmPerkUpgradeView(PerkVO* perk, SquadSlidingScreen* screen,
                                                                     PerkUpgradeConfirmState state,
                                                                     Delegate<void()> onClose)
    : perkToInvestIn(perk), squadScreen(screen), viewState(state), onCloseCB(std::move(onClose)) {}

void SquadScreenConfirmPerkUpgradeView::OnCreated() {
    Object::OnCreated();
    InitUI();
}

void SquadScreenConfirmPerkUpgradeView::InitUI() {
    SquadSlidingScreen* screen = squadScreen.Get();
    PerkVO* perk = perkToInvestIn;
    Lang* lang = Service::Lang;
    const PerkViewController* perkViews = Service::PerkViewController;
    // Read before the layout below, because the Unlocked branch already draws the progress against
    // it.
    perkTotalCost = perk->ReputationCost();

    backBtn = screen->GetElement<UXButton>("BtnBack");
    backLabel = screen->GetElement<UXLabel>("LabelBack");
    titleLabel = screen->GetElement<UXLabel>("LabelTitlePrimaryUpSelectedPerks");
    descLabel = screen->GetElement<UXLabel>("LabelModalUpSelectedPerks");
    subTitleLabel = screen->GetElement<UXLabel>("LabelTitleSecondaryUpSelectedPerks");
    statGrid = screen->GetElement<UXGrid>("GridUpSelectedPerks");
    lockedGroup = screen->GetElement<UXElement>("GroupInvestmentLocked");
    lockedLevelLabel = screen->GetElement<UXLabel>("LabelSquadLvlUpSelectedPerks");
    lockedReqLabel = screen->GetElement<UXLabel>("LabelSecondaryUpSelectedPerks");
    lockedSquadLabel = screen->GetElement<UXLabel>("LabelPrimaryUpSelectedPerks");
    perkImage = screen->GetElement<UXTexture>("TexturePerkArtUpSelectedPerks");
    progressValueLabel = screen->GetElement<UXLabel>("LabelSquadProgressValueUpSelectedPerks");
    progressSlider = screen->GetElement<UXSlider>("pBarSquadInvestAmtUpSelectedPerks");
    rootConfirmView = screen->GetElement<UXElement>(PERK_INVEST_CONFIRM_VIEW);
    investGroup = screen->GetElement<UXElement>("GroupSetInvestment");
    reduceInvestAmtBtn = screen->GetElement<UXButton>("BtnScrollBack");
    incInvestAmtBtn = screen->GetElement<UXButton>("BtnScrollForward");
    investBtn = screen->GetElement<UXButton>("BtnInvestPerks");
    investBtnLabel = screen->GetElement<UXLabel>("LabelBtnInvestPerks");
    investAmtLabel = screen->GetElement<UXLabel>("LabelAmount");
    setInvestLabel = screen->GetElement<UXLabel>("LabelSetInvestment");
    maxTierLabel = screen->GetElement<UXLabel>("LabelMaxLockedUpSelectedPerks");
    titleGroup = screen->GetElement<UXElement>("TitleGroupPerks");
    tabsGroup = screen->GetElement<UXElement>(SquadScreenAdvancementView::PERK_TABS_GROUP);

    reduceInvestAmtBtn->OnClicked = Bind(this, &SquadScreenConfirmPerkUpgradeView::OnReduceInvestAmtClicked);
    incInvestAmtBtn->OnClicked = Bind(this, &SquadScreenConfirmPerkUpgradeView::OnIncInvestAmtClicked);
    investBtn->OnClicked = Bind(this, &SquadScreenConfirmPerkUpgradeView::OnInvestClicked);
    investBtnLabel->SetText(lang->Get(INVEST_PERK_UPGRADE_POPUP_CTA));
    setInvestLabel->SetText(lang->Get(INVEST_PERK_UPGRADE_POPUP_CTA_DESC));
    backBtn->OnClicked = Bind(this, &SquadScreenConfirmPerkUpgradeView::OnBackButtonClicked);
    backLabel->SetText(lang->Get(INVEST_PERK_UPGRADE_POPUP_BACK));

    const std::string groupName = perkViews->GetPerkNameForGroup(perk->PerkGroup());
    titleLabel->SetText(lang->Get(INVEST_PERK_UPGRADE_POPUP_TITLE, groupName, perk->PerkTier()));
    descLabel->SetText(perkViews->GetPerkDescForGroup(perk->PerkGroup()));
    // Tier 1 is an unlocking, with its own subtitle. From tier 2 on the subtitle names the tier,
    // and the stat grid is told that this is an upgrade.
    const bool upgrade = perk->PerkTier() > 1;
    subTitleLabel->SetText(upgrade ? lang->Get(INVEST_PERK_UPGRADE_POPUP_DESC, perk->PerkTier())
                                   : lang->Get(INVEST_PERK_UPGRADE_POPUP_DESC_UNLOCK));
    perkViews->SetupStatGridForPerk(perk, statGrid, INVEST_STAT_TEMPLATE, INVEST_STAT_INFO_LABEL,
                                    INVEST_STAT_VALUE_LABEL, upgrade);
    perkViews->SetPerkImage(perkImage, perk);

    // The elements belong to the screen, and an earlier view may have left them in its own state:
    // the MaxTier layout hides the subtitle and shows the maximum label, so both are reset first.
    subTitleLabel->SetVisible(true);
    maxTierLabel->SetVisible(false);
    if (viewState == PerkUpgradeConfirmState::Unlocked) {
        lockedGroup->SetVisible(false);
        for (UXElement* part : {static_cast<UXElement*>(progressSlider.Get()),
                                static_cast<UXElement*>(progressValueLabel.Get()), investGroup.Get()}) {
            part->SetVisible(true);
        }
        RefreshProgress();
        return;
    }
    for (UXElement* part : {investGroup.Get(), static_cast<UXElement*>(progressSlider.Get()),
                            static_cast<UXElement*>(progressValueLabel.Get())}) {
        part->SetVisible(false);
    }
    lockedGroup->SetVisible(true);
    if (viewState == PerkUpgradeConfirmState::Locked) {
        lockedSquadLabel->SetText(lang->Get(INVEST_PERK_UPGRADE_POPUP_LVL_REQ));
        lockedReqLabel->SetText(lang->Get(INVEST_PERK_UPGRADE_LVL_REQ));
        lockedLevelLabel->SetText(std::to_string(perk->SquadLevelUnlock()));
        return;
    }
    // Only MaxTier is left. Neither an investment nor a level requirement applies to it, so one
    // label stands in for both.
    lockedGroup->SetVisible(false);
    maxTierLabel->SetText(lang->Get(INVEST_PERK_UPGRADE_MAX_TIER));
    maxTierLabel->SetVisible(true);
    subTitleLabel->SetVisible(false);
}

void SquadScreenConfirmPerkUpgradeView::Show() {
    // The order matters: the recorded count gives the cost left, and the default amount is then
    // limited by that cost.
    UpdateInternalInvestCountFromServerData();
    SetupDefaultInvestAmt();
    SquadSlidingScreen* screen = squadScreen.Get();
    // The screen's own way back is pointed at this view too, so both ways run the same clean-up;
    // HideAndCleanUp restores the default.
    screen->CurrentBackButton = backBtn;
    screen->CurrentBackDelegate = Bind(this, &SquadScreenConfirmPerkUpgradeView::OnBackButtonClicked);
    rootConfirmView->SetVisible(true);
    titleGroup->SetVisible(false);
    tabsGroup->SetVisible(false);
    RefreshProgress();
}

bool SquadScreenConfirmPerkUpgradeView::IsVisible() const {
    return rootConfirmView && rootConfirmView->Visible();
}

void SquadScreenConfirmPerkUpgradeView::UpdateInternalInvestCountFromServerData() {
    // With 7 counted here, a recorded 5 leaves 7 and a recorded 9 raises it to 9. Without a squad
    // the count stays as it was, and the cost left is still worked out.
    if (const Squad* squad = InvestViewSquad()) {
        const int32_t recorded =
            Service::PerkManager->GetPerkInvestedProgress(perkToInvestIn, squad->Perks->InProgress);
        // Never down: the member's own investment counts before the squad's progress shows it.
        internalInvestCount = std::max(internalInvestCount, recorded);
    }
    UpdateRemainingPerkCost();
}

void SquadScreenConfirmPerkUpgradeView::UpdateRemainingPerkCost() {
    // This can fall below zero: a price of 100 with 105 counted leaves -5, which MostToInvest
    // turns into 0.
    perkRemainingCost = perkTotalCost - internalInvestCount;
}

void SquadScreenConfirmPerkUpgradeView::RefreshProgress() {
    progressValueLabel->SetText(Concat(internalInvestCount, "/", perkTotalCost));
    // Both numbers are cast before dividing, as whole numbers would give 0 until the tier is full;
    // 25 of 100 gives 0.25. A price of 0 shows an empty bar instead of dividing by zero.
    progressSlider->SetValue(
        perkTotalCost > 0 ? static_cast<float>(internalInvestCount) / static_cast<float>(perkTotalCost) : 0.0f);
}

void SquadScreenConfirmPerkUpgradeView::RefreshProgressFromServer() {
    UpdateInternalInvestCountFromServerData();
    RefreshProgress();
}

int32_t SquadScreenConfirmPerkUpgradeView::GetCurrentReputation() {
    return Service::CurrentPlayer->CurrentReputationAmount();
}

int32_t SquadScreenConfirmPerkUpgradeView::MostToInvest(int32_t remainingCost, int32_t reputation) {
    // With 12 lacking and a reputation of 30 the result is 12; with a reputation of 8 it is 8;
    // with -5 lacking it is 0.
    return std::max(0, std::min(remainingCost, reputation));
}

void SquadScreenConfirmPerkUpgradeView::SetupDefaultInvestAmt() {
    // Starts at the most allowed, so a single press of the invest button puts in everything that
    // fits.
    nextInvestAmt = MostToInvest(perkRemainingCost, GetCurrentReputation());
    UpdateInvestUIBasedOnNewAmt();
}

void SquadScreenConfirmPerkUpgradeView::OnReduceInvestAmtClicked(UXButton*) {
    nextInvestAmt = std::max(0, nextInvestAmt - INVEST_AMT_PER_PRESS);
    UpdateInvestUIBasedOnNewAmt();
}

void SquadScreenConfirmPerkUpgradeView::OnIncInvestAmtClicked(UXButton*) {
    // The limit is worked out anew on each press, since the reputation may have changed. At a
    // limit of 8, an amount of 7 goes to 8 and then stays there.
    nextInvestAmt =
        std::min(nextInvestAmt + INVEST_AMT_PER_PRESS, MostToInvest(perkRemainingCost, GetCurrentReputation()));
    UpdateInvestUIBasedOnNewAmt();
}

void SquadScreenConfirmPerkUpgradeView::UpdateInvestUIBasedOnNewAmt() {
    investAmtLabel->SetText(std::to_string(nextInvestAmt));
    // Everything is switched on first and then off where a limit applies, so no state is left from
    // an earlier amount.
    investBtn->SetEnabled(true);
    investBtn->VisuallyEnableButton();
    reduceInvestAmtBtn->SetEnabled(true);
    incInvestAmtBtn->SetEnabled(true);
    if (nextInvestAmt < 1) {
        reduceInvestAmtBtn->SetEnabled(false);
        // It still takes taps, to say why nothing happens.
        investBtn->VisuallyDisableButton();
    }
    // Either limit stops the increase: with 12 lacking and a reputation of 8, an amount of 8 does.
    // With no reputation, both step buttons are off.
    if (nextInvestAmt >= perkRemainingCost || nextInvestAmt >= GetCurrentReputation()) {
        incInvestAmtBtn->SetEnabled(false);
    }
}

void SquadScreenConfirmPerkUpgradeView::OnInvestClicked(UXButton*) {
    if (nextInvestAmt > 0) {
        // Counted at once, because the squad's recorded progress may come later; the maximum taken
        // in UpdateInternalInvestCountFromServerData keeps a lower record from undoing it.
        internalInvestCount += nextInvestAmt;
        UpdateRemainingPerkCost();
        if (Squad* squad = InvestViewSquad()) {
            Service::PerkManager->InvestInPerk(nextInvestAmt, perkToInvestIn->Uid(), squad->Perks->Available,
                                               GameUtils::GetSquadLevelUIDFromSquad(squad));
            Service::EventManager->SendEvent(EventId::PerkInvested);
        }
        // Back to 0, so that a second tap falls through to the check below and does not invest the
        // same amount again.
        nextInvestAmt = 0;
        UpdateInvestUIBasedOnNewAmt();
        return;
    }
    // The message appears only when missing reputation is the cause. A tap at 0 with reputation
    // left, for instance on a tier already paid for, does nothing.
    if (GetCurrentReputation() <= 0) {
        Service::UXController->MiscElementsManager->ShowPlayerInstructionsError(
            Service::Lang->Get(INVEST_PERK_UPGRADE_INVEST_NOT_ENOUGH_REPUTATION));
    }
}

void SquadScreenConfirmPerkUpgradeView::OnBackButtonClicked(UXButton*) {
    HideAndCleanUp();
    // The callback forgets this view, which stays alive till the end of the frame.
    Delegate<void()> onClose = onCloseCB;
    // The event goes out after this, when the elements are already given back and the callback has
    // run, so its observers find the view closed.
    onClose();
    Service::EventManager->SendEvent(EventId::BackButtonClicked);
}

// Parts are tested before use, since the screen may already have gone. Show alone cannot bring the
// view back afterwards: the button handlers and the stat grid are set up by InitUI, which Show
// does not run.
void SquadScreenConfirmPerkUpgradeView::HideAndCleanUp() {
    if (SquadSlidingScreen* screen = squadScreen.Get(); screen) {
        screen->SetDefaultBackDelegate();
    }
    if (statGrid) {
        statGrid->Clear();
    }
    if (rootConfirmView) {
        rootConfirmView->SetVisible(false);
    }
    if (titleGroup) {
        titleGroup->SetVisible(true);
    }
    if (tabsGroup) {
        tabsGroup->SetVisible(true);
    }
    // The buttons belong to the screen and can outlive this view; a handler left on one would
    // still call into it.
    for (UXButton* button : {backBtn.Get(), reduceInvestAmtBtn.Get(), incInvestAmtBtn.Get(), investBtn.Get()}) {
        if (button) {
            button->OnClicked = nullptr;
        }
    }
}

}  // namespace kelvos
