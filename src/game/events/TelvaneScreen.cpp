/*
 * Runs the news feed's window: it builds the three tabs on load, picks what to show first,
 * switches between tabs and plays the matching animation. The screen decides and sends the events,
 * while a small helper turns its decisions into animator triggers. Tabs exist only from loading to
 * destruction, and the optional list that holds them tells the tab methods whether there is
 * anything to work on. The current and the previous tab drive both the switching and the names
 * sent with the open and close events. Leaving the home state closes the window.
 */
#include "game/events/TelvaneScreen.h"

#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/startup/states/HomeState.h"
#include "game/ui/framework/lists/UXTable.h"
#include "runtime/engine/animation/Animator.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {

namespace {

constexpr const char* OPEN_TO_INCOMING = "OpenTelvaneToIncoming";
constexpr const char* OPEN_TO_COMMAND_CENTER = "OpenTelvaneToCC";
constexpr const char* HIDE_TELVANE = "HideTelvane";
constexpr const char* SHOW_BLANK = "ShowBlank";
constexpr const char* SHOW_COMMAND_CENTER = "ShowCommandCenterTab";
constexpr const char* SHOW_DEV_NOTES = "ShowDevNotesTab";
constexpr const char* SHOW_TRANSMISSIONS = "ShowTransmissionsTab";

}  // namespace

// The animator comes from the screen's root, so this is built once the screen has loaded. With no
// root the animator is null and the triggers do nothing.
TelvaneAnimationController::TelvaneAnimationController(TelvaneScreen* screen)
    : screen(screen), animator(screen->Root() ? screen->Root()->GetComponent<engine::Animator>() : nullptr) {}

void TelvaneAnimationController::SetTrigger(const char* trigger) {
    if (animator) {
        animator->SetTrigger(trigger);
    }
}

void TelvaneAnimationController::ResetTrigger(const char* trigger) {
    if (animator) {
        animator->ResetTrigger(trigger);
    }
}

void TelvaneAnimationController::OpenToIncomingTransmission() {
    SetTrigger(OPEN_TO_INCOMING);
}

void TelvaneAnimationController::OpenToCommandCenter() {
    SetTrigger(OPEN_TO_COMMAND_CENTER);
}

void TelvaneAnimationController::CloseTelvane() {
    SetTrigger(HIDE_TELVANE);
}

void TelvaneAnimationController::ShowCommandCenter() {
    // Withdraws a blank request that is still pending, so that it can't compete with the tab about
    // to be shown.
    ResetTrigger(SHOW_BLANK);
    SetTrigger(SHOW_COMMAND_CENTER);
}

void TelvaneAnimationController::ShowDevNotes() {
    SetTrigger(SHOW_DEV_NOTES);
}

void TelvaneAnimationController::ShowTransmissionLog() {
    SetTrigger(SHOW_TRANSMISSIONS);
}

void TelvaneAnimationController::ResetAllTriggers() {
    // Lists all the trigger names defined above; a new one has to be added here too, or it would
    // stay set after a reset.
    for (const char* trigger : {OPEN_TO_INCOMING, OPEN_TO_COMMAND_CENTER, HIDE_TELVANE, SHOW_BLANK, SHOW_COMMAND_CENTER,
                                SHOW_DEV_NOTES, SHOW_TRANSMISSIONS}) {
        ResetTrigger(trigger);
    }
}

// Drops the pointers to a screen that is going away. A later trigger call finds no animator and
// does nothing.
void TelvaneAnimationController::Cleanup() {
    screen = nullptr;
    animator = nullptr;
}

// The counts are only kept here, since the tabs whose badges show them are not built until
// OnScreenLoaded.
TelvaneScreen::TelvaneScreen(int32_t commandCenterCount, int32_t devNotesCount, int32_t transmissionsCount)
    : ClosableScreen("gui_telvane"),
      commandCenterCount(commandCenterCount),
      devNotesCount(devNotesCount),
      transmissionsCount(transmissionsCount) {
    // Not before the tabs are built.
    allowClose = false;
}

bool TelvaneScreen::WantTransitions() const {
    // Only closing uses the framework's transition; the opening is played by the animator triggers
    // set in OnScreenLoaded.
    return IsClosing();
}

