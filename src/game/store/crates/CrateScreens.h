#pragma once

#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"
#include "game/core/time/TimeObservers.h"
#include "game/store/crates/TimedEventPrizeUtils.h"
#include "game/ui/framework/screens/ClosableScreen.h"

namespace kelvos {

class CountdownControl;
class CrateData;
class CrateInfoRewardCategory;
class CrateInfoTO;
class CrateVO;
class CurrentPlayer;
class IGeometryVO;
class InventoryCrateAnimation;
class JewelControl;
class LimitedEditionItemVO;
class ObjectiveProgress;
class PlanetVO;
class SupplyCrateTag;
class TargetedBundleVO;
class UXButton;
class UXCheckbox;
class UXElement;
class UXGrid;
class UXLabel;
class UXSlider;
class UXSprite;
class UXTable;

KELVOS_ENUM(CrateInfoReason, Reason_Info, Reason_Inventory_Open, Reason_Store_Buy, Reason_Targeted_Offer);
KELVOS_ENUM(InventoryTab, All, Crate, Treasure, Building, Troop);

// What a crate may hold and how likely each reward is, before it is bought or opened; with the button that buys or
// opens it, or the price of the targeted offer that sells it.
class CrateInfoModalScreen final : public ClosableScreen,
                                   public virtual IViewClockTimeObserver,
                                   public virtual IEventObserver {
public:
    static constexpr float HIDE_ANIMATION_SECONDS = 1.16f;

    static CrateInfoModalScreen* CreateForInfo(const std::string& crateUid, const std::string& planetId);
    static CrateInfoModalScreen* CreateForObjectiveProgressInfo(const std::string& crateUid,
                                                                ObjectiveProgress* progress);
    static CrateInfoModalScreen* CreateForStore(const std::string& crateUid, const std::string& planetId);
    static CrateInfoModalScreen* CreateForInventory(CrateData* crateData);
    static CrateInfoModalScreen* CreateForTargetedOffer(TargetedBundleVO* offer, CrateVO* crate);
    // Never closes on expiry.
    static CrateInfoModalScreen* CreateForTargetedOfferTest(TargetedBundleVO* offer, CrateVO* crate);

    CrateInfoModalScreen(CrateInfoReason reason, const std::string& crateUid, const std::string& planetId,
                         int32_t hqLevel);

    void OnScreenLoaded() override;
    void OnDestroyElement() override;
    void Close(const Cookie& modalResult) override;
    bool WantTransitions() const override { return false; }
    EatResponse OnEvent(EventId id, const Cookie& cookie) override;
    void OnViewClockTime(float dt) override;

    static float GetFlyoutItemSelectDuration();

    CrateInfoReason ModalReason;
    Ref<TargetedBundleVO> CurrentOffer;

private:
    void SetupExpirationLabel();
    void JoinExpirationToRewardCount();
    void BuildRewardsTable();
    UXElement* AddTableRow(const std::string& templateName, const std::string& rowId, int32_t& order);
    void SetupOfferArtwork();
    void InitCTAUI();
    void SetupStorePayButton();
    void SetupTargetedOfferPayButton();
    void UpdateRewardUI(int32_t row);
    void SelectRowItemAtIndex(int32_t row);
    void UpdateRowHighlight(int32_t row, bool visible);
    void ResetAutoScrollTimers();
    void AutoScrollFlyoutRowItem();
    void AutoScrollFlyoutItemRepeatCallback();
    void AutoScrollFlyoutItemResumeCallback();
    void StartRotation();
    void CloseScreen(UXButton* button, bool immediate);
    void CloseScreenOnHideComplete();
    void OnCloseCrateInfoButtonClicked(UXButton* button);
    void OnGridItemButtonClicked(UXButton* button);
    void OnCrateInfoCTAButtonClicked(UXButton* button);
    void OnCrateInfoPayButtonClicked(UXButton* button);
    void OnTargetedOfferPurchaseClicked(UXButton* button);
    // The first second in which what the dialog offers is over, by the game's clock, and the words for it.
    std::optional<int64_t> Deadline() const;
    std::string ClosedTextId() const;
    // False once the deadline has come, when the dialog has closed itself and said why.
    bool IsStillOpen();

    Ref<CrateVO> targetCrateVO;
    Ref<CrateInfoTO> crateInfoTO;
    Ref<LimitedEditionItemVO> targetLEIVO;
    Ref<PlanetVO> planetVO;
    Ref<CrateData> crateData;
    int32_t hqLevel = 0;
    bool playerHasArmory = false;
    int32_t selectedRowIndex = -1;
    uint32_t autoScrollFlyoutRepeatTimerId = 0;
    uint32_t autoScrollFlyoutResumeTimerId = 0;
    uint32_t hideTimerId = 0;
    std::string currentIapId;
    std::string currentRealCost;
    bool ignoreExpirationAutoClose = false;
    bool observingClock = false;
    // Where the layout centres the number of rewards, which the time left then joins on its line.
    float rewardCountCentre = 0.0f;
    Ref<UXButton> closingButton;
    Ref<UXTable> rewardsTable;
    Ref<CountdownControl> expirationCountdown;
    Ref<UXElement> rootAnimator;
};

// Announces a crate that the player has won, and leads to the prize inventory.
class CrateRewardModalScreen final : public ClosableScreen {
public:
    explicit CrateRewardModalScreen(CrateVO* crate);

    void OnScreenLoaded() override;
    bool WantTransitions() const override { return false; }

private:
    void OnPrimaryButtonClicked(UXButton* button);

