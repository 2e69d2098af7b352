/*
 * Declares the shared base of the social list screens, which leaves the tabs, the grid of each tab
 * and the faction and planet choice to subclasses through pure virtual methods. Players, squads
 * and invites enter through the AddItemsToGrid overloads and have matching private row builders.
 * The loader, the row list, the selected row and the scroll offset are single members that follow
 * the current tab, while per-tab data sits in the tabs map. Code that holds on to any of them
 * across a tab switch may be looking at another list.
 */
#pragma once

#include "game/core/time/TimeObservers.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/ui/framework/controls/SocialTabInfo.h"
#include "game/ui/framework/lists/GridLoadHelper.h"
#include "game/ui/framework/screens/ClosableScreen.h"

namespace kelvos::widgets {
class ScrollView;
}  // namespace kelvos::widgets

namespace kelvos {

class AbstractLeaderboardRowView;
class BackButtonHelper;
class LeaderboardRowFacebookView;
class PlayerLBEntity;
class Squad;
class SquadInfoView;
class SquadInvite;
class UXButton;
class UXCheckbox;
class UXElement;
class UXGrid;
class UXLabel;
class UXSprite;

// The common machinery of the social list screens: one list at a time under a row of tabs, each tab with its own
// grid cloned from one template and filled over several frames, at most one row expanded, a faction filter, the
// scroll to the player's own row, the friends list, visits and the squad information overlay.
//
// Made in two steps: the subclass's tabs are registered in OnCreated, once the object is whole.
class AbstractLeaderboardScreen : public ClosableScreen, public virtual IViewFrameTimeObserver {
public:
    // A list of this many entries or more is cut to one fewer.
    static constexpr size_t MAX_ELEMENTS = 51;
    static constexpr float SCROLL_DELTA = 30.0f;
    static constexpr int DEFAULT_SCROLL_ARROW_ANCHOR = -4;
    static constexpr int SEARCH_SCROLL_ARROW_ANCHOR = -175;
    static constexpr float OFFSCREEN_GRID_X = 3000.0f;
    static constexpr const char* GENERIC_SQUAD_INFO_ISSUE = "GENERIC_SQUAD_INFO_ISSUE";
    static constexpr const char* FRIENDS_LIST_EMPTY = "FRIENDS_LIST_EMPTY";
    static constexpr const char* FRIENDS_EMPTY_LABEL = "LabelFriendsEmpty";

    // Elements are found by plain strings, so a rename in the screen's layout is not caught at
    // compile time and has to be repeated here.
    static constexpr const char* SQUADS_TAB_BUTTON = "BtnSquads";
    static constexpr const char* SQUADS_TAB_LABEL = "LabelSquads";
    static constexpr const char* LEADERS_TAB_BUTTON = "BtnLeaders";
    static constexpr const char* LEADERS_TAB_LABEL = "LabelBtnLeaders";
    static constexpr const char* FRIENDS_TAB_BUTTON = "BtnFriends";
    static constexpr const char* FRIENDS_TAB_LABEL = "LabelBtnFriends";
    static constexpr const char* TOURNAMENT_TAB_BUTTON = "BtnTournament";
    static constexpr const char* TOURNAMENT_TAB_LABEL = "LabelBtnTournament";
    static constexpr const char* SORT_TOP_BUTTON = "BtnSortTop";
    static constexpr const char* SORT_TOP_LABEL = "LabelBtnSortTop";
    static constexpr const char* FIND_ME_BUTTON = "BtnFindMe";
    static constexpr const char* FIND_ME_LABEL = "LabelBtnFindMe";
    static constexpr const char* FEATURED_SQUADS_BUTTON = "BtnFeaturedSquads";
    static constexpr const char* FEATURED_SQUADS_LABEL = "LabelBtnFeaturedSquads";
    static constexpr const char* SQUAD_GRID = "LBSquadGrid";
    static constexpr const char* FRIENDS_GRID = "LBFriendsGrid";
    static constexpr const char* PLAYERS_GRID = "LBPlayersGrid";
    static constexpr const char* TOURNAMENT_GRID = "LBTournamentGrid";

    // A virtual call made from this constructor would not reach a subclass's override, and
    // InitTabInfo has no body here, so tab setup has to wait for OnCreated.
    AbstractLeaderboardScreen();
    void OnCreated() override;

    void OnViewFrameTime(float dt) override;
    virtual void InitTabInfo() = 0;
    virtual void InitIndividualGrids(UXGrid* templateGrid) = 0;
    virtual void OnRowSelected(AbstractLeaderboardRowView* row);
    // Returns the player's choice, which is a different type from the FactionType a record
    // carries; PassesFilter takes one of each.
    virtual FactionToggle GetSelectedFaction() const = 0;
    // Empty for no planet.
    virtual std::string GetSelectedPlanetId() const = 0;
    virtual void OnVisitClicked(UXButton* button);
    virtual void ViewSquadInfoClicked(UXButton* button);

    void OnDestroyElement() override;
    bool IsFullScreen() const override { return true; }
    void OnScreenLoaded() override;
    void Close(const Cookie& modalResult) override;

    std::string GetTabString() const;
    // The Ref stays in the tabs map, so the caller gets a borrowed pointer and must not treat it
    // as its own.
    SocialTabInfo* GetTabInfo(SocialTabs tab) const;
    std::string GetSelectedFactionString() const;
    // Gives SocialTabs::Empty until a tab has been set, so callers need to cope with that value
    // early on.
    SocialTabs CurrentTab() const { return curTab; }
    bool IsClosedOrClosing() const;
    void CheckBackButton();

