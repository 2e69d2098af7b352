/*
 * Drives the perks page of the squad screen: it finds the page's elements, keeps level and
 * progress current, and switches between the activate and upgrade tabs. OnScreenLoaded must run
 * first, since it fills the element references, builds both tabs and registers for events. From
 * then on ShowView and HideView toggle the page, while OnEvent refreshes the level and badges as
 * perks or the squad change. The tab callbacks, the show and hide paths and the currency choice
 * share activeAdvancementTab, and each tab checkbox carries its tab in its Tag. OnDestroyElement
 * undoes the registration, callbacks and tags.
 */
#include "game/squads/screens/SquadScreenAdvancementView.h"

#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/squads/SquadController.h"
#include "game/squads/SquadUtils.h"
#include "game/squads/perks/PerkManager.h"
#include "game/squads/perks/PerkViewController.h"
#include "game/squads/records/Squad.h"
#include "game/squads/screens/SquadAdvancementActivateTab.h"
#include "game/squads/screens/SquadAdvancementUpgradeTab.h"
#include "game/squads/screens/SquadScreenConfirmPerkUpgradeView.h"
#include "game/squads/screens/SquadSlidingScreen.h"
#include "game/staticdata/text/Lang.h"
#include "game/ui/framework/controls/JewelControl.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXCheckbox.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/elements/UXSlider.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/overlays/MiscElementsManager.h"

