/*
 * Runs a screen of tabbed social lists. Each tab has its own grid, cloned from one template, and a
 * loader; a tab click parks the old grid off screen, shows and empties the new one and starts the
 * tab's load. The records then go to the loader with a cookie that names tab, faction and planet,
 * and the loader calls back for a row per record. Rows live in rowViews until the next reset, and
 * one at most counts as expanded. Service answers may come late, so their handlers first check
 * that the screen still stands.
 */
#include "game/squads/screens/AbstractLeaderboardScreen.h"

#include "game/board/BuildingController.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/core/time/ViewTimeEngine.h"
#include "game/platform/EnvironmentController.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/squads/SocialDataController.h"
#include "game/squads/SquadController.h"
#include "game/squads/SquadServices.h"
#include "game/squads/SquadStateManager.h"
#include "game/squads/SquadUtils.h"
#include "game/squads/records/PlayerLBEntity.h"
#include "game/squads/records/Squad.h"
#include "game/squads/screens/AbstractLeaderboardRowView.h"
#include "game/squads/screens/LeaderboardRows.h"
#include "game/squads/screens/SquadInfoView.h"
#include "game/staticdata/text/Lang.h"
#include "game/ui/framework/UXUtils.h"
#include "game/ui/framework/controls/BackButtonHelper.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXCheckbox.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/elements/UXSprite.h"
#include "game/ui/framework/lists/UXGrid.h"
#include "game/ui/framework/screens/AlertScreen.h"
#include "game/ui/framework/screens/ProcessingScreen.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/HUD.h"
#include "game/ui/hud/overlays/MiscElementsManager.h"
#include "game/views/camera/CameraManager.h"
#include "game/views/camera/UXCamera.h"
#include "game/views/world/GameUtilsViews.h"
#include "runtime/engine/scene/SceneObject.h"
#include "runtime/widgets/Panel.h"
#include "runtime/widgets/lists/ScrollView.h"

