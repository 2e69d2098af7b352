#pragma once

#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"
#include "game/core/time/TimeObservers.h"
#include "game/economy/contracts/Contract.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/ui/framework/controls/TabHelpers.h"
#include "game/ui/screens/SelectedBuildingScreen.h"

namespace kelvos {

class BuildingTypeVO;
class Contract;
class GeometryProjector;
class HoldRepeater;
class IDeployableVO;
class QueuedUnitTrainingTag;
class SmartEntity;
class TroopTrainingFilterView;
class TroopTrainingTag;
class UXButton;
class UXGrid;
class UXLabel;
class UXSlider;
class UXTable;

// Which grid of unit cards takes the player's taps.
enum class TrainingScreenGridState { MainGridActive, PrimarySubmenuGridActive, SpecialSubmenuGridActive };

// Trains troops, vehicles, mercenaries, starships or heroes in one building at a time.
//
// The contracts belong to the contract service; this screen only mirrors them as a queue grouped
// by unit. The bodies are split by topic: the unit cards, the queue, the samples (units won as
// prizes, which join the army at no cost) and the strip that shows the current army.
class TroopTrainingScreen final : public SelectedBuildingScreen, public virtual IViewFrameTimeObserver {
public:
    explicit TroopTrainingScreen(SmartEntity* selectedBuilding);

    void OnDestroyElement() override;
    EatResponse OnEvent(EventId id, const Cookie& cookie) override;
    void OnViewFrameTime(float dt) override;
    void RefreshView() override;
    bool IsFullScreen() const override { return true; }
    bool ShowCurrencyTray() const override { return true; }

    // For the tutorial, which asks for `maxCount` units of one kind and allows nothing else.
    void DisableTroopItemScrolling();
    void DisableTabSelection();
    void SetSpecialInstructions(const std::string& unitUid, int maxCount);

    // How far left a submenu of this width and scale, centred at x, must move to lie on the screen (negative:
    // right). All in the screen's pixels.
    static float SubmenuShiftOntoScreen(float width, float scale, float x, float screenWidth);
    // Whether a card offers the unit at this trainer: unlocked, at a trainer no lower than its group's first level
    // needs. Otherwise `requirement` names what is missing, where that is a building.
    static bool MeetsRequirement(IDeployableVO* unit, const BuildingTypeVO* trainer, BuildingTypeVO*& requirement);

private:
    static constexpr int NUM_QUEUE_SLOTS = 5;
    static constexpr int NUM_HERO_SLOTS = 3;
    static constexpr float SUBMENU_ANIM_DELAY = 0.1f;
    static constexpr float QUEUE_LABEL_INTERVAL = 0.1f;
    static constexpr int ARMY_SPECIAL_ATTACK_START_ORDER = 1001;
    static constexpr int ARMY_HERO_START_ORDER = 2001;
    // Cloned cards know their size only after this many frames.
    static constexpr int REPOSITION_FRAMES = 2;
    static constexpr const char* CAPACITY_FLOURISH = "BldgCapAction";

    // The element names of a unit card; troop and hero cards name the same parts differently.
    struct CardNames {
        std::string item;
        std::string button;
        std::string infoButton;
        std::string image;
        std::string level;
        std::string cost;
        std::string requirement;
        std::string dimmer;
        std::string prestige;
        std::string perkEffect;
        std::string defaultBackground;
        std::string qualityBackground;
    };

    // The string ids that differ from one kind of building to the next; empty where a kind has none.
    struct KindTexts {
        std::string instructions = "TRAIN_INSTRUCTIONS";
        std::string unit = "";
        std::string queueFull = "";
        std::string queueCapacity = "";
        std::string queueEmpty = "";
        std::string housing = "";
        std::string noRoom = "";
        std::string disclaimer = "";
        std::string prestigeHint = "";
    };

    struct Price {
        int credits = 0;
        int materials = 0;
        int contraband = 0;
    };

    // The screen as a whole.
    void OnScreenLoaded() override;
    void InitButtons() override;
    void SetupPerksButton() override;
    bool IsHeroScreen() const { return deliveryType == DeliveryType::Hero; }
    bool IsStarshipScreen() const { return deliveryType == DeliveryType::Starship; }
    const KindTexts& Texts() const;
    // The hero page has its own copy of most labels and buttons.
    std::string ForKind(const std::string& element) const;
    void InitScreen();
    void InitLabels();
    void InitDisclaimer();
    void InitTabs();
    void ResetScreen();
    void StopTimers();
    void UpdateTotalTrainingSpace();
    void UpdateBuildingCapacity();
    void UpdateHousingSpace();
    void OnInventoryUpdated(EventId id, const Cookie& cookie);
    void OnTroopTabClicked(UXButton* button);
    void OnPrevOrNextButtonClicked(UXButton* button);

