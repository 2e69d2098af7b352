/*
 * Runs the chat page and spreads the building and removal of its message rows over many timer
 * ticks. OnScreenLoaded finds the elements and makes the display, ShowView and HideView switch the
 * page and its three helper views together, and SetupChatDisplay starts a repeating timer whose
 * ticks feed existing messages to the display. OnDestroyElement ends that work and, if a build had
 * begun, starts a delay followed by removal ticks. The build and removal timers share one list in
 * the squad state manager, outside this view, so KillScreenTimers also ends those that another
 * instance began.
 */
#include "game/squads/screens/SquadScreenChatView.h"

#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/core/time/TimerManager.h"
#include "game/squads/SquadController.h"
#include "game/squads/screens/SquadMsgChatDisplay.h"
#include "game/squads/screens/SquadScreenChatFilterView.h"
#include "game/squads/screens/SquadScreenChatInputView.h"
#include "game/squads/screens/SquadScreenChatTroopDonationProgressView.h"
#include "game/squads/screens/SquadSlidingScreen.h"
#include "game/ui/framework/elements/UXCheckbox.h"
#include "game/ui/framework/lists/UXTable.h"
#include "game/ui/framework/screens/ProcessingScreen.h"

namespace kelvos {

SquadScreenChatView::SquadScreenChatView(SquadSlidingScreen* screen)
    : AbstractSquadScreenViewModule(screen),
      chatFilter(New<SquadScreenChatFilterView>(screen)),
      chatInput(New<SquadScreenChatInputView>(screen)),
      donationProgress(New<SquadScreenChatTroopDonationProgressView>(screen)) {}

void SquadScreenChatView::OnScreenLoaded() {
    chatContainer = screen->GetElement<UXElement>("ChatContainer");
    tabButton = screen->GetElement<UXCheckbox>("SocialChatBtn");
    tabButton->OnSelected = Bind(this, &SquadScreenChatView::OnTabButtonSelected);
    chatFilter->OnScreenLoaded();
    chatInput->OnScreenLoaded();
    donationProgress->OnScreenLoaded();
    auto* table = screen->GetElement<UXTable>("ChatTable");
    chatDisplay = New<SquadMsgChatDisplay>(screen.Get(), table);
    // From here on the display hears from the message manager directly; OnDestroyElement takes it
    // off again before cleaning it up.
    Service::SquadController->MsgManager->RegisterObserver(chatDisplay.Get());
}

void SquadScreenChatView::ShowView() {
    if (!chatContainer) {
        return;
    }
    chatContainer->SetVisible(true);
    Service::EventManager->SendEvent(EventId::SquadSelect);
    Service::EventManager->SendEvent(EventId::UISquadScreenTabShown, std::string("chat"));
    // Two showings without a hiding between them would otherwise leave the first repeating timer
    // running with its id overwritten.
    Service::ViewTimerManager->EnsureTimerKilled(timestampUpdateTimerId);
    timestampUpdateTimerId = Service::ViewTimerManager->CreateViewTimer(
        CHAT_TIMESTAP_UPDATE_INTERVAL, true, Bind(this, &SquadScreenChatView::OnTimestampTimer));
    chatInput->ShowView();
    chatFilter->OnChatViewOpened();
    donationProgress->ShowView();
    tabButton->SetSelected(true);
}

void SquadScreenChatView::HideView() {
    // A screen torn down before its layout came has nothing to hide.
    if (!chatContainer) {
        return;
    }
    chatContainer->SetVisible(false);
    Service::ViewTimerManager->EnsureTimerKilled(timestampUpdateTimerId);
    chatFilter->HideView();
    chatInput->HideView();
    donationProgress->HideView();
    tabButton->SetSelected(false);
}

void SquadScreenChatView::RefreshView() {}

bool SquadScreenChatView::IsVisible() const {
    return chatContainer && chatContainer->Visible();
}

void SquadScreenChatView::OnTabButtonSelected(UXCheckbox*, bool selected) {
    // Only selecting the tab leads anywhere: HideView deselects the button, and that must not
    // bring the chat back.
    if (!selected || !screen) {
        return;
    }
    Service::SquadController->StateManager->SquadScreenState = SquadScreenState::Chat;
    screen->RefreshViews();
}

int32_t SquadScreenChatView::UpdateBadges() {
    return chatFilter->UpdateBadges();
}

void SquadScreenChatView::OnTimestampTimer(uint32_t, const Cookie&) {
    if (chatDisplay) {
        chatDisplay->UpdateAllTimestamps();
    }
}

void SquadScreenChatView::KillScreenTimers() {
    if (!Service::SquadController || !Service::ViewTimerManager) {
        return;
    }
    // Taken by reference, since the shared list itself has to be emptied; an id left in it would
    // be killed again by a later call.
    std::vector<uint32_t>& timers = Service::SquadController->StateManager->SquadScreenTimers;
    for (const uint32_t id : timers) {
        Service::ViewTimerManager->KillViewTimer(id);
    }
    timers.clear();
}

void SquadScreenChatView::SetupChatDisplay() {
    if (chatDisplaySetup) {
        return;
    }
    chatDisplaySetup = true;
    setupInProgress = true;
    ProcessingScreen::Show();
    numExistingMsgsProcessed = 0;
    existingMsgsProcessed.clear();
    existingMsgsHeld.clear();
    // A tear-down of an earlier screen's feed still running is ended here, and its rows go with its table.
    KillScreenTimers();
    // Repeats until it is killed. The view keeps no copy of the id, so the shared list is the only
    // way to reach it.
    const uint32_t id = Service::ViewTimerManager->CreateViewTimer(FRAME_DELAY_TIME, true,
                                                                   Bind(this, &SquadScreenChatView::OnSetupTick));
    Service::SquadController->StateManager->SquadScreenTimers.push_back(id);
}

void SquadScreenChatView::OnSetupTick(uint32_t, const Cookie&) {
    if (!chatDisplay) {
        return;
    }
    // The list may change under a display call, so it is walked by a copy.
    const std::vector<Ref<SquadMsg>> messages = Service::SquadController->MsgManager->GetExistingMessages();
    int32_t taken = 0;
    for (const Ref<SquadMsg>& message : messages) {
        // A tick takes up to 10 new messages. With 25 existing ones the ticks take 10, 10, 5 and
        // 0, and the empty tick ends the build, so messages added to the list meanwhile are still
        // picked up.
        if (taken >= NUM_CREATE_PER_FRAME) {
            break;
        }
        // Each tick walks the list from its start, so this set is what keeps a message from being
        // handed over twice.
        if (existingMsgsProcessed.contains(message.Get())) {
            continue;
        }
        chatDisplay->ProcessMessage(message.Get(), false);
        existingMsgsProcessed.insert(message.Get());
        existingMsgsHeld.push_back(message);
        ++numExistingMsgsProcessed;
        ++taken;
    }
    if (taken > 0) {
        return;
    }
    KillScreenTimers();
    chatDisplay->OnExistingMessagesSetup();
    setupInProgress = false;
    ProcessingScreen::Hide();
}

void SquadScreenChatView::EndUnfinishedSetup() {
    if (setupInProgress) {
        setupInProgress = false;
        ProcessingScreen::Hide();
    }
}

void SquadScreenChatView::OnDestroyElement() {
    chatFilter->OnDestroyElement();
    chatInput->OnDestroyElement();
    donationProgress->OnDestroyElement();
    Service::ViewTimerManager->EnsureTimerKilled(timestampUpdateTimerId);
    // The build that covered the interface with the spinner may not have finished: its timer goes below, so
    // nothing else would take the spinner away.
    EndUnfinishedSetup();
    if (chatDisplay) {
        Service::SquadController->MsgManager->UnregisterObserver(chatDisplay.Get());
        chatDisplay->Cleanup();
    }
    if (chatDisplaySetup) {
        // A build still running is stopped before the removal begins, or its ticks would go on
        // adding rows while the others take them out.
        KillScreenTimers();
        const uint32_t id = Service::ViewTimerManager->CreateViewTimer(
            DESTROY_DELAY_TIME, false, Bind(this, &SquadScreenChatView::OnDestroyDelay));
        Service::SquadController->StateManager->SquadScreenTimers.push_back(id);
        chatDisplaySetup = false;
    }
    existingMsgsProcessed.clear();
    existingMsgsHeld.clear();
    numExistingMsgsProcessed = 0;
}

void SquadScreenChatView::OnDestroyDelay(uint32_t id, const Cookie&) {
    const uint32_t tick = Service::ViewTimerManager->CreateViewTimer(FRAME_DELAY_TIME, true,
                                                                     Bind(this, &SquadScreenChatView::OnDestroyTick));
    std::vector<uint32_t>& timers = Service::SquadController->StateManager->SquadScreenTimers;
    // The one-shot timer has fired, so its id gives way to that of the repeating removal timer,
    // which a later SetupChatDisplay can then find and kill.
    std::erase(timers, id);
    timers.push_back(tick);
}

void SquadScreenChatView::OnDestroyTick(uint32_t, const Cookie&) {
    // While the display reports a positive count, the repeating timer comes back for another 10;
    // the first zero goes on to the final Destroy.
    if (chatDisplay && chatDisplay->RemoveElementsByCount(NUM_DESTROY_PER_FRAME) > 0) {
        return;
    }
    KillScreenTimers();
    if (chatDisplay) {
        chatDisplay->Destroy();
        chatDisplay = nullptr;
    }
}

}  // namespace kelvos
