#pragma once

#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"
#include "game/core/diagnostics/IPerformanceObserver.h"
#include "game/core/time/TimeObservers.h"
#include "game/galaxy/CampaignScreenSection.h"
#include "game/startup/assets/AssetHandle.h"
#include "game/ui/framework/elements/UXFactory.h"

namespace kelvos::engine {
class Animation;
class Animator;
class ClipPlayer;
class KobitMoment;
}  // namespace kelvos::engine

namespace kelvos {

class Anim;
class BuildingTypeVO;
struct ContextButtonPlan;
class ContextButtonTag;
class DeployableTroopControl;
class GamePlayer;
class HUDBaseLayoutToolView;
class HUDResourceView;
class HudConfig;
class IState;
class JewelControl;
class KobitMoment;
class ScreenBase;
class SmartEntity;
class SquadSlidingScreen;
class UXButton;
class UXCheckbox;
class UXGrid;
class UXLabel;
class UXSprite;

// The heads-up display that lies over the world in every game state.
//
// It is one layout, "gui_hud", at the bottom of the screen stack. A game state chooses what shows
// by handing a set of element names to ConfigureControls; everything else only fills elements in.
// The bodies are split by topic: each group below names its source file.
class HUD final : public UXFactory,
                  public virtual IViewFrameTimeObserver,
                  public virtual IViewClockTimeObserver,
                  public virtual IPerformanceObserver {
public:
    static constexpr const char* SQUAD_TROOPS_ID = "squadTroops";

    HUD();

    // Loading, element sets and visibility: HUD.cpp
    void ConfigureControls(HudConfig* config);
    void RefreshView() override;
    // A write during the bring-in animation takes effect when the animation ends.
    void SetVisible(bool visible) override;
    bool HiddenInQueue() const override;
    void SetHiddenInQueue(bool hidden) override;
    bool ReadyToToggleVisiblity() const;
    void SetReadyToToggleVisiblity(bool ready);
    void AnimateControls(bool bringIn, float speed);
    void OnDestroyElement() override;

    // Events and the one-second clock: HUDEvents.cpp
    EatResponse OnEvent(EventId id, const Cookie& cookie) override;
    void OnViewClockTime(float dt) override;

    // Counters, information panels, timers and Kobits: HUDPanels.cpp
    void RefreshAllResourceViews(bool animate);
    void RefreshResourceView(const std::string& resourceKey, bool animate);
    void OnViewFrameTime(float dt) override;
    void RefreshPlayerSocialInformation();
    void RefreshCurrentPlayerLevel();
    void RefreshPlayerMedals();
    void RefreshCurrentPlayerBG();
    void RefreshBaseName();
    void RefreshTimerView(int seconds, bool warning);
    void RefreshReplayTimerView(int seconds);
    void ShowCountdown(bool enable);
    void SetCountdownTime(float remaining, float duration);
    void UpdateKobitCount();
    void ShowKobitPurchaseScreen();
    bool AttemptToShowFactionFlipInfo();
    void ToggleExitEditModeButton(bool show);

    // The buttons of the home base, their badges and the squad screen: HUDHomeButtons.cpp
    void OpenBattleLog();
    void OpenLeaderBoard();
    void OpenConflictLeaderBoardWithPlanet(const std::string& planetId);
    void OpenPlanetViewScreen(CampaignScreenSection setSection = CampaignScreenSection::Main);
    void OpenJoinSquadPanel();
    void OpenJoinSquadPanelAfterDelay();
    void OpenSquadMessageScreen();
    void OpenSquadAdvancementScreen();
    void OnHomeButtonClicked(UXButton* button);
    void UpdateSquadJewelCount();
    void HideLogJewel();
    void HideStoreJewel();
    int GetBadgeCount() const;
    void CreateSquadScreen();
    void DestroySquadScreen();
    void PrepForSquadScreenCreate();
    void SetSquadScreenVisibility(bool visible);
    void SetSquadScreenAlwaysOnTop(bool onTop);
    void SlideSquadScreenOpen();
    void SlideSquadScreenClosed();
    void SlideSquadScreenClosedInstantly();
    bool IsSquadScreenOpenAndCloseable() const;
    bool IsSquadScreenOpenOrOpeningAndCloseable() const;
    void InitialNavigationCenterPlanetSelect(SmartEntity* entity, BuildingTypeVO* buildingTypeVO,
                                             Delegate<void(const Cookie&, const Cookie&)> callback);

    // The row of buttons under the selected building: HUDContextButtons.cpp
    void ShowContextButtons(SmartEntity* selectedBuilding);
    void ToggleContextButton(const std::string& contextId, bool enabled);
    // The ids of the row as it stands, left to right.
    std::vector<std::string> ShownContextIds() const;
    // Taps the button of that id in the row, as the player would, dimmed or not. False when the row has none.
    bool TapContextButton(const std::string& contextId);

    // What those buttons do: HUDContextActions.cpp
    void OnContextButtonClicked(UXButton* button);
    void OpenSquadBuildingInfoScreen(SmartEntity* building);
    ScreenBase* CreatePrizeInventoryScreen();
    void CancelContractOnBuilding(SmartEntity* selectedBuilding);
    void MaybeShowFinishContractScreen(SmartEntity* selectedBuilding);

    // The deployment bar: HUDDeploymentBar.cpp
    bool IsElementProvidedTroop(UXElement* element);
    void FullyDisableDeployableControls(bool hideTroopCounts);
    void FullyEnableDeployablControls();
    void UpdateTroopCount(const std::string& uid);
    void UpdateSpecialAttackCount(const std::string& uid);
    void UpdateHeroCount(const std::string& uid);
    void UpdateChampionCount(const std::string& uid);
    void UpdateCreatureCount(const std::string& uid);
    void DisableHeroDeploys();
    void DisableSquadDeploy();
    void DisableSpecialAttacks();
    void DeselectAllDeployableControlers();
    void DelayPrestigeInfoSwitch();

    // Stars, loot, replay and squad war controls: HUDBattleStatus.cpp
    UXElement* GetDamageStarAnchor() const;
    UXElement* GetDamageStarAnimator() const;
    UXLabel* GetDamageStarLabel() const;
    void UpdateDamageValue(int percentage);
    void UpdateDamageStars(int numEarnedStars);
    void ResetDamageStars();
    bool AreBattleStarsVisible() const;
    void RefreshLoot();
    void UpdateMedalsAvailable(int gain, int lose);
    void UpdateTournamentRatingBattleDelta(int gain, int lose, const std::string& planetId);
    void UpdateCurrentReplaySpeedUI();
    void ShowReplayTimer();
    void EnableNextBattleButton();
    void OnEndBattleButtonClicked(UXButton* button);
    void UpdateWarAttackState();
    void OnSquadWarAttackResultCallback(const Cookie& result, const Cookie& cookie);

    // The diagnostic overlay: HUDPerformance.cpp
    void TogglePerformanceDisplay(bool isFPS);
    void OnPerformanceFPS(float fps) override;
    void OnPerformanceFPeak(uint32_t fpeak) override;
    void OnPerformanceMemRsvd(uint32_t bytes) override;
    void OnPerformanceMemUsed(uint32_t bytes) override;
    void OnPerformanceMemTexture(uint32_t bytes) override;
    void OnPerformanceMemMesh(uint32_t bytes) override;
    void OnPerformanceMemAudio(uint32_t bytes) override;
    void OnPerformanceMemAnimation(uint32_t bytes) override;
    void OnPerformanceMemMaterials(uint32_t bytes) override;
    void OnPerformanceDeviceMemUsage(int64_t bytes) override;

    // The set last applied. It is the caller's own object: edits show at the next RefreshView.
    Ref<HudConfig> CurrentHudConfig;
    Ref<HUDBaseLayoutToolView> BaseLayoutToolView;

protected:
    void OnCreated() override;

private:
    // A faction badge: a standard sprite, and the upgraded ones in their plain and prestige looks.
    struct FactionBadge {
        Ref<UXSprite> standard;
        std::array<Ref<UXSprite>, 2> rovuzUpgrades;
        std::array<Ref<UXSprite>, 2> empireUpgrades;

        void Show(const std::string& icon, bool upgraded, bool empire) const;
    };

    // The player's panel and the visited neighbour's have the same parts.
    struct OwnerPanel {
        Ref<UXElement> group;
        Ref<UXLabel> name;
        Ref<UXLabel> squadName;
        Ref<UXLabel> level;
        Ref<UXLabel> medals;
        FactionBadge badge;
    };

    struct OpponentPanel {
        Ref<UXElement> group;
        Ref<UXLabel> baseName;
        Ref<UXLabel> level;
        Ref<UXSprite> levelBackground;
        FactionBadge badge;
    };

    struct Jewels {
        Ref<JewelControl> clans;
        Ref<JewelControl> log;
        Ref<JewelControl> store;
        Ref<JewelControl> leiSticker;
        Ref<JewelControl> battle;
        Ref<JewelControl> telvane;
        Ref<JewelControl> war;
        Ref<JewelControl> warPrep;
    };

    enum class CardKind { Troop, Starship, Hero, Champion, Creature };
    using UnitCounts = OrderedMap<std::string, int>;

    // HUD.cpp
    void OnAssetLoaded();
    void BindPanels();
    void BindJewels();
    void BindButtons();
    void BindBattleElements();
    void BuildGenericElementList();
    void ShowGenericElements();
    void PlaceCounters();
    void ConfigureBattleControls();
    void ConfigureHomeControls();
    void UpdateObservers(bool visible);
    void OnAnimationComplete();
    static bool DoesBaseContainNonPrestigeWalls();

    // HUDEvents.cpp
    bool HandleHomeEvent(EventId id, const Cookie& cookie);
    bool HandleSquadEvent(EventId id, const Cookie& cookie);
    bool HandleBattleEvent(EventId id, const Cookie& cookie);
    void OnGameStateChanged();
    void OnScreenClosing(const Cookie& screen);
    void OnSquadChanged();
    void RefreshSelectedContextButtons();

    // HUDPanels.cpp
    void RefreshFactionIconVisibility(int rating, const std::string& factionUpgradeIcon, GamePlayer* worldOwner);
    void RefreshOpponentBadge();
    void SetOpponentLevelVisibility(bool visible);
    void UpdateProtectionTimeLabel();
    void StopTickingCounters();
    void OnKobitButtonClicked();
    void OnBuyKobit(const Cookie& result, const Cookie& cookie);
    void OnTooltipButtonClicked(UXButton* button);
    void OnBaseScoreButtonClicked(UXButton* button);
    void OnEditButtonClicked(UXButton* button);
    void OnToggleWallUpgradeFlagsButtonClicked();

    // HUDHomeButtons.cpp
    void OnBattleButtonClicked();
    void OnLogButtonClicked();
    void OnLeaderboardButtonClicked();
    void OnTelvaneButtonClicked();
    void OnSettingsButtonClicked();
    void OnSquadsButtonClicked();
    void OnStoreButtonClicked();
    void OnCrystalButtonClicked();
    void OnShieldButtonClicked();
    void OnWarButtonClicked();
    void OnSpecialPromotionButtonClicked();
    void UpdateStoreJewel();
    void UpdateStoreSticker();
    void UpdateLogJewel();
    void UpdateTelvaneJewel();
    void UpdateTelvaneButtonVisibility(bool visible);
    void UpdateWarButton();
    void UpdateTargetedBundleButtonVisibility();
    void UpdateTargetedBundleViewTimer();
    void UpdatePromoGlowForVisibility();
    void RestartPromoButtonGlow();
    void ShowPromoButtonGlowEffect();
    void StopPromoButtonGlowEffect();
    static bool ShouldDestroyOrHideHomeStateUI(IState* state);

    // HUDContextButtons.cpp
    void PoolContextButtons();
    void SlideContextButtonsIn(bool isBaseLayoutToolMode);
    ContextButtonTag* AddContextButton(const ContextButtonPlan& plan);
    UXElement* GetContextButtonFromPool(const std::string& name);
    void RefreshContextCostsAndTimers();

    // HUDContextActions.cpp
    ScreenBase* RunContextAction(const std::string& contextId, SmartEntity* building);
    ScreenBase* CreateInfoScreen(SmartEntity* building);
    void OnDisabledContextButtonClicked(UXButton* button);
    void OnCancelModalResult(const Cookie& result, const Cookie& cookie);
    void FinishContractOnBuilding(const Cookie& result, const Cookie& cookie);
    void StashSelection(SmartEntity* building);
    void SelectWallGroup(SmartEntity* selectedBuilding);

    // HUDDeploymentBar.cpp
    void SetupDeployableTroops();
    void SetTroopsPanelVisible(bool visible);
    void CleanupDeployableTroops();
    void CreateDeployableControls(const UnitCounts& deployables, const UnitCounts& seeded, CardKind kind);
    void CreateDeployableControl(const std::string& uid, int count, bool provided, CardKind kind);
    void CreateSquadDeployableControl();
    void AutoSelectFirstCard();
    void UpdateDeployInstructionLabel();
    DeployableTroopControl* FindCard(const std::string& uid) const;
    DeployableTroopControl* FindSelectedCard(UXCheckbox* checkbox, bool selected) const;
    void OnTroopCheckboxSelected(UXCheckbox* checkbox, bool selected);
    void OnSpecialAttackCheckboxSelected(UXCheckbox* checkbox, bool selected);
    void OnHeroCheckboxSelected(UXCheckbox* checkbox, bool selected);
    void OnChampionCheckboxSelected(UXCheckbox* checkbox, bool selected);
    void OnCreatureCheckboxSelected(UXCheckbox* checkbox, bool selected);
    void OnSquadTroopsCheckboxSelected(UXCheckbox* checkbox, bool selected);
    bool TrySelectCard(DeployableTroopControl* control, const std::string& errorStringId);
    void SelectCheckbox(DeployableTroopControl* control);
    void OnDisabledDeployableControlSelected(DeployableTroopControl* control, const std::string& errorStringId);
    void OnHeroDeployed(SmartEntity* entity);
    void UpdateDeployableCount(const std::string& uid, int count);
    void SchedulePrestigeCardShine();
    void OnPrestigeAnimDelay(uint32_t timerId, const Cookie& card);
    void SchedulePrestigeCelebration();
    void CelebratePrestige();

    // HUDBattleStatus.cpp
    void BindLootLabels();
    void ShowLootElements();
    void HideLootElements();
    void OnReplaySpeedChangeButtonClicked();
    void OnNextBattleButtonClicked(UXButton* button);
    void ConfigureWarControls();
    void ConfigureBuffPanels();
    void ShowScoutingUplinksAvailable();
    void DisableWarAttacksUI();
    void OnWarAttackClicked(UXButton* button);
    void OnYourBuffsButtonClicked(UXButton* button);
    void OnOpponentBuffsButtonClicked(UXButton* button);

    AssetHandle assetHandle{};
    // Shown exactly while the current set holds their names.
    std::vector<Ref<UXElement>> genericConfigElements;
    bool readyToToggleVisibility = false;

    // The corner groups slide in and out on these.
    std::vector<Ref<engine::ClipPlayer>> animations;
    bool broughtIn = true;
    bool isAnimating = false;
    bool setInvisibleAfterAnimating = false;

    Ref<UXElement> currencyGroup;
    Ref<HUDResourceView> creditsView;
    Ref<HUDResourceView> materialsView;
    Ref<HUDResourceView> contrabandView;
    Ref<HUDResourceView> crystalsView;
    bool registeredFrameTimeObserver = false;
    Ref<KobitMoment> kobitMoment;

    OwnerPanel playerPanel;
    OwnerPanel neighborPanel;
    OpponentPanel opponentPanel;
    Ref<UXElement> playerInfoAnim;
    Ref<UXElement> playerBGGroup;
    Ref<UXElement> playerPrestigeBGGroup;
    Ref<UXLabel> protectionLabel;
    // Keeps the standard look until the step into prestige has been celebrated.
    bool delayPrestigeInfoSwitch = false;
    uint32_t prestigeCelebrationTimer = 0;

    Ref<UXButton> warButton;
    Ref<UXButton> telvaneButton;
    Ref<UXButton> joinSquadButton;
    Ref<UXButton> storeButton;
    Ref<UXButton> exitEditButton;
    Ref<engine::ClipPlayer> exitEditAnimation;
    Ref<UXButton> toggleWallUpgradeFlagsButton;
    Ref<UXLabel> toggleWallUpgradeFlagsButtonLabel;
    Jewels jewels;
    bool logVisited = false;
    Ref<SquadSlidingScreen> persistentSquadScreen;

    Ref<UXButton> targetedBundleButton;
    Ref<engine::Animator> targetedBundleButtonGlowAnim;
    bool targetedBundleGlowShown = false;
    uint32_t targetedBundleGlowTimerID = 0;

    Ref<UXButton> contextButtonTemplate;
    Ref<UXElement> contextButtonParentTemplate;
    Ref<UXLabel> contextDescLabel;
    std::vector<Ref<UXElement>> contextButtons;
    OrderedMap<std::string, Ref<UXElement>> contextButtonPool;
    // The slides of the current row; each carries its button as its tag.
    std::vector<Ref<Anim>> curAnims;

    Ref<UXGrid> troopGrid;
    Ref<UXLabel> deployInstructionsLabel;
    // By unit uid; empty while there is no bar.
    OrderedMap<std::string, Ref<DeployableTroopControl>> deployableTroops;
    Ref<DeployableTroopControl> battleControlsSelectedCheckbox;
    int battleControlsSelectedGroup = 0;
    std::vector<uint32_t> prestigeAnimTimers;

    Ref<UXLabel> timeLeftLabel;
    Ref<UXLabel> replayTimeLeftLabel;
    Ref<UXElement> preCombatGroup;
    Ref<UXLabel> preCombatTimeLabel;
    Ref<UXSprite> preCombatCountdownFill;
    Ref<UXElement> damageStarGroup;
    Ref<UXElement> damageStarAnchor;
    Ref<UXElement> damageStarAnimator;
    Ref<UXLabel> damageStarLabel;
    // The remaining credits, materials and contraband, refreshed on every hit that earns loot.
    std::array<Ref<UXLabel>, 3> lootLabels;
    Ref<UXButton> nextBattleButton;
    Ref<UXButton> warAttackButton;
    Ref<UXLabel> warAttackLabel;
    Ref<UXButton> warDoneButton;

    // By name, bottom to top; empty while that stack of the diagnostic overlay is off.
    OrderedMap<std::string, Ref<UXLabel>> frameRateLabels;
    OrderedMap<std::string, Ref<UXLabel>> memoryLabels;
};

}  // namespace kelvos