    // Unit cards and training.
    const CardNames& Names() const;
    void InitEligibleDeployables();
    bool UnitIsEligibleForThisScreen(IDeployableVO* unit) const;
    bool DoesTroopTypeMatch(IDeployableVO* unit) const;
    bool IsPrestigeUnlockWithNonMaxPrestige(IDeployableVO* unit, int unlockedLevel) const;
    bool PassesFilter(IDeployableVO* unit) const;
    void InitTroopItemGrids();
    void FillTroopItemGrid();
    UXElement* CreateUnitTrainingCard(IDeployableVO* unit, UXGrid* grid, bool isInSubmenu);
    void SetupTroopItemVisuals(IDeployableVO* unit, UXGrid* grid, const std::string& itemUid);
    void BindCardButtons(const ElementScope& card, UXElement* item, bool trainsOnPress);
    void ShowPerkEffect(const ElementScope& card, bool visible);
    Price PriceOf(IDeployableVO* unit) const;
    void UpdateTroopButtonEnabled(TroopTrainingTag* tag);
    void UpdateAllTroopButtonStates();
    bool TakesQueueSpace(TroopTrainingTag* tag) const;
    bool IsHeroRefused(IDeployableVO* unit) const;
    void OnTroopItemButtonPressed(UXButton* button);
    void OnItemButtonPressed(Delegate<void()> repeatedAction);
    void KillRepeatTimers();
    void OnTroopItemButtonClicked(UXButton* button);
    void TrainUnit(TroopTrainingTag* tag);
    void PurchaseTroopTraining(TroopTrainingTag* tag);
    void OnPayMeForCurrencyResult(const Cookie& result, const Cookie& cookie);
    void ConfirmTraining();
    Contract* StartContract(IDeployableVO* unit);
    void OnTroopItemInfoClicked(UXButton* button);
    static TroopTrainingTag* TagOf(UXElement* item);
    static TroopTrainingTag* TagOfButton(UXButton* button);
    static UXElement* FindCardOfGroup(UXGrid* grid, const std::string& upgradeGroup);
    static TroopTrainingTag* FindTagOfUnit(UXGrid* grid, const std::string& unitUid);

    // The queue.
    void InitQueueItemGrid();
    void BindRemoveButton(UXButton* button, UXElement* item);
    QueuedUnitTrainingTag* FindQueueEntry(const std::string& upgradeGroup) const;
    void HandleContract(Contract* contract);
    void QueueTroop(QueuedUnitTrainingTag* entry, Contract* contract);
    void DequeueTroop(QueuedUnitTrainingTag* entry, bool fromLast);
    void OnQueueChanged();
    void CountForTutorial(Contract* contract);
    void AdjustTotalSecondsLeft(int seconds);
    void ObserveFrames(bool observe);
    bool IsHeadContractBlocked() const;
    void RefreshBlockedContract();
    void CheckTroopContract(bool finished);
    void RedrawQueueItems();
    void RedrawActiveItem();
    void RedrawWaitingItems();
    void AddNewQueueListItem(int index);
    void RepositionAndScroll();
    void RedrawHeroQueueItems();
    void RedrawHeroSlot(int slot, IDeployableVO* hero, bool queued);
    void UpdateTimeLeftLabels(QueuedUnitTrainingTag* entry);
    void UpdateTimeLeftSlider(QueuedUnitTrainingTag* entry);
    void UpdateTrainingLabels();
    int CalculateTotalSecondsLeftForView() const;
    int CalculateBuyoutCost() const;
    void OnQueueItemButtonPressed(UXButton* button);
    void OnQueueItemButtonClicked(UXButton* button);
    void CancelLastUnit(TroopTrainingTag* tag);
    void OnFinishButtonClicked();