void TelvaneScreen::OnScreenLoaded() {
    anims = New<TelvaneAnimationController>(this);
    // Kept for OnDestroyElement, where a null value tells that loading never got as far as
    // registering the observer.
    eventManager = &*Service::EventManager;
    InitButtons();

    // From here on the tab methods have a list to walk; until then they return at once.
    tabs.emplace();
    incomingTransmissionsGroup = GetElement<UXElement>("IncomingTransmissionsGroup");
    incomingTransmissionsGroup->SetVisible(false);
    navTable = GetElement<UXTable>("NavTable");
    navTable->SetTemplateItem("NavItem");

    commandCenterTab = New<CommandCenterTelvaneTab>(this);
    tabs->emplace_back(commandCenterTab);
    devNotesTab = New<DevNotesTelvaneTab>(this);
    tabs->emplace_back(devNotesTab);
    transmissionsTab = New<TransmissionsTelvaneTab>(this);
    tabs->emplace_back(transmissionsTab);
    navTable->RepositionItems();

    commandCenterTab->SetBadgeCount(commandCenterCount);
    devNotesTab->SetBadgeCount(devNotesCount);
    transmissionsTab->SetBadgeCount(transmissionsCount);

    eventManager->RegisterObserver(this, EventId::GameStateChanged, EventPriority::Default);

    TelvaneController* feed = Service::TelvaneController;
    const TransmissionsTelvaneController* transmissions = feed->TransmissionsController;
    // A new promo entry wins over everything else. With two incoming transmissions and no promo
    // the popup opens; with a promo, or with neither transmissions nor new battles, the command
    // center does.
    if (feed->CommandCenterController->HasNewPromoEntry() ||
        (transmissions->IncomingTransmissions().empty() && !transmissions->HasNewBattles())) {
        OpenTab(TelvaneControllerType::CommandCenter);
        anims->OpenToCommandCenter();
    } else {
        // The popup counts as a look at the transmissions, so they are marked as viewed although
        // OpenTab is not called. No tab is current on this path until OpenTab runs.
        feed->SetLastViewed(transmissionsTab);
        incommingTransmissions = New<TransmissionsTelvanePopupView>(this);
        anims->OpenToIncomingTransmission();
    }

    eventManager->SendEvent(EventId::TelvaneOpened);
    // Lifts the block set in the constructor, now that the tabs and the first view are in place.
    SetAllowClose(true);
}

// Gives null before loading, after destruction and for a type without a tab, such as Count.
AbstractTelvaneTab* TelvaneScreen::Tab(TelvaneControllerType tabType) const {
    if (!tabs) {
        return nullptr;
    }
    for (const Ref<AbstractTelvaneTab>& tab : *tabs) {
        if (tab->TabType() == tabType) {
            return tab;
        }
    }
    return nullptr;
}

void TelvaneScreen::OpenTab(TelvaneControllerType tabType) {
    if (!tabs) {
        return;
    }
    // Remembered before the loop below replaces currentTab. Asking for the tab that is already
    // current leaves previousTab alone.
    if (currentTab && currentTab->TabType() != tabType) {
        previousTab = currentTab;
    }
    // A tab's opening may call out: walk a copy.
    const std::vector<Ref<AbstractTelvaneTab>> walked = *tabs;
    for (const Ref<AbstractTelvaneTab>& tab : walked) {
        // With no current tab the first in the list, the command center, is taken. If that was
        // also the one asked for, the rest are passed over, as their types don't match.
        const bool chosen = !currentTab || (tab->TabType() == tabType && tab->TabType() != currentTab->TabType());
        if (!chosen) {
            continue;
        }
        currentTab = tab;
        tab->OnTabOpen();
        // The new tab has already opened when these events go out, and the closing of the old one
        // is announced before the opening of the new.
        if (previousTab && previousTab != currentTab) {
            eventManager->SendEvent(EventId::TelvaneTabClosed, previousTab->GetBITabName());
        }
        eventManager->SendEvent(EventId::TelvaneTabOpened, currentTab->GetBITabName());
    }
    // This also runs when the current tab is asked for again, so the previous tab may get
    // OnTabClose more than once in a row.
    if (previousTab && previousTab != currentTab) {
        previousTab->OnTabClose();
    }
    if (!anims || !currentTab) {
        return;
    }
    switch (currentTab->TabType()) {
        case TelvaneControllerType::CommandCenter:
            anims->ShowCommandCenter();
            break;
        case TelvaneControllerType::DevNotes:
            anims->ShowDevNotes();
            break;
        case TelvaneControllerType::Transmissions:
            anims->ShowTransmissionLog();
            break;
        default:
            break;
    }
}

