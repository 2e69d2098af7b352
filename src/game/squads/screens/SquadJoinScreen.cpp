/*
 * Fills a four-tab list of squads to join, with one table tying each tab to its widgets, list type
 * and grid. Each tab has a loader that resets the grid and adds rows from data kept by the
 * leaderboard controller or the squad state, and answers from the server check the current tab and
 * the closing state before they redraw. Invitations take two steps: the list arrives, then each
 * squad's details are fetched, and the rows wait until squadIdsRequiringDetails is empty. Search
 * and invitations both use the processing spinner, so showsInvitesSpinner records when it was
 * shown for the invitations.
 */
#include "game/squads/screens/SquadJoinScreen.h"

#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/player/GameConstants.h"
#include "game/squads/SquadController.h"
#include "game/squads/SquadServices.h"
#include "game/squads/records/Squad.h"
#include "game/squads/screens/LeaderboardRows.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/startup/states/MapStates.h"
#include "game/staticdata/text/Lang.h"
#include "game/staticdata/text/LangUtils.h"
#include "game/ui/framework/UXUtils.h"
#include "game/ui/framework/controls/BackButtonHelper.h"
#include "game/ui/framework/controls/ItemTags.h"
#include "game/ui/framework/controls/JewelControl.h"
#include "game/ui/framework/controls/SocialTabInfo.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXCheckbox.h"
#include "game/ui/framework/elements/UXInput.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/elements/UXSprite.h"
#include "game/ui/framework/lists/GridLoadHelper.h"
#include "game/ui/framework/lists/UXGrid.h"
#include "game/ui/framework/screens/AlertScreen.h"
#include "game/ui/framework/screens/ProcessingScreen.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/HUD.h"
#include "runtime/widgets/controls/TextInput.h"