    // Samples and their submenus.
    void InitSampleLists();
    void AddSample(const std::string& upgradeGroup, bool isStarship, bool ownKind);
    static bool IsOutOfSamples(TroopTrainingTag* tag);
    void InitSampleUI();
    UXGrid* GetActiveTrainingGrid() const;
    UXElement* CreateSampleUnitItem(IDeployableVO* unit, bool isInSubmenu, UXGrid* grid);
    void UpdateSampleAmount(int amount, const std::string& unitUid);
    bool IsSpecialSampleValidForScreen(IDeployableVO* unit) const;
    bool IsASpecialSample(const std::string& unitUid) const;
    void FilloutSpecialSampleGrid();
    void SetupSpecialSubmenuButton();
    void OnSampleSubmenuButtonClicked(UXButton* button);
    void OnSpecialSubmenuButtonClicked();
    void ShowPrimarySubmenu(Vec3 position);
    void ShowSpecialSubmenu(Vec3 position);
    void OpenSubmenu(TrainingScreenGridState state, const std::string& name, Vec3 position);
    void OnShowSubMenuDelay(uint32_t id, const Cookie& cookie);
    void SetupPrimarySubmenu(TroopTrainingTag* tag);
    void ClampSubmenuToScreen(UXElement* submenu);
    void HideSubmenu();
    void ReopenCachedSubmenu();
    void RemoveEmptySpecialSampleUnitCards();
    void RemoveSampleSubmenuItem(const std::string& upgradeGroup);
    void RemoveGridItem(const std::string& upgradeGroup);
    void ConsumeSampleUnit(TroopTrainingTag* tag);

    // The current army.
    void InitArmyTable();
    UXElement* CreateArmyCardEntry(IDeployableVO* unit, int count, int order);
    void SetupArmyCardEntry(const std::string& itemUid, IDeployableVO* unit, int count);
    UXElement* GetArmyTableItem(const std::string& tag) const;
    void UpdateArmySpacers();
    void SetArmySpacer(int order, bool wanted);
    void UpdateArmyTable(const std::string& unitUid, EventId eventId);
    void RemoveArmyCard(UXElement* card);
    void ScrollToLastestItem();
    void ScrollArmyTableToLatestItemDelayed(float delay);
    void ScrollArmyTableToLatestItem();
    void OnAdjustArmyClicked();

    DeliveryType deliveryType = DeliveryType::Invalid;
    std::vector<Ref<SmartEntity>> availableTrainerBuildings;
    // This building's queue and the army's housing, both in unit sizes.
    int trainingSpace = 0;
    int trainingSpaceTotal = 0;
    int housingSpace = 0;
    int housingSpaceTotal = 0;
    std::string regularInstructions;
    bool prestigeBuildingMessageShown = false;
    Ref<UXLabel> titleLabel;
    Ref<UXButton> finishButton;

    std::vector<Ref<IDeployableVO>> eligibleDeployables;
    std::set<TroopRole> eligibleTroopRoles;
    TroopTab currentTab = TroopTab::All;
    Ref<TroopTrainingFilterView> filterView;
    Ref<UXGrid> troopItemGrid;
    Ref<HoldRepeater> holdRepeater;
    // The card that waits for the answer of the pay dialog.
    Ref<TroopTrainingTag> confirmingTraining;

    // One entry per upgrade group; the first is in training.
    std::vector<Ref<QueuedUnitTrainingTag>> queuedUnits;
    int totalSecondsLeft = 0;
    // The unit in training is done but has nowhere to go.
    bool blockedContract = false;
    bool timersRunning = false;
    bool repositionNextFrame = false;
    float accumulatedUpdateDt = 0.0f;
    Ref<UXGrid> queueItemGrid;
    Ref<UXLabel> activeTimeLabel;
    Ref<UXSlider> activeTimeSlider;
    Ref<GeometryProjector> activeProjector;
    std::array<Ref<GeometryProjector>, NUM_HERO_SLOTS> heroSlotProjectors;

    std::string specialInstructionsTroopUid;
    int specialInstructionsCounter = 0;
    int specialInstructionsCounterMax = 0;

    // Samples of units that this building trains, and of units that nobody trains.
    std::vector<Ref<IDeployableVO>> eligibleSamples;
    std::vector<Ref<IDeployableVO>> specialSamples;
    std::set<std::string> sampleUpgradeGroups;
    // By upgrade group: the regular unit whose card a sample card stands in for.
    std::map<std::string, Ref<IDeployableVO>> sampleTrainingMap;
    Ref<UXGrid> primarySubmenuGrid;
    Ref<UXGrid> specialSubmenuGrid;
    TrainingScreenGridState activeGridState = TrainingScreenGridState::MainGridActive;
    // The submenu to reopen when the unit info screen returns.
    TrainingScreenGridState cachedActiveGridState = TrainingScreenGridState::MainGridActive;
    Ref<TroopTrainingTag> cachedTroopTag;
    std::string upgradeGroupToRemoveOnClose;
    bool wasLastItemSample = false;
    uint32_t submenuDelayTimer = 0;

    Ref<UXTable> armyTable;
    Ref<UXElement> lastUpdatedArmyTableItem;
    uint32_t armyFlourishTimer = 0;
};

}  // namespace kelvos