void TelvaneScreen::ShowDefaultTabs() {
    OpenTab(TelvaneControllerType::CommandCenter);
}

void TelvaneScreen::HideAllTabs() {
    if (!tabs) {
        return;
    }
    // Walks a copy that holds its own references, so the tabs outlast the loop even if a call
    // changes the list. currentTab stays as it was.
    for (const Ref<AbstractTelvaneTab>& tab : std::vector(*tabs)) {
        tab->OnTabClose();
    }
}

void TelvaneScreen::EnableAllTabButtons() {
    if (!tabs) {
        return;
    }
    for (const Ref<AbstractTelvaneTab>& tab : *tabs) {
        tab->EnableTabButton();
    }
}

void TelvaneScreen::DisableAllTabButtons() {
    if (!tabs) {
        return;
    }
    for (const Ref<AbstractTelvaneTab>& tab : *tabs) {
        tab->DisableTabButton();
    }
}

EatResponse TelvaneScreen::OnEvent(EventId id, const Cookie& cookie) {
    if (id == EventId::GameStateChanged) {
        const GameStateMachine* states = Service::GameStateMachine;
        // A change that ends in the home state leaves the feed open; a missing state machine
        // counts as being away from home.
        if (!states || !states->IsIn<HomeState>()) {
            Close({});
        }
    }
    return ClosableScreen::OnEvent(id, cookie);
}

void TelvaneScreen::Close(const Cookie& modalResult) {
    // The buttons of an entry close the feed and may then close it again.
    if (IsClosing()) {
        return;
    }
    ClosableScreen::Close(modalResult);
    const bool popupOpen =
        incommingTransmissions && Service::TelvaneController->TransmissionsController->IsTransmissionPopupOpened();
    const std::string tabName = currentTab ? currentTab->GetBITabName() : std::string();
    // The two events can carry different names. If the player closes the popup's view before any
    // tab was opened, TelvaneTabClosed gets an empty name and TelvaneClosed gets the popup's.
    const std::string closedName = popupOpen ? incommingTransmissions->GetBITabName() : tabName;
    Service::EventManager->SendEvent(EventId::TelvaneTabClosed, tabName);
    Service::EventManager->SendEvent(EventId::TelvaneClosed, closedName);
}

void TelvaneScreen::OnDestroyElement() {
    // Unregistering comes first, so that no state change reaches the screen while its parts are
    // taken down. The checks here and below cover a screen destroyed before it had loaded.
    if (eventManager) {
        eventManager->UnregisterObserver(this, EventId::GameStateChanged);
    }
    if (tabs) {
        for (const Ref<AbstractTelvaneTab>& tab : std::vector(*tabs)) {
            // Tabs are told to clean up while the screen's members are still set; the list and the
            // references are dropped only afterwards.
            tab->OnDestroyTab();
        }
        tabs.reset();
    }
    commandCenterTab = nullptr;
    devNotesTab = nullptr;
    transmissionsTab = nullptr;
    currentTab = nullptr;
    previousTab = nullptr;
    if (incommingTransmissions) {
        incommingTransmissions->CleanUp();
        incommingTransmissions = nullptr;
    }
    if (navTable) {
        navTable->Clear();
        navTable = nullptr;
    }
    if (anims) {
        // The helper holds a plain pointer to this screen, so it is cleared before the reference
        // is let go, in case another holder remains.
        anims->Cleanup();
        anims = nullptr;
    }
    ClosableScreen::OnDestroyElement();
    SetVisible(false);
}

}  // namespace kelvos
