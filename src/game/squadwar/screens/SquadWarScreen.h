/*
 * Declares the war board's screen, which reacts to three sources: game events through OnEvent, a
 * one-second clock through OnViewClockTime, and clicks on its own buttons. All of them work on the
 * same element references, which are filled while the screen loads and of which the grids are
 * released in OnDestroyElement. The flags loaded and observing mark how far that life cycle has
 * come. The methods for phases, squads and buff bases are kept apart in groups, and the phase
 * handlers call into the other two whenever they redraw.
 */
#pragma once

#include "game/core/IEventObserver.h"
#include "game/core/time/TimeObservers.h"
#include "game/squadwar/SquadWarData.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/ui/framework/screens/ClosableScreen.h"

namespace kelvos {

class GeometryProjector;
class UXButton;
class UXCheckbox;
class UXElement;
class UXGrid;
class UXLabel;
class UXSprite;
class WarBuffVO;

// The screen over the war board: the phase with its countdown, the player's preparation and remaining
// attacks, both squads with their members and scores, the buff bases by owner, the grace alerts, the next
// war's button and the hand-off to the war's end.
class SquadWarScreen final : public ClosableScreen, public virtual IViewClockTimeObserver {
public:
    static constexpr const char* ASSET_NAME = "gui_squadwar";
    // Red for the timer during the fighting, in parts of one: 0.8470588 is 216 of 255.
    static constexpr Color TEXT_ACTION_TIMER_COLOR{0.8470588f, 0.0f, 0.0f, 1.0f};
    // Blue for the cooldown on the same label: 17, 180 and 236 of 255.
    static constexpr Color TEXT_COOLDOWN_TIMER_COLOR{0.06666667f, 0.7058824f, 0.9254902f, 1.0f};

    SquadWarScreen();

    void OnDestroyElement() override;
    EatResponse OnEvent(EventId id, const Cookie& cookie) override;
    bool IsFullScreen() const override { return true; }
    void OnScreenLoaded() override;
    void InitButtons() override;
    // Leaves through CloseSquadWarScreen, so that closing also ends the war board mode.
    void HandleClose(UXButton* button) override;
    // Filters out clicks during a change of world before the base class handles them.
    void OnCloseButtonClicked(UXButton* button) override;
    void OnViewClockTime(float dt) override;

    // Does nothing, and does not call onComplete, when AllowClose refuses.
    void CloseSquadWarScreen(Delegate<void()> onComplete);
    void TryShowWarEndedScreen();
    // Changes the label only; the running countdown is not affected. Negative seconds are shown as
    // 0.
    void SetTimeRemaining(int32_t seconds, SquadWarStatusType phase);
    void SetBattleMessageCount(int32_t count);
    // Can be negative between the start of a countdown whose end has already passed and the next
    // clock tick, which brings it to 0.
    int32_t PhaseTimeRemaining() const { return phaseTimeRemaining; }

    // The squads' lists and scores.
    void UpdateWarElements();
    void RefreshFilterCheckboxForSquad(SquadWarSquadType side);

    // The buff base strip.
    void SetBuffBaseUI(SquadWarStatusType phase);
    void UpdateBuffOwnership(bool cleanUp);
    void DeselectAllBuffBases();

private:
    // The squads' panels compose their names from a prefix, a side word and a faction suffix.
    static constexpr const char* SQUAD_PLAYER = "Player";
    static constexpr const char* SQUAD_OPPONENT = "Opponent";
    static constexpr const char* FACTION_EMPIRE_SUFFIX = "Emp";
    static constexpr const char* FACTION_ROVUZ_SUFFIX = "Rov";
    static constexpr int32_t SORT_FACTOR = 10000;

    static const char* SideWord(SquadWarSquadType side);
    static const char* FactionSuffix(FactionType faction);

    // Phases.
    void InitPrepPhase();
    void InitActionAndCooldownPhase();
    // Picks the handler for a phase; a status without one leaves the screen as it is.
    void ShowCurrentPhase(SquadWarStatusType phase);
    void ShowPrepPhase();
    void ShowPrepGracePhase();
    void ShowActionPhase();
    void ShowActionGracePhase();
    void ShowCooldownPhase();
    // Shared by the preparation and its grace period; showButtons decides on the edit and request
    // buttons together.
    void ShowPreparation(SquadWarStatusType phase, bool showButtons, int32_t endTime);
    // Shared by the action phase, its grace period and the cooldown. It does not check for a war
    // itself, so callers do that first.
    void ShowFighting(SquadWarStatusType phase, int32_t endTime, const Color& timerColor);
    void ShowFiltersAndDropdowns();
    // Takes a server time stamp in seconds, not a duration, and stores the difference to the
    // server clock.
    void StartCountdown(SquadWarStatusType phase, int32_t endTime);
    void UpdateRequestTroopsLabel();
    void ShowGracePeriodAlertScreen(SquadWarStatusType phase, int32_t endTimeStamp);
    // Neither argument is used; what happens depends on the war's status at the time of closing.
    void OnGracePeriodAlertScreenClosed(const Cookie& result, const Cookie& cookie);
    void CloseGracePeriodAlertScreen();
    void OnEditWarBaseButtonClicked(UXButton* button);
    void OnRequestTroopsButtonClicked(UXButton* button);
    void OnStartNewWarClicked(UXButton* button);
    void OnInfoButtonClicked(UXButton* button);
    void OnSquadScreenOpenedOrClosed(bool opened);
    // May return without having left: if the world is changing, it registers for
    // WorldInTransitionComplete and OnEvent calls it again.
    void GoHomeOnceTheWorldStands();