    Ref<CrateVO> targetCrateVO;
};

// The crates, unit samples and currency packs that the player has won and not yet taken, under four tabs.
class PrizeInventoryScreen final : public ClosableScreen,
                                   public virtual IViewClockTimeObserver,
                                   public virtual IEventObserver {
public:
    static constexpr const char* GO_TO_STORE_ITEM_ID = "Id_Store";
    static constexpr int32_t GO_TO_STORE_DONT_SHOW = 0;
    static constexpr int32_t GO_TO_STORE_INSERT_FIRST = 1;
    static constexpr int32_t GO_TO_STORE_INSERT_LAST = 2;
    static constexpr int32_t INVENTORY_QUALITY_MAX = 3;

    PrizeInventoryScreen();

    bool IsFullScreen() const override { return true; }
    void OnScreenLoaded() override;
    void InitButtons() override;
    void OnDestroyElement() override;
    EatResponse OnEvent(EventId id, const Cookie& cookie) override;
    void OnViewClockTime(float dt) override;

    void SetTab(InventoryTab tab);
    InventoryTab CurrentTab() const { return curTab; }

private:
    // What one tile shows.
    struct TileInfo {
        std::string id;
        PrizeType type = PrizeType::None;
        std::string title;
        std::string description;
        int32_t count = 0;
        IGeometryVO* icon = nullptr;
        int32_t quality = 0;
        Ref<CrateData> crate;
    };

    void InitLabels();
    void InitTabJewels();
    void UpdateTabJewels();
    void SetupCurTabElements();
    void OnTabCheckboxSelected(UXCheckbox* checkbox, bool selected);
    std::vector<UXElement*> AddCrates();
    void AddGoToStoreItem(std::vector<UXElement*>& tiles, size_t cratesBegin);
    std::vector<UXElement*> AddCurrencyItems();
    std::vector<UXElement*> AddTroops();
    UXElement* CreateTileWithPrizeInfo(const std::string& id, PrizeType type, int32_t count, CrateData* crate);
    UXElement* CreateInventoryGridItem(const TileInfo& tile);
    void SetupGridItemQuality(const std::string& id, int32_t quality);
    static std::vector<CrateData*> SortCrateListByExpiration(std::vector<CrateData*> crates);
    void OnTileClicked(UXButton* button);
    void OnInfoButtonClicked(UXButton* button);
    void OnCrateInfoModalClosed(const Cookie& result, const Cookie& cookie);
    void ToggleEmptyTabMessage();
    void MarkCratesShown();
    void StopCrateTabObservers();
    void OnGridRepositioned();

    Ref<CurrentPlayer> cp;
    uint32_t crateTabLastViewedTime = 0;
    Ref<UXGrid> itemGrid;
    std::vector<Ref<UXCheckbox>> tabs;
    InventoryTab curTab = InventoryTab::Crate;
    bool loaded = false;
    bool observingCrates = false;
    std::vector<std::string> crateTileIds;
    Ref<JewelControl> cratesJewel;
    Ref<JewelControl> buildingsJewel;
    Ref<JewelControl> troopsJewel;
    Ref<JewelControl> currencyJewel;
};

// The controls over the animation of an opening crate: one button that opens it, reveals each reward and at last
// closes, the list of what came out, and a bar for each shard reward.
class InventoryCrateCollectionScreen final : public ClosableScreen, public virtual IViewFrameTimeObserver {
public:
    static constexpr float REWARD_BAR_FILL_TIME_SEC = 0.75f;
    static constexpr float PBAR_DELAY_TIME_SEC = 1.0f;

    InventoryCrateCollectionScreen(InventoryCrateAnimation* animation, CrateData* crateData);

    void OnScreenLoaded() override;
    void Close(const Cookie& modalResult) override;
    bool IsFullScreen() const override { return false; }
    bool WantTransitions() const override { return false; }
    void OnViewFrameTime(float dt) override;
    // For an opening that could not be staged, so never showed this screen: what the crate drew is confirmed as a
    // close confirms it, and whoever waits for the collection is told that it is over.
    void EndUnshown();

    void ShowOpenButton();
    void ChangePrimaryButtonToClose();
    void ShowNameAndAmountUI(SupplyCrateTag* reward);
    void ShowEquipmentPBarUI(SupplyCrateTag* reward, int32_t shardsBefore, int32_t shardsAfter, int32_t shardsNeeded,
                             bool showLevel);
    void ShowUnlockShardPBarUI(SupplyCrateTag* reward, int32_t shardsBefore, int32_t shardsAfter, int32_t shardsNeeded,
                               bool showLevel);
    void SkipToEndOfRewardAnim();

private:
    static std::string GetRewardListSpriteName(SupplyCrateTag* reward);
    void OnNextRewardClicked(UXButton* button);
    void OnFinalSkipClicked(UXButton* button);
    void ShowShardBar(SupplyCrateTag* reward, int32_t from, int32_t to, int32_t needed, bool showLevel);
    void SetTitle(SupplyCrateTag* reward);
    void ShowReward();
    void UpdateRewardCounter();
    void OnProgressBarDelayDone();
    void SetTopBarValue(float value, bool finalFrame);
    void ResetTriggers();
    void ConfirmCollection();

    Ref<InventoryCrateAnimation> parent;
    Ref<CrateData> crateData;
    bool isCrateOpen = false;
    bool rewardCycleReady = true;
    bool shardReward = false;
    bool showUpgrade = false;
    bool closed = false;
    bool changedToClose = false;
    int32_t maxRewardItemAmount = 0;
    int32_t currentRewardItemAmount = 0;
    int32_t newRewardItemAmount = 0;
    float interpTimer = 0;
    uint32_t pbarDelayTimerId = 0;
    Ref<UXGrid> rewardList;
    // By reward index; the list renames its items as it sorts them.
    std::vector<Ref<UXElement>> listItems;
    Ref<UXElement> rootAnimator;
};

}  // namespace kelvos
