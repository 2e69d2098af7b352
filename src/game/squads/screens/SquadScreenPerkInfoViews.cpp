/*
 * Fills and drives the squad screen's perk panel, either to celebrate an unlock or upgrade or to
 * show a perk's details and activate it. Creation calls InitUI, which writes the texts and binds
 * the buttons; Show then takes over the back button and starts the animation; HideAndCleanUp
 * undoes both. Because the views write to the same elements, each InitUI also hides what belongs
 * to the other view. An activation goes from the click through the slot and currency checks,
 * perhaps by way of a purchase dialog, to CompletePerkActivation, which closes the view.
 */
#include "game/squads/screens/SquadScreenPerkInfoViews.h"

#include "game/board/BuildingController.h"
#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/core/time/ViewTimeEngine.h"
#include "game/core/utils/StringUtils.h"
#include "game/economy/rules/Prices.h"
#include "game/economy/rules/Spending.h"
#include "game/economy/rules/StoreFlows.h"
#include "game/server/ServerTime.h"
#include "game/squads/SquadController.h"
#include "game/squads/perks/PerkManager.h"
#include "game/squads/perks/PerkViewController.h"
#include "game/squads/records/PerksInfo.h"
#include "game/squads/records/Squad.h"
#include "game/squads/screens/SquadSlidingScreen.h"
#include "game/staticdata/records/events/PerkRecords.h"
#include "game/staticdata/text/Lang.h"
#include "game/staticdata/text/LangUtils.h"
#include "game/ui/framework/UXUtils.h"
#include "game/ui/framework/controls/ItemTags.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/elements/UXTexture.h"
#include "game/ui/framework/lists/UXGrid.h"
#include "game/ui/framework/screens/MultiResourcePayMeScreen.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/overlays/MiscElementsManager.h"