    // Squads.
    void InitSquadLists();
    void PopulateSquadMemberGrid(SquadWarSquadType side);
    void CreateSquadMemberGridItem(UXGrid* grid, SquadWarParticipantState* participant, FactionType faction,
                                   const std::string& side, int32_t order);
    void UpdateSquadWarStats(SquadWarSquadType side);
    void InitDynamicElements(SquadWarSquadType side);
    void UpdateDynamicElements(const std::string& sideAndSuffix, bool visible);
    void TogglePlayerList(UXButton* button);
    void ToggleOpponentList(UXButton* button);
    void ToggleList(UXElement* panel, UXElement* dropdown);
    void OnFilterPlayerCheckboxSelected(UXCheckbox* checkbox, bool selected);
    void OnFilterOpponentCheckboxSelected(UXCheckbox* checkbox, bool selected);
    void OnSquadMemberItemButtonClicked(UXButton* row);
    UXGrid* GridOf(SquadWarSquadType side) const;

    // Buff bases.
    void InitBuffBaseUI();
    void DestroyOldBuffElements();
    void CreateBuffBaseElement(UXGrid* grid, const WarBuffVO* record, const std::string& planetSpriteName,
                               SquadWarBuffBaseData* buffBase, const std::string& iconName,
                               const std::string& levelLabelName, const std::string& lockName,
                               std::optional<SquadWarSquadType> side);
    void ShowCapturedElements(SquadWarSquadType side, FactionType faction, int32_t heldCount);
    void SetCapturedCaption(SquadWarSquadType side, FactionType faction, const std::string& textId);
    void DisableAllBuffBaseGrids();
    static void DisableBuffBasesInGrid(UXGrid* grid);
    static void DeselectBuffBasesInGrid(UXGrid* grid);
    void OnBuffBaseClicked(UXCheckbox* item, bool selected);
    void RecenterBuffGrids();
    void FindCapturedElements();

    // Seconds left in the phase shown, set by StartCountdown and lowered by one at each clock
    // tick.
    int32_t phaseTimeRemaining = 0;
    // True from the end of the Init calls until OnDestroyElement; OnEvent touches the layout only
    // in between.
    bool loaded = false;
    // True while the event and clock observers are registered, so that they are released exactly
    // once.
    bool observing = false;
    Ref<UXElement> groupPrepPhase;
    Ref<UXElement> groupWarTimer;
    Ref<UXElement> groupFilter;
    // Serves the preparation and its grace period.
    Ref<UXLabel> labelPrepTimer;
    // Serves the action phase, its grace period and the cooldown, which is why its colour is set
    // anew each time.
    Ref<UXLabel> labelActionAndCooldownTimer;
    Ref<UXElement> groupBattleMessageCount;
    Ref<UXLabel> labelBattleMessageCount;
    Ref<UXLabel> labelAttacksRemaining;
    Ref<UXElement> attacksRemainingBg;
    // Hidden from loading; the cooldown phase shows it if a new search may be prepared.
    Ref<UXButton> btnStartNewWar;
    Ref<UXLabel> labelBtnStartNewWar;
    std::vector<Ref<GeometryProjector>> projectors;

    // Null until the lists are set up and again after OnDestroyElement, which scrolls both grids
    // back and clears them first.
    Ref<UXGrid> playerGrid;
    Ref<UXGrid> opponentGrid;
    Ref<UXElement> dropdownPlayerGroup;
    Ref<UXElement> dropdownOpponentGroup;
    Ref<UXElement> panelPlayerList;
    Ref<UXElement> panelOpponentList;
    Ref<UXCheckbox> buttonFilterPlayer;
    Ref<UXCheckbox> buttonFilterOpponent;

    // Released in OnDestroyElement after DestroyOldBuffElements has run.
    Ref<UXGrid> gridBuffPlayerPlanets;
    Ref<UXGrid> gridBuffNeutralPlanets;
    Ref<UXGrid> gridBuffOpponentPlanets;
    Ref<UXLabel> labelBuffNeutralPlanets;
    // By side and then by suffix: index 0 is "Rov", 1 is "Emp".
    std::array<std::array<Ref<UXLabel>, 2>, 2> labelCaptured;
    std::array<std::array<Ref<UXElement>, 2>, 2> spriteCapturedBgGlow;
    std::array<std::array<Ref<UXElement>, 2>, 2> groupCaptured;
    std::array<std::array<Ref<UXElement>, 2>, 2> groupCapturedGlow;
};

}  // namespace kelvos