namespace kelvos {

namespace {

// Where a tab's grid waits while another tab is shown, and where the template grid stays as long
// as the screen is open.
const Vec3 OFFSCREEN_GRID_POSITION{AbstractLeaderboardScreen::OFFSCREEN_GRID_X, 0.0f, 0.0f};

// The search starts with the object itself and takes the nearest scroll view on the way up. It
// gives null for a null object or when no ancestor has one.
widgets::ScrollView* ScrollViewAbove(engine::SceneObject* object) {
    for (; object; object = object->Parent()) {
        if (auto* scroll = object->GetComponent<widgets::ScrollView>()) {
            return scroll;
        }
    }
    return nullptr;
}

template <class T>
std::vector<Cookie> FirstEntries(std::vector<Ref<T>>& list) {
    // A list that long is cut in place, so that what the service keeps is what is shown.
    if (list.size() >= AbstractLeaderboardScreen::MAX_ELEMENTS) {
        // The cut leaves one entry fewer than the maximum: if that were 51, a list of 51 or of 80
        // would end up with 50 entries, and one of 50 would stay as it is.
        list.resize(AbstractLeaderboardScreen::MAX_ELEMENTS - 1);
    }
    std::vector<Cookie> items;
    for (T* entry : list) {
        items.emplace_back(entry);
    }
    return items;
}

}  // namespace

AbstractLeaderboardScreen::AbstractLeaderboardScreen() : ClosableScreen("gui_leaderboards") {
    Service::BuildingController->CancelEditModeTimer();
    backButtonHelper = New<BackButtonHelper>(this);
    squadInfoView = New<kelvos::SquadInfoView>(this);
    backButtonHelper->BackButtonCallBack = Bind(this, &AbstractLeaderboardScreen::CheckBackButton);
}

void AbstractLeaderboardScreen::OnCreated() {
    ClosableScreen::OnCreated();
    // The tabs' entries must exist before the layout is loaded, since OnScreenLoaded takes the
    // initial tab out of them.
    InitTabInfo();
}

std::string AbstractLeaderboardScreen::GetTabString() const {
    return std::string(ToString(curTab));
}

// For tabs that have an entry only: at() adds none for a missing one, as operator[] of a map
// would.
SocialTabInfo* AbstractLeaderboardScreen::GetTabInfo(SocialTabs tab) const {
    return tabs.at(tab);
}

std::string AbstractLeaderboardScreen::GetSelectedFactionString() const {
    return Text::ToLower(std::string(ToString(GetSelectedFaction())));
}

AbstractLeaderboardRowView* AbstractLeaderboardScreen::SelectedRow() const {
    return selectedRow;
}

// Asked by handlers of late answers before they touch the screen. Close sets the tab to Empty
// before anything else, so the last test holds from the very start of closing, whatever state the
// transition is in.
bool AbstractLeaderboardScreen::IsClosedOrClosing() const {
    // Once discarded, the layout goes back to the cache, where the next of these screens may already show it.
    return !LiveRoot() || IsClosing() || !Visible() || curTab == SocialTabs::Empty;
}

void AbstractLeaderboardScreen::OnScreenLoaded() {
    squadInfoView->OnScreenLoaded();

    createSquadItemTemplate = GetElement<UXElement>("SquadCreateItem");
    fbItemTemplate = GetElement<UXElement>("SquadFacebookItem");
    itemTemplate = GetElement<UXElement>("SquadItem");
    // The templates serve only to be cloned; each row makes its own clone visible.
    for (UXElement* rowTemplate : {createSquadItemTemplate.Get(), fbItemTemplate.Get(), itemTemplate.Get()}) {
        rowTemplate->SetVisible(false);
    }
    searchOverlay = GetElement<UXElement>("ContainerSearchWindow");
    searchOverlay->SetVisible(false);
    scrollUp = GetElement<UXSprite>("SpriteLeaderboardsPanelScrollUp");
    scrollDown = GetElement<UXSprite>("SpriteLeaderboardsPanelScrollDown");
    titleLabel = GetElement<UXLabel>("LabelLeaderboards");
    container = GetElement<UXElement>("LeaderboardsContainer");
    navigation = GetElement<UXElement>("LeaderboardNavigation");
    navigationRow = GetElement<UXElement>("NavigationRow");
    for (UXElement* shown : {container.Get(), navigation.Get(), navigationRow.Get()}) {
        shown->SetVisible(true);
    }

    // A layout may lack this label, so every use of it checks for null.
    friendsEmptyLabel = GetOptionalElement<UXLabel>(FRIENDS_EMPTY_LABEL);
    if (friendsEmptyLabel) {
        friendsEmptyLabel->SetText(Service::Lang->Get(FRIENDS_LIST_EMPTY));
        friendsEmptyLabel->SetVisible(false);
    }
    panel = GetElement<UXElement>("LeaderboardsPanel");
    // May be null, in which case the scroll to the player's own row ends at its first frame.
    scrollView = ScrollViewAbove(panel->Root());
    InitButtons();

    backButtonHelper->InitWithMultipleElementsLayer({navigation, container});

    // The position has to be read before the template is moved away. EnableGridLoadHelper puts the
    // grid of the open tab there, and OnDestroyElement returns the template to it; read later, it
    // would be the parking place.
    auto* templateGrid = GetElement<UXGrid>("SquadGrid");
    // The tabs' grids are shown where the layout put the template.
    shownGridPosition = templateGrid->LocalPosition();
    templateGrid->BypassLocalPositionOnAdd = true;
    templateGrid->SetLocalPosition(OFFSCREEN_GRID_POSITION);
    templateGrid->SetEnabled(false);
    templateGrid->SetVisible(false);
    InitIndividualGrids(templateGrid);

    if (auto* clip = panel->Root() ? panel->Root()->GetComponent<widgets::Panel>() : nullptr) {
        Vec4 region = clip->ClipRegion();
        region.x = 0.0f;
        clip->SetClipRegion(region);
    }

    // Only shown as chosen here: the subclass opens the tab once its own parts are set up.
    SocialTabInfo* first = GetTabInfo(initialTab);
    // The handler is taken off while the button is marked, so that SetSelected cannot start a load
    // through it, and is put back right after.
    const UXCheckboxSelectedDelegate handler = std::exchange(first->TabButton->OnSelected, nullptr);
    first->TabButton->SetSelected(true);
    first->TabButton->OnSelected = handler;
    // The loader becomes the current one although its grid is still parked. curTab stays
    // untouched, so that the first TabClicked for this tab is not dismissed as a repeat.
    gridLoadHelper = first->TabGridLoadHelper;
}

GridLoadHelper* AbstractLeaderboardScreen::CreateGridLoadHelperByCloningGrid(UXGrid* grid, const std::string& name) {
    // The clone gets the same parent as the original, so that the one stored local position means
    // the same place for every grid. It starts out parked and hidden.
    auto* clone = CloneElement<UXGrid>(grid, name, grid->Root()->Parent());
    clone->BypassLocalPositionOnAdd = true;
    auto* loader = New<GridLoadHelper>(Bind(this, &AbstractLeaderboardScreen::CreateUXElementFromGridItem), clone);
    EnableGridLoadHelper(loader, false);
    Service::EventManager->SendEvent(EventId::AllUXElementsCreated, this);
    return loader;
}

// The three settings change together: a grid that is not current is disabled, hidden and also
// moved off screen.
void AbstractLeaderboardScreen::EnableGridLoadHelper(GridLoadHelper* loader, bool enabled) {
    UXGrid* grid = loader->GetGrid();
    grid->SetEnabled(enabled);
    grid->SetVisible(enabled);
    grid->SetLocalPosition(enabled ? shownGridPosition : OFFSCREEN_GRID_POSITION);
}

void AbstractLeaderboardScreen::DestroyGridLoadHelper(GridLoadHelper* loader, bool destroyGrid) {
    // The grid is fetched before the loader is torn down, as the loader may no longer give it
    // afterwards. The check of the root skips a grid whose scene object is already gone.
    UXGrid* grid = loader->GetGrid();
    loader->OnDestroyElement();
    if (destroyGrid && grid && grid->Root()) {
        DestroyElement(grid);
    }
}

void AbstractLeaderboardScreen::TabClicked(bool selected, SocialTabs tab) {
    // A screen that closes takes touches again as soon as another screen's transition ends, while its own still
    // plays: a tab tapped then would start a load that answers into a screen that is gone.
    if (!selected || tab == curTab || IsClosing() || !LiveRoot()) {
        return;
    }
    // The tab is set before the load starts, because an answer may come at once and
    // PopulateFriendsOnGrid drops answers that do not belong to the current tab.
    curTab = tab;
    SocialTabInfo* info = GetTabInfo(tab);
    // The reset must come before the load: it hides the processing screen and empties the grid, so
    // after LoadAction it would undo what the load has just shown.
    DoTabClickedReset(info->TabGridLoadHelper);
    info->LoadAction();
    // The event carries the tab's own action id if it has one, otherwise the selected faction in
    // lower case.
    Service::EventManager->SendEvent(info->TabEventId, info->EventActionId.empty() ? Cookie(GetSelectedFactionString())
                                                                                   : Cookie(info->EventActionId));
    Service::UXController->MiscElementsManager->TryCloseNonFatalAlertScreen();
    PositionScrollViewForTop50();
    for (const auto& [other, otherInfo] : tabs) {
        if (otherInfo->TabLabel) {
            otherInfo->TabLabel->SetTextColor(other == tab ? UXUtils::COLOR_NAV_TAB_ENABLED
                                                           : UXUtils::COLOR_NAV_TAB_DISABLED);
        }
    }
}

void AbstractLeaderboardScreen::DoTabClickedReset(GridLoadHelper* loader) {
    ProcessingScreen::Hide();
    if (gridLoadHelper) {
        // The old grid is parked while gridLoadHelper still points to its loader. ResetGrid has to
        // wait for the switch, since it empties the grid of whichever loader is current.
        EnableGridLoadHelper(gridLoadHelper, false);
    }
    gridLoadHelper = loader;
    EnableGridLoadHelper(loader, true);
    Service::EventManager->SendEvent(EventId::SquadSelect);
    ResetGrid();
    RepositionGridItems();
    ResetScrollPosition();
}

// All buttons are cleared first so that just one ends up marked. If SetSelected already calls
// TabClicked, the explicit call finds the tab current and does nothing; if not, it makes the
// switch. Forcing the tab that is already open therefore does not reload it.
void AbstractLeaderboardScreen::ForceSwitchTab(SocialTabs tab) {
    for (const auto& [other, info] : tabs) {
        if (info->TabButton) {
            info->TabButton->SetSelected(false);
        }
    }
    GetTabInfo(tab)->TabButton->SetSelected(true);
    TabClicked(true, tab);
}

void AbstractLeaderboardScreen::CleanupRowViews() {
    // A walk of a copy: a row's Destroy may call back into the screen.
    const std::vector<Ref<AbstractLeaderboardRowView>> rows = std::exchange(rowViews, {});
    for (AbstractLeaderboardRowView* row : rows) {
        row->Destroy();
    }
    // The expanded row went with the others; a later click compares against it.
    selectedRow = nullptr;
}

// The row views let go of their elements before the loader clears the grid. Forgetting the
// Facebook row allows AddFBConnectItem to make a new one, which it refuses to do while one is set.
void AbstractLeaderboardScreen::ResetGrid() {
    CleanupRowViews();
    facebookRow = nullptr;
    if (friendsEmptyLabel) {
        friendsEmptyLabel->SetVisible(false);
    }
    if (gridLoadHelper) {
        gridLoadHelper->ResetGrid();
    }
}

// Empties the current tab without leaving it, unlike DoTabClickedReset, which also changes the
// loader.
void AbstractLeaderboardScreen::CancelLoaderAndResetGrid() {
    ProcessingScreen::Hide();
    ResetGrid();
    RepositionGridItems();
    ResetScrollPosition();
}

void AbstractLeaderboardScreen::RepositionGridItems() {
    if (gridLoadHelper) {
        gridLoadHelper->GetGrid()->RepositionItemsFrameDelayed();
    }
}

void AbstractLeaderboardScreen::ResetScrollPosition() {
    if (gridLoadHelper) {
        gridLoadHelper->GetGrid()->ResetScrollViewPosition();
    }
}

void AbstractLeaderboardScreen::HandOverToLoader(const std::vector<Cookie>& items, bool addOverTime) {
    if (items.empty() || !gridLoadHelper) {
        return;
    }
    // The cookie fixes the tab, faction and planet for which the list was loaded. With addOverTime
    // the rows are made bit by bit, and the selection may have changed by then.
    auto* cookie = New<GridDataCookie>(curTab, GetSelectedFaction(), GetSelectedPlanetId());
    if (addOverTime) {
        gridLoadHelper->StartAddingItemOverTime(items, cookie, [](const Cookie&) {});
    } else {
        gridLoadHelper->AddItems(items, cookie);
    }
}

void AbstractLeaderboardScreen::AddItemsToGrid(std::vector<Ref<PlayerLBEntity>>& list, bool addOverTime,
                                               bool resetGrid) {
    // The index is cleared before the hand-over, because the rows set it when they are made;
    // cleared later, it would wipe out a match just found. Passing resetGrid as false keeps what
    // already stands in the grid, as the friends list does for its Facebook row.
    currentPlayerTileIndex = 0;
    if (resetGrid) {
        ResetGrid();
    }
    HandOverToLoader(FirstEntries(list), addOverTime);
    ResetScrollPosition();
}

void AbstractLeaderboardScreen::AddItemsToGrid(std::vector<Ref<Squad>>& list, bool addOverTime, bool resetGrid) {
    currentPlayerTileIndex = 0;
    if (resetGrid) {
        ResetGrid();
    }
    HandOverToLoader(FirstEntries(list), addOverTime);
    ResetScrollPosition();
}

void AbstractLeaderboardScreen::AddItemsToGrid(std::vector<Ref<SquadInvite>>& list, bool addOverTime, bool resetGrid) {
    currentPlayerTileIndex = 0;
    if (resetGrid) {
        ResetGrid();
    }
    HandOverToLoader(FirstEntries(list), addOverTime);
    ResetScrollPosition();
}

// Called by the loader for each record. The type of the record picks the kind of row, and null
// means that the record gets none: its type is unknown, the cookie is not a GridDataCookie, or the
// row's own checks turned it down.
UXElement* AbstractLeaderboardScreen::CreateUXElementFromGridItem(const Cookie& item, const Cookie& cookie,
                                                                  int position) {
    const auto* filter = cookie.TryAs<GridDataCookie>();
    if (!filter) {
        return nullptr;
    }
    if (auto* player = item.TryAs<PlayerLBEntity>()) {
        return AddPlayerRow(player, filter->SelectedTab, filter->SelectedFaction, position, filter->SelectedPlanet);
    }
    if (auto* squad = item.TryAs<Squad>()) {
        return AddSquadRow(squad, filter->SelectedTab, filter->SelectedFaction, position);
    }
    if (auto* invite = item.TryAs<SquadInvite>()) {
        return AddSquadInviteRow(invite, filter->SelectedTab, filter->SelectedFaction, position);
    }
    return nullptr;
}

// The last position let through is MAX_ELEMENTS - 1, so a maximum of 51 would let position 50 pass
// and stop 51. All accepts every faction, an invalid one included, while the other two accept only
// their own.
bool AbstractLeaderboardScreen::PassesFilter(int position, FactionToggle selected, FactionType recordFaction) {
    constexpr int LAST_POSITION = static_cast<int>(MAX_ELEMENTS) - 1;
    if (position > LAST_POSITION) {
        return false;
    }
    return selected == FactionToggle::All ||
           (selected == FactionToggle::Empire && recordFaction == FactionType::Empire) ||
           (selected == FactionToggle::Rovuz && recordFaction == FactionType::Rovuz);
}

UXElement* AbstractLeaderboardScreen::AddPlayerRow(PlayerLBEntity* player, SocialTabs tab, FactionToggle faction,
                                                   int position, const std::string& planetUid) {
    // The checks come before the index is noted: a player who gets no row must not become the
    // target of the scroll to the player's own place.
    if (!player || player->PlayerName.empty() || !PassesFilter(position, faction, player->Faction)) {
        return nullptr;
    }
    if (player->PlayerID == Service::CurrentPlayer->PlayerId) {
        currentPlayerTileIndex = position;
    }
    auto* row = New<LeaderboardRowPlayerView>(this, gridLoadHelper->GetGrid(), itemTemplate, tab, faction, position,
                                              player, planetUid);
    rowViews.emplace_back(row);
    return row->GetItem();
}

UXElement* AbstractLeaderboardScreen::AddSquadRow(Squad* squad, SocialTabs tab, FactionToggle faction, int position) {
    if (!squad || !PassesFilter(position, faction, squad->Faction)) {
        return nullptr;
    }
    // In lists of squads the player's own squad takes the part that the player has in lists of
    // players. Without a squad there is nothing to mark.
    if (const Squad* own = Service::SquadController->StateManager->GetCurrentSquad();
        own && own->SquadID == squad->SquadID) {
        currentPlayerTileIndex = position;
    }
    auto* row =
        New<LeaderboardRowSquadView>(this, gridLoadHelper->GetGrid(), itemTemplate, tab, faction, position, squad);
    rowViews.emplace_back(row);
    return row->GetItem();
}

UXElement* AbstractLeaderboardScreen::AddSquadInviteRow(SquadInvite* invite, SocialTabs tab, FactionToggle faction,
                                                        int position) {
    if (!invite || invite->SquadId.empty()) {
        return nullptr;
    }
    // Only the id is taken from the invite here, so the faction to filter by comes from the
    // squad's record. That record is made if need be, even when the filter then refuses the row.
    Squad* squad = Service::LeaderboardController->GetOrCreateSquad(invite->SquadId);
    if (!PassesFilter(position, faction, squad->Faction)) {
        return nullptr;
    }
    auto* row = New<LeaderboardRowSquadInviteView>(this, gridLoadHelper->GetGrid(), itemTemplate, tab, faction,
                                                   position, squad, invite);
    rowViews.emplace_back(row);
    return row->GetItem();
}

// Works as a toggle. With rows A and B, a click on A selects A; a click on B collapses A and
// selects B; a second click on B collapses B and leaves none selected.
void AbstractLeaderboardScreen::OnRowSelected(AbstractLeaderboardRowView* row) {
    const bool wasSelected = row == selectedRow;
    if (wasSelected) {
        row->Deselect();
    }
    // The walk uses a copy, so a change to rowViews on the way cannot upset it.
    for (AbstractLeaderboardRowView* other :
         std::vector<AbstractLeaderboardRowView*>(rowViews.begin(), rowViews.end())) {
        if (other != row) {
            other->Deselect();
        }
    }
    selectedRow = wasSelected ? nullptr : row;
}

void AbstractLeaderboardScreen::LoadFriends() {
    ResetGrid();
    ProcessingScreen::Show();
    // The callback is set before the update starts, so that an immediate answer finds it. The
    // processing screen shown above stays until one of the two friends handlers hides it.
    Service::ISocialDataController->SetFriendsDetailsCB(Bind(this, &AbstractLeaderboardScreen::OnFriendsListLoaded));
    Service::ISocialDataController->UpdateFriends();
    scrollUp->SetPanelUnifiedAnchorTopOffset(DEFAULT_SCROLL_ARROW_ANCHOR);
}

void AbstractLeaderboardScreen::OnFriendsListLoaded() {
    if (IsClosedOrClosing()) {
        // The processing screen is not part of this one and would stay up after it, so it is
        // hidden here too before the answer is dropped.
        ProcessingScreen::Hide();
        return;
    }
    OnPlayersListLoaded(&Service::LeaderboardController->Friends->List,
                        Bind(this, &AbstractLeaderboardScreen::PopulateFriendsOnGrid));
}

void AbstractLeaderboardScreen::OnPlayersListLoaded(const std::vector<Ref<PlayerLBEntity>>* list,
                                                    Delegate<void()> callback) {
    SquadController* squads = Service::SquadController;
    const Squad* own = squads->StateManager->GetCurrentSquad();
    // Without a list, with invites switched off or without a squad to invite to, there is nothing
    // to ask, and the callback runs at once. Otherwise it is handed on to the check of invites
    // already sent.
    if (!list || !GameConstants::SQUAD_INVITES_ENABLED || !own) {
        callback();
        return;
    }
    const FactionType faction = Service::CurrentPlayer->Faction();
    std::vector<std::string> ids;
    for (const PlayerLBEntity* player : *list) {
        // Only players who could be invited matter. Of a friend with a squad, a squadless one of
        // the other faction and a squadless one of the player's own, just the last is asked about.
        if (player->SquadID.empty() && player->Faction == faction) {
            ids.push_back(player->PlayerID);
        }
    }
    squads->CheckSquadInvitesSentToPlayers(ids, std::move(callback));
}

void AbstractLeaderboardScreen::PopulateFriendsOnGrid() {
    ProcessingScreen::Hide();
    // The tab is checked again because the player may have changed it during the check of invites;
    // the rows would otherwise land in another tab's grid.
    if (IsClosedOrClosing() || curTab != SocialTabs::Friends) {
        return;
    }
    ResetGrid();
    // This row comes first, ahead of the friends, and the test for the empty label depends on
    // whether it was made. It is also why the friends are added below without a reset.
    AddFBConnectItem();
    std::vector<Ref<PlayerLBEntity>>& friends = Service::LeaderboardController->Friends->List;
    // Without friends who play, and without the row that offers to connect, the list says where friends come from.
    if (friendsEmptyLabel) {
        friendsEmptyLabel->SetVisible(friends.empty() && !facebookRow);
    }
    AddItemsToGrid(friends, true, false);
}

void AbstractLeaderboardScreen::AddFBConnectItem() {
    // The row is left out where the game's constant or a restricted profile rules it out. One that
    // is already there keeps a second from being added.
    if (GameConstants::NO_FB_FACTION_CHOICE_ANDROID || Service::EnvironmentController->IsRestrictedProfile() ||
        facebookRow || !gridLoadHelper) {
        return;
    }
    auto* row = New<LeaderboardRowFacebookView>(this, gridLoadHelper->GetGrid(), fbItemTemplate, curTab);
    rowViews.emplace_back(row);
    facebookRow = row;
    gridLoadHelper->AddElement(row->GetItem());
    RepositionGridItems();
    ResetScrollPosition();
}

void AbstractLeaderboardScreen::OnFacebookLoggedIn() {
    // Only the friends tab depends on the login. Its reset also removes the row that offered to
    // connect; PopulateFriendsOnGrid decides anew whether to add it.
    if (curTab == SocialTabs::Friends) {
        CancelLoaderAndResetGrid();
        LoadFriends();
    }
    Service::EventManager->SendEvent(EventId::FacebookLoggedIn, "UI_leaderboard_friends");
}

void AbstractLeaderboardScreen::SetScrollObserved(bool observed) {
    // The flag keeps registering and unregistering in pairs, so callers may ask for either state
    // at any time, as OnDestroyElement does without knowing whether a scroll is running.
    if (observed == observingFrames) {
        return;
    }
    observingFrames = observed;
    if (observed) {
        Service::ViewTimeEngine->RegisterFrameTimeObserver(this);
    } else {
        Service::ViewTimeEngine->UnregisterFrameTimeObserver(this);
    }
}

void AbstractLeaderboardScreen::PositionScrollViewForTop50() {
    // Also stops a scroll that is still on its way to the player's row, which would go on moving
    // the list of the new tab.
    SetScrollObserved(false);
    currentScrollOffset = 0.0f;
}

// Brings the row above the player's own to the top, one step a frame.
void AbstractLeaderboardScreen::PositionScrollViewForFindMe() {
    // Index 0 stands both for a player who has no row and for one whose row is the first; in
    // neither case is there anywhere to scroll.
    if (currentPlayerTileIndex < 1 || !gridLoadHelper) {
        return;
    }
    --currentPlayerTileIndex;
    SetScrollObserved(true);
    // A scale of zero or less counts as 1, which avoids a division by zero. With the index at 6
    // after the step back, a cell height of 120 and a scale of 2, the offset is 6 * 60 = 360.
    const float scale = Service::CameraManager->UXCamera()->Scale();
    currentScrollOffset = static_cast<float>(currentPlayerTileIndex) *
                          (gridLoadHelper->GetGrid()->CellHeight() / (scale > 0.0f ? scale : 1.0f));
}

void AbstractLeaderboardScreen::OnViewFrameTime(float) {
    // The offset is what remains to be travelled, and the step is taken off before the move. With
    // 360 to go and a step of 50, seven moves cover 350; the eighth frame gets to -40 and ends the
    // scroll without moving. The step is per frame and takes no account of the time passed.
    currentScrollOffset -= SCROLL_DELTA;
    if (currentScrollOffset <= 0.0f || !scrollView) {
        SetScrollObserved(false);
        return;
    }
    scrollView->MoveRelative({0.0f, SCROLL_DELTA, 0.0f});
}

void AbstractLeaderboardScreen::OnVisitClicked(UXButton* button) {
    GameUtils::ExitEditState();
    Service::EventManager->SendEvent(EventId::SquadNext);
    // The id is copied out of the button before Close, since the button belongs to the screen that
    // is being closed. It serves both as the result of the screen and as the target of the visit.
    const std::string neighborId = button->Tag.TryAs<std::string>().value_or(std::string());
    Close(neighborId.empty() ? Cookie() : Cookie(neighborId));
    Service::UXController->HUD->DestroySquadScreen();
    Service::NeighborVisitManager->VisitNeighbor(neighborId);
}

void AbstractLeaderboardScreen::ViewSquadInfoClicked(UXButton* button) {
    const std::string squadId = button->Tag.TryAs<std::string>().value_or(std::string());
    squadInfoView->ToggleInfoVisibility(false);
    // Stays up until OnSquadDetailsUpdated hides it, which that handler does first on every path.
    ProcessingScreen::Show();
    Service::LeaderboardController->UpdateSquadDetails(squadId,
                                                       Bind(this, &AbstractLeaderboardScreen::OnSquadDetailsUpdated));
    CheckBackButton();
    Service::EventManager->SendEvent(EventId::SquadNext);
}

void AbstractLeaderboardScreen::OnSquadDetailsUpdated(Squad* squad, bool success) {
    ProcessingScreen::Hide();
    // Tested before the outcome, so that a failure is not reported to a player who has already
    // left the screen.
    if (IsClosedOrClosing()) {
        return;
    }
    if (!success) {
        AlertScreen::ShowModal(false, std::nullopt, Service::Lang->Get(GENERIC_SQUAD_INFO_ISSUE));
        return;
    }
    if (!squad) {
        return;
    }
    // Filled by the check below if it has something to say about joining; the info view gets an
    // empty text otherwise.
    std::optional<std::string> details;
    const bool canJoin = SquadUtils::CanCurrentPlayerJoinSquad(
        Service::CurrentPlayer, Service::SquadController->StateManager->GetCurrentSquad(), squad, Service::Lang,
        details);
    DisplaySquadInfoView(squad, canJoin, details.value_or(std::string()));
}

void AbstractLeaderboardScreen::ViewSquadInfoInviteClicked(UXButton* button) {
    const auto* invite = button->Tag.TryAs<SquadInvite>();
    if (!invite) {
        return;
    }
    // An invite is shown from the record at hand, without asking the server for details first, and
    // without the button to request joining.
    DisplaySquadInfoView(Service::LeaderboardController->GetOrCreateSquad(invite->SquadId), false, {});
    Service::EventManager->SendEvent(EventId::SquadNext);
}

void AbstractLeaderboardScreen::DisplaySquadInfoView(Squad* squad, bool showRequestButton, const std::string& details) {
    // The layer is added before CheckBackButton, which asks the helper whether there is a layer to
    // go back from.
    backButtonHelper->AddLayer(squadInfoView->Container());
    squadInfoView->DisplaySquadInfo(squad, showRequestButton, details);
    CheckBackButton();
}

// Chooses what going back means at the moment: while the helper has a layer to leave, it steps
// back one layer; otherwise the screen's default applies. It has to run after each change of
// layers, or the back button would still act on the former state.
void AbstractLeaderboardScreen::CheckBackButton() {
    if (backButtonHelper->IsBackButtonEnabled()) {
        CurrentBackDelegate = Bind(this, &AbstractLeaderboardScreen::GoBackFromLayer);
        CurrentBackButton = backButtonHelper->GetBackButton();
        return;
    }
    InitDefaultBackDelegate();
}

void AbstractLeaderboardScreen::GoBackFromLayer(UXButton*) {
    backButtonHelper->GoBack();
}

void AbstractLeaderboardScreen::RemoveAndDestroyRow(AbstractLeaderboardRowView* row) {
    // Keeps the row alive to the end of the method: erasing it from rowViews may drop the last
    // other reference, and the row is still compared after that.
    const Ref<AbstractLeaderboardRowView> held = row;
    UXElement* item = row->GetItem();
    if (gridLoadHelper) {
        // The loader lets go of the item before it is destroyed, so that the grid never holds a
        // dead element when it is laid out again.
        gridLoadHelper->RemoveElement(item);
    }
    if (item && item->Root()) {
        DestroyElement(item);
    }
    row->Destroy();
    std::erase(rowViews, held);
    if (selectedRow == row) {
        selectedRow = nullptr;
    }
    RepositionGridItems();
}

void AbstractLeaderboardScreen::OnDestroyElement() {
    // Comes first, so that no frame reaches the screen while its parts are being taken down.
    SetScrollObserved(false);
    CleanupRowViews();
    facebookRow = nullptr;
    squadInfoView->Destroy();
    for (const auto& [tab, info] : tabs) {
        if (info->TabGridLoadHelper) {
            // The tabs' grids are clones made by this screen, so they are destroyed with it; the
            // template belongs to the layout and is only moved back.
            DestroyGridLoadHelper(info->TabGridLoadHelper, true);
        }
        // Load actions and the back callback are cleared so that nothing can call into the screen
        // through them any more.
        info->LoadAction = nullptr;
    }
    backButtonHelper->BackButtonCallBack = nullptr;
    // The layout is cached: the next of these screens must find the template grid where the layout put it.
    if (auto* templateGrid = GetOptionalElement<UXGrid>("SquadGrid")) {
        templateGrid->SetLocalPosition(shownGridPosition);
    }
    ClosableScreen::OnDestroyElement();
}

void AbstractLeaderboardScreen::Close(const Cookie& modalResult) {
    // Set before the base class starts to close, so that IsClosedOrClosing is true at once and
    // answers that arrive from here on are dropped.
    curTab = SocialTabs::Empty;
    ClosableScreen::Close(modalResult);
}

}  // namespace kelvos
