#pragma once

#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"
#include "game/core/time/TimeObservers.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/ui/framework/screens/ClosableScreen.h"
#include "game/ui/screens/ElementScope.h"

namespace kelvos {

class BuildingTypeVO;
class CountdownControl;
class CrateVO;
class JewelControl;
class LimitedEditionItemVO;
class SaleItemTypeVO;
class SaleTypeVO;
class ShardShopViewModule;
class ShardShopViewTO;
class ShopStickerViewModule;
class StoreItemTag;
class StructuresTabHelper;
class UXButton;
class UXGrid;

KELVOS_ENUM(StructuresTab, All, Army, Defenses, Resources);

// The store: a start page of category buttons, and a page of cards that is rebuilt for each category.
//
// Openers may choose a tab, a card and the scrolling right after construction; the wishes are
// kept until the grids exist. The bodies are split into the pages, the cards and the purchases.
class StoreScreen final : public ClosableScreen, public virtual IViewClockTimeObserver {
public:
    StoreScreen();

    void OnDestroyElement() override;
    EatResponse OnEvent(EventId id, const Cookie& cookie) override;
    void OnViewClockTime(float dt) override;
    void SetVisible(bool visible) override;
    void RefreshView() override;
    bool IsFullScreen() const override { return true; }
    bool ShowCurrencyTray() const override { return true; }

    void OpenStoreTab(StoreTab tab);
    // A locked tab leads to the start page.
    void SetTab(StoreTab tab);
    void ResetCurrentTab();
    void ScrollToItem(const std::string& itemUid);
    void EnableScrollListMovement(bool enable);
    void ShowPromos(bool show);
    void SetupBackButtonDelegate();
    void SetupLimitedEditionTab(StoreTab tab, const std::string& leHeaderName, const std::string& leBgName,
                                const std::string& bgName);
    UXGrid* GetActiveGrid() const;
    bool IsShardShopModalVisible() const;

    // Shows a crate's flyout again once the crate that was just bought has been opened.
    void RegisterForCrateFlyoutReOpen(const std::string& crateUid);
    void UnregisterForCrateFlyoutReOpen();
    static void OpenCrateModalFlyoutForStore(const std::string& crateId, const std::string& planetId);

    static bool IsTabLocked(StoreTab tab);
    static bool HasInAppPurchaseItems();
    // How many buildings the player could buy right now; the number on the HUD's store button.
    static int CountUnlockedUnbuiltBuildings();

private:
    static constexpr std::array<int, 3> SOFT_CURRENCY_PERCENTS = {10, 50, 100};

    using CardList = std::vector<UXElement*>;

    // What fitting a two-row list to a low screen changes, and the values that the layout gave it.
    struct ListFit {
        Vec2 homeCell;
        float homeGridY = 0.0f;
        float homeClipY = 0.0f;
        float homeClipHeight = 0.0f;
        // How far the grid was moved to the left; the screen's own placement may move it too.
        float gridShift = 0.0f;
    };

    // A kind of building as the store lists it.
    struct BuildingOffer {
        BuildingTypeVO* building = nullptr;
        BuildingTypeVO* requirement = nullptr;
        bool unlocked = false;
        int owned = 0;
        int allowed = 0;
    };

    // The pages.
    void OnScreenLoaded() override;
    void InitButtons() override;
    void SetupTabButton(StoreTab tab, const std::string& texture, bool stickerMayReplaceIcon);
    void SetupTabLocks();
    void OnDelayedInit();
    UXGrid* SetupGrid(const std::string& name);
    void CreateStructuresTabs();
    void OnStructuresTabChanged();
    void AddStructureItems(CardList& list);
    void OnTabButtonClicked(UXButton* button);
    void ShowStartPage();
    void UpdateJewel(StoreTab tab, int count);
    static bool HasUnseenShardOffers();
    void BuildCategory();
    void AddCategoryItems(CardList& list);
    void UpdateTurretHeader(const CardList& list);
    void FillGrid(CardList list);
    // Shrinks or restores the open category's cards for the screen's height.
    void RefitCards();
    static ListFit HomeOf(UXGrid* grid);
    float FitToHeight(UXGrid* grid, ListFit& fit);
    void ClearGrids();
    void UpdateSaleCountdown();
    void RefreshAfterCurrencyChange();
    void OnCrateWaitEvent(EventId id, const Cookie& cookie);