namespace kelvos {

namespace {

// These are keys that go through Lang before anything is displayed.
constexpr const char* MODAL_PERK_ACTIVATE_POPUP_TITLE = "PERK_ACTIVATE_POPUP_TITLE";
constexpr const char* MODAL_PERK_ACTIVATE_POPUP_TIMER = "PERK_ACTIVATE_POPUP_TIMER";
constexpr const char* MODAL_PERK_ACTIVATE_NO_SLOT_AVAILABLE = "PERK_ACTIVATE_NO_SLOT_AVAILABLE";
constexpr const char* MODAL_PERK_UPGRADE_POPUP_LVL_REQ = "PERK_UPGRADE_POPUP_LVL_REQ";
constexpr const char* MODAL_PERK_UPGRADE_POPUP_LVL_REQ2 = "PERK_UPGRADE_POPUP_LVL_REQ2";
constexpr const char* MODAL_PERK_ACTIVATE_POPUP_REP_REQ = "PERK_ACTIVATE_POPUP_REP_REQ";

// Can be null, and each caller returns early in that case. The pointer is not const because
// CompletePerkActivation hands it on as a mutable squad.
Squad* PerkInfoSquad() {
    return Service::SquadController->StateManager->GetCurrentSquad();
}

}  // namespace

SquadScreenBasePerkInfoView::SquadScreenBasePerkInfoView(SquadSlidingScreen* screen, PerkVO* perk)
    : squadScreen(screen), targetPerkVO(perk) {}

// InitUI is virtual, and a call from the base constructor would reach only the base version. Here
// the object is fully built, so the subclass's version runs.
void SquadScreenBasePerkInfoView::OnCreated() {
    Object::OnCreated();
    InitUI();
}

// Null once the screen is gone, since the view holds it weakly. InitUI and Show rely on a live
// screen; the cleanup methods test for it.
SquadSlidingScreen* SquadScreenBasePerkInfoView::Screen() const {
    return squadScreen.Get();
}

// Both lock groups start hidden, so a note left by an earlier view cannot show through. Subclasses
// call this first, because they use the stat grid and lock groups that it looks up.
void SquadScreenBasePerkInfoView::InitUI() {
    SquadSlidingScreen* screen = Screen();
    levelLockedGroup = screen->GetElement<UXElement>(LEVEL_LOCKED_GROUP);
    levelLockedGroup->SetVisible(false);
    repLockedGroup = screen->GetElement<UXElement>(REP_LOCKED_GROUP);
    repLockedGroup->SetVisible(false);
    screen->GetElement<UXLabel>(PERK_LEVEL_LABEL)->SetText(StringUtils::GetRomanNumeral(targetPerkVO->PerkTier()));
    rootInfoView = screen->GetElement<UXElement>(PERK_ACTIVATION_INFO_VIEW);
    closeBtn = screen->GetElement<UXButton>(CLOSE_BUTTON);
    closeBtn->OnClicked = Bind(this, &SquadScreenBasePerkInfoView::OnCloseButtonClicked);
    statGrid = screen->GetElement<UXGrid>(STAT_GRID);
}

// The call is virtual, so the close button runs the subclass's cleanup and not just the base part.
void SquadScreenBasePerkInfoView::OnCloseButtonClicked(UXButton*) {
    HideAndCleanUp();
}

// Sets the closed flag but does not test it: the subclasses test it before they call this, so by
// then it is already true. A test here would skip the whole base cleanup.
void SquadScreenBasePerkInfoView::HideAndCleanUp() {
    cleanedUp = true;
    if (SquadSlidingScreen* screen = Screen(); screen) {
        screen->SetDefaultBackDelegate();
    }
    if (statGrid) {
        statGrid->Clear();
    }
    if (rootInfoView) {
        rootInfoView->InitAnimator();
        rootInfoView->SetTrigger(HIDE_TRIGGER);
        // The panel's animation fades it; without one it would stay over the tab.
        rootInfoView->SetVisible(false);
    }
    // The button outlives this view and serves the next one, so the handler must not go on
    // pointing here.
    if (closeBtn) {
        closeBtn->OnClicked = nullptr;
    }
    Service::EventManager->SendEvent(EventId::ScreenOverlayClosing, std::string(ViewName()));
}

void SquadScreenUpgradeCelebPerkInfoView::InitUI() {
    SquadScreenBasePerkInfoView::InitUI();
    SquadSlidingScreen* screen = Screen();
    const PerkViewController* perkViews = Service::PerkViewController;
    Lang* lang = Service::Lang;
    PerkVO* perk = targetPerkVO;
    perkViews->SetPerkImage(screen->GetElement<UXTexture>(PERK_IMAGE), perk);
    screen->GetElement<UXLabel>(STORY_LABEL)->SetText(perkViews->GetPerkDescForGroup(perk->PerkGroup()));
    const std::string groupName = perkViews->GetPerkNameForGroup(perk->PerkGroup());
    const int32_t tier = perk->PerkTier();
    // Tier 1 is an unlock and its title takes the group name alone. Higher tiers name the step:
    // for tier 3 the title receives the name, 2 and 3.
    screen->GetElement<UXLabel>(TITLE_LABEL)
        ->SetText(tier == 1 ? lang->Get(PERK_UPGRADE_UNLOCK_CELEBRATION_TITLE, groupName)
                            : lang->Get(PERK_UPGRADE_CELEBRATION_TITLE, groupName, tier - 1, tier));
    // The last argument is false for tier 1, which has no tier below it, and true from tier 2 on.
    perkViews->SetupStatGridForPerk(perk, statGrid, STAT_TEMPLATE, STAT_INFO_LABEL, STAT_VALUE_LABEL, tier > 1);
    continueBtn = screen->GetElement<UXButton>(CONTINUE_BUTTON);
    continueBtn->OnClicked = Bind(this, &SquadScreenUpgradeCelebPerkInfoView::OnContinueButtonClicked);
    screen->GetElement<UXLabel>(CONTINUE_LABEL)->SetText(lang->Get(CONTINUE));
    // The two purchase buttons and the timer belong to the activation view, which may have left
    // them visible.
    screen->GetElement<UXElement>(ONE_CURRENCY_BUTTON)->SetVisible(false);
    screen->GetElement<UXElement>(TWO_CURRENCY_BUTTON)->SetVisible(false);
    screen->GetElement<UXElement>(TICKER_LABEL)->SetVisible(false);
}

void SquadScreenUpgradeCelebPerkInfoView::Show() {
    SquadSlidingScreen* screen = Screen();
    // While the celebration is up, going back does the same as pressing continue. The base cleanup
    // restores the default back delegate.
    screen->CurrentBackButton = continueBtn;
    screen->CurrentBackDelegate = Bind(this, &SquadScreenUpgradeCelebPerkInfoView::OnContinueButtonClicked);
    rootInfoView->SetVisible(true);
    continueBtn->SetVisible(true);
    rootInfoView->InitAnimator();
    rootInfoView->SetTrigger(SHOW_CELEB);
    Service::EventManager->SendEvent(EventId::PerkCelebStarted);
}

void SquadScreenUpgradeCelebPerkInfoView::OnContinueButtonClicked(UXButton*) {
    HideAndCleanUp();
}

// The flag is set before any event goes out, so a listener that closes the view again returns at
// once and PerkCelebClosed is sent a single time.
void SquadScreenUpgradeCelebPerkInfoView::HideAndCleanUp() {
    if (std::exchange(cleanedUp, true)) {
        return;
    }
    if (continueBtn) {
        continueBtn->SetVisible(false);
        continueBtn->OnClicked = nullptr;
    }
    Service::EventManager->SendEvent(EventId::PerkCelebClosed, targetPerkVO.Get());
    SquadScreenBasePerkInfoView::HideAndCleanUp();
}

// The isActivation flag decides whether the activate button may be offered; the texts, lock notes
// and timer do not depend on it.
SquadScreenActivationInfoView::SquadScreenActivationInfoView(SquadSlidingScreen* screen, PerkVO* perk,
                                                             bool isActivation)
    : SquadScreenBasePerkInfoView(screen, perk), isActivation(isActivation) {}

void SquadScreenActivationInfoView::InitUI() {
    SquadScreenBasePerkInfoView::InitUI();
    const Squad* squad = PerkInfoSquad();
    // Without a squad only the base part of the panel is set up, as the lock checks below need the
    // squad's level and perks.
    if (!squad) {
        return;
    }
    SquadSlidingScreen* screen = Screen();
    const PerkViewController* perkViews = Service::PerkViewController;
    const PerkManager* perks = Service::PerkManager;
    Lang* lang = Service::Lang;
    PerkVO* perk = targetPerkVO;

    screen->GetElement<UXElement>(CONTINUE_BUTTON)->SetVisible(false);
    const std::string groupName = perkViews->GetPerkNameForGroup(perk->PerkGroup());
    screen->GetElement<UXLabel>(TITLE_LABEL)
        ->SetText(lang->Get(MODAL_PERK_ACTIVATE_POPUP_TITLE, groupName, perk->PerkTier()));
    screen->GetElement<UXLabel>(STORY_LABEL)->SetText(perkViews->GetPerkDescForGroup(perk->PerkGroup()));
    perkViews->SetupStatGridForPerk(perk, statGrid, STAT_TEMPLATE, STAT_INFO_LABEL, STAT_VALUE_LABEL, false);
    perkViews->SetPerkImage(screen->GetElement<UXTexture>(PERK_IMAGE), perk);

    activationTimerLabel = screen->GetElement<UXLabel>(TICKER_LABEL);
    activationTimerLabel->SetVisible(false);
    UXButton* oneCurrency = screen->GetElement<UXButton>(ONE_CURRENCY_BUTTON);
    UXButton* twoCurrency = screen->GetElement<UXButton>(TWO_CURRENCY_BUTTON);
    // Both buttons start hidden; at most one is shown again below, chosen by the number of
    // currencies in the cost.
    oneCurrency->SetVisible(false);
    twoCurrency->SetVisible(false);

    // A perk group counts as unlocked when the squad's available perks have an entry for it.
    const bool groupUnlocked = squad->Perks->Available.contains(perk->PerkGroup());
    if (!groupUnlocked) {
        // The squad level is asked first, so a perk short of both level and reputation shows only
        // the level note. For a perk held back until squad level 10, the number shown is 10.
        if (perks->IsPerkLevelLocked(perk, squad->Level)) {
            screen->GetElement<UXLabel>(LEVEL_LOCKED_LABEL)->SetText(lang->Get(MODAL_PERK_UPGRADE_POPUP_LVL_REQ));
            screen->GetElement<UXLabel>(SQUAD_LEVEL_LOCKED_LABEL)->SetText(std::to_string(perk->SquadLevelUnlock()));
            screen->GetElement<UXLabel>(LEVEL_LOCKED_SECONDARY_LABEL)
                ->SetText(lang->Get(MODAL_PERK_UPGRADE_POPUP_LVL_REQ2));
            levelLockedGroup->SetVisible(true);
        } else {
            screen->GetElement<UXLabel>(REP_LOCKED_LABEL)->SetText(lang->Get(MODAL_PERK_ACTIVATE_POPUP_REP_REQ));
            repLockedGroup->SetVisible(true);
        }
    }

    if (isActivation && groupUnlocked) {
        const OrderedMap<std::string, int32_t> cost = GameUtils::GetHQScaledCostForPlayer(perk->ActivationCost());
        // Exactly two currencies select the button with a top and a bottom cost; any other count
        // uses the button with one cost element.
        const bool dual = cost.size() == 2;
        UXButton* activate = dual ? twoCurrency : oneCurrency;
        activate->SetVisible(true);
        activate->OnClicked = Bind(this, &SquadScreenActivationInfoView::OnActivateButtonClicked);
        const std::vector<std::string> costElements =
            dual ? std::vector<std::string>{TWO_CURRENCY_COST_TOP, TWO_CURRENCY_COST_BOTTOM}
                 : std::vector<std::string>{ONE_CURRENCY_COST};
        // The cost groups measure themselves, which they can do only while shown.
        const bool wasVisible = rootInfoView->Visible();
        rootInfoView->SetVisible(true);
        UXUtils::SetupMultiCostElements(screen, costElements, {}, perk->ActivationCost(),
                                        static_cast<int>(cost.size()));
        // The earlier state is put back, so a hidden panel stays hidden until Show starts its
        // animation.
        rootInfoView->SetVisible(wasVisible);
    }

    if (perks->IsPerkActive(perk->Uid())) {
        activatedPerkData = perks->GetPlayerPerk(perk->Uid());
        if (activatedPerkData) {
            activationTimerLabel->SetVisible(true);
            // Writes the time at once instead of leaving the label without it until the first
            // tick. The call hides the label if the perk has already ended, and the test below
            // then keeps the clock from being started.
            UpdateActivationTimeRemaining();
            if (activationTimerLabel->Visible()) {
                Service::ViewTimeEngine->RegisterClockTimeObserver(this, TICK_SECONDS);
                observingClock = true;
            }
        }
    }
}

// Here going back acts as the close button does, so it never activates the perk.
void SquadScreenActivationInfoView::Show() {
    SquadSlidingScreen* screen = Screen();
    screen->CurrentBackButton = closeBtn;
    screen->CurrentBackDelegate = Bind(this, &SquadScreenActivationInfoView::OnCloseButtonClicked);
    rootInfoView->SetVisible(true);
    rootInfoView->InitAnimator();
    rootInfoView->SetTrigger(SHOW_ACT);
}

void SquadScreenActivationInfoView::UpdateActivationTimeRemaining() {
    if (!activatedPerkData || !activationTimerLabel) {
        return;
    }
    // Signed: the perk may have ended between two ticks.
    const int64_t secondsLeft = int64_t{activatedPerkData->EndTime} - int64_t{ServerTime::Time()};
    if (secondsLeft < 0) {
        activationTimerLabel->SetVisible(false);
        StopClock();
        return;
    }
    activationTimerLabel->SetText(
        Service::Lang->Get(MODAL_PERK_ACTIVATE_POPUP_TIMER, LangUtils::FormatTime(secondsLeft)));
}

// The elapsed time passed in is ignored. The remainder is worked out from the server time on each
// tick, so late ticks add no drift.
void SquadScreenActivationInfoView::OnViewClockTime(float) {
    UpdateActivationTimeRemaining();
}

// For a player who has not yet activated a first perk, both the slot check and the currency check
// are skipped and the activation goes straight through.
void SquadScreenActivationInfoView::OnActivateButtonClicked(UXButton*) {
    PerkManager* perks = Service::PerkManager;
    PerkVO* perk = targetPerkVO;
    const std::string context = perks->GetPurchaseContextForActivationCost(perk);
    if (perks->HasPlayerActivatedFirstPerk()) {
        const Squad* squad = PerkInfoSquad();
        if (!squad) {
            return;
        }
        // The cast is needed because the helper takes a mutable squad, while this method only
        // reads it.
        if (!perks->HasEmptyPerkActivationSlot(GameUtils::GetSquadLevelUIDFromSquad(const_cast<Squad*>(squad)))) {
            Service::UXController->MiscElementsManager->ShowPlayerInstructionsError(
                Service::Lang->Get(MODAL_PERK_ACTIVATE_NO_SLOT_AVAILABLE));
            return;
        }
        // When this returns true the flow pauses here, and OnPayMeForCurrencyResult carries it on
        // with the player's answer.
        if (MultiResourcePayMeScreen::ShowIfNotEnoughMultipleCurrencies(
                perk->ActivationCost(), context,
                Bind(this, &SquadScreenActivationInfoView::OnPayMeForCurrencyResult))) {
            return;
        }
    }
    CompletePerkActivation();
}

// An empty result closes the view. A result without the currency tag changes nothing, and a
// purchase that does not go through leaves the view open; only a successful one leads on to the
// activation.
void SquadScreenActivationInfoView::OnPayMeForCurrencyResult(const Cookie& result, const Cookie& cookie) {
    if (!result) {
        HideAndCleanUp();
        return;
    }
    const auto* missing = cookie.TryAs<MultiCurrencyTag>();
    if (!missing) {
        return;
    }
    if (GameUtils::BuySoftCurrenciesWithCrystals(missing->Credits, missing->Materials, missing->Contraband,
                                                 missing->Crystals, missing->PurchaseContext)) {
        CompletePerkActivation();
    }
}

// Building highlights are updated and PerkActivated is sent only if the activation is accepted,
// but the view closes either way. Without a squad it returns early and the view stays open.
void SquadScreenActivationInfoView::CompletePerkActivation() {
    Squad* squad = PerkInfoSquad();
    if (!squad) {
        return;
    }
    PerkManager* perks = Service::PerkManager;
    PerkVO* perk = targetPerkVO;
    if (perks->ActivatePlayerPerk(perk->Uid(), squad->Perks->Available, GameUtils::GetSquadLevelUIDFromSquad(squad))) {
        for (SmartEntity* building : perks->GetBuildingsForPerk(perk)) {
            Service::BuildingController->UpdateBuildingHighlightForPerks(building);
        }
        Service::EventManager->SendEvent(EventId::PerkActivated);
    }
    HideAndCleanUp();
}

// May be called repeatedly: by the timer when the perk runs out and again on closing. The flag
// makes sure that only a registered observer is removed.
void SquadScreenActivationInfoView::StopClock() {
    if (observingClock && Service::ViewTimeEngine) {
        Service::ViewTimeEngine->UnregisterClockTimeObserver(this);
    }
    observingClock = false;
}

void SquadScreenActivationInfoView::HideAndCleanUp() {
    if (std::exchange(cleanedUp, true)) {
        return;
    }
    // The clock stops first, so no tick reaches a view that is being taken apart.
    StopClock();
    // Which button was bound is not remembered, so both are cleared. The screen is looked up anew
    // on each pass and skipped if it is gone.
    for (const char* name : {ONE_CURRENCY_BUTTON, TWO_CURRENCY_BUTTON}) {
        if (SquadSlidingScreen* screen = Screen(); screen) {
            screen->GetElement<UXButton>(name)->OnClicked = nullptr;
        }
    }
    Service::EventManager->SendEvent(EventId::PerkActivationClosed);
    // The base part comes last, so PerkActivationClosed is sent before the general
    // ScreenOverlayClosing.
    SquadScreenBasePerkInfoView::HideAndCleanUp();
}

}  // namespace kelvos