namespace kelvos {

namespace {

// Used for both registering and unregistering, so the two cannot drift apart. An event added here
// also needs a case in OnEvent, whose default branch ignores it.
constexpr std::initializer_list<EventId> VIEW_VIEW_EVENTS = {
    EventId::SquadLeveledUp, EventId::SquadPerkUpdated, EventId::PerkCelebClosed,          EventId::PerkUnlocked,
    EventId::PerkUpgraded,   EventId::PerkInvestment,   EventId::SquadScreenOpenedOrClosed};

}  // namespace

SquadScreenAdvancementView::SquadScreenAdvancementView(SquadSlidingScreen* screen)
    : AbstractSquadScreenViewModule(screen) {}

void SquadScreenAdvancementView::OnScreenLoaded() {
    SquadSlidingScreen* owner = screen.Get();
    perkContainerGroup = owner->GetElement<UXElement>(PERK_CONTAINER);
    perkContainerGroup->SetVisible(false);
    owner->GetElement<UXElement>(MODAL_PANEL)->SetVisible(false);
    owner->GetElement<UXElement>(INVEST_PANEL)->SetVisible(false);
    perkCurrencyTrayGroup = owner->GetElement<UXElement>(CURRENCY_TRAY_GROUP);

    squadTitleLabel = owner->GetElement<UXLabel>(TITLE_LABEL);
    squadTitleLabel->SetText(lang->Get(PERK_MAIN_TITLE));
    owner->GetElement<UXButton>(SQUAD_LEVEL_BUTTON)->OnClicked =
        Bind(this, &SquadScreenAdvancementView::OnSquadLevelSelected);
    squadLevelLabel = owner->GetElement<UXLabel>(SQUAD_LEVEL_LABEL);
    squadLevelProgressLabel = owner->GetElement<UXLabel>(SQUAD_LEVEL_PROGRESS_LABEL);
    squadLevelProgressBar = owner->GetElement<UXSlider>(SQUAD_LEVEL_PROGRESS_BAR);

    tabButton = owner->GetElement<UXCheckbox>(TAB_BUTTON);
    tabButton->OnSelected = Bind(this, &SquadScreenAdvancementView::OnTabButtonSelected);
    perkTabBadge = JewelControl::Create(owner, JewelControl::JEWEL_ID_PERK);

    // These calls come after the lookups because RefreshSquadLevel writes straight to the level
    // label, progress label and bar. Registering last means that OnEvent finds them and the tabs
    // already set up.
    InitPerkTabs();
    RefreshSquadLevel();
    Service::EventManager->RegisterObserver(this, VIEW_VIEW_EVENTS);
}

// Builds one tab object per checkbox and leaves the activate tab as the active one, so the page
// has a tab to show from its first ShowView.
void SquadScreenAdvancementView::InitPerkTabs() {
    SquadSlidingScreen* owner = screen.Get();
    allAdvancementTabs.clear();
    tabActivate = owner->GetElement<UXCheckbox>(TAB_ACTIVATE);
    tabUpgrade = owner->GetElement<UXCheckbox>(TAB_UPGRADE);
    tabActivate->OnSelected = Bind(this, &SquadScreenAdvancementView::OnAdvancementTabSelected);
    tabUpgrade->OnSelected = Bind(this, &SquadScreenAdvancementView::OnAdvancementTabSelected);
    perkTabsGroup = owner->GetElement<UXElement>(PERK_TABS_GROUP);
    perkTabsGroup->SetVisible(true);
    perkUpgradeGroup = owner->GetElement<UXElement>(UPGRADE_GROUP);
    perkUpgradeGroup->SetVisible(false);

    SquadAdvancementBaseTab* activate =
        New<SquadAdvancementActivateTab>(owner, TAB_ACTIVATE_LABEL, lang->Get(PERK_CONTEXT_ACTIVATE));
    allAdvancementTabs.emplace_back(activate);
    activeAdvancementTab = activate;
    activate->SetVisible(true);
    // The Tag is the only link from a checkbox to its tab. TabOf reads it back when the checkbox
    // is selected.
    tabActivate->Tag = activate;

    SquadAdvancementBaseTab* upgrade =
        New<SquadAdvancementUpgradeTab>(owner, TAB_UPGRADE_LABEL, lang->Get(PERK_CONTEXT_UPGRADE));
    allAdvancementTabs.emplace_back(upgrade);
    upgrade->SetVisible(false);
    tabUpgrade->Tag = upgrade;
}

// Shows progress within the current level, not the total invested. With thresholds of 1000 for
// this level and 3000 for the next, 1500 invested gives "500 / 2000" and a bar at 0.25. Without a
// current squad the old texts stay as they are.
void SquadScreenAdvancementView::RefreshSquadLevel() {
    const Squad* squad = Service::SquadController->StateManager->GetCurrentSquad();
    if (!squad) {
        return;
    }
    squadLevelLabel->SetText(std::to_string(squad->Level));
    const int32_t invested = squad->TotalRepInvested;
    const int32_t floor = SquadUtils::GetReputationReqForSquadLevel(squad->Level);
    const int32_t next = SquadUtils::GetReputationReqForSquadLevel(squad->Level + 1);
    // A negative requirement means there is no next level, so the bar is filled and the maximum
    // text replaces the numbers.
    if (next < 0) {
        squadLevelProgressLabel->SetText(lang->Get(MAX_LEVEL));
        squadLevelProgressBar->SetValue(1.0f);
        return;
    }
    const int32_t reached = invested - floor;
    const int32_t span = next - floor;
    squadLevelProgressLabel->SetText(Concat(reached, " / ", span));
    // A span of zero or less gives a full bar, which also avoids dividing by zero.
    squadLevelProgressBar->SetValue(span > 0 ? static_cast<float>(reached) / static_cast<float>(span) : 1.0f);
}

// Gives null for a null checkbox or a Tag that holds no tab, as after OnDestroyElement, so callers
// must check the result.
SquadAdvancementBaseTab* SquadScreenAdvancementView::TabOf(UXCheckbox* checkbox) const {
    return checkbox ? checkbox->Tag.TryAs<SquadAdvancementBaseTab>() : nullptr;
}

// Runs for the checkbox being cleared as well as the one being set; only the latter switches tabs.
// Choosing the tab that is already active does nothing and sends no event.
void SquadScreenAdvancementView::OnAdvancementTabSelected(UXCheckbox* checkbox, bool selected) {
    if (activeAdvancementTab && activeAdvancementTab->ShouldBlockTabChanges()) {
        // The active tab refuses to be left, so the checkbox is put back to its previous state and
        // activeAdvancementTab stays unchanged.
        checkbox->SetSelected(!selected);
        return;
    }
    SquadAdvancementBaseTab* tab = TabOf(checkbox);
    if (!selected || !tab || tab == activeAdvancementTab) {
        return;
    }
    if (activeAdvancementTab) {
        activeAdvancementTab->SetVisible(false);
    }
    tab->SetVisible(true);
    activeAdvancementTab = tab;
    Service::EventManager->SendEvent(EventId::SquadAdvancementTabSelected, this);
}

void SquadScreenAdvancementView::OnTabButtonSelected(UXCheckbox*, bool selected) {
    if (!selected) {
        return;
    }
    // The state is stored before RefreshViews so that the refresh runs with the advancement page
    // already chosen.
    Service::SquadController->StateManager->SquadScreenState = SquadScreenState::Advancement;
    screen->RefreshViews();
}

void SquadScreenAdvancementView::ShowView() {
    perkContainerGroup->SetVisible(true);
    if (activeAdvancementTab) {
        activeAdvancementTab->SetVisible(true);
    }
    perkCurrencyTrayGroup->SetVisible(true);
    RefreshView();
    Service::PerkViewController->ShowSquadLevelUpIfPending();
    // The badge is counted before UpdatePerkNewsSeen runs, so it shows the count from before that
    // call.
    UpdateBadge();
    Service::EventManager->SendEvent(EventId::SquadAdvancementTabSelected, this);
    Service::EventManager->SendEvent(EventId::SquadSelect);
    Service::PerkViewController->UpdatePerkNewsSeen();
}

void SquadScreenAdvancementView::HideView() {
    // The container is null until OnScreenLoaded has run, so an earlier call has nothing to hide.
    // The active tab is hidden but remembered, and ShowView brings the same one back.
    if (!perkContainerGroup) {
        return;
    }
    perkContainerGroup->SetVisible(false);
    if (activeAdvancementTab) {
        activeAdvancementTab->SetVisible(false);
    }
    perkCurrencyTrayGroup->SetVisible(false);
}

void SquadScreenAdvancementView::RefreshView() {
    if (activeAdvancementTab) {
        activeAdvancementTab->RefreshPerkStates();
    }
}

void SquadScreenAdvancementView::OnDestroyElement() {
    Service::EventManager->UnregisterObserver(this, VIEW_VIEW_EVENTS);
    for (SquadAdvancementBaseTab* tab : ToPointers(allAdvancementTabs)) {
        tab->OnDestroyElement();
    }
    allAdvancementTabs.clear();
    activeAdvancementTab = nullptr;
    for (UXCheckbox* tab : {tabActivate.Get(), tabUpgrade.Get()}) {
        if (tab) {
            // Clearing the Tag and callback keeps the checkboxes from leading back to a destroyed
            // tab or to this view.
            tab->Tag = Cookie();
            tab->OnSelected = nullptr;
        }
    }
    if (tabButton) {
        tabButton->OnSelected = nullptr;
    }
    if (perkTabBadge) {
        perkTabBadge->Cleanup();
    }
}

bool SquadScreenAdvancementView::IsVisible() const {
    return perkContainerGroup && perkContainerGroup->Visible();
}

// A pending level celebration adds one to the badged perks: with three of those the count is 4.
// The count is returned even when there is no badge element to show it.
int32_t SquadScreenAdvancementView::UpdateBadge() {
    const int32_t count = (Service::SquadController->HavePendingSquadLevelCelebration() ? 1 : 0) +
                          Service::PerkViewController->GetBadgedPerkCount();
    if (perkTabBadge) {
        perkTabBadge->SetValue(count);
    }
    return count;
}

// The upgrade tab asks for reputation alone and any other active tab for all currencies; the
// default applies only while no tab is active.
CurrencyTrayType SquadScreenAdvancementView::GetDisplayCurrencyTrayType() const {
    if (!activeAdvancementTab) {
        return CurrencyTrayType::Default;
    }
    if (dynamic_cast<SquadAdvancementUpgradeTab*>(activeAdvancementTab.Get())) {
        return CurrencyTrayType::Reputation;
    }
    return CurrencyTrayType::All;
}

// The tooltip is held back while the active tab blocks input and until the player has seen the
// perk tutorial.
void SquadScreenAdvancementView::OnSquadLevelSelected(UXButton* button) {
    if (!activeAdvancementTab || activeAdvancementTab->ShouldBlockInput() ||
        !Service::PerkManager->HasPlayerSeenPerkTutorial()) {
        return;
    }
    Service::UXController->MiscElementsManager->ShowSquadLevelTooltip(button);
}

void SquadScreenAdvancementView::UpdateScreenBadges() {
    if (SquadSlidingScreen* owner = screen.Get(); owner) {
        owner->UpdateBadges();
    }
}

EatResponse SquadScreenAdvancementView::OnEvent(EventId id, const Cookie& cookie) {
    switch (id) {
        case EventId::SquadPerkUpdated:
        case EventId::PerkInvestment:
        case EventId::PerkUnlocked:
        case EventId::PerkUpgraded:
            RefreshSquadLevel();
            UpdateScreenBadges();
            break;
        case EventId::SquadLeveledUp:
            RefreshSquadLevel();
            // While the page is hidden the celebration is not shown here; ShowView makes the same
            // call when the page next appears.
            if (IsVisible()) {
                Service::PerkViewController->ShowSquadLevelUpIfPending();
            }
            UpdateScreenBadges();
            break;
        case EventId::PerkCelebClosed:
            UpdateScreenBadges();
            break;
        case EventId::SquadScreenOpenedOrClosed:
            // The cookie of this event must hold a bool. False returns the page to the activate
            // tab, so the next ShowView starts there.
            if (!cookie.As<bool>()) {
                SetDefaultTabActive();
            }
            break;
        default:
            break;
    }
    return EatResponse::NotEaten;
}

// Clears the upgrade tab's modal flag and confirm view before the checkboxes change, so that no
// unfinished confirmation is carried over.
void SquadScreenAdvancementView::SetDefaultTabActive() {
    if (auto* upgrade = dynamic_cast<SquadAdvancementUpgradeTab*>(TabOf(tabUpgrade))) {
        upgrade->ClearModalFlag();
        if (upgrade->ConfirmView()) {
            upgrade->CleanUpConfirmInfoView();
        }
    }
    tabActivate->SetSelected(true);
    tabUpgrade->SetSelected(false);
    SquadAdvancementBaseTab* activate = TabOf(tabActivate);
    // The active tab is also set directly, unless it is already the activate tab. The new tab is
    // not made visible here; ShowView does that.
    if (activate && activeAdvancementTab != activate) {
        if (activeAdvancementTab) {
            activeAdvancementTab->SetVisible(false);
        }
        activeAdvancementTab = activate;
    }
}

}  // namespace kelvos