namespace kelvos {

namespace {

constexpr const char* SEARCH_INSTRUCTIONS_LABEL = "LabelSearchInstructions";
constexpr const char* SEARCH_INPUT = "LabelInputNameSquad";
constexpr const char* SEARCH_BUTTON = "BtnSearchWindow";
constexpr const char* SEARCH_BUTTON_LABEL = "LabelBtnSearchWindow";
constexpr const char* FILTER_OPTIONS = "FilterOptions";
constexpr const char* FILTER_BUTTON = "BtnFilter";
// The leaderboards' planet filter, which shares the layout; squads are joined from any planet.
constexpr const char* PLANET_FILTER_BUTTON = "BtnPlanetFilter";
// Top anchors of the scroll-up arrow, 171 units apart. The second is for the search tab, where the
// search window covers the first place of the list.
constexpr int SCROLL_ARROW_ANCHOR_TOP = -4;
constexpr int SCROLL_ARROW_ANCHOR_SEARCH = -175;

constexpr std::initializer_list<EventId> INVITE_EVENTS = {EventId::SquadJoinInviteReceived,
                                                          EventId::SquadJoinInviteRemoved};

// What sets one tab apart: its key, the layout names of its toggle and label, its text key, the
// action named in the tab-shown event, its list type and the name of its cloned grid.
struct TabRow {
    SocialTabs tab;
    const char* toggle;
    const char* label;
    const char* text;
    const char* eventAction;
    PlayerListType listType;
    const char* grid;
};

// The order matters: InitTabInfo and InitButtons index their own delegate arrays with the same
// position, so the row at index 2, Search, gets LoadSearchTab and SearchTabClicked. A row that is
// moved or added needs the same change in both arrays. The element names are the leaderboards'
// own, which is why Search sits on the leaders' button and uses the players' grid.
constexpr TabRow TAB_ROWS[] = {
    {SocialTabs::Featured, AbstractLeaderboardScreen::SQUADS_TAB_BUTTON, AbstractLeaderboardScreen::SQUADS_TAB_LABEL,
     "s_Featured", "featured", PlayerListType::FeaturedSquads, AbstractLeaderboardScreen::SQUAD_GRID},
    {SocialTabs::Friends, AbstractLeaderboardScreen::FRIENDS_TAB_BUTTON, AbstractLeaderboardScreen::FRIENDS_TAB_LABEL,
     "s_Friends", "friends", PlayerListType::Friends, AbstractLeaderboardScreen::FRIENDS_GRID},
    {SocialTabs::Search, AbstractLeaderboardScreen::LEADERS_TAB_BUTTON, AbstractLeaderboardScreen::LEADERS_TAB_LABEL,
     "s_Search", "search", PlayerListType::SearchedSquads, AbstractLeaderboardScreen::PLAYERS_GRID},
    {SocialTabs::Invites, AbstractLeaderboardScreen::TOURNAMENT_TAB_BUTTON,
     AbstractLeaderboardScreen::TOURNAMENT_TAB_LABEL, "s_Invites", "invites", PlayerListType::Invites,
     AbstractLeaderboardScreen::TOURNAMENT_GRID},
};

SquadStateManager* JoinScreenState() {
    return Service::SquadController->StateManager;
}

}  // namespace

SquadJoinScreen::SquadJoinScreen() {
    overlapsEpisodeWidget = true;
    initialTab = SocialTabs::Featured;
}

void SquadJoinScreen::InitTabInfo() {
    const Delegate<void()> loads[] = {
        Bind(this, &SquadJoinScreen::LoadFeatureSquads), Bind(this, &AbstractLeaderboardScreen::LoadFriends),
        Bind(this, &SquadJoinScreen::LoadSearchTab), Bind(this, &SquadJoinScreen::LoadSquadInvites)};
    for (size_t i = 0; i < std::size(TAB_ROWS); ++i) {
        const TabRow& row = TAB_ROWS[i];
        tabs[row.tab] = New<SocialTabInfo>(loads[i], EventId::UISquadJoinTabShown, row.eventAction, row.listType);
    }
}

void SquadJoinScreen::InitButtons() {
    ClosableScreen::InitButtons();
    const UXCheckboxSelectedDelegate handlers[] = {
        Bind(this, &SquadJoinScreen::FeaturedTabClicked), Bind(this, &SquadJoinScreen::SquadFriendsTabClicked),
        Bind(this, &SquadJoinScreen::SearchTabClicked), Bind(this, &SquadJoinScreen::InvitesTabClicked)};
    for (size_t i = 0; i < std::size(TAB_ROWS); ++i) {
        const TabRow& row = TAB_ROWS[i];
        SocialTabInfo* info = GetTabInfo(row.tab);
        info->TabButton = GetElement<UXCheckbox>(row.toggle);
        // The state is set before the handler is attached, so this cannot run FeaturedTabClicked.
        // OnScreenLoaded shows the first tab itself.
        info->TabButton->SetSelected(row.tab == SocialTabs::Featured);
        info->TabButton->OnSelected = handlers[i];
        info->TabLabel = GetElement<UXLabel>(row.label);
        info->TabLabel->SetText(lang->Get(row.text));
    }
    // With invitations switched off the tab is hidden, not left out, so loops over TAB_ROWS still
    // find its info.
    GetTabInfo(SocialTabs::Invites)->TabButton->SetVisible(GameConstants::SQUAD_INVITES_ENABLED);
}

// Like InitButtons, this looks up the infos that InitTabInfo creates, so InitTabInfo has to run
// first.
void SquadJoinScreen::InitIndividualGrids(UXGrid* templateGrid) {
    for (const TabRow& row : TAB_ROWS) {
        GetTabInfo(row.tab)->TabGridLoadHelper = CreateGridLoadHelperByCloningGrid(templateGrid, row.grid);
    }
}

// This and the empty planet id below are fixed answers to the leaderboards' filters, whose buttons
// OnScreenLoaded hides.
FactionToggle SquadJoinScreen::GetSelectedFaction() const {
    return FactionToggle::All;
}

std::string SquadJoinScreen::GetSelectedPlanetId() const {
    return {};
}

void SquadJoinScreen::OnScreenLoaded() {
    AbstractLeaderboardScreen::OnScreenLoaded();
    panel->SetPanelUnifiedAnchorTopOffset(ANCHOR_OFFSET);
    // This comes before InitSearch has set the search input, its label and its button. The
    // featured tab can bear that, as LoadFeatureSquads uses none of them.
    TabClicked(true, initialTab);
    titleLabel->SetText(lang->Get(JOIN_A_SQUAD));
    InitSearch();
    GetElement<UXElement>(FILTER_OPTIONS)->SetVisible(false);
    GetElement<UXElement>(FILTER_BUTTON)->SetVisible(false);
    GetElement<UXElement>(PLANET_FILTER_BUTTON)->SetVisible(false);
    navigationRow->SetVisible(false);

    LeaderboardController* leaderboards = Service::LeaderboardController;
    // The featured tab was loaded above from the list at hand. If that list is due for a refresh,
    // OnGetFeaturedSquads draws the tab again when the new one arrives.
    if (leaderboards->ShouldRefreshData(PlayerListType::FeaturedSquads, {})) {
        leaderboards->UpdateFeaturedSquads(Bind(this, &SquadJoinScreen::OnGetFeaturedSquads));
    }

    // Without invitations no observer is registered and no jewel is created here, which is why
    // later uses of invitesJewel test it first.
    if (!GameConstants::SQUAD_INVITES_ENABLED) {
        return;
    }
    Service::EventManager->RegisterObserver(this, INVITE_EVENTS);
    squadIdsRequiringDetails.clear();
    invitesJewel = JewelControl::Create(this, JewelControl::JEWEL_ID_INVITES);
    SquadStateManager* state = JoinScreenState();
    // If the invitations are already listed, their squads' details are asked for now. Otherwise
    // the SquadJoinInvitesReceived event starts the same work later, and the jewel shows 0 until
    // then.
    if (state->SquadInvitesListed) {
        UpdateSquadDataForInvites(state->SquadInvites);
        UpdateInvitesJewel();
    } else {
        Service::EventManager->RegisterObserver(this, EventId::SquadJoinInvitesReceived);
        if (invitesJewel) {
            invitesJewel->SetValue(0);
        }
    }
}

// Calls the current tab's loader directly, so neither the toggles nor LeaveInvitesTab take part.
void SquadJoinScreen::RefreshCurrentTab() {
    switch (curTab) {
        case SocialTabs::Featured:
            LoadFeatureSquads();
            break;
        case SocialTabs::Friends:
            LoadFriends();
            break;
        case SocialTabs::Search:
            LoadSearchTab();
            break;
        case SocialTabs::Invites:
            LoadSquadInvites();
            break;
        default:
            break;
    }
}

void SquadJoinScreen::FeaturedTabClicked(UXCheckbox*, bool selected) {
    LeaveInvitesTab(selected);
    TabClicked(selected, SocialTabs::Featured);
}

void SquadJoinScreen::SquadFriendsTabClicked(UXCheckbox*, bool selected) {
    LeaveInvitesTab(selected);
    TabClicked(selected, SocialTabs::Friends);
}

// The other three handlers call LeaveInvitesTab first. This one does not, as it is the tab whose
// spinner the flag stands for.
void SquadJoinScreen::InvitesTabClicked(UXCheckbox*, bool selected) {
    TabClicked(selected, SocialTabs::Invites);
}

void SquadJoinScreen::SearchTabClicked(UXCheckbox*, bool selected) {
    LeaveInvitesTab(selected);
    if (selected) {
        // Text typed earlier may still be in the input, so the hint and the search button are
        // brought in line with it before the tab shows.
        OnChange();
        TabClicked(true, SocialTabs::Search);
        return;
    }
    // Deselecting takes the search window off the top layer again, where LoadSearchTab put it.
    // Without this it would stay above the other tabs' lists.
    backButtonHelper->RemoveElementFromTopLayer(searchOverlay);
    searchInstructionsLabel->SetVisible(false);
}

void SquadJoinScreen::LoadFeatureSquads() {
    ResetGrid();
    // Added before the squads, so the row for founding a squad heads the list and is there even
    // when no squad is featured.
    AddCreateSquadItem();
    AddItemsToGrid(Service::LeaderboardController->FeaturedSquads->List, true, false);
    UXUtils::SetSpriteTopAnchorPoint(scrollUp, SCROLL_ARROW_ANCHOR_TOP);
}

void SquadJoinScreen::OnGetFeaturedSquads(bool success) {
    // The player may have changed tabs or left before the answer came, and a redraw would then
    // disturb another list. Nothing is lost, as LoadFeatureSquads reads the controller's list
    // whenever it runs.
    if (success && curTab == SocialTabs::Featured && !IsClosedOrClosing()) {
        LoadFeatureSquads();
    }
}

void SquadJoinScreen::AddCreateSquadItem() {
    auto* row = New<LeaderboardRowCreateSquadView>(this, gridLoadHelper->GetGrid(), createSquadItemTemplate,
                                                   gridLoadHelper->GetNexElementPosition());
    // The row object is kept in rowViews, while the grid is given just its element.
    rowViews.emplace_back(row);
    gridLoadHelper->AddElement(row->GetItem());
}

// Starts with the spacing row alone: results of an earlier search are not added again, even if
// SearchedSquads still holds them.
void SquadJoinScreen::LoadSearchTab() {
    ResetGrid();
    backButtonHelper->AddElementToTopLayer(searchOverlay);
    UXUtils::SetSpriteTopAnchorPoint(scrollUp, SCROLL_ARROW_ANCHOR_SEARCH);
    AddEmptySpacingItem();
}

void SquadJoinScreen::AddEmptySpacingItem() {
    // Keeps the first place of the list free under the search window.
    auto* row = New<LeaderboardRowFacebookView>(this, gridLoadHelper->GetGrid(), fbItemTemplate, curTab);
    row->Hide();
    rowViews.emplace_back(row);
    gridLoadHelper->AddElement(row->GetItem());
}

void SquadJoinScreen::InitSearch() {
    searchBtnOverlay = GetElement<UXButton>(SEARCH_BUTTON);
    searchBtnOverlay->OnClicked = Bind(this, &SquadJoinScreen::SearchClicked);
    // Stays disabled until OnChange counts enough characters.
    searchBtnOverlay->SetEnabled(false);
    GetElement<UXLabel>(SEARCH_BUTTON_LABEL)->SetText(lang->Get("s_Search"));
    searchInput = GetElement<UXInput>(SEARCH_INPUT);
    searchInput->SetText("");
    searchInput->InitText(lang->Get("s_Search"));
    searchInstructionsLabel = GetElement<UXLabel>(SEARCH_INSTRUCTIONS_LABEL);
    searchInstructionsLabel->SetText(lang->Get(SEARCH_INSTRUCTIONS));
    searchInstructionsLabel->SetVisible(true);
    // The validator and the change handler set here are taken off again in OnDestroyElement, so a
    // new one added here needs its counterpart there.
    if (widgets::TextInput* input = searchInput->GetUIInputComponent()) {
        input->Validator = LangUtils::OnValidateWSpaces;
        input->Changed += Bind(this, &SquadJoinScreen::OnChange);
    }
}

void SquadJoinScreen::OnChange() {
    // Counted in UTF-16 units, so a character outside the basic plane counts as two: one emoji and
    // one letter make 3 and may be searched.
    const int64_t length = Text::Utf16Length(searchInput->Text());
    if (length < MIN_SEARCH_STRING_LENGTH) {
        // Length 0 brings back the general instructions, while 1 or 2 says that the text is too
        // short. From 3 on the label is hidden and the button enabled.
        searchInstructionsLabel->SetText(lang->Get(length == 0 ? SEARCH_INSTRUCTIONS : SEARCH_LENGTH_ISSUE));
        searchInstructionsLabel->SetVisible(true);
        searchBtnOverlay->SetEnabled(false);
        return;
    }
    searchInstructionsLabel->SetVisible(false);
    searchBtnOverlay->SetEnabled(true);
}

void SquadJoinScreen::SearchClicked(UXButton*) {
    ProcessingScreen::Show();
    LeaderboardController* leaderboards = Service::LeaderboardController;
    // Emptied before the request, so that squads from the search before cannot pass for this one's
    // results.
    leaderboards->SearchedSquads->List.clear();
    searchBtnOverlay->SetEnabled(false);
    leaderboards->SearchSquadsByName(searchInput->Text(), Bind(this, &SquadJoinScreen::OnSquadsSearched));
}

void SquadJoinScreen::OnSquadsSearched(bool success) {
    // Whatever became of the screen, the spinner was this search's.
    ProcessingScreen::Hide();
    if (IsClosedOrClosing()) {
        return;
    }
    searchBtnOverlay->SetEnabled(true);
    std::vector<Ref<Squad>>& found = Service::LeaderboardController->SearchedSquads->List;
    // An empty list means that nothing was found only if the search succeeded. A failed one gets
    // the alert further down instead.
    if (success && found.empty()) {
        searchInstructionsLabel->SetText(lang->Get(SEARCH_NO_RESULTS));
        searchInstructionsLabel->SetVisible(true);
    }
    // The results stay in SearchedSquads, but the list on show belongs to another tab and must
    // keep its rows.
    if (curTab != SocialTabs::Search) {
        return;
    }
    // Done for a failed search too, so the alert appears over a list that holds just the spacing
    // row.
    ResetGrid();
    AddEmptySpacingItem();
    if (success) {
        AddItemsToGrid(found, true, false);
    } else {
        AlertScreen::ShowModal(false, std::string(), lang->Get(GENERIC_SEARCH_ISSUE));
    }
}

void SquadJoinScreen::LoadSquadInvites() {
    ResetGrid();
    SquadStateManager* state = JoinScreenState();
    // Rows are built once the list has arrived and every request for details has been answered.
    // Until then the spinner stands in for them, and LoadInvitesWhenNothingPending calls this
    // method again when the wait ends.
    if (!state->SquadInvitesListed || !squadIdsRequiringDetails.empty()) {
        ProcessingScreen::Show();
        showsInvitesSpinner = true;
    } else {
        AddItemsToGrid(state->SquadInvites, true, false);
    }
    UXUtils::SetSpriteTopAnchorPoint(scrollUp, SCROLL_ARROW_ANCHOR_TOP);
}

void SquadJoinScreen::UpdateSquadDataForInvites(const std::vector<Ref<SquadInvite>>& invites) {
    for (SquadInvite* invite : ToPointers(invites)) {
        UpdateSquadDataForInvite(invite);
    }
    // A list without invitations asks for nothing, and so must end the wait itself.
    LoadInvitesWhenNothingPending();
}

void SquadJoinScreen::UpdateSquadDataForInvite(SquadInvite* invite) {
    if (!invite) {
        return;
    }
    const std::string squadId = invite->SquadId;
    // Noted before the request goes out, so that even an answer given at once finds its id to
    // remove.
    squadIdsRequiringDetails.push_back(squadId);
    // The answer of a failed fetch names no squad, so the id that was asked for travels with the callback.
    Service::LeaderboardController->UpdateSquadDetails(
        squadId, Bind(this, [this, squadId](Squad*, bool success) { OnSquadDataUpdated(squadId, success); }));
}

void SquadJoinScreen::OnSquadDataUpdated(const std::string& requestedSquadId, bool success) {
    // A squad that the server no longer knows, as every member has left it, has nothing to take the player into: its
    // invitation leaves the list. One that still stands comes back with the next fetch of the invitations.
    if (!success) {
        JoinScreenState()->RemoveInviteToSquad(requestedSquadId);
    }
    // Removes one entry for each answer. With A, B and A pending, the first answer for A leaves B
    // and A, so the list waits for all three answers.
    if (const auto pending = std::ranges::find(squadIdsRequiringDetails, requestedSquadId);
        pending != squadIdsRequiringDetails.end()) {
        squadIdsRequiringDetails.erase(pending);
    }
    // A failed fetch also counts as an answer, so one squad that cannot be loaded does not hold
    // back the other invitations.
    LoadInvitesWhenNothingPending();
}

void SquadJoinScreen::LoadInvitesWhenNothingPending() {
    if (!squadIdsRequiringDetails.empty()) {
        return;
    }
    // Left while the invitations' squads were still fetched, the screen takes down the spinner it showed for
    // them, which would otherwise stay over the base.
    if (IsClosedOrClosing()) {
        HideInvitesSpinner();
        return;
    }
    // Nothing is drawn on another tab. The invitations are built from the stored list when their
    // own loader next runs.
    if (curTab != SocialTabs::Invites) {
        return;
    }
    // The spinner goes first because LoadSquadInvites may show it anew, and hiding it afterwards
    // would take down the new one.
    HideInvitesSpinner();
    LoadSquadInvites();
}

void SquadJoinScreen::HideInvitesSpinner() {
    // Reads and clears the flag in one step, so a second call does nothing. Hiding without the
    // flag could take down a spinner that a search had put up.
    if (std::exchange(showsInvitesSpinner, false)) {
        ProcessingScreen::Hide();
    }
}

void SquadJoinScreen::LeaveInvitesTab(bool anotherTabSelected) {
    // The switch of tabs takes the spinner down itself.
    if (anotherTabSelected && !IsClosing()) {
        showsInvitesSpinner = false;
    }
}

void SquadJoinScreen::UpdateInvitesJewel() {
    if (!invitesJewel) {
        return;
    }
    SquadStateManager* state = JoinScreenState();
    // Invitations count towards the jewel only once the whole list has arrived; before that it
    // shows 0.
    invitesJewel->SetValue(state->SquadInvitesListed ? CountOf(state->SquadInvites) : 0);
}

EatResponse SquadJoinScreen::OnEvent(EventId id, const Cookie& cookie) {
    switch (id) {
        case EventId::SquadJoinInviteRemoved:
            UpdateInvitesJewel();
            break;
        case EventId::SquadJoinInvitesReceived:
            if (const auto* received = cookie.TryAs<SquadInvitesCookie>()) {
                UpdateSquadDataForInvites(received->Invites);
            } else {
                // Without a list in the cookie there are no details to ask for, so the wait is
                // checked here directly.
                LoadInvitesWhenNothingPending();
            }
            UpdateInvitesJewel();
            // The full list is awaited once. Later changes come one at a time through
            // INVITE_EVENTS.
            Service::EventManager->UnregisterObserver(this, EventId::SquadJoinInvitesReceived);
            break;
        case EventId::SquadJoinInviteReceived:
            // A cookie of another type gives null, which UpdateSquadDataForInvite passes over.
            UpdateSquadDataForInvite(cookie.TryAs<SquadInvite>());
            UpdateInvitesJewel();
            break;
        default:
            break;
    }
    // The base class hears of every event, including those handled above.
    return AbstractLeaderboardScreen::OnEvent(id, cookie);
}

void SquadJoinScreen::OnVisitClicked(UXButton* button) {
    // The button's tag carries the player's id. With no button, or a tag that is not a string, the
    // id is empty and the visit is still reported and passed on.
    const std::string playerId = button && button->Tag.Is<std::string>() ? button->Tag.As<std::string>() : "";
    std::string tabName;
    bool isFriend = false;
    switch (curTab) {
        case SocialTabs::Featured:
            tabName = "JoinSquad_Featured";
            break;
        case SocialTabs::Friends:
            tabName = "JoinSquad_Friends";
            isFriend = true;
            break;
        case SocialTabs::Search:
            tabName = "JoinSquad_Search";
            break;
        // A visit from the invitations tab is reported with an empty tab name and not as a
        // friend's.
        default:
            break;
    }
    Service::EventManager->SendEvent(EventId::VisitPlayer, New<PlayerVisitTag>(false, isFriend, tabName, playerId));
    AbstractLeaderboardScreen::OnVisitClicked(button);
}

void SquadJoinScreen::UnregisterInviteEvents() {
    Service::EventManager->UnregisterObserver(this, INVITE_EVENTS);
    Service::EventManager->UnregisterObserver(this, EventId::SquadJoinInvitesReceived);
}

void SquadJoinScreen::OnDestroyElement() {
    if (Service::GameStateMachine && Service::GameStateMachine->IsIn<WarBoardState>()) {
        Service::UXController->HUD->SetSquadScreenAlwaysOnTop(true);
    }
    // All three, so that a closed screen hears of no invitation.
    UnregisterInviteEvents();
    // Closing during the wait for invitations would otherwise leave the spinner up with no screen
    // to remove it.
    HideInvitesSpinner();
    // The search widgets are set in InitSearch, so they are tested here in case the screen goes
    // before that has run.
    if (searchInput) {
        if (widgets::TextInput* input = searchInput->GetUIInputComponent()) {
            // Has to name the same object and method as the handler added in InitSearch, or the
            // two would not match.
            input->Changed -= Bind(this, &SquadJoinScreen::OnChange);
            input->Validator = nullptr;
        }
    }
    if (searchBtnOverlay) {
        searchBtnOverlay->OnClicked = nullptr;
    }
    if (invitesJewel) {
        invitesJewel->Cleanup();
    }
    // The base class comes last, as the steps above still use the screen's own elements.
    AbstractLeaderboardScreen::OnDestroyElement();
}

}  // namespace kelvos
