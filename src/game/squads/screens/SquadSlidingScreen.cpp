/*
 * Runs the sliding squad panel: its open and close animation, the views inside it, the badge on
 * its button and whether it may be seen at all. The page on show follows from SquadScreenState in
 * the squad's StateManager: callers set the state and then call RefreshViews, which hides the
 * other pages and shows or refreshes the right one. Opening fills the panel as it starts to slide,
 * and closing hides all the views. Events and the feed's watch keep visibility and badge up to
 * date until OnDestroyElement takes the registrations back.
 */
#include "game/squads/screens/SquadSlidingScreen.h"

#include "game/board/BuildingController.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/player/values/HudConfig.h"
#include "game/squads/SquadController.h"
#include "game/squads/SquadMsgManager.h"
#include "game/squads/records/PerksInfo.h"
#include "game/squads/screens/SquadScreenAdvancementView.h"
#include "game/squads/screens/SquadScreenChatFilterView.h"
#include "game/squads/screens/SquadScreenChatView.h"
#include "game/squads/screens/SquadScreenMembersView.h"
#include "game/squads/screens/SquadScreenOverviewView.h"
#include "game/squads/screens/SquadScreenTroopDonationView.h"
#include "game/squadwar/SquadWarManager.h"
#include "game/squadwar/screens/SquadScreenWarButtonView.h"
#include "game/squadwar/screens/SquadScreenWarLogView.h"
#include "game/squadwar/screens/SquadWarEndCelebrationScreen.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/startup/states/MapStates.h"
#include "game/ui/framework/controls/JewelControl.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/HUD.h"

namespace kelvos {

// The views are made along with the screen, but the screen's elements are handed out later, when
// OnScreenLoaded passes the call on to each view.
SquadSlidingScreen::SquadSlidingScreen()
    : PersistentAnimatedScreen(ASSET_NAME),
      chatView(New<SquadScreenChatView>(this)),
      membersView(New<SquadScreenMembersView>(this)),
      overviewView(New<SquadScreenOverviewView>(this)),
      troopDonationView(New<SquadScreenTroopDonationView>(this)),
      warButtonView(New<SquadScreenWarButtonView>(this)),
      warLogView(New<SquadScreenWarLogView>(this)),
      advancementView(New<SquadScreenAdvancementView>(this)) {}

// Visits the views in the order of this list. A new view has to be added here, with the array's
// size raised, or it will be neither loaded, hidden nor destroyed with the rest. Empty entries are
// skipped.
template <typename Visit>
void SquadSlidingScreen::ForEachModule(Visit visit) const {
    const std::array<AbstractSquadScreenViewModule*, 7> modules = {
        chatView.Get(),      membersView.Get(), overviewView.Get(),   troopDonationView.Get(),
        warButtonView.Get(), warLogView.Get(),  advancementView.Get()};
    for (AbstractSquadScreenViewModule* module : modules) {
        if (module) {
            visit(module);
        }
    }
}

SquadScreenChatView* SquadSlidingScreen::ChatView() const {
    return chatView.Get();
}
SquadScreenMembersView* SquadSlidingScreen::MembersView() const {
    return membersView.Get();
}
SquadScreenOverviewView* SquadSlidingScreen::OverviewView() const {
    return overviewView.Get();
}
SquadScreenTroopDonationView* SquadSlidingScreen::TroopDonationView() const {
    return troopDonationView.Get();
}
SquadScreenWarButtonView* SquadSlidingScreen::WarButtonView() const {
    return warButtonView.Get();
}
SquadScreenWarLogView* SquadSlidingScreen::WarLogView() const {
    return warLogView.Get();
}
SquadScreenAdvancementView* SquadSlidingScreen::AdvancementView() const {
    return advancementView.Get();
}

// Brings the slide button's badge up to date whenever the feed takes in or lets go of messages.
class SquadFeedBadgeWatch final : public Object, public virtual ISquadMsgDisplay {
public:
    explicit SquadFeedBadgeWatch(SquadSlidingScreen* screen) : screen(screen) {}