    // The cards.
    ElementScope AddCard(CardList& list, const std::string& itemUid, StoreItemTag* tag,
                         void (StoreScreen::*onClicked)(UXButton*));
    void DimCard(const ElementScope& card, const std::string& reason);
    void HideLEIElements(const std::string& itemUid);
    void SetCardCost(const ElementScope& card, int credits, int materials, int contraband, int crystals,
                     const std::string& text = "");
    static std::vector<BuildingOffer> ListBuildingOffers(StoreTab tab);
    static int CountPurchasableBuildings(StoreTab tab);
    static int CountPurchasableStructures();
    static int CountTurrets();
    static bool IsTurretMax(BuildingTypeVO* building);
    void AddBuildingItems(CardList& list, std::initializer_list<StoreTab> tabs);
    void AddBuildingItem(CardList& list, const BuildingOffer& offer);
    static bool CompareBuildingItem(const BuildingOffer& a, const BuildingOffer& b);
    static std::string UnavailableText(const BuildingOffer& offer);
    void AddCurrencyItems(CardList& list, CurrencyType currency);
    void SetupSpecialSaleItem(const std::string& itemUid, CurrencyType currency, StoreItemTag* tag);
    void AddProtectionItems(CardList& list);
    static bool IsProtectionPackAvailable(int packNumber);
    static int GetProtectionCooldownRemainingInSeconds(int packNumber);
    void RefreshProtectionCooldownTimer();
    void AddSupplyCrates(CardList& list);
    void AddLEItems(CardList& list);
    void AddLEItem(CardList& list, LimitedEditionItemVO* item);
    void AddIAPItems(CardList& list);
    std::vector<SaleItemTypeVO*> GetCurrentItemsOnSale();
    void SetupCrystalSaleItem(const std::string& itemUid, SaleItemTypeVO* saleItem, StoreItemTag* tag);
    void ShowSaleTimeLeft(SaleTypeVO* sale);
    void RemoveSaleTitle();
    void AddShardItems(CardList& list);
    void AddShardItemView(const std::string& name, UXElement* item, ShardShopViewTO* vto);
    void StopShardShopCountdown();

    // The purchases.
    void OnInfoButtonClicked(UXButton* button);
    void OnBuildingItemButtonClicked(UXButton* button);
    static std::string RefusalText(StoreItemTag* tag);
    void OnSoftCurrencyItemButtonClicked(UXButton* button);
    void OnPurchaseSoftCurrency(const Cookie& result, const Cookie& cookie);
    void OnProtectionItemButtonClicked(UXButton* button);
    void OnPurchaseProtection(const Cookie& result, const Cookie& cookie);
    void ChangeInventory(const std::function<void()>& purchase);
    void OnSupplyCrateItemButtonClicked(UXButton* button);
    void OnLEItemButtonClicked(UXButton* button);
    static void EnterCratePurchaseFlow(CrateVO* crate);
    void OnIAPItemButtonClicked(UXButton* button);
    void OnShardShopItemButtonClicked(UXButton* button);
    void OnShardShopInfoButtonClicked(UXButton* button);

    const ElementScope ui{this};
    StoreTab curTab = StoreTab::NotInStore;
    std::string curItem;
    std::string backButtonStringId = "s_Back";
    bool showingPromo = true;
    bool movedDown = false;
    bool turretSwappingUnlocked = false;
    bool gridInitialized = false;
    bool gridScrollable = true;
    // A protection pack is cooling down, so its card ticks.
    bool enableTimer = false;
    // The store's own purchase is running; it refreshes once afterwards instead of on each event.
    bool changingInventory = false;
    bool requiresRefresh = false;
    bool resetCurrentTabOnVisible = false;
    uint32_t delayedInitTimerId = 0;
    std::string crateToReOpenInFlyout;
    Ref<SaleTypeVO> visibleSale;

    Ref<UXGrid> twoRowGrid;
    Ref<UXGrid> oneRowGrid;
    Ref<UXGrid> filteredGrid;
    ListFit twoRowFit;
    ListFit filteredFit;
    std::map<StoreTab, Ref<JewelControl>> tabJewels;
    Ref<StructuresTabHelper> tabHelper;
    Ref<ShardShopViewModule> ssView;
    Ref<ShopStickerViewModule> stickersViewModule;
    Ref<CountdownControl> shardShopCountdown;
};

}  // namespace kelvos
