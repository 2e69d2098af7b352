/*
 * Drives the store: a start page of tab buttons, and a category page whose cards lie in one of
 * three grids. The grids exist only once OnDelayedInit has run; until then SetTab and ScrollToItem
 * just record what was asked, and OnDelayedInit replays it. From then on SetTab is the way to
 * change or rebuild a page: it clears the grids, collects the cards, fills the active grid and
 * fits it to the screen's height. Tab clicks, events, the clock and currency changes lead back to
 * it. OnDestroyElement undoes the changes to the layout before it drops the pointers.
 */
#include "game/store/screens/StoreScreen.h"

#include "game/board/ArmoryController.h"
#include "game/board/BuildingLookupController.h"
#include "game/core/Engine.h"
#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/PlayerSettings.h"
#include "game/core/Service.h"
#include "game/core/time/TimerManager.h"
#include "game/core/time/ViewTimeEngine.h"
#include "game/economy/rules/GameUtils.h"
#include "game/economy/rules/TimedEventUtils.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/player/inventory/ShardShopData.h"
#include "game/player/progress/CampaignProgress.h"
#include "game/staticdata/records/RecordInterfaces.h"
#include "game/staticdata/records/store/OfferRecords.h"
#include "game/staticdata/text/Lang.h"
#include "game/store/offers/InAppPurchaseController.h"
#include "game/store/offers/LimitedEditionItems.h"
#include "game/store/shards/ShardShopController.h"
#include "game/ui/framework/UXUtils.h"
#include "game/ui/framework/controls/ItemTags.h"
#include "game/ui/framework/controls/JewelControl.h"
#include "game/ui/framework/controls/TabHelpers.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXElement.h"
#include "game/ui/framework/elements/UXTexture.h"
#include "game/ui/framework/lists/UXGrid.h"
#include "game/ui/screens/ScreenHelpers.h"
#include "game/views/camera/UXCamera.h"
#include "runtime/engine/scene/SceneObject.h"
#include "runtime/widgets/Panel.h"
#include "runtime/widgets/Widget.h"
#include "runtime/widgets/controls/Button.h"