    // The messages themselves are not looked at: the badge is counted anew as a whole, so adding
    // and removing need the same call.
    void ProcessNewMessages(const std::vector<SquadMsg*>&) override { Update(); }
    void RemoveMessage(SquadMsg*) override { Update(); }

private:
    void Update() {
        if (SquadSlidingScreen* shown = screen.Get()) {
            shown->UpdateBadges();
        }
    }

    // Weak because the screen holds this watch, and a counted reference back would tie the two in
    // a cycle. Update does nothing once the screen is gone.
    Weak<SquadSlidingScreen> screen;
};

void SquadSlidingScreen::OnScreenLoaded() {
    Service::BuildingController->CancelEditModeTimer();
    InitAnimations(ANIMATION_ELEMENT, ANIMATION_CLIP);
    chatHolderPanel = GetElement<UXElement>("ChatHolderPanel");
    squadSlideBtn = GetElement<UXButton>("ButtonChat");
    squadSlideBtn->OnClicked = Bind(this, &SquadSlidingScreen::OnSquadSlideClicked);
    bgDialog = GetElement<UXElement>("BgDialog");
    // The dialog, the navigation and the tray stay hidden until OnOpening shows them, and OnClose
    // hides them again.
    bgDialog->SetVisible(false);
    squadNavigation = GetElement<UXElement>("SquadNavigation");
    squadNavigation->SetVisible(false);
    // The tray stands beside the panel, outside what slides, so it is shown only while the panel is out.
    currencyTrayMount = GetElement<UXElement>("CurrencyTray");
    currencyTrayMount->SetVisible(false);
    squadBadge = JewelControl::Create(this, JewelControl::JEWEL_ID_CHAT);
    closeSquadBtn = GetElement<UXButton>("BtnCloseSquad");
    closeSquadBtn->OnClicked = Bind(this, &SquadSlidingScreen::OnCloseSquad);
    for (const EventId id : OBSERVED_EVENTS) {
        Service::EventManager->RegisterObserver(this, id);
    }
    // Tells OnDestroyElement that there are registrations to take back, which is not so if the
    // screen goes before it has loaded.
    eventsRegistered = true;
    // Has to come before HideAllViews and UpdateBadges below, since both call into the views and
    // expect their elements to have been looked up.
    ForEachModule([](AbstractSquadScreenViewModule* module) { module->OnScreenLoaded(); });
    feedWatch = New<SquadFeedBadgeWatch>(this);
    Service::SquadController->MsgManager->RegisterObserver(feedWatch.Get());
    HideAllViews();
    // What came before the panel was made, at a start, is counted now.
    UpdateBadges();
}

void SquadSlidingScreen::HideAllViews() {
    ForEachModule([](AbstractSquadScreenViewModule* module) { module->HideView(); });
}

// Hides the visible pages except the one given. The war button is missing from the list because it
// is no page: it stays beside whichever page is shown, and RefreshViews refreshes it separately.
void SquadSlidingScreen::HideAllOtherVisibleContainerViews(const Object* module) {
    const std::array<AbstractSquadScreenViewModule*, 6> pages = {chatView.Get(),     membersView.Get(),
                                                                 overviewView.Get(), troopDonationView.Get(),
                                                                 warLogView.Get(),   advancementView.Get()};
    for (AbstractSquadScreenViewModule* page : pages) {
        if (page && page != module && page->IsVisible()) {
            page->HideView();
        }
    }
}

namespace {

// ShowView is kept for hidden views because it builds the content from the start; the donation
// view, for one, would add its cards a second time if it were shown while visible.
void ShowOrRefresh(AbstractSquadScreenViewModule* module) {
    if (!module) {
        return;
    }
    if (module->IsVisible()) {
        module->RefreshView();
    } else {
        module->ShowView();
    }
}

}  // namespace

// Brings the views in line with the current state. It can be called again without a change of
// state, in which case the page on show is refreshed.
void SquadSlidingScreen::RefreshViews() {
    const SquadScreenState state = Service::SquadController->StateManager->SquadScreenState;
    // Noted before anything is hidden, to be compared at the end. It is true only if
    // advancementView exists, so the last check can use the pointer without testing it again.
    const bool perksWereShown = advancementView && advancementView->IsVisible();
    AbstractSquadScreenViewModule* kept = nullptr;
    switch (state) {
        case SquadScreenState::Chat:
        // The donation panel stands beside the feed, so its state keeps the chat page and adds the
        // panel further down.
        case SquadScreenState::Donation:
            kept = chatView.Get();
            break;
        case SquadScreenState::Members:
            kept = membersView.Get();
            break;
        case SquadScreenState::Overview:
            kept = overviewView.Get();
            break;
        case SquadScreenState::WarLog:
            kept = warLogView.Get();
            break;
        case SquadScreenState::Advancement:
            kept = advancementView.Get();
            break;
        // A state without a page leaves kept empty, and then no page is hidden or shown.
        default:
            break;
    }
    if (kept) {
        HideAllOtherVisibleContainerViews(kept);
        ShowOrRefresh(kept);
        // The donation view is not the page kept, so if it was visible the step above has just
        // hidden it and emptied its picks. It is therefore shown anew here, and a second request
        // opened over a first starts with fresh cards.
        if (state == SquadScreenState::Donation) {
            ShowOrRefresh(troopDonationView.Get());
        }
    }
    if (warButtonView) {
        warButtonView->RefreshView();
    }
    // The perks give the tray the currencies that they are paid with as their tab is shown; once another tab has
    // taken their place, the tray goes back to the screen's own.
    if (perksWereShown && !advancementView->IsVisible()) {
        Service::ScreenController->RecalculateCurrencyTrayVisibility();
    }
}

void SquadSlidingScreen::OnSquadSlideClicked(UXButton*) {
    ToggleSquadSlideScren();
}

// Opens a closed panel and closes an open one. In any other condition, such as partway through
// opening, the call does nothing.
void SquadSlidingScreen::ToggleSquadSlideScren() {
    if (IsClosed()) {
        // The panel opens on the chat whichever tab was left last. The state is set before the
        // animation because OnOpening reads it through RefreshViews.
        Service::SquadController->StateManager->SquadScreenState = SquadScreenState::Chat;
        AnimateOpen();
    } else if (IsOpen()) {
        HideAllViews();
        AnimateClosed(false, nullptr);
    }
}

// Unlike the toggle this only closes, so it cannot open the panel by accident.
void SquadSlidingScreen::OnCloseSquad(UXButton*) {
    if (IsOpen()) {
        HideAllViews();
        AnimateClosed(false, nullptr);
    }
}

void SquadSlidingScreen::AnimateOpen() {
    PersistentAnimatedScreen::AnimateOpen();
    // Comes after the base call because UpdateBadges asks whether the panel is opening, and sets
    // the badge to 0 if so.
    UpdateBadges();
    Service::ScreenController->RecalculateCurrencyTrayVisibility();
}

// Fills the panel at the start of the slide, so that the content is already there while it moves
// into view.
void SquadSlidingScreen::OnOpening() {
    bgDialog->SetVisible(true);
    squadNavigation->SetVisible(true);
    currencyTrayMount->SetVisible(true);
    RefreshViews();
    PersistentAnimatedScreen::OnOpening();
}

void SquadSlidingScreen::OnOpen() {
    PersistentAnimatedScreen::OnOpen();
    chatHolderPanel->RefreshPanel();
    Service::SquadController->StateManager->SetSquadScreenOpen(true);
    // The chat display is set up once, at the first full opening; later openings find
    // ChatDisplaySetup true and skip it.
    if (chatView && !chatView->ChatDisplaySetup()) {
        chatView->SetupChatDisplay();
    }
}

void SquadSlidingScreen::OnClosing() {
    PersistentAnimatedScreen::OnClosing();
    // The panel no longer counts as open or opening, so the badge can show its count again.
    UpdateBadges();
}

void SquadSlidingScreen::OnClose() {
    PersistentAnimatedScreen::OnClose();
    // The click handlers have hidden the views already; this also covers a close that was started
    // in another way.
    HideAllViews();
    bgDialog->SetVisible(false);
    squadNavigation->SetVisible(false);
    currencyTrayMount->SetVisible(false);
    Service::SquadController->WarManager->MatchMakingPrepMode = false;
    Service::SquadController->StateManager->SetSquadScreenOpen(false);
    // Follows the hiding of the tray and the change of the open flag, so that the choice of tray
    // is made for a closed panel.
    Service::ScreenController->RecalculateCurrencyTrayVisibility();
}

void SquadSlidingScreen::OnAnimationComplete(uint32_t id, const Cookie& cookie) {
    // A close for good destroys this screen inside the base's handler; what follows reads only flags and
    // services, which a destroyed screen still has.
    const bool closingForGood = IsAnimClosing() && ShouldCloseOnAnimComplete();
    PersistentAnimatedScreen::OnAnimationComplete(id, cookie);
    if (closingForGood) {
        ClearCloseOnAnimFlags();
        if (Service::UXController && Service::UXController->HUD) {
            Service::UXController->HUD->PrepForSquadScreenCreate();
        }
    } else if (IsClosed()) {
        RefreshVisibility();
    }
}

// Without a squad the panel is hidden. With one it shows in the galaxy, or elsewhere if the
// current HUD configuration lists "SquadScreen".
void SquadSlidingScreen::RefreshVisibility() {
    bool visible = false;
    if (Service::SquadController->StateManager->GetCurrentSquad()) {
        const HUD* hud = Service::UXController->HUD;
        visible = Service::GameStateMachine->IsIn<GalaxyState>() ||
                  (hud && hud->CurrentHudConfig && hud->CurrentHudConfig->Has("SquadScreen"));
    }
    // The war's celebration puts the panel away until it is collected: the panel stands above the board's screens,
    // and one made anew on the way back from a battle loads after the celebration has come.
    const auto* celebration = Service::ScreenController->GetHighestLevelScreen<SquadWarEndCelebrationScreen>();
    // A celebration that is already closing no longer holds the panel back.
    SetVisible(visible && !(celebration && !celebration->IsClosing()));
}

// Asks each view for its count and puts the sum on the slide button. The views are asked first,
// before any early return, so their calls are made even when the panel is open or there is no
// badge here.
void SquadSlidingScreen::UpdateBadges() {
    SquadScreenChatFilterView* filter = chatView ? chatView->ChatFilter() : nullptr;
    const int32_t chatCount = filter ? filter->UpdateBadges() : 0;
    const int32_t advancementCount = advancementView ? advancementView->UpdateBadge() : 0;
    const int32_t warLogCount = warLogView ? warLogView->RefreshBadge() : 0;
    if (!squadBadge) {
        return;
    }
    const bool nothingToShow = chatCount == 0 && advancementCount == 0 && warLogCount == 0;
    // While the panel is open or opening the player sees the content itself, so the button carries
    // no count.
    if (nothingToShow || IsOpening() || IsOpen()) {
        squadBadge->SetValue(0);
        return;
    }
    // A war log entry outranks the numbers. With 3 in the chat and 2 in the advancement view the
    // badge shows 5, but a single war log entry turns it into "!".
    if (warLogCount >= 1) {
        squadBadge->SetText("!");
    } else {
        squadBadge->SetValue(chatCount + advancementCount);
    }
}

// The fields are filled before the state changes, because RefreshViews goes straight on to the
// view's ShowView, which reads them.
void SquadSlidingScreen::OpenDonationView(const std::string& recipientId, const std::string& recipientUserName,
                                          int32_t alreadyDonatedSize, int32_t totalCapacity,
                                          int32_t currentPlayerDonationCount, const std::string& requestId,
                                          bool isWarRequest, int32_t troopDonationLimit,
                                          TroopDonationProgress* donationProgress) {
    troopDonationView->recipientId = recipientId;
    troopDonationView->recipientUserName = recipientUserName;
    troopDonationView->alreadyDonatedSize = alreadyDonatedSize;
    troopDonationView->totalCapacity = totalCapacity;
    troopDonationView->currentPlayerDonationCount = currentPlayerDonationCount;
    troopDonationView->requestId = requestId;
    troopDonationView->isWarRequest = isWarRequest;
    troopDonationView->troopDonationLimit = troopDonationLimit;
    troopDonationView->donationProgress = donationProgress;
    Service::SquadController->StateManager->SquadScreenState = SquadScreenState::Donation;
    RefreshViews();
}

bool SquadSlidingScreen::IsDonationViewOpen() const {
    return troopDonationView && troopDonationView->IsVisible();
}

// Checks the state because CloseView sets it to chat: called from another tab, it would take the
// player away from that tab.
void SquadSlidingScreen::CloseDonationView() {
    if (Service::SquadController->StateManager->SquadScreenState == SquadScreenState::Donation) {
        troopDonationView->CloseView();
    }
}

void SquadSlidingScreen::HideSquadSlideButton() {
    if (squadSlideBtn) {
        squadSlideBtn->SetVisible(false);
    }
}

void SquadSlidingScreen::ShowSquadSlideButton() {
    if (squadSlideBtn) {
        squadSlideBtn->SetVisible(true);
    }
}

// While the perks page is visible it decides the tray, which is why RefreshViews asks for a new
// calculation when that page goes away.
CurrencyTrayType SquadSlidingScreen::GetDisplayCurrencyTrayType() const {
    if (advancementView && advancementView->IsVisible()) {
        return advancementView->GetDisplayCurrencyTrayType();
    }
    return PersistentAnimatedScreen::GetDisplayCurrencyTrayType();
}

// Handles what concerns visibility and badge, then passes each event on to the base, whose answer
// is returned in every case.
EatResponse SquadSlidingScreen::OnEvent(EventId id, const Cookie& cookie) {
    switch (id) {
        case EventId::GameStateChanged:
        case EventId::HUDVisibilityChanged:
        case EventId::SquadUpdated:
        case EventId::SquadLeft:
            RefreshVisibility();
            break;
        case EventId::CurrentPlayerMemberDataUpdated:
        case EventId::WarRewardClaimed:
            UpdateBadges();
            break;
        default:
            break;
    }
    return PersistentAnimatedScreen::OnEvent(id, cookie);
}

// Works from the inside out: the views are hidden and destroyed first, then the registrations are
// taken back, and the base comes last. The services are tested because they may already be gone
// when the screen is destroyed.
void SquadSlidingScreen::OnDestroyElement() {
    HideAllViews();
    ForEachModule([](AbstractSquadScreenViewModule* module) { module->OnDestroyElement(); });
    if (feedWatch && Service::SquadController) {
        Service::SquadController->MsgManager->UnregisterObserver(feedWatch.Get());
    }
    feedWatch = nullptr;
    if (eventsRegistered && Service::EventManager) {
        for (const EventId id : OBSERVED_EVENTS) {
            Service::EventManager->UnregisterObserver(this, id);
        }
        // Cleared so that a second call does not unregister the same events again.
        eventsRegistered = false;
    }
    PersistentAnimatedScreen::OnDestroyElement();
}

}  // namespace kelvos
