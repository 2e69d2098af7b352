/*
 * Declares one factory object that makes, shows and hides the overlays shared by the home base,
 * battles, the galaxy and the tutorial. Public methods show or attach an overlay and take it down
 * again, the overrides bring in input, events and frame time, and private helpers do the work of
 * one overlay group at a time. The state of a larger group sits in a small struct held by value.
 * What the groups have in common is the claim count on the frame step: an overlay that needs
 * steady updates takes a claim when it shows and has to give it back when it hides. Cloning from
 * the layout has to wait until loading has ended.
 */
#pragma once

#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"
#include "game/core/time/TimeObservers.h"
#include "game/economy/rules/TimedEventUtils.h"
#include "game/startup/assets/AssetHandle.h"
#include "game/ui/framework/elements/UXFactory.h"
#include "game/ui/hud/overlays/BuildingTooltipKind.h"
#include "game/ui/hud/overlays/CurrencyTrayType.h"
#include "game/views/camera/input/IUserInputObserver.h"

namespace kelvos::widgets {
// The types declared ahead here can be named only through pointers, references and Ref. A member
// held by value needs the full header among the includes above.
class Panel;
}  // namespace kelvos::widgets

namespace kelvos::engine {
class Animation;
class ClipPlayer;
class SceneObject;
class Texture;
}  // namespace kelvos::engine

