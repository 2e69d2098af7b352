/*
 * Fills a tabbed leaderboard in which a tab's load action either asks the leaderboard controller
 * for fresh data or uses what it already holds, and then goes on to AddItemsToLeaderboardGrid.
 * That method shows either the top list or the stretch near the player, and it reads the choice
 * from the enabled state of the Top 50 button, so changing that button changes what the next load
 * draws. Each switch fades the list out, waits on a view timer and adds the new rows in the timer
 * callback. Server answers can arrive after a tab change or a close, so the callbacks test both
 * before they draw.
 */
#include "game/squads/screens/LeaderboardsScreen.h"

#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/core/time/TimerManager.h"
#include "game/events/TournamentController.h"
#include "game/player/CurrentPlayer.h"
#include "game/squads/SquadController.h"
#include "game/squads/SquadServices.h"
#include "game/squads/SquadStateManager.h"
#include "game/squads/records/PlayerLBEntity.h"
#include "game/squads/records/Squad.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/world/PlanetVO.h"
#include "game/staticdata/text/Lang.h"
#include "game/staticdata/text/LangUtils.h"
#include "game/ui/framework/controls/FactionSelectorDropDown.h"
#include "game/ui/framework/controls/ItemTags.h"
#include "game/ui/framework/controls/PlanetSelectionDropDown.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXCheckbox.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/screens/AlertScreen.h"
#include "game/ui/framework/screens/ProcessingScreen.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/HUD.h"
#include "runtime/widgets/lists/ScrollView.h"
#include "runtime/widgets/tweens/Tween.h"