    void TabClicked(bool selected, SocialTabs tab);
    void ForceSwitchTab(SocialTabs tab);
    void ResetGrid();
    void CancelLoaderAndResetGrid();
    void RepositionGridItems();
    // The work is split with OnFriendsListLoaded and PopulateFriendsOnGrid, so code after this
    // call must not assume that the friends' rows are in the grid.
    void LoadFriends();
    // Cuts a list of MAX_ELEMENTS or more entries in place, the service's own list included.
    void AddItemsToGrid(std::vector<Ref<PlayerLBEntity>>& list, bool addOverTime, bool resetGrid);
    // Takes the list by non-const reference like the player overload, so the caller's vector may
    // come back shorter: with MAX_ELEMENTS at 51, a list of 60 is cut to 50, while one of 50 stays
    // whole.
    void AddItemsToGrid(std::vector<Ref<Squad>>& list, bool addOverTime, bool resetGrid);
    void AddItemsToGrid(std::vector<Ref<SquadInvite>>& list, bool addOverTime, bool resetGrid);
    void AddFBConnectItem();
    // A row can be held by rowViews and by selectedRow at once, so a change here has to account
    // for both, or the leftover Ref keeps a removed row alive.
    void RemoveAndDestroyRow(AbstractLeaderboardRowView* row);
    void DisplaySquadInfoView(Squad* squad, bool showRequestButton, const std::string& details);
    void ViewSquadInfoInviteClicked(UXButton* button);
    void OnFacebookLoggedIn();
    void PositionScrollViewForTop50();
    void PositionScrollViewForFindMe();
    // Refreshes which of the listed players the squad has invited already, then calls back.
    void OnPlayersListLoaded(const std::vector<Ref<PlayerLBEntity>>* list, Delegate<void()> callback);

    // The rows of the grid now shown.
    const std::vector<Ref<AbstractLeaderboardRowView>>& RowViews() const { return rowViews; }
    AbstractLeaderboardRowView* SelectedRow() const;
    // One member serves whichever tab is current, so ask again after a tab switch instead of
    // keeping the pointer.
    GridLoadHelper* CurrentGridLoadHelper() const { return gridLoadHelper; }
    SquadInfoView* GetSquadInfoView() const { return squadInfoView; }

protected:
    GridLoadHelper* CreateGridLoadHelperByCloningGrid(UXGrid* grid, const std::string& name);
    void EnableGridLoadHelper(GridLoadHelper* loader, bool enabled);
    void DestroyGridLoadHelper(GridLoadHelper* loader, bool destroyGrid);
    void ResetScrollPosition();

    Ref<GridLoadHelper> gridLoadHelper;
    Ref<widgets::ScrollView> scrollView;
    OrderedMap<SocialTabs, Ref<SocialTabInfo>> tabs;
    SocialTabs initialTab = SocialTabs::Empty;
    Ref<kelvos::SquadInfoView> squadInfoView;
    Ref<BackButtonHelper> backButtonHelper;
    // RowViews() hands this vector out by reference. A caller that removes rows while looping over
    // it would be left with invalid iterators, so such a loop needs a copy.
    std::vector<Ref<AbstractLeaderboardRowView>> rowViews;
    Ref<AbstractLeaderboardRowView> selectedRow;
    Ref<LeaderboardRowFacebookView> facebookRow;
    Ref<UXElement> itemTemplate;
    Ref<UXElement> createSquadItemTemplate;
    Ref<UXElement> fbItemTemplate;
    Ref<UXLabel> titleLabel;
    Ref<UXElement> container;
    Ref<UXElement> navigation;
    Ref<UXElement> navigationRow;
    Ref<UXElement> panel;
    Ref<UXElement> searchOverlay;
    Ref<UXSprite> scrollUp;
    Ref<UXSprite> scrollDown;
    Ref<UXLabel> friendsEmptyLabel;
    SocialTabs curTab = SocialTabs::Empty;
    // Zero is both the start value and the index of a first tile, so it cannot by itself tell
    // whether the player's row was found.
    int32_t currentPlayerTileIndex = 0;
    float currentScrollOffset = 0.0f;

private:
    void DoTabClickedReset(GridLoadHelper* loader);
    void CleanupRowViews();
    // Cookie gives players, squads and invites one common type, so a single hand-over can serve
    // every AddItemsToGrid overload.
    void HandOverToLoader(const std::vector<Cookie>& items, bool addOverTime);
    UXElement* CreateUXElementFromGridItem(const Cookie& item, const Cookie& cookie, int position);
    // Static, so it reads no screen state: the caller has to pass in the selected toggle.
    static bool PassesFilter(int position, FactionToggle selected, FactionType recordFaction);
    // Only this builder takes a planet; squad and invite rows are made without one. An empty
    // planetUid means no planet, as in GetSelectedPlanetId.
    UXElement* AddPlayerRow(PlayerLBEntity* player, SocialTabs tab, FactionToggle faction, int position,
                            const std::string& planetUid);
    UXElement* AddSquadRow(Squad* squad, SocialTabs tab, FactionToggle faction, int position);
    UXElement* AddSquadInviteRow(SquadInvite* invite, SocialTabs tab, FactionToggle faction, int position);
    void OnFriendsListLoaded();
    void PopulateFriendsOnGrid();
    // The outcome comes as a flag, so a failed update arrives here as well as a good one.
    void OnSquadDetailsUpdated(Squad* squad, bool success);
    void GoBackFromLayer(UXButton* button);
    void SetScrollObserved(bool observed);

    // Has to change together with the frame observer's registration; if the two drift apart, the
    // screen could register twice or never unregister.
    bool observingFrames = false;
    Vec3 shownGridPosition;
};

}  // namespace kelvos