namespace kelvos {

namespace {

// Observed from construction until OnDestroyElement, unlike the crate events below, which are
// observed only while a crate waits to be shown again.
constexpr std::array STORE_SCREEN_EVENTS = {
    EventId::InventoryResourceUpdated, EventId::ButtonHighlightActivated, EventId::PlayerFactionChanged,
    EventId::ShardOfferChanged,        EventId::ShardViewClosed,          EventId::EquipmentUnlockCelebrationPlayed,
};

constexpr std::array CRATE_WAIT_EVENTS = {EventId::InventoryCrateCollectionClosed, EventId::EquipmentUnlocked,
                                          EventId::ShardUnitUpgraded};

}  // namespace

StoreScreen::StoreScreen()
    : ClosableScreen("gui_store"),
      turretSwappingUnlocked(Service::BuildingLookupController->IsTurretSwappingUnlocked()),
      tabHelper(New<StructuresTabHelper>()),
      stickersViewModule(New<ShopStickerViewModule>(this)) {
    // Registration precedes the loading of the layout, so an event can arrive before the grids
    // exist. SetTab copes with that by only storing the tab.
    for (const EventId id : STORE_SCREEN_EVENTS) {
        Service::EventManager->RegisterObserver(this, id);
    }
    OnTransitionInComplete =
        Bind(this, [this] { Service::EventManager->SendEvent(EventId::ScreenTransitionInComplete, this); });
}

void StoreScreen::OnScreenLoaded() {
    constexpr float DELAYED_INIT_SECONDS = 0.01f;
    SetRootName("gui_store_screen");
    ui.SetText("LabelTurretCount", "");
    ui.ShowText("LabelExpiration", "", false);
    ui.HideAll({"TurretCount", "EventStoreTitle", "ModalPurchase"});
    InitButtons();
    SetupTabLocks();
    // Null until here, which is why IsShardShopModalVisible tests the pointer first.
    ssView = New<ShardShopViewModule>(this);

    // This one-second tick arrives in OnViewClockTime and drives stickers, the protection cooldown
    // and the sale countdown.
    Service::ViewTimeEngine->RegisterClockTimeObserver(this, 1.0f);
    // The size guides are anchored, and know their size only after a first frame.
    delayedInitTimerId = Service::ViewTimerManager->CreateViewTimer(DELAYED_INIT_SECONDS, false,
                                                                    Bind(this, &StoreScreen::OnDelayedInit));
}

void StoreScreen::InitButtons() {
    ClosableScreen::InitButtons();
    // The back button is a tab button for NotInStore, so a press runs through OnTabButtonClicked
    // and ends on the start page.
    BackButtons.emplace_back(ui.OnClick("BtnBack", Bind(this, &StoreScreen::OnTabButtonClicked), StoreTab::NotInStore));

    const char* faction = Service::CurrentPlayer->Faction() == FactionType::Rovuz ? "rvz" : "emp";
    SetupTabButton(StoreTab::Crystals, "storeicon_lg_crystals", true);
    SetupTabButton(StoreTab::Fragments, "storeicon_lg_fragments", true);
    SetupTabButton(StoreTab::Treasure, "storeicon_treasure", true);
    SetupTabButton(StoreTab::Structures, Concat("storeicon_structures_", faction), false);
    SetupTabButton(StoreTab::Turrets, Concat("storeicon_turrets_", faction), false);
    stickersViewModule->SetupStickers();
}

// Element names are built from the tab's name: for Fragments the button is "TabFragments" and the
// icon "TextureFragmentsIcon". A new tab needs layout elements named the same way.
void StoreScreen::SetupTabButton(StoreTab tab, const std::string& texture, bool stickerMayReplaceIcon) {
    ui.OnClick(Concat("Tab", tab), Bind(this, &StoreScreen::OnTabButtonClicked), tab);
    // The standard icon is skipped only when the tab allows a replacement and the sticker module
    // has one; loading it anyway would compete with the sticker's texture.
    if (!stickerMayReplaceIcon || !stickersViewModule->HasTextureOverrideAvailable(tab)) {
        ui.Texture(Concat("Texture", tab, "Icon"))->LoadTexture(texture);
    }
}

void StoreScreen::SetupTabLocks() {
    const bool purchasesActive = Service::InAppPurchaseController->IsIAPActive();
    ui.Show("WidgetTabFCrystalsLocked", IsTabLocked(StoreTab::Crystals));
    // The text tells two reasons for the lock apart: purchases are active but there is no valid
    // item, or purchases are switched off. It is set even when the lock widget is hidden.
    ui.SetText("LabelTabCrystalsLocked",
               lang->Get(purchasesActive ? "crystals_tab_locked" : "crystals_tab_iap_disabled"));

    const bool fragmentsLocked = IsTabLocked(StoreTab::Fragments);
    ui.Show("WidgetTabFragmentsLocked", fragmentsLocked);
    if (fragmentsLocked) {
        ui.SetText("LabelTabFragmentsLocked", lang->Get("shardShopMinHqMessage", GameConstants::SHARD_SHOP_MINIMUM_HQ));
        // The locked Fragments button loses its handler altogether. Crystals keeps its handler and
        // relies on the lock check in OnTabButtonClicked.
        ui.Button("TabFragments")->OnClicked = nullptr;
    }
}

// The order matters: the grids come first, then their untouched measures, then the flag without
// which SetTab returns early. The structure tabs must exist before SetTab, because filling that
// category reads the helper's current tab.
void StoreScreen::OnDelayedInit() {
    delayedInitTimerId = 0;
    twoRowGrid = SetupGrid("StoreGrid2row");
    oneRowGrid = SetupGrid("StoreGrid1row");
    filteredGrid = SetupGrid("StoreGrid2rowFiltered");
    // Measured before the first fit. Later the cells may already be shrunk, and a shrunk size
    // would be taken for the layout's own.
    twoRowFit = HomeOf(twoRowGrid);
    filteredFit = HomeOf(filteredGrid);
    gridInitialized = true;
    CreateStructuresTabs();

    // Replays what was requested before the grids existed.
    SetTab(curTab);
    ShowPromos(showingPromo);
    ScrollToItem(curItem);
}

UXGrid* StoreScreen::SetupGrid(const std::string& name) {
    ui.Element("StoreItemTemplate")->SetHeight(ui.Element("ItemHeightGuide")->Height());
    ui.SetText("LabelItemRequirement", "");
    UXGrid* grid = ui.Grid(name, "StoreItemTemplate");
    grid->SetCellHeight(ui.Element("ItemCellHeightGuide")->Height());
    // The flag may have been changed by EnableScrollListMovement before there was a grid to apply
    // it to.
    grid->SetIsScrollable(gridScrollable);
    return grid;
}

void StoreScreen::CreateStructuresTabs() {
    const OrderedMap<int, std::string> titles = {
        {ToInt(StructuresTab::All), lang->Get("TROOP_TAB_ALL")},
        {ToInt(StructuresTab::Army), lang->Get("s_army")},
        {ToInt(StructuresTab::Defenses), lang->Get("s_defenses")},
        {ToInt(StructuresTab::Resources), lang->Get("s_resources")},
    };
    tabHelper->CreateTabs(this, Bind(this, &StoreScreen::OnStructuresTabChanged), titles, ToInt(StructuresTab::All));
}

// Refills the filtered grid alone, without SetTab, so the title, the back button and the rest of
// the page stay as they are.
void StoreScreen::OnStructuresTabChanged() {
    filteredGrid->Clear();
    Service::Engine->ForceGarbageCollection();
    CardList list;
    AddStructureItems(list);
    FillGrid(std::move(list));
}

void StoreScreen::AddStructureItems(CardList& list) {
    // These filters are finer than the store's tabs: Army, Resources and Defenses serve here as
    // building categories within the Structures tab. An unknown filter is logged and leaves the
    // list as it was.
    switch (static_cast<StructuresTab>(tabHelper->CurrentTab)) {
        case StructuresTab::All:
            AddBuildingItems(list, {StoreTab::Army, StoreTab::Resources, StoreTab::Defenses});
            break;
        case StructuresTab::Army:
            AddBuildingItems(list, {StoreTab::Army});
            break;
        case StructuresTab::Defenses:
            AddBuildingItems(list, {StoreTab::Defenses});
            break;
        case StructuresTab::Resources:
            AddBuildingItems(list, {StoreTab::Resources});
            break;
        default:
            Service::Logger->WarnFormat("Unknown Structures tab {0}", tabHelper->CurrentTab);
    }
}

bool StoreScreen::HasInAppPurchaseItems() {
    return Service::InAppPurchaseController->GetNumberOfValidIapItems() > 0;
}

// Only Fragments and Crystals can be locked. The answer is worked out on each call, so a tab can
// lock or unlock while the screen is open.
bool StoreScreen::IsTabLocked(StoreTab tab) {
    if (tab == StoreTab::Fragments) {
        return !Service::ShardShopController->IsShardShopUnlocked();
    }
    return tab == StoreTab::Crystals && !HasInAppPurchaseItems();
}

bool StoreScreen::IsShardShopModalVisible() const {
    return ssView && ssView->IsModalVisible();
}

// Falls back to the two-row grid for the remaining tabs, the start page included. The result is
// null before OnDelayedInit.
UXGrid* StoreScreen::GetActiveGrid() const {
    if (curTab == StoreTab::Fragments) {
        return oneRowGrid;
    }
    return curTab == StoreTab::Structures ? filteredGrid : twoRowGrid;
}

void StoreScreen::OpenStoreTab(StoreTab tab) {
    // Set before SetTab, which writes this text on the back button.
    backButtonStringId = "back_to_shop_categories";
    SetTab(tab);
}

void StoreScreen::OnTabButtonClicked(UXButton* button) {
    const auto tab = button->Tag.As<StoreTab>();
    backButtonStringId = "s_Back";
    // A click on the current or a locked tab does nothing more, so it neither rebuilds the cards
    // nor sends an event.
    if (tab == curTab || IsTabLocked(tab)) {
        return;
    }
    // Going anywhere but Treasure gives up the wait to show a crate's flyout again.
    if (tab != StoreTab::Treasure) {
        UnregisterForCrateFlyoutReOpen();
    }
    // The buttons work before the delayed setup, when there is no grid yet.
    if (twoRowGrid) {
        twoRowGrid->Scroll(0.0f);
    }
    SetTab(tab);
    if (tab == StoreTab::NotInStore) {
        Service::EventManager->SendEvent(EventId::BackButtonClicked);
    } else {
        Service::EventManager->SendEvent(EventId::StoreCategorySelected, tab);
    }
}

// Also called with the current tab to rebuild it, so it must not return early when the tab is
// unchanged.
void StoreScreen::SetTab(StoreTab tab) {
    // A locked tab falls back to the start page. This covers rebuilds too: if Crystals is open and
    // its last valid item goes, the next rebuild leaves the category.
    curTab = IsTabLocked(tab) ? StoreTab::NotInStore : tab;
    if (!gridInitialized) {
        return;
    }
    const bool onStartPage = curTab == StoreTab::NotInStore;
    ui.Show("TabPage", onStartPage);
    ui.Show("DialogStoreTitle", onStartPage);
    ui.Show("CategoryPage", !onStartPage);
    ui.Show("DialogStoreCategoryTitle", !onStartPage);
    ui.Show("FilterPanel", curTab == StoreTab::Structures);
    ui.SetText("LabelBack", lang->Get(backButtonStringId));

    ClearGrids();
    if (onStartPage) {
        ShowStartPage();
    } else {
        BuildCategory();
    }

    if (curTab == StoreTab::Fragments) {
        // Saves the current expiration as seen. HasUnseenShardOffers compares against it, so the
        // Fragments jewel stays off until the shop's expiration changes.
        Service::ShardShopController->SaveShardShopExpiration();
    } else {
        // The shard shop's purchase dialog switched this off.
        Service::EventManager->RegisterObserver(this, EventId::InventoryResourceUpdated);
        if (IsShardShopModalVisible()) {
            ssView->Hide();
        }
    }
    SetupBackButtonDelegate();
}

void StoreScreen::SetupBackButtonDelegate() {
    // Protection has no button on the start page, so there is no going back to it.
    if (curTab == StoreTab::NotInStore || curTab == StoreTab::Protection) {
        InitDefaultBackDelegate();
    } else {
        // Going back reuses the click handler with BtnBack, whose tag is NotInStore, so it does
        // the same as pressing that button.
        CurrentBackDelegate = Bind(this, &StoreScreen::OnTabButtonClicked);
        CurrentBackButton = ui.Button("BtnBack");
    }
}

void StoreScreen::ShowStartPage() {
    ui.SetText("DialogStoreTitle", lang->Get("s_Store"));
    UpdateJewel(StoreTab::Fragments, HasUnseenShardOffers() ? 1 : 0);
    UpdateJewel(StoreTab::Structures, CountPurchasableStructures());
    // The Turrets tab takes its buildings from the Decorations category, as AddCategoryItems does,
    // so the jewel has to count that category.
    UpdateJewel(StoreTab::Turrets, CountPurchasableBuildings(StoreTab::Decorations));
}

void StoreScreen::UpdateJewel(StoreTab tab, int count) {
    // A reference into the map, so the jewel created below is kept for later visits. If creation
    // yields nothing, the slot stays empty and the next call tries again.
    Ref<JewelControl>& jewel = tabJewels[tab];
    if (!jewel) {
        const bool showCount = tab != StoreTab::Fragments;
        jewel = JewelControl::Create(this, ToString(tab), "", showCount);
    }
    if (jewel) {
        jewel->SetValue(count);
    }
}

bool StoreScreen::HasUnseenShardOffers() {
    ShardShopController* shop = Service::ShardShopController;
    // The saved expiration is text, so the current one is turned into text before the comparison.
    // A locked shop, or one without data, has nothing unseen.
    return shop->IsShardShopUnlocked() && shop->CurrentShopData &&
           Concat(shop->CurrentShopData->Expiration) != PlayerSettings::GetShardShopExpiration();
}

void StoreScreen::ClearGrids() {
    for (UXGrid* grid : {twoRowGrid, oneRowGrid, filteredGrid}) {
        ScreenHelpers::ClearList(grid);
    }
    // The countdown belongs to the shard cards just removed.
    StopShardShopCountdown();
}

void StoreScreen::BuildCategory() {
    // The text key is the tab's name in lower case behind "s_", so Treasure reads "s_treasure".
    ui.SetText("DialogStoreCategoryTitle", lang->Get("s_" + Text::ToLower(ToString(curTab))));
    ui.Show("BtnBack", curTab != StoreTab::Protection);
    // The expiration label, sale title and timer flag may be left over from the category shown
    // before, so they are reset before the new cards are collected.
    ui.Hide("LabelExpiration");
    RemoveSaleTitle();
    enableTimer = false;
    // The three scroll views lie on top of each other, and an empty one would take the drags.
    for (UXGrid* grid : {twoRowGrid, oneRowGrid, filteredGrid}) {
        grid->GetParent()->SetActive(grid == GetActiveGrid());
    }
    GetActiveGrid()->SetTemplateItem(curTab == StoreTab::Fragments ? "FragmentItemTemplate" : "StoreItemTemplate");

    CardList list;
    AddCategoryItems(list);
    // Needs the complete list, as it looks for the first turret and may then change the tag of
    // each card. It runs before the cards enter the grid.
    UpdateTurretHeader(list);
    FillGrid(std::move(list));
    Service::EventManager->SendEvent(EventId::StoreScreenReady, this);
}

void StoreScreen::AddCategoryItems(CardList& list) {
    // Shard cards are a different kind in their own grid, so none of the other item sources apply.
    if (curTab == StoreTab::Fragments) {
        AddShardItems(list);
        return;
    }
    if (curTab == StoreTab::Crystals) {
        AddIAPItems(list);
    }
    // Limited edition items come before the regular goods but after the crystal packs. For event
    // prizes they are the whole category.
    AddLEItems(list);
    switch (curTab) {
        case StoreTab::Crystals:
        case StoreTab::EventPrizes:
            break;
        case StoreTab::Treasure:
            AddSupplyCrates(list);
            if (Service::BuildingLookupController->IsContrabandUnlocked()) {
                AddCurrencyItems(list, CurrencyType::Contraband);
            }
            AddCurrencyItems(list, CurrencyType::Credits);
            AddCurrencyItems(list, CurrencyType::Materials);
            break;
        case StoreTab::Protection:
            AddProtectionItems(list);
            break;
        case StoreTab::Turrets:
            AddBuildingItems(list, {StoreTab::Decorations});
            break;
        case StoreTab::Structures:
            AddStructureItems(list);
            break;
        default:
            // The remaining tabs are building categories themselves, so the tab is passed on
            // unchanged.
            AddBuildingItems(list, {curTab});
    }
}

void StoreScreen::UpdateTurretHeader(const CardList& list) {
    const auto tagOf = [](UXElement* card) { return card->Tag.As<StoreItemTag>(); };
    // With turret swapping unlocked, the turrets share one allowance, and the header shows it.
    // Otherwise the search is skipped, and the end iterator stands for "no header".
    const bool sharedAllowance = curTab == StoreTab::Turrets && turretSwappingUnlocked;
    const auto firstTurret =
        sharedAllowance
            ? std::ranges::find_if(list, [&](UXElement* card) { return tagOf(card)->BuildingInfo != nullptr; })
            : list.end();
    ui.Show("TurretCount", firstTurret != list.end());
    if (firstTurret == list.end()) {
        ui.SetText("LabelTurretCount", "");
        return;
    }

    const int built = CountTurrets();
    const int allowed =
        Service::BuildingLookupController->GetBuildingMaxPurchaseQuantity(tagOf(*firstTurret)->BuildingInfo, 0);
    ui.SetText("LabelTurretCount", lang->Get("TURRET_COUNT", built, allowed));
    if (built < allowed) {
        return;
    }
    // With 10 built of 10 allowed, each card is closed for purchase and its maximum drops to what
    // the player owns. With 9 of 10 the cards keep their own limits.
    for (UXElement* card : list) {
        tagOf(card)->CanPurchase = false;
        tagOf(card)->MaxQuantity = tagOf(card)->CurQuantity;
    }
}

void StoreScreen::FillGrid(CardList list) {
    UXGrid* grid = GetActiveGrid();
    // The sorting is meant for two rows; the single row of fragments keeps the order in which its
    // cards were collected.
    if (curTab != StoreTab::Fragments) {
        UXUtils::SortListForTwoRowGrids(list, grid);
    }
    for (UXElement* card : list) {
        // The count before the insertion serves as the position, so the cards keep the list's
        // order.
        grid->AddItem(card, grid->Count());
    }
    RefitCards();
}

void StoreScreen::RefitCards() {
    if (!gridInitialized || curTab == StoreTab::NotInStore) {
        return;
    }
    UXGrid* grid = GetActiveGrid();
    if (curTab != StoreTab::Fragments) {
        // FitToHeight changes only the cells, the grid's position and the clipping. The cards must
        // be scaled by the same factor, or they would overlap in the smaller cells.
        const float scale = FitToHeight(grid, grid == filteredGrid ? filteredFit : twoRowFit);
        for (UXElement* card : grid->GetElementList()) {
            card->Root()->SetLocalScale({scale, scale, 1.0f});
        }
    }
    // Comes last, because the cell size may just have changed.
    grid->RepositionItems();
}

// gridShift is left at its default, since no fit has moved the grid yet.
StoreScreen::ListFit StoreScreen::HomeOf(UXGrid* grid) {
    const Vec4 clip = grid->GetParent()->GetComponent<widgets::Panel>()->ClipRegion();
    return {.homeCell = {grid->CellWidth(), grid->CellHeight()},
            .homeGridY = grid->Root()->LocalPosition().y,
            .homeClipY = clip.y,
            .homeClipHeight = clip.w};
}

// Two rows of cards where the layout puts them need some 720 units of height. On a lower screen the list
// moves into the room between the filters and the currency tray and, where that is still too low, its
// cards shrink to fit, keeping the list's left edge. Positions are in the list's own units.
float StoreScreen::FitToHeight(UXGrid* grid, ListFit& fit) {
    engine::SceneObject* list = grid->GetParent();
    auto* panel = list->GetComponent<widgets::Panel>();
    const UXElement* area = ui.Element("CardAreaGuide");
    // The guide lies elsewhere in the layout, so its centre is converted into the list's space
    // before it is compared with the grid's position.
    const float areaY = list->InverseTransformPoint(area->Root()->Position()).y;
    const float areaHalf = 0.5f * area->GetUIWidget()->LocalSize().y;
    const float unit = grid->uxCamera->Scale();
    // Half the height of two rows is exactly one cell. With a cell height of 360 and a camera
    // scale of 1 this is 360, or 720 for both rows.
    const float rowsHalf = fit.homeCell.y / unit;
    // Upper and lower edge are tested separately, because the area's centre need not match the
    // grid's home position.
    const bool fitsAtHome =
        fit.homeGridY + rowsHalf <= areaY + areaHalf && fit.homeGridY - rowsHalf >= areaY - areaHalf;
    // With areaHalf 270 and rowsHalf 360 the cards shrink to 0.75. With areaHalf 400 the scale
    // stays 1 and the list only moves; cards never grow.
    const float scale = fitsAtHome ? 1.0f : std::min(1.0f, areaHalf / rowsHalf);

    grid->SetCellWidth(fit.homeCell.x * scale);
    grid->SetCellHeight(fit.homeCell.y * scale);
    // Smaller cells move the left edge by half of the width they lose. A cell 200 wide at scale
    // 0.75 and camera scale 1 gives 0.5 * 0.25 * 200 = 25.
    const float shift = 0.5f * (1.0f - scale) * fit.homeCell.x / unit;
    Vec3 position = grid->Root()->LocalPosition();
    // Only the difference from the last fit is applied, so repeated fits do not drift. After a
    // shift of 25, another fit with 25 moves nothing, and a return to full size moves the grid
    // back by 25.
    position.x -= shift - fit.gridShift;
    position.y = fitsAtHome ? fit.homeGridY : areaY;
    grid->Root()->SetLocalPosition(position);
    fit.gridShift = shift;
    // The region's sideways place and width belong to the scrolling and to the screen's width.
    Vec4 clip = panel->ClipRegion();
    // The clipping has to follow the grid, or moved cards would be cut off at the old edges.
    clip.y = fitsAtHome ? fit.homeClipY : areaY;
    clip.w = fitsAtHome ? fit.homeClipHeight : 2.0f * areaHalf;
    panel->SetClipRegion(clip);
    return scale;
}

void StoreScreen::SetupLimitedEditionTab(StoreTab tab, const std::string& leHeaderName, const std::string& leBgName,
                                         const std::string& bgName) {
    const bool hasItems = std::ranges::any_of(Service::LimitedEditionItemController->ValidLEIs,
                                              [tab](LimitedEditionItemVO* item) { return item->StoreTab() == tab; });
    ui.ShowText(leHeaderName, lang->Get("LIMITED_EDITION_CATEGORY_BANNER"), hasItems);
    ui.Show(leBgName, hasItems);
    // The regular background is hidden when items exist and otherwise left as it is.
    if (hasItems) {
        ui.Hide(bgName);
    }
}

void StoreScreen::ShowPromos(bool show) {
    showingPromo = show;
    // movedDown records whether the tabs are away from their home position. If showing is wanted
    // and they are not moved, or hiding is wanted and they are, the layout already matches and a
    // second move would displace them. Before loading, only the wish is stored.
    if (!IsLoaded() || showingPromo != movedDown) {
        return;
    }
    movedDown = !showingPromo;
    UXElement* promo = ui.Element("PromoContainer");
    promo->SetVisible(show);
    UXElement* tabs = ui.Element("StoreTabs");
    Vec3 position = tabs->LocalPosition();
    // For a promo 100 high, hiding subtracts 50 and showing adds 50 again, so the pair cancels
    // out.
    position.y += promo->Height() * (show ? 0.5f : -0.5f);
    tabs->SetLocalPosition(position);
}

// Searches the two-row grid alone. Before the grids exist the uid is only remembered; a uid that
// matches no card leaves the scrolling alone.
void StoreScreen::ScrollToItem(const std::string& itemUid) {
    curItem = itemUid;
    if (curItem.empty() || !gridInitialized || !twoRowGrid->IsGridComponentScrollable()) {
        return;
    }
    for (int index = 0; index < twoRowGrid->Count(); ++index) {
        if (twoRowGrid->GetItem(index)->Tag.As<StoreItemTag>()->Uid == curItem) {
            // Without the second pass a frame later, which would scroll back to the start.
            twoRowGrid->RepositionItems(false);
            twoRowGrid->ScrollToItem(index);
            return;
        }
    }
}

void StoreScreen::EnableScrollListMovement(bool enable) {
    gridScrollable = enable;
    if (gridInitialized) {
        twoRowGrid->SetIsScrollable(enable);
    }
}

void StoreScreen::ResetCurrentTab() {
    if (curTab != StoreTab::Treasure && curTab != StoreTab::Protection && curTab != StoreTab::EventPrizes) {
        // The other categories keep their cards, fitted again to the screen's new height.
        RefitCards();
        return;
    }
    if (Visible()) {
        SetTab(curTab);
    } else {
        // A hidden screen puts the rebuild off until SetVisible shows it.
        resetCurrentTabOnVisible = true;
    }
}

void StoreScreen::SetVisible(bool visible) {
    // The base call comes first, because ResetCurrentTab checks Visible() and would otherwise put
    // the rebuild off again.
    ClosableScreen::SetVisible(visible);
    if (visible && resetCurrentTabOnVisible) {
        ResetCurrentTab();
    }
}

void StoreScreen::RefreshView() {
    // The flag is cleared last in the condition, so a request made while the screen is hidden or
    // not loaded survives until it can be carried out.
    if (IsLoaded() && Visible() && std::exchange(requiresRefresh, false)) {
        SetTab(curTab);
    }
    ClosableScreen::RefreshView();
}

void StoreScreen::RefreshAfterCurrencyChange() {
    // The tutorial points at a card, which must not be rebuilt under its arrow.
    if (Service::CurrentPlayer->CampaignProgress->FueInProgress || IsClosing()) {
        return;
    }
    SetTab(curTab);
    Service::EventManager->SendEvent(EventId::ScreenRefreshed, this);
}

void StoreScreen::OnViewClockTime(float) {
    if (curTab == StoreTab::NotInStore) {
        stickersViewModule->CheckForStickerExpiration();
    } else if (curTab == StoreTab::Protection && enableTimer) {
        RefreshProtectionCooldownTimer();
    } else if (curTab == StoreTab::Crystals && visibleSale) {
        UpdateSaleCountdown();
    }
}

void StoreScreen::UpdateSaleCountdown() {
    if (TimedEventUtils::IsTimedEventActive(visibleSale)) {
        ShowSaleTimeLeft(visibleSale);
    } else {
        // Goes through RefreshView instead of calling SetTab directly, so the rebuild waits if the
        // screen is hidden when the sale ends.
        requiresRefresh = true;
        RefreshView();
    }
}

EatResponse StoreScreen::OnEvent(EventId id, const Cookie& cookie) {
    switch (id) {
        case EventId::InventoryResourceUpdated:
            if (!changingInventory) {
                RefreshAfterCurrencyChange();
            }
            break;
        case EventId::ButtonHighlightActivated:
            for (const StoreTab tab :
                 {StoreTab::Fragments, StoreTab::Treasure, StoreTab::Structures, StoreTab::Turrets}) {
                // Jewels are created on the first visit to the start page, so one may not exist
                // yet.
                if (UXElement* jewel = ui.OptionalElement(Concat("ContainerJewel", tab))) {
                    jewel->SetVisible(false);
                }
            }
            break;
        case EventId::PlayerFactionChanged:
            SetTab(curTab);
            break;
        case EventId::ShardOfferChanged:
        case EventId::ShardViewClosed:
            // In other categories nothing on show depends on the shard offer, and a rebuild would
            // only lose the player's place.
            if (curTab == StoreTab::Fragments) {
                SetTab(curTab);
            }
            break;
        case EventId::EquipmentUnlockCelebrationPlayed:
            if (!IsShardShopModalVisible()) {
                Close({});
            }
            break;
        default:
            // The crate events arrive here, as they have no case of their own.
            OnCrateWaitEvent(id, cookie);
    }
    return ClosableScreen::OnEvent(id, cookie);
}

void StoreScreen::RegisterForCrateFlyoutReOpen(const std::string& crateUid) {
    // The wait makes sense only from the Treasure category, where crates are sold; elsewhere the
    // call has no effect.
    if (curTab != StoreTab::Treasure) {
        return;
    }
    crateToReOpenInFlyout = crateUid;
    for (const EventId id : CRATE_WAIT_EVENTS) {
        Service::EventManager->RegisterObserver(this, id);
    }
}

void StoreScreen::UnregisterForCrateFlyoutReOpen() {
    crateToReOpenInFlyout.clear();
    for (const EventId id : CRATE_WAIT_EVENTS) {
        Service::EventManager->UnregisterObserver(this, id);
    }
}

void StoreScreen::OnCrateWaitEvent(EventId id, const Cookie& cookie) {
    // A celebration that the crate brought takes the flyout's place: a unit's is for its unlock, its first level.
    const bool celebrates = (id == EventId::EquipmentUnlocked && Service::ArmoryController->AllowUnlockCelebration) ||
                            (id == EventId::ShardUnitUpgraded && cookie.As<IDeployableVO>()->Lvl() <= 1);
    // The flyout is opened before unregistering, because unregistering clears the stored uid. A
    // unit upgraded to level 2 matches neither branch, so the wait goes on.
    if (id == EventId::InventoryCrateCollectionClosed) {
        OpenCrateModalFlyoutForStore(crateToReOpenInFlyout, Service::CurrentPlayer->PlanetId());
        UnregisterForCrateFlyoutReOpen();
    } else if (celebrates) {
        UnregisterForCrateFlyoutReOpen();
    }
}

void StoreScreen::OnDestroyElement() {
    // The screen may close before the delayed setup has run, and its callback would then work on a
    // destroyed layout.
    GameUtils::EnsureTimerKilled(delayedInitTimerId);
    Service::ViewTimeEngine->UnregisterClockTimeObserver(this);
    UnregisterForCrateFlyoutReOpen();
    for (const EventId id : STORE_SCREEN_EVENTS) {
        Service::EventManager->UnregisterObserver(this, id);
    }
    if (ssView) {
        ssView->Destroy();
    }

    // The layout is cached, and the next store expects it as it was.
    EnableScrollListMovement(true);
    ShowPromos(true);
    ClearGrids();
    tabHelper->Destroy();

    // From here on a late SetTab only stores the tab and does not touch the cleared pointers.
    gridInitialized = false;
    enableTimer = false;
    visibleSale = nullptr;
    twoRowGrid = nullptr;
    oneRowGrid = nullptr;
    filteredGrid = nullptr;
    ssView = nullptr;
    stickersViewModule = nullptr;
    ClosableScreen::OnDestroyElement();
}

}  // namespace kelvos
