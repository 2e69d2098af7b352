/*
 * Declares a leaderboard screen built on AbstractLeaderboardScreen, which supplies the tabs, grids
 * and rows, while the overrides here add the filters and the two list views. The public constants
 * are text keys and timings. The private methods fall into tab handlers, loaders with their server
 * callbacks, and display steps that run through a view timer. Loaders choose the data, display
 * steps choose which part of it is drawn.
 */
#pragma once

#include "game/squads/screens/AbstractLeaderboardScreen.h"

namespace kelvos {

class FactionSelectorDropDown;
class PlanetSelectionDropDown;
class PlanetVO;
class PlayerLBEntity;
template <class T>
class LeaderboardList;

// The full-screen leaderboards: top squads, top players of all planets or of one, the player's friends and, while
// one runs, a planet's conflict; each filtered by faction, as the top 50 or as the stretch around the player.
class LeaderboardsScreen final : public AbstractLeaderboardScreen {
public:
    static constexpr const char* FIND_ME_FAIL_MESSAGE = "FIND_ME_FAIL_MESSAGE";
    static constexpr const char* CONFLICT_FIND_ME_FAIL_MESSAGE = "CONFLICT_FIND_ME_FAIL_MESSAGE";
    static constexpr const char* LEADERBOARDS = "LEADERBOARDS";
    static constexpr const char* SQUADS = "s_Squads";
    static constexpr const char* LEADERS = "s_Leaders";
    static constexpr const char* FRIENDS = "s_Friends";
    static constexpr const char* CONFLICTS = "s_Conflicts";
    static constexpr const char* TOP_50 = "leaderboard_top_50";
    static constexpr const char* FIND_ME = "leaderboard_find_me";
    static constexpr const char* FEATURED = "s_Featured";
    static constexpr int ANCHOR_OFFSET = -76;
    // Must not be longer than CALL_BACK_DELAY, or the rows would change while the old ones are
    // still partly visible. A much shorter fade would leave the list blank until the timer fires.
    static constexpr float ANIM_FADE_OUT = 0.5f;
    static constexpr float ANIM_FADE_IN = 0.5f;
    static constexpr float CALL_BACK_DELAY = 0.5f;

    // An empty planet id means no planet is chosen in advance. With useTransition false the screen
    // also clears up the transition itself, on load and again on destroy.
    explicit LeaderboardsScreen(bool useTransition = true, const std::string& initialPlanetId = {});

    void OnDestroyElement() override;
    bool WantTransitions() const override { return useScreenTransitions; }
    void OnScreenLoaded() override;
    void InitButtons() override;
    void InitTabInfo() override;
    void InitIndividualGrids(UXGrid* templateGrid) override;
    void OnRowSelected(AbstractLeaderboardRowView* row) override;
    FactionToggle GetSelectedFaction() const override;
    std::string GetSelectedPlanetId() const override;
    void OnVisitClicked(UXButton* button) override;
    void ViewSquadInfoClicked(UXButton* button) override;

    UXButton* Top50Button() const { return top50Button; }
    UXButton* FindMeButton() const { return findMeButton; }

private:
    using PlayerList = LeaderboardList<PlayerLBEntity>;

    void SquadsTabClicked(UXCheckbox* toggle, bool selected);
    void LeadersTabClicked(UXCheckbox* toggle, bool selected);
    void FriendsTabClicked(UXCheckbox* toggle, bool selected);
    void TournamentTabClicked(UXCheckbox* toggle, bool selected);
    void SetListButtons(bool visible, bool featuredVisible);
    void Top50ButtonClicked(UXButton* button);
    void FindMeButtonClicked(UXButton* button);
    void FeatureSquadButtonClicked(UXButton* button);
    void FactionChanged(FactionToggle faction);
    void PlanetChanged(PlanetVO* planet);
    void ReloadCurrentTab();

    void LoadSquads();
    void OnGetLBSquads(bool success);
    void LoadLeaders();
    void OnGetLBPlayers(bool success);
    void PopulatePlayersOnGrid();
    void LoadTournamentLeaders();
    void OnGetLBTournament(bool success);
    // This and GetTop50List may return null, both for a tab without such a list and for a planet
    // whose list has not been made.
    PlayerList* GetLeaderboardList() const;
    PlayerList* GetTop50List() const;
    void AddItemsToLeaderboardGrid();
    void DisplayTop50Players();
    void OnTimerCallbackTop50(uint32_t timerId, const Cookie& cookie);
    bool EnableFindMeButton() const;
    void DisplayPlayersNearMe();
    void OnTimerCallbackFindMe(uint32_t timerId, const Cookie& cookie);
    void ShowFindMeFailMessage(size_t count);
    void OnDataUpdateFailure();
    void FadeList(float alpha, float duration);
    // The id is taken by reference so that the caller's field receives the new timer and
    // KillTimers can find it later.
    void StartViewTimer(uint32_t& timerId, void (LeaderboardsScreen::*callback)(uint32_t, const Cookie&));
    void KillTimers();

    // Both drop-downs are created in the constructor but set up in OnScreenLoaded, so until then
    // they have no callbacks to this screen.
    Ref<FactionSelectorDropDown> factionSelectorDropDown;
    Ref<PlanetSelectionDropDown> planetSelectionDropDown;
    Ref<UXButton> top50Button;
    Ref<UXButton> findMeButton;
    Ref<UXButton> featureSquadButton;
    bool useScreenTransitions;
    Ref<PlanetVO> initialPlanet;
    // Zero means that no timer is waiting. StartViewTimer clears both ids before it sets one, so
    // at most one of the two is non-zero.
    uint32_t top50TimerId = 0;
    uint32_t findMeTimerId = 0;
};

}  // namespace kelvos