namespace kelvos {

namespace {

LeaderboardController* Leaderboards() {
    return Service::LeaderboardController;
}

// The pointer is borrowed from the controller's map. Callers test it for null and fetch it again
// for each use instead of keeping it.
LeaderboardController::PlayerList* ListOf(const LeaderboardController::PlayerListsByPlanet& lists,
                                          const std::string& planetUid) {
    // A planet whose list has not been made yet has no list to show.
    const auto found = lists.find(planetUid);
    return found != lists.end() ? found->second.Get() : nullptr;
}

// A conflict that is closing counts as well as a live one, so its tab stays on offer until the
// conflict leaves that list.
bool AnyConflictRuns() {
    return !TournamentController::GetAllLiveAndClosingTournaments().empty();
}

}  // namespace

LeaderboardsScreen::LeaderboardsScreen(bool useTransition, const std::string& initialPlanetId)
    : factionSelectorDropDown(New<FactionSelectorDropDown>(this)),
      planetSelectionDropDown(New<PlanetSelectionDropDown>(this)),
      useScreenTransitions(useTransition) {
    // OnScreenLoaded opens the first tab by hand and knows just these two values, so another
    // choice here needs a branch there too.
    initialTab = AnyConflictRuns() ? SocialTabs::Tournament : SocialTabs::Squads;
    // With an empty id no lookup is made and initialPlanet stays null, and OnScreenLoaded then
    // leaves the planet drop-down as Init set it up.
    if (!initialPlanetId.empty()) {
        initialPlanet = Service::StaticDataController->GetOptional<PlanetVO>(initialPlanetId);
    }
}

// InitButtons and InitIndividualGrids fill in the entries made here, so this has to run before
// both. The bound load action is what ReloadCurrentTab and PlanetChanged call, and the event id is
// the one they send when a filter changes.
void LeaderboardsScreen::InitTabInfo() {
    tabs[SocialTabs::Squads] = New<SocialTabInfo>(Bind(this, &LeaderboardsScreen::LoadSquads),
                                                  EventId::UILeaderboardSquadTabShown, "", PlayerListType::Squads);
    tabs[SocialTabs::Friends] = New<SocialTabInfo>(Bind(this, &AbstractLeaderboardScreen::LoadFriends),
                                                   EventId::UILeaderboardFriendsTabShown, "", PlayerListType::Friends);
    tabs[SocialTabs::Leaders] = New<SocialTabInfo>(Bind(this, &LeaderboardsScreen::LoadLeaders),
                                                   EventId::UILeaderboardPlayersTabShown, "", PlayerListType::Leaders);
    tabs[SocialTabs::Tournament] =
        New<SocialTabInfo>(Bind(this, &LeaderboardsScreen::LoadTournamentLeaders),
                           EventId::UILeaderboardTournamentTabShown, "", PlayerListType::TournamentLeaders);
}

void LeaderboardsScreen::InitButtons() {
    AbstractLeaderboardScreen::InitButtons();
    struct TabLook {
        SocialTabs tab;
        const char* button;
        const char* label;
        const char* text;
        void (LeaderboardsScreen::*handler)(UXCheckbox*, bool);
    };
    // One row for each tab made in InitTabInfo. A new tab needs an entry there, a row here and a
    // row in InitIndividualGrids, since all three are matched by the SocialTabs value.
    const TabLook looks[] = {
        {SocialTabs::Squads, SQUADS_TAB_BUTTON, SQUADS_TAB_LABEL, SQUADS, &LeaderboardsScreen::SquadsTabClicked},
        {SocialTabs::Friends, FRIENDS_TAB_BUTTON, FRIENDS_TAB_LABEL, FRIENDS, &LeaderboardsScreen::FriendsTabClicked},
        {SocialTabs::Leaders, LEADERS_TAB_BUTTON, LEADERS_TAB_LABEL, LEADERS, &LeaderboardsScreen::LeadersTabClicked},
        {SocialTabs::Tournament, TOURNAMENT_TAB_BUTTON, TOURNAMENT_TAB_LABEL, CONFLICTS,
         &LeaderboardsScreen::TournamentTabClicked},
    };
    for (const TabLook& look : looks) {
        auto* toggle = GetElement<UXCheckbox>(look.button);
        toggle->OnSelected = Bind(this, look.handler);
        toggle->SetSelected(false);
        SocialTabInfo* info = GetTabInfo(look.tab);
        info->TabButton = toggle;
        info->TabLabel = GetElement<UXLabel>(look.label);
        info->TabLabel->SetText(Service::Lang->Get(look.text));
    }
    // The conflict tab is hidden rather than left out, so its entry, button and grid exist even
    // when no conflict runs and lookups by tab need no special case.
    GetTabInfo(SocialTabs::Tournament)->TabButton->SetVisible(AnyConflictRuns());

    top50Button = GetElement<UXButton>(SORT_TOP_BUTTON);
    GetElement<UXLabel>(SORT_TOP_LABEL)->SetText(Service::Lang->Get(TOP_50));
    top50Button->OnClicked = Bind(this, &LeaderboardsScreen::Top50ButtonClicked);
    findMeButton = GetElement<UXButton>(FIND_ME_BUTTON);
    GetElement<UXLabel>(FIND_ME_LABEL)->SetText(Service::Lang->Get(FIND_ME));
    findMeButton->OnClicked = Bind(this, &LeaderboardsScreen::FindMeButtonClicked);
    featureSquadButton = GetElement<UXButton>(FEATURED_SQUADS_BUTTON);
    GetElement<UXLabel>(FEATURED_SQUADS_LABEL)->SetText(Service::Lang->Get(FEATURED));
    featureSquadButton->OnClicked = Bind(this, &LeaderboardsScreen::FeatureSquadButtonClicked);
    // Hidden until a tab asks for it. Of the tab handlers, SquadsTabClicked is the one that passes
    // true for this button.
    featureSquadButton->SetVisible(false);
}

void LeaderboardsScreen::InitIndividualGrids(UXGrid* templateGrid) {
    const std::pair<SocialTabs, const char*> grids[] = {{SocialTabs::Squads, SQUAD_GRID},
                                                        {SocialTabs::Friends, FRIENDS_GRID},
                                                        {SocialTabs::Leaders, PLAYERS_GRID},
                                                        {SocialTabs::Tournament, TOURNAMENT_GRID}};
    // The template is cloned once for each tab under that tab's name, so every tab has a load
    // helper and a grid of its own.
    for (const auto& [tab, name] : grids) {
        GetTabInfo(tab)->TabGridLoadHelper = CreateGridLoadHelperByCloningGrid(templateGrid, name);
    }
}

void LeaderboardsScreen::OnScreenLoaded() {
    AbstractLeaderboardScreen::OnScreenLoaded();
    panel->SetPanelUnifiedAnchorTopOffset(ANCHOR_OFFSET);
    // Pairs with the call in OnDestroyElement that passes false. Both depend on the same
    // constructor flag, so they must be kept or changed together.
    if (!useScreenTransitions) {
        CleanupScreenTransition(true);
    }
    titleLabel->SetText(Service::Lang->Get(LEADERBOARDS));
    factionSelectorDropDown->Init(FactionToggle::All);
    // Both drop-downs get their callbacks after Init, so a selection made while they are being set
    // up does not start a load through FactionChanged or PlanetChanged.
    factionSelectorDropDown->FactionSelectCallBack = Bind(this, &LeaderboardsScreen::FactionChanged);
    planetSelectionDropDown->Init();
    planetSelectionDropDown->PlanetSelectCallBack = Bind(this, &LeaderboardsScreen::PlanetChanged);
    GetElement<UXElement>("ContainerJewelInvites")->SetVisible(false);
    // The tab's click handler is called directly, so the first tab passes through the same steps
    // as a real click: planet options, list buttons, then TabClicked.
    UXCheckbox* first = GetTabInfo(initialTab)->TabButton;
    if (initialTab == SocialTabs::Tournament) {
        TournamentTabClicked(first, true);
    } else {
        SquadsTabClicked(first, true);
    }
    // Comes after the tab was opened, because the tab handler sets the planet options for that tab
    // and a planet picked earlier would be chosen from options not yet set.
    if (initialPlanet) {
        planetSelectionDropDown->SelectPlanet(initialPlanet);
    }
    navigationRow->SetVisible(true);
}

FactionToggle LeaderboardsScreen::GetSelectedFaction() const {
    return factionSelectorDropDown->GetSelectedFaction();
}

std::string LeaderboardsScreen::GetSelectedPlanetId() const {
    return planetSelectionDropDown->GetSelectedPlanetId();
}

// A radio group reports the tab that goes off as well as the one that comes on, in no fixed order, so only the one
// that comes on sets the filters and buttons.
void LeaderboardsScreen::SquadsTabClicked(UXCheckbox*, bool selected) {
    if (selected) {
        planetSelectionDropDown->SetStatePlanetOptions(SocialTabs::Squads);
        SetListButtons(true, true);
    }
    TabClicked(selected, SocialTabs::Squads);
}

void LeaderboardsScreen::LeadersTabClicked(UXCheckbox*, bool selected) {
    // Selecting the tab that is already open must not touch the filters. SetListButtons would
    // otherwise mark the top 50 as shown again while the grid may hold the rows near the player.
    if (selected && curTab != SocialTabs::Leaders) {
        planetSelectionDropDown->SetStatePlanetOptions(SocialTabs::Leaders);
        SetListButtons(true, false);
    }
    TabClicked(selected, SocialTabs::Leaders);
}

void LeaderboardsScreen::FriendsTabClicked(UXCheckbox*, bool selected) {
    // Friends have neither a top 50 nor a stretch near the player, so all three list buttons are
    // hidden.
    if (selected) {
        planetSelectionDropDown->SetStatePlanetOptions(SocialTabs::Friends);
        SetListButtons(false, false);
    }
    TabClicked(selected, SocialTabs::Friends);
}

void LeaderboardsScreen::TournamentTabClicked(UXCheckbox*, bool selected) {
    if (selected && curTab != SocialTabs::Tournament) {
        planetSelectionDropDown->SetStatePlanetOptions(SocialTabs::Tournament);
        SetListButtons(true, false);
    }
    TabClicked(selected, SocialTabs::Tournament);
}

// Showing the buttons also sets the state that stands for the top 50: Top 50 disabled, Find me
// enabled. After SetListButtons(true, false) the next AddItemsToLeaderboardGrid therefore picks
// DisplayTop50Players. When the buttons are hidden, their enabled states stay as they were.
void LeaderboardsScreen::SetListButtons(bool visible, bool featuredVisible) {
    top50Button->SetVisible(visible);
    findMeButton->SetVisible(visible);
    if (visible) {
        top50Button->SetEnabled(false);
        findMeButton->SetEnabled(true);
    }
    featureSquadButton->SetVisible(featuredVisible);
}

void LeaderboardsScreen::LoadSquads() {
    // Squads are not kept by planet, so the planet id passed here is empty.
    if (Leaderboards()->ShouldRefreshData(PlayerListType::Squads, {})) {
        ResetGrid();
        ProcessingScreen::Show();
        Leaderboards()->UpdateTopSquads(Bind(this, &LeaderboardsScreen::OnGetLBSquads));
        return;
    }
    // A grid that has rows, or is still adding them in steps, is emptied first. Without this the
    // new rows would meet those of the last view.
    if (gridLoadHelper->IsAddedItems || gridLoadHelper->IsBusyAddingItems) {
        ResetGrid();
    }
    AddItemsToLeaderboardGrid();
}

void LeaderboardsScreen::OnGetLBSquads(bool success) {
    if (!success) {
        OnDataUpdateFailure();
        return;
    }
    // The processing screen goes down before the tab is checked, so it also disappears when the
    // player has moved to another tab or closed the screen.
    ProcessingScreen::Hide();
    if (!IsClosedOrClosing() && curTab == SocialTabs::Squads) {
        AddItemsToLeaderboardGrid();
    }
}

// A null planet means all planets and is looked up under the empty id. The processing screen is
// shown even when the data is fresh, because OnPlayersListLoaded still has a step to finish before
// PopulatePlayersOnGrid takes the screen down.
void LeaderboardsScreen::LoadLeaders() {
    PlanetVO* planet = planetSelectionDropDown->GetSelectedPlanet();
    const std::string planetUid = planet ? planet->Uid() : std::string();
    ProcessingScreen::Show();
    if (Leaderboards()->ShouldRefreshData(PlayerListType::Leaders, planetUid)) {
        ResetGrid();
        Leaderboards()->UpdateLeaders(planet, Bind(this, &LeaderboardsScreen::OnGetLBPlayers));
        return;
    }
    if (gridLoadHelper->IsAddedItems || gridLoadHelper->IsBusyAddingItems) {
        ResetGrid();
    }
    // This is the list near the player, or null if none has been made. The rows drawn later are
    // chosen afresh in AddItemsToLeaderboardGrid and may come from the top 50 instead.
    PlayerList* nearMe = GetLeaderboardList();
    OnPlayersListLoaded(nearMe ? &nearMe->List : nullptr, Bind(this, &LeaderboardsScreen::PopulatePlayersOnGrid));
}

void LeaderboardsScreen::OnGetLBPlayers(bool success) {
    if (!success) {
        OnDataUpdateFailure();
        return;
    }
    if (IsClosedOrClosing()) {
        ProcessingScreen::Hide();
        return;
    }
    if (curTab != SocialTabs::Leaders) {
        return;
    }
    PlayerList* nearMe = GetLeaderboardList();
    OnPlayersListLoaded(nearMe ? &nearMe->List : nullptr, Bind(this, &LeaderboardsScreen::PopulatePlayersOnGrid));
}

void LeaderboardsScreen::PopulatePlayersOnGrid() {
    ProcessingScreen::Hide();
    // After the invitations were checked with the server, which the screen may not have outlasted.
    if (IsClosedOrClosing() || curTab != SocialTabs::Leaders) {
        return;
    }
    AddItemsToLeaderboardGrid();
}

void LeaderboardsScreen::LoadTournamentLeaders() {
    PlanetVO* planet = planetSelectionDropDown->GetSelectedPlanet();
    // Conflict lists exist for single planets, with no global one to fall back on. Without a
    // planet there is nothing to ask for, so the grid is left alone.
    if (!planet || planet->Uid().empty()) {
        return;
    }
    if (Leaderboards()->ShouldRefreshData(PlayerListType::TournamentLeaders, planet->Uid())) {
        ResetGrid();
        ProcessingScreen::Show();
        Leaderboards()->UpdateTournamentLeaders(planet, Bind(this, &LeaderboardsScreen::OnGetLBTournament));
        return;
    }
    if (gridLoadHelper->IsAddedItems || gridLoadHelper->IsBusyAddingItems) {
        ResetGrid();
    }
    AddItemsToLeaderboardGrid();
}

void LeaderboardsScreen::OnGetLBTournament(bool success) {
    if (!success) {
        OnDataUpdateFailure();
        return;
    }
    ProcessingScreen::Hide();
    if (!IsClosedOrClosing() && curTab == SocialTabs::Tournament) {
        AddItemsToLeaderboardGrid();
    }
}

// Gives the list near the player for the open tab. On the Leaders tab an empty planet id selects
// the global list, while a planet id selects that planet's entry or null. Squads always give null,
// because their rows are of another type and the callers read SquadsNearMe directly.
LeaderboardsScreen::PlayerList* LeaderboardsScreen::GetLeaderboardList() const {
    const std::string planetUid = GetSelectedPlanetId();
    switch (curTab) {
        case SocialTabs::Tournament:
            return ListOf(Leaderboards()->TournamentLeadersNearMeByPlanet, planetUid);
        case SocialTabs::Leaders:
            return planetUid.empty() ? Leaderboards()->GlobalNearMeLeaders.Get()
                                     : ListOf(Leaderboards()->LeadersNearMeByPlanet, planetUid);
        default:
            return nullptr;
    }
}

// The counterpart of GetLeaderboardList for the top 50, with the same tabs and keys. A tab added
// to one switch needs a case in the other.
LeaderboardsScreen::PlayerList* LeaderboardsScreen::GetTop50List() const {
    const std::string planetUid = GetSelectedPlanetId();
    switch (curTab) {
        case SocialTabs::Tournament:
            return ListOf(Leaderboards()->TournamentLeadersByPlanet, planetUid);
        case SocialTabs::Leaders:
            return planetUid.empty() ? Leaderboards()->GlobalLeaders.Get()
                                     : ListOf(Leaderboards()->LeadersByPlanet, planetUid);
        default:
            return nullptr;
    }
}

void LeaderboardsScreen::AddItemsToLeaderboardGrid() {
    // The button of the list on show is the disabled one. An enabled Top 50 button thus means the
    // player last asked for the rows near them, and a reload keeps that choice.
    if (top50Button->Enabled()) {
        DisplayPlayersNearMe();
    } else {
        DisplayTop50Players();
    }
}

// Begin takes the duration before the alpha, the reverse of this method's own order. Without a
// scroll view nothing is faded, but the timers still run and the rows still change.
void LeaderboardsScreen::FadeList(float alpha, float duration) {
    if (scrollView) {
        widgets::AlphaTween::Begin(scrollView->GetSceneObject(), duration, alpha);
    }
}

void LeaderboardsScreen::StartViewTimer(uint32_t& timerId,
                                        void (LeaderboardsScreen::*callback)(uint32_t, const Cookie&)) {
    // Has to come before the new timer is stored, since it sets both ids to zero. It also leaves
    // one timer at most: a click on Find me 0.2 seconds after Top 50 drops the first callback, and
    // the rows near the player are the ones drawn.
    KillTimers();
    timerId = Service::ViewTimerManager->CreateViewTimer(CALL_BACK_DELAY, false, Bind(this, callback));
}

// An id of zero means no timer is waiting. The ids are reached by address so that each field is
// cleared along with its timer.
void LeaderboardsScreen::KillTimers() {
    for (uint32_t* timerId : {&top50TimerId, &findMeTimerId}) {
        if (*timerId != 0) {
            Service::ViewTimerManager->KillViewTimer(*timerId);
            *timerId = 0;
        }
    }
}

void LeaderboardsScreen::Top50ButtonClicked(UXButton*) {
    DisplayTop50Players();
}

void LeaderboardsScreen::DisplayTop50Players() {
    // The fade and the timer both last 0.5 seconds, so the callback changes the rows when the old
    // ones have just become invisible.
    FadeList(0.0f, ANIM_FADE_OUT);
    StartViewTimer(top50TimerId, &LeaderboardsScreen::OnTimerCallbackTop50);
}

void LeaderboardsScreen::OnTimerCallbackTop50(uint32_t, const Cookie&) {
    // This timer has run, so its id is dropped before anything below can start or kill timers.
    top50TimerId = 0;
    FadeList(1.0f, ANIM_FADE_IN);
    top50Button->SetEnabled(false);
    // EnableFindMeButton reads the enabled state of the Top 50 button to learn which list is
    // shown, so that button has to be disabled first. In the other order the answer would be false
    // after a switch from the rows near the player.
    findMeButton->SetEnabled(EnableFindMeButton());
    if (curTab == SocialTabs::Squads) {
        AddItemsToGrid(Leaderboards()->TopSquads->List, true, true);
        return;
    }
    // If the planet has no list yet, no rows are added, though the fade and the buttons have
    // already been brought up to date.
    if (PlayerList* list = GetTop50List()) {
        AddItemsToGrid(list->List, true, true);
        PositionScrollViewForTop50();
    }
}

// Find me is offered when the top 50 is shown and the player can appear under the present filters.
// On the squad tab that takes a squad, and on the Leaders tab with a planet chosen it takes being
// on that planet. The empty planet id stands for all planets and passes.
bool LeaderboardsScreen::EnableFindMeButton() const {
    const bool top50Shown = !top50Button->Enabled();
    if (top50Shown && curTab == SocialTabs::Squads && !Service::SquadController->StateManager->GetCurrentSquad()) {
        return false;
    }
    const std::string planetUid = GetSelectedPlanetId();
    if (!planetUid.empty() && top50Shown && curTab == SocialTabs::Leaders &&
        !Service::CurrentPlayer->IsCurrentPlanet(planetUid)) {
        return false;
    }
    const FactionToggle faction = GetSelectedFaction();
    const FactionType own = Service::CurrentPlayer->Faction();
    // The faction filter must include the player's own side. A Rovuz player gets true with the
    // filter on All or Rovuz, and false with it on Empire.
    return top50Shown &&
           (faction == FactionToggle::All || (faction == FactionToggle::Rovuz && own == FactionType::Rovuz) ||
            (faction == FactionToggle::Empire && own == FactionType::Empire));
}

void LeaderboardsScreen::FindMeButtonClicked(UXButton*) {
    // Disabled at once rather than when the timer fires, so that a second click during the half
    // second cannot start the fade again.
    findMeButton->SetEnabled(false);
    DisplayPlayersNearMe();
}

void LeaderboardsScreen::DisplayPlayersNearMe() {
    PlayerList* nearMe = GetLeaderboardList();
    if (curTab == SocialTabs::Squads && Leaderboards()->SquadsNearMe->List.empty()) {
        top50Button->SetEnabled(true);
        findMeButton->SetEnabled(false);
        ShowFindMeFailMessage(0);
    }
    // Null and empty are different here. An empty list means the player has no place in it, so the
    // message is shown and no fade starts. A null list goes on to the timer, whose callback draws
    // the squads on their tab and adds nothing on the others.
    if (nearMe && nearMe->List.empty()) {
        top50Button->SetEnabled(true);
        findMeButton->SetEnabled(false);
        ShowFindMeFailMessage(0);
        return;
    }
    FadeList(0.0f, ANIM_FADE_OUT);
    StartViewTimer(findMeTimerId, &LeaderboardsScreen::OnTimerCallbackFindMe);
}

void LeaderboardsScreen::OnTimerCallbackFindMe(uint32_t, const Cookie&) {
    findMeTimerId = 0;
    FadeList(1.0f, ANIM_FADE_IN);
    // From here on the enabled Top 50 button records that the rows near the player are shown,
    // which AddItemsToLeaderboardGrid reads on the next load.
    top50Button->SetEnabled(true);
    findMeButton->SetEnabled(false);
    if (curTab == SocialTabs::Squads) {
        AddItemsToGrid(Leaderboards()->SquadsNearMe->List, false, true);
    } else if (PlayerList* nearMe = GetLeaderboardList()) {
        AddItemsToGrid(nearMe->List, false, true);
    } else {
        return;
    }
    // Reached after rows were added, as a missing list has already returned. There would be no row
    // to scroll to otherwise.
    PositionScrollViewForFindMe();
}

void LeaderboardsScreen::ShowFindMeFailMessage(size_t count) {
    if (count >= 1) {
        return;
    }
    // The conflict message names the selected planet, since a player can be missing from one
    // planet's conflict and present in another's.
    const std::string message =
        curTab == SocialTabs::Tournament
            ? Service::Lang->Get(CONFLICT_FIND_ME_FAIL_MESSAGE, LangUtils::GetPlanetDisplayName(GetSelectedPlanetId()))
            : Service::Lang->Get(FIND_ME_FAIL_MESSAGE);
    AlertScreen::ShowModal(false, std::nullopt, message);
}

// Shared by the three server callbacks. Disabling Top 50 also means that the next successful load
// starts with the top 50.
void LeaderboardsScreen::OnDataUpdateFailure() {
    ProcessingScreen::Hide();
    top50Button->SetEnabled(false);
    findMeButton->SetEnabled(false);
}

void LeaderboardsScreen::FactionChanged(FactionToggle faction) {
    if (IsClosedOrClosing()) {
        return;
    }
    Service::EventManager->SendEvent(EventId::SquadSelect);
    ReloadCurrentTab();
    Service::EventManager->SendEvent(GetTabInfo(curTab)->TabEventId, Text::ToLower(std::string(ToString(faction))));
}

void LeaderboardsScreen::ReloadCurrentTab() {
    // The loader is stopped before the new load starts, so rows still being added under the old
    // filter cannot land among the new ones.
    CancelLoaderAndResetGrid();
    GetTabInfo(curTab)->LoadAction();
}

void LeaderboardsScreen::PlanetChanged(PlanetVO*) {
    if (IsClosedOrClosing()) {
        return;
    }
    Service::EventManager->SendEvent(EventId::SquadSelect);
    GetTabInfo(curTab)->LoadAction();
    top50Button->SetEnabled(false);
    findMeButton->SetEnabled(true);
    // Sent under the open tab's own event id from InitTabInfo, with the planet's tab name as the
    // cookie. FactionChanged uses the same id with the faction name in lower case.
    Service::EventManager->SendEvent(GetTabInfo(curTab)->TabEventId,
                                     planetSelectionDropDown->GetSelectedPlanetTabName());
}

void LeaderboardsScreen::OnRowSelected(AbstractLeaderboardRowView* row) {
    AbstractLeaderboardScreen::OnRowSelected(row);
    Service::EventManager->SendEvent(EventId::UILeaderboardExpand, GetSelectedFactionString());
}

void LeaderboardsScreen::OnVisitClicked(UXButton* button) {
    // A button whose tag holds no string gives an empty player id instead of an error.
    const std::string playerId = button->Tag.TryAs<std::string>().value_or(std::string());
    struct VisitNames {
        SocialTabs tab;
        const char* tabName;
        const char* cookie;
        bool isFriend;
    };
    static constexpr VisitNames NAMES[] = {
        {SocialTabs::Friends, "Leaderboard_Friends", "friends", true},
        {SocialTabs::Squads, "Leaderboard_TopSquads", "squad", false},
        {SocialTabs::Leaders, "Leaderboard_Players", "players", false},
        {SocialTabs::Tournament, "Leaderboard_Tournament", "tournament", false},
    };
    const auto names = std::ranges::find(NAMES, curTab, &VisitNames::tab);
    // For a tab without a row in the table the visit is still announced, with an empty tab name
    // and not as a friend, and the second event is left out.
    const bool known = names != std::end(NAMES);
    Service::EventManager->SendEvent(EventId::VisitPlayer, New<PlayerVisitTag>(false, known && names->isFriend,
                                                                               known ? names->tabName : "", playerId));
    if (known) {
        Service::EventManager->SendEvent(EventId::UILeaderboardVisit, names->cookie);
    }
    AbstractLeaderboardScreen::OnVisitClicked(button);
}

void LeaderboardsScreen::ViewSquadInfoClicked(UXButton* button) {
    Service::EventManager->SendEvent(EventId::UILeaderboardInfo, "squad");
    AbstractLeaderboardScreen::ViewSquadInfoClicked(button);
}

void LeaderboardsScreen::FeatureSquadButtonClicked(UXButton* button) {
    // The screen closes first and the HUD opens the squad panel after a delay, so the panel does
    // not depend on this screen still being there.
    Close(button);
    Service::UXController->HUD->OpenJoinSquadPanelAfterDelay();
    Service::EventManager->SendEvent(EventId::UISquadJoinScreenShown, "leaderboard");
}

void LeaderboardsScreen::OnDestroyElement() {
    if (!useScreenTransitions) {
        CleanupScreenTransition(false);
    }
    // The timers and drop-downs hold callbacks bound to this screen, so they are cut off before it
    // goes. The base class is called last because the steps above still use the screen's controls.
    KillTimers();
    planetSelectionDropDown->DestroyGrid();
    planetSelectionDropDown->PlanetSelectCallBack = nullptr;
    factionSelectorDropDown->FactionSelectCallBack = nullptr;
    AbstractLeaderboardScreen::OnDestroyElement();
}

}  // namespace kelvos