namespace kelvos {

class BuildingTooltip;
class ClosableScreen;
class Entity;
class EventTickerView;
class IState;
class LabelFader;
class ObjectiveProgress;
class Planet;
class RaidDefenseController;
class RegionHighlight;
class TimedEventCountdownHelper;
class UXAnchor;
class UXButton;
class UXGrid;
class UXLabel;
class UXSlider;
class UXSprite;
class UXTable;
class UXTexture;
class WarBuffVO;

using MiscConfirmDelegate = Delegate<void(bool accepted)>;

// The factory of every overlay that belongs to no screen. One layout, "gui_misc", holds their
// templates. The bodies are split by overlay: each group below names its source file.
class MiscElementsManager final : public UXFactory,
                                  public virtual IViewFrameTimeObserver,
                                  public virtual IUserInputObserver {
public:
    // These two are the default times of ShowPlayerInstructions without an id. The overload that
    // takes an id has no defaults, so its callers must pass both times.
    static constexpr float INSTRUCTIONS_SHOWTIME = 4.0f;
    static constexpr float INSTRUCTIONS_FADETIME = 0.5f;

    // The callback is told once when loading has ended; IsLoaded says whether it went well.
    MiscElementsManager(Delegate<void(const Cookie&)> onCompleteCallback, const Cookie& onCompleteCookie);

    // Loading, the frame step, the scrim and the currency tray: MiscElementsManager.cpp
    void Loaded();
    void OnDestroyElement() override;
    // Takes or releases one claim on the frame step, which runs while any claim is open.
    void EnableFrameTimeObserving(bool enable);
    // Stops coming once the last claim is released, so an overlay that has to follow something on
    // the screen must hold a claim of its own for as long as it shows.
    void OnViewFrameTime(float dt) override;
    EatResponse OnEvent(EventId id, const Cookie& cookie) override;
    EatResponse OnPress(int id, engine::SceneObject* target, Vec2 screenPosition, Vec3 groundPosition) override;
    EatResponse OnDrag(int id, engine::SceneObject* target, Vec2 screenPosition, Vec3 groundPosition) override;
    EatResponse OnRelease(int id) override;
    EatResponse OnScroll(float delta, Vec2 screenPosition) override;
    // Answers the scrim, or null while the layout is not loaded.
    UXElement* ShowScrim(bool show, bool visibleBG = true);
    ClosableScreen* GetNonFatalClosableScreen() const;
    void TryCloseNonFatalAlertScreen();
    void AttachCurrencyTrayToScreen(UXElement* screenRoot, CurrencyTrayType type);
    void UpdateCurrencyTrayContents(UXElement* screenRoot);
    void DetachCurrencyTray();
    engine::ClipPlayer* AddScreenTransitionAnimation(engine::SceneObject* sceneObject);
    UXTexture* CloneUXTexture(UXElement* original, const std::string& name, engine::SceneObject* parent);
    UXLabel* CloneUXLabel(UXElement* original, const std::string& name, engine::SceneObject* parent);
    UXButton* CloneUXButton(UXElement* original, const std::string& name, engine::SceneObject* parent);
    UXSprite* GetChildElementSprite(UXElement* parentElement, const std::string& spriteName);
    UXLabel* GetChildElementLabel(UXElement* parentElement, const std::string& labelName);
    void DestroyMiscElement(UXElement* element);

    // Lines of text for the player, and the toast: MiscInstructions.cpp
    void ShowPlayerInstructions(const std::string& instructions, float showTime = INSTRUCTIONS_SHOWTIME,
                                float fadeTime = INSTRUCTIONS_FADETIME);
    // Replaces an earlier instruction of the same non-empty id.
    void ShowPlayerInstructions(const std::string& id, const std::string& instructions, float showTime, float fadeTime);
    void ShowPlayerInstructionsError(const std::string& instructions);
    void ShowPlayerInstructionsWithColor(const std::string& instructions, const Color& color);
    void ShowAnimatedPlayerInstructions(const std::string& instructions, float animateTime, float delay = 0);
    void HidePlayerInstructions();
    UXLabel* GetPlayerInstructionsLabelBasedOnGameState();
    UXElement* GetPlayerInstructionsPanelBasedOnGameState();
    void ShowObjectiveToast(ObjectiveProgress* objProgress);
    void ShowToast(const std::string& title, const std::string& status, const std::string& crateName);
    void HideObjectiveToast();
    bool CanShowToast(IState* currentState) const;

    // Tooltips of buttons; any touch closes the first five: MiscTooltips.cpp
    void ShowHudTooltip(UXElement* element);
    void HideHudTooltip();
    void ShowSquadLevelTooltip(UXElement* element);
    void HideSquadLevelToolTip();
    void ShowSameFactionMatchMakingTooltip(UXElement* element, const std::string& sameFactionString);
    void HideSameFactionMatchMakingToolTip();
    void ShowHudFactionIconTooltip(UXElement* element);
    void HideHudFactionIconToolTip();
    bool IsHudFactionIconTooltipVisible() const;
    void ShowHudBuffToolTip(UXElement* element, const std::vector<WarBuffVO*>& buffs, bool rightSide);
    void HideHudBuffToolTip();
    void ShowTroopCounter(UXElement* troopButton, int currentCount, int maxCount);
    void HideTroopCounter();
    void ShowTroopTooltip(UXElement* troopButton, const std::string& localizedText);
    void HideTroopTooltip();
    void PositionElementRelatively(UXElement* element, UXElement* targetElement);

    // The tutorial's frame, arrow and finger: MiscHighlights.cpp
    void HighlightButton(UXElement* button, const std::string& arrowPosition);
    void HighlightRegion(float boardX, float boardZ, int width, int depth);
    void HideHighlight();
    void AlignArrow(const Vec3& position);
    // x and y run from 0 to 1 across the screen.
    void ShowArrowOnScreen(float x, float y);
    void HideArrow();
    UXElement* GetButtonHighlight() const;
    void ShowFingerAnimation(float boardX, float boardZ);
    void HideFingerAnimation();

    // What hangs over the world, and the buttons that confirm a placement: MiscWorldOverlays.cpp
    void EnsureHealthSliderPool();
    // Ends the pooled mode: from here on CreateHealthSlider clones each bar instead of taking it
    // from a fixed stock, until the pool is ensured again.
    void ReleaseHealthSliderPool();
    // Null when the battle's pool has run dry.
    UXSlider* CreateHealthSlider(const std::string& name, engine::SceneObject* parent, bool forShields);
    // Health and shield bars have separate pools and the slider itself is not asked for its kind,
    // so forShields must have the same value here as it had in CreateHealthSlider.
    void DestroyHealthSlider(UXSlider* slider, bool forShields);
    UXElement* CreateUpgradeFlag(const std::string& name, engine::SceneObject* parent, bool prestige);
    void DestroyUpgradeFlag(UXElement* flag);
    BuildingTooltip* CreateGeneralTooltip(const std::string& name, engine::SceneObject* parent);
    BuildingTooltip* CreateBubbleTooltip(const std::string& name, engine::SceneObject* parent);
    BuildingTooltip* CreateHQBubbleTooltip(const std::string& name, engine::SceneObject* parent);
    BuildingTooltip* CreateShardUpgradeTooltip(const std::string& name, engine::SceneObject* parent);
    BuildingTooltip* CreateBubbleRepairTooltip(const std::string& name, engine::SceneObject* parent);
    BuildingTooltip* CreateProgressTooltip(const std::string& name, engine::SceneObject* parent);
    BuildingTooltip* CreateIconProgressTooltip(const std::string& name, engine::SceneObject* parent);
    // The one counterpart to all the Create...Tooltip methods above, whatever kind of tooltip they
    // made.
    void DestroyBuildingTooltip(BuildingTooltip* buildingTooltip);
    UXLabel* CreateGameBoardLabel(const std::string& name, UXElement* parent);
    UXLabel* CreateCollectionLabel(const std::string& name, UXElement* parent);
    UXElement* CreateLongPress(const std::string& name, UXAnchor* anchor);
    UXElement* CreateDebugCursor(const std::string& name, UXAnchor* anchor);
    UXSprite* GetTelvaneLoader(UXElement* newParent);
    // The callback's argument tells whether the placement was accepted, so one delegate serves
    // both buttons.
    void ShowConfirmGroup(Entity* building, MiscConfirmDelegate callback);
    void HideConfirmGroup();
    void EnableConfirmGroupAcceptButton(bool enable);

    // The rings, labels and locks on the planets of the galaxy: MiscPlanetOverlays.cpp
    void PrepareGalaxyPlanetUI();
    void HideGalaxyPlanetUI();
    void AttachPlanetFrontUI(Planet* planet);
    // Asks for the attached planet's front overlay, which is filled on the next frame.
    void ShowPlanetFrontUI(Planet* planet);
    void PanBetweenPlanets();
    void ClearPlanetFrontUI();
    void UpdateFrontPlanetEventTimer();
    void CreatePlanetBackgroundUI(Planet* planet);
    void DestroyPlanetBackgroundUI(Planet* planetToDestroy);
    void DestroyAllPlanetBackgroundUI();
    void ShowPlanetBackUI(Planet* planet);
    void HidePlanetBackUI(Planet* planet);
    void CreatePlanetLockedUI(Planet* planet);
    void ShowPlanetLockedUI();
    void HidePlanetLockedUI();
    void DestroyPlanetLockedUI();
    void ShowGalaxyCloseButton(Delegate<void()> callback);
    void HideGalaxyCloseButton();
    void SetGalaxyCloseButtonVisible(bool visible);

    // What the event ticker reports: MiscEventTicker.cpp
    void SetEventTickerViewVisible(bool visible);
    // Builds the ticker anew from the current game state. Calling it while the ticker is up is
    // fine, because each group of lines is hidden before it is shown, which keeps timers and frame
    // step claims from piling up. During a neighbor visit, or while the episode widget is active,
    // it hides the ticker.
    void ShowEventsTickerView();
    // Destroys the view, stops the pending timers and gives back the claims of the raid and squad
    // war lines. It may be called when no ticker is up.
    void HideEventsTickerView();
    // Loads the conflict lines into the view, which is created if need be, but starts none of the
    // timers that reveal them.
    void AddGalaxyTournamentStatus();
    // Takes down the whole ticker, with the raid and squad war lines, and not just the conflicts.
    void RemoveGalaxyTournamentStatus();
    // Stops the reveal and marks the conflicts inactive. The view and the lines stored in it stay
    // as they are.
    void HideGalaxyTournamentStatus();
    // Reports that the conflicts have been loaded and not hidden since. It says nothing about how
    // many there are: a load that finds no conflict to list still makes this true.
    bool IsGalaxyTournamentStatusVisible() const;
    // The controller must not be null, as it is asked at once whether raids are accessible. It is
    // remembered, so later shows of the ticker can bring the raid line back without another call.
    void AddRaidsTickerStatus(RaidDefenseController* raidController);
    // Drops only the wait for a raid that is still too far off. A raid line already showing stays.
    void CancelWaitForRaidTime();
    // Shows the line only in the war base editor. In other states the call makes sure that the
    // view exists and releases the claim of an earlier line.
    void AddSquadWarTickerStatus();

    bool EnableCancelBuildingPlacement = true;

protected:
    void OnCreated() override;

private:
    using SliderPool = std::optional<std::deque<Ref<UXSlider>>>;

    // A tooltip remembers whether it was open when the last touch began. That touch has closed it,
    // and the click that follows on the tooltip's own button must not open it again.
    struct ButtonTooltip {
        Ref<UXElement> element;
        Ref<UXLabel> label;
        bool wasVisible = false;
    };

    struct Toast {
        Ref<UXElement> element;
        Ref<UXElement> widget;
        uint32_t displayTimerId = 0;
        uint32_t hideTimerId = 0;
        // From the show until the end of the hiding.
        bool isUp = false;
        bool checkPendingObjective = false;
    };

    struct Highlight {
        Ref<UXElement> frame;
        Ref<engine::SceneObject> arrowHolder;
        Ref<UXElement> target;
        Ref<RegionHighlight> region;
        bool startedAnim = false;
        uint32_t hideTimerId = 0;
    };

    struct Finger {
        Ref<UXElement> element;
        float boardX = 0;
        float boardZ = 0;
        float age = 0;
    };

    struct Placement {
        Ref<engine::SceneObject> group;
        Ref<UXButton> cancelButton;
        Ref<UXButton> acceptButton;
        Ref<Entity> building;
        MiscConfirmDelegate callback;
        // Being optional, it keeps "no height yet" apart from a real height of 0.
        std::optional<float> heightOffGround;
    };

    // ShowPlanetFrontUI only asks for the overlay, and CanBeShown is the stage between that
    // request and the frame that fills the overlay and makes it Shown.
    enum class GalaxyFrontPlanetUIState { Hidden, CanBeShown, Shown };

    struct FrontPlanet {
        Ref<engine::SceneObject> group;
        Ref<UXElement> overlay;
        Ref<UXLabel> populationLabel;
        Ref<UXGrid> friendsGrid;
        std::vector<Ref<engine::Texture>> friendPictures;
        Ref<TimedEventCountdownHelper> countdown;
        Ref<Planet> planet;
        // Outlasts `planet`, so that the overlay keeps following while it fades.
        Ref<engine::SceneObject> attachedObject;
        GalaxyFrontPlanetUIState state = GalaxyFrontPlanetUIState::Hidden;
    };

    // Ties an overlay to its planet, so that it can be found again when only the planet is known.
    // Background and locked overlays use the same pair but are kept in separate lists, so one
    // planet may stand in both.
    struct PlanetOverlay {
        Ref<Planet> planet;
        Ref<UXElement> element;
    };

    // The widths that the layout gives the planet inside each kind of overlay.
    struct PlanetSizes {
        float front = 0;
        float back = 0;
        float imminent = 0;
        float locked = 0;
    };

    // State shared by the three groups of ticker lines. The view comes and goes with the ticker,
    // whereas the raid controller is kept when the ticker is hidden. The positions of the lines
    // are not stored here: they are worked out from the counts whenever a line is written or read.
    struct Ticker {
        // Null while the ticker is hidden. The checks for the raid and squad war lines include it,
        // so both count as 0 lines without a view.
        Ref<EventTickerView> view;
        // Null until AddRaidsTickerStatus hands over a controller, and until then no raid line
        // shows and no wait for one begins.
        Ref<RaidDefenseController> raids;
        // The controller's answer when it was last asked. UpdateRaidTickerView compares it with
        // the present answer to notice that a raid has begun or ended.
        bool raidAvailable = false;
        // Each of these two lines holds a claim on the frame step while it shows.
        bool showingRaid = false;
        // Set together with taking the claim and cleared together with releasing it. Changing the
        // flag alone would leave a claim open for good or release one that belongs to another
        // overlay.
        bool showingSquadWar = false;
        // Runs until the next raid comes within the notice time. As with the ids below, 0 means
        // that no timer is pending.
        uint32_t raidTimerId = 0;
        // Conflicts that have something to say, as counted by the last load. One whose reward has
        // been collected is left out.
        int conflictCount = 0;
        // Set by loading the conflicts, cleared by hiding them. The timer callbacks test it before
        // they touch the view, which may be gone by then.
        bool conflictsActive = false;
        // The reveal has two waits: this timer ends with the title, and its callback starts the
        // next one, which ends with the lines. While this id is not 0, no second reveal is begun.
        uint32_t conflictTitleTimerId = 0;
        uint32_t conflictShowTimerId = 0;
    };

    // MiscElementsManager.cpp
    void OnAssetLoaded();
    void InitScrim();
    // The scrim's button covers the whole screen, at whatever size the window has now.
    void FillScreenWithScrim();
    void InitCurrencyTray();
    void CurrencyTrayResize(UXElement* screenRoot);
    void OnScrimButtonClicked();

    // MiscInstructions.cpp
    void InitPlayerInstructionElements();
    void InitToast();
    void RemoveInstruction(const std::string& id);
    // For a window that opens while lines are up.
    void RaiseInstructionsOverOpenWindow();
    void OnLabelFaderComplete(LabelFader* fader);
    void PlayAnimatedInstruction(UXElement* panel, float animateTime);
    void OnAnimationComplete(uint32_t timerId, const Cookie& panel);
    void UpdateToast();
    void DisableToast();

    // MiscTooltips.cpp
    void InitTooltips();
    void CloneHudTooltip(ButtonTooltip& tooltip, const std::string& name);
    void CloseTooltipsOnTouch();
    void PutAway(const ButtonTooltip& tooltip);
    void MoveIfOnScreen(UXElement* element, const Vec3& worldPosition) const;
    void OnBuffToolTipTableRepositioned();

    // MiscHighlights.cpp
    void InitHighlights();
    engine::SceneObject* HighlightShapeParent();
    engine::SceneObject* ChooseHighlightShape(UXElement* button);
    void PlaceHighlightArrow(UXElement* button, const std::string& arrowPosition);
    void FollowHighlightedButton();
    void DestroyRegionHighlight();
    void OnHideHighlightFinish();
    void UpdateFingerPosition(float dt);

    // MiscWorldOverlays.cpp
    void InitWorldOverlays();
    void InitConfirmGroup();
    void CreatePool(SliderPool& pool, const std::string& templateName, int size, const std::string& name);
    void ReleasePool(SliderPool& pool);
    BuildingTooltip* CreateBuildingTooltip(const std::string& templateName, const std::string& name,
                                           engine::SceneObject* parent, BuildingTooltipKind kind);
    void OnConfirmButtonClicked(UXButton* button);
    void PlaceConfirmGroup();

    // MiscPlanetOverlays.cpp
    void SetupPlanetGalaxyUI();
    void AttachFrontUIInternal(Planet* planet);
    void DetachFrontUI(const std::string& trigger);
    void SetFrontUIColorBasedOnEventState(TimedEventState state);
    void LoadFriendPictures(Planet* planet);
    void OnGetFriendPicture(engine::Texture* texture, const Cookie& target);
    void ClearFriendsPicGrid();
    UXElement* ClonePlanetOverlay(Planet* planet, const std::string& templateName, const std::string& holderName,
                                  size_t number);
    void DestroyPlanetOverlay(UXElement* element);
    UXElement* GetPlanetBackUIElement(Planet* planet) const;
    void TryToHideCurrentPlanetText(Planet* planet);
    void UpdatePlanetUIPosition();
    void ScalePlanet(Planet* planet) const;
    void OnPlanetsGalaxyCloseClicked();

    // MiscEventTicker.cpp
    void EnsureTickerView();
    // Uses the view without a test, so callers create it or check for it first.
    void RevealTickerWithoutTitle();
    // Answers 0 or 1, which is also the index of the squad war line: it stands first without a
    // raid line and second with one.
    int GetTotalRaidsDisplayCount() const;
    // Doubles as the index of the first conflict, since the conflicts come after the raid and
    // squad war lines.
    int GetTotalNonConflictTickerDisplayCount() const;
    // Never exceeds the number of lines that the view can hold, however many conflicts are live.
    int GetTotalTickerDisplayCount() const;
    void ShowGalaxyTournamentStatus();
    // Needs an existing view. The raid's line has to be loaded after this, because this load
    // stores the blank status that the raid fills.
    void LoadConflictMedalsData();
    void ShowGalaxyTournamentStatusCallBack();
    void AnimateGalaxyTournamentStatus();
    void OnGalaxyConflictStatusClicked(UXButton* button);
    // True when a raid line could be shown at all, however far off the raid is. TryWaitForRaidTime
    // relies on this weaker test, since it runs while the countdown is not yet due.
    bool IsRaidTickerAvailable() const;
    bool IsRaidCountdownReady() const;
    // Adds the notice time to IsRaidTickerAvailable. The count of raid lines follows from this
    // answer, so the indices of the other lines shift when it changes.
    bool CanShowRaidTickerStatus() const;
    void ShowRaidsTickerStatus();
    void HideRaidsTickerStatus();
    // Needs a controller, and a view if raids are accessible. Answers false, with nothing changed,
    // when they are not, and the caller must then take no claim for the line.
    bool LoadRaidsData();
    void SetupRaidInfo();
    void UpdateRaidTimer();
    void UpdateRaidTickerView();
    void TryWaitForRaidTime();
    void OnShowRaidTimer();
    void OnRaidTickerStatusClicked();
    bool CanShowSquadWarPrepPhaseStatus() const;
    void ShowSquadWarBeginStatus();
    void HideSquadWarBeginStatus();
    void UpdateSquadWarTimer();

    Delegate<void(const Cookie&)> onCompleteCallback;
    Cookie onCompleteCookie;
    AssetHandle assetHandle{};
    // The number of open claims on the frame step. It is a count and not a flag because several
    // overlays may need the step at once, and hiding one must not stop the others. Each claim
    // taken has to be released exactly once.
    int observerCount = 0;

    Ref<UXElement> scrimElement;
    Ref<UXButton> scrimButton;
    Ref<UXSprite> scrimSprite;
    Ref<UXElement> currencyTray;
    Ref<UXTable> currencyTrayTable;
    // One tray and one type are kept for the whole game, not one for each screen that shows them.
    CurrencyTrayType currencyTrayType = CurrencyTrayType::Default;
    Ref<engine::SceneObject> transitioner;

    // Newest first.
    std::vector<Ref<LabelFader>> playerInstructionsList;
    std::vector<Ref<UXElement>> animatedPlayerInstructionsList;
    int playerInstructionsAutoInc = 0;
    Toast toast;

    ButtonTooltip hudTooltip;
    ButtonTooltip squadLevelTooltip;
    ButtonTooltip sameFactionTooltip;
    ButtonTooltip factionIconTooltip;
    ButtonTooltip buffTooltip;
    Ref<widgets::Panel> squadLevelTooltipPanel;
    float buffTooltipBGHeight = 0;
    float buffTooltipOffsetX = 0;

    Highlight highlight;
    Finger finger;

    // Absent outside battles, when bars are cloned one by one.
    SliderPool healthSliderPool;
    // An empty pool differs from an absent one: empty means that the battle's bars are all in use
    // and a request gets null, absent means that a request clones a new bar.
    SliderPool shieldSliderPool;
    // One queue for each tooltip kind, indexed by the enum's value. The kinds must therefore count
    // up from 0 without gaps and Count must stay last, or an index would fall outside the array.
    std::array<std::deque<Ref<engine::SceneObject>>, static_cast<size_t>(BuildingTooltipKind::Count)> tooltipPool;
    Placement placement;

    FrontPlanet front;
    PlanetSizes planetSizes;
    std::vector<PlanetOverlay> planetBackUIList;
    std::vector<PlanetOverlay> planetLockedUIList;
    std::vector<Ref<TimedEventCountdownHelper>> eventCountdowns;
    Ref<UXButton> galaxyCloseBtn;
    Delegate<void()> closePlanetsGalaxyCallback;

    Ticker ticker;
};

}  // namespace kelvos
