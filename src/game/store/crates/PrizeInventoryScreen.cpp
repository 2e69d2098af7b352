/*
 * Lays out the player's stored prizes as tiles in one shared grid, with a tab each for buildings,
 * currency, troops and crates. A tab change or a crate event leads to SetupCurTabElements, which
 * clears the grid and builds the current tab afresh rather than patching it. Each tile carries a
 * PrizeInventoryItemTag, from which the click handlers learn what prize was tapped and which
 * elements to change. While the crate tab is up the screen also listens to the clock and to crate
 * events, so that tiles follow the inventory. Stored preferences keep the unseen counts and the
 * receipt time of the newest crate shown, and the latter decides which crates are badged as new.
 */
#include "game/board/BuildingLookupController.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/core/time/ViewTimeEngine.h"
#include "game/economy/GameRules.h"
#include "game/economy/rules/Spending.h"
#include "game/economy/rules/StoreFlows.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/player/SharedPlayerPrefs.h"
#include "game/player/inventory/InventoryCrates.h"
#include "game/player/inventory/PrizeInventory.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/RecordInterfaces.h"
#include "game/staticdata/records/store/CrateRecords.h"
#include "game/staticdata/records/units/SpecialAttackTypeVO.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "game/staticdata/records/world/AssetRecords.h"
#include "game/staticdata/records/world/PlanetVO.h"
#include "game/staticdata/text/Lang.h"
#include "game/staticdata/text/LangUtils.h"
#include "game/store/crates/CrateScreens.h"
#include "game/store/rewards/CrateUtils.h"
#include "game/store/rewards/RewardUtils.h"
#include "game/store/shards/DeployableShardUnlockController.h"
#include "game/ui/framework/UXUtils.h"
#include "game/ui/framework/controls/ItemTags.h"
#include "game/ui/framework/controls/JewelControl.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXCheckbox.h"
#include "game/ui/framework/elements/UXElement.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/elements/UXSprite.h"
#include "game/ui/framework/elements/UXTexture.h"
#include "game/ui/framework/lists/UXGrid.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "game/ui/screens/ElementScope.h"

namespace kelvos {

namespace {

constexpr const char* PREF_CRATE_TAB_LAST_VIEWED = "crtInvLastViewed";
constexpr const char* PREF_UNSEEN_CRATES = "nicrnv";
constexpr const char* PREF_UNSEEN_UNITS = "nitnv";
constexpr const char* PREF_UNSEEN_CURRENCIES = "nicunv";
constexpr const char* EMPTY_LABEL = "LabelEmptyCategory";
// One list serves to register, to unregister and to filter in OnEvent, so an event added here is
// handled in all three places.
constexpr std::array CRATE_EVENTS = {EventId::InventoryCrateOpenedAndGranted, EventId::CrateInventoryUpdated,
                                     EventId::InventoryCrateCollectionClosed};

// Ties a tab to its checkbox, its title label, the text key of that title and the preference that
// counts its unseen items. A null unseenPref means that there is no count to reset when the tab
// opens.
struct TabInfo {
    InventoryTab tab;
    const char* button;
    const char* title;
    const char* titleText;
    const char* unseenPref;
};

// InventoryTab::All has no row here, so code that looks a tab up has to rule it out first.
constexpr std::array TABS = {
    TabInfo{InventoryTab::Building, "BtnBuildings", "LabelBuildings", "INVENTORY_TAB_BUILDINGS", nullptr},
    TabInfo{InventoryTab::Treasure, "BtnCurrency", "LabelCurrency", "INVENTORY_TAB_CURRENCY", PREF_UNSEEN_CURRENCIES},
    TabInfo{InventoryTab::Troop, "BtnTroops", "LabelTroops", "INVENTORY_TAB_TROOPS", PREF_UNSEEN_UNITS},
    TabInfo{InventoryTab::Crate, "BtnCrates", "LabelCrates", "INVENTORY_TAB_CRATES", PREF_UNSEEN_CRATES},
};

// The tab must have a row in TABS, because the search result is dereferenced as it is.
const TabInfo& InfoOf(InventoryTab tab) {
    return *std::ranges::find(TABS, tab, &TabInfo::tab);
}

// The count is stored as text. A value that does not parse as a number counts as 0, so the jewel
// then gets 0.
int32_t UnseenCount(const char* pref) {
    return ParseInt(Service::SharedPlayerPrefs->GetPref<std::string>(pref)).value_or(0);
}

// AddCrates and OnViewClockTime both ask this one question. If they judged expiry differently, a
// crate could be laid out by the first and make the second rebuild the tab at every tick.
bool HasExpired(const CrateData& crate) {
    return GameRules::CrateHasExpired(crate);
}

}  // namespace

PrizeInventoryScreen::PrizeInventoryScreen() : ClosableScreen("gui_inventory_2row"), cp(Service::CurrentPlayer) {
    overlapsEpisodeWidget = true;
}

// The order matters. InitButtons finds the grid and the checkboxes that SetTab works on, the last
// viewed time must be read before crate tiles are compared with it, and loaded must be true or
// SetTab would only note the tab and build nothing.
void PrizeInventoryScreen::OnScreenLoaded() {
    ClosableScreen::OnScreenLoaded();
    InitLabels();
    InitTabJewels();
    InitButtons();
    crateTabLastViewedTime = Service::SharedPlayerPrefs->GetPref<uint32_t>(PREF_CRATE_TAB_LAST_VIEWED);
    loaded = true;
    SetTab(InventoryTab::Crate);
}

void PrizeInventoryScreen::InitLabels() {
    const ElementScope ui(this);
    ui.SetText("LabelInventoryTitle", lang->Get("context_Inventory"));
    for (const TabInfo& info : TABS) {
        ui.SetText(info.title, lang->Get(info.titleText));
    }
}

void PrizeInventoryScreen::InitTabJewels() {
    cratesJewel = JewelControl::Create(this, JewelControl::JEWEL_ID_INVENTORY_CRATES);
    buildingsJewel = JewelControl::Create(this, JewelControl::JEWEL_ID_INVENTORY_BUILDINGS);
    troopsJewel = JewelControl::Create(this, JewelControl::JEWEL_ID_INVENTORY_TROOPS);
    currencyJewel = JewelControl::Create(this, JewelControl::JEWEL_ID_INVENTORY_CURRENCY);
    UpdateTabJewels();
}

// Runs at load and again after each tab layout. Buildings keep no unseen count, so their jewel
// gets a fixed 0, and a jewel that was not created is skipped.
void PrizeInventoryScreen::UpdateTabJewels() {
    const std::pair<JewelControl*, int32_t> jewels[] = {{cratesJewel, UnseenCount(PREF_UNSEEN_CRATES)},
                                                        {buildingsJewel, 0},
                                                        {troopsJewel, UnseenCount(PREF_UNSEEN_UNITS)},
                                                        {currencyJewel, UnseenCount(PREF_UNSEEN_CURRENCIES)}};
    for (const auto& [jewel, count] : jewels) {
        if (jewel) {
            jewel->SetValue(count);
        }
    }
}

void PrizeInventoryScreen::InitButtons() {
    ClosableScreen::InitButtons();
    const ElementScope ui(this);
    itemGrid = ui.Grid("InventoryGrid", "InventoryTemplate");
    // Emptied first so that a second call would not list the same checkboxes twice.
    tabs.clear();
    for (const TabInfo& info : TABS) {
        UXCheckbox* checkbox = ui.Checkbox(info.button);
        // The tag is how SetTab and OnTabCheckboxSelected get from a checkbox back to its tab.
        checkbox->Tag = info.tab;
        checkbox->OnSelected = Bind(this, &PrizeInventoryScreen::OnTabCheckboxSelected);
        tabs.emplace_back(checkbox);
    }
}

void PrizeInventoryScreen::SetTab(InventoryTab tab) {
    // Set before the checkboxes are touched: should SetSelected raise OnSelected, the handler
    // finds the tab already current and returns instead of starting a second layout.
    curTab = tab;
    if (!loaded) {
        return;
    }
    for (UXCheckbox* checkbox : tabs) {
        checkbox->SetSelected(checkbox->Tag.As<InventoryTab>() == tab);
    }
    SetupCurTabElements();
}

void PrizeInventoryScreen::OnTabCheckboxSelected(UXCheckbox* checkbox, bool selected) {
    const auto tab = checkbox->Tag.As<InventoryTab>();
    // A tab change can report both the checkbox switched off and the one switched on. Only a
    // selection of a different tab goes further.
    if (!selected || tab == curTab) {
        return;
    }
    // Must come before SetTab, which replaces curTab. From here on the crates just shown count as
    // seen, and the next layout of the crate tab gives them no badge.
    if (curTab == InventoryTab::Crate) {
        MarkCratesShown();
    }
    SetTab(tab);
}

// The crate tab marks the newest crate that it showed, which it lays out again as crates come and go, and never goes
// back: the game's count of the server's time runs seconds behind the crates' receipts.
void PrizeInventoryScreen::MarkCratesShown() {
    // With 1000 stored and 900 as the newest shown receipt, 1000 stays; with 1200 shown, 1200 is
    // stored. The field is updated together with the preference, since the tiles compare against
    // the field.
    crateTabLastViewedTime = std::max(Service::SharedPlayerPrefs->GetPref<uint32_t>(PREF_CRATE_TAB_LAST_VIEWED),
                                      cp->Prizes->Crates->NewestShownReceipt());
    Service::SharedPlayerPrefs->SetPref(PREF_CRATE_TAB_LAST_VIEWED, Concat(crateTabLastViewedTime));
}

// May be called at any time, registered or not. The flag is cleared in the same step as it is
// read, so the event observers are removed once for each time they were added.
void PrizeInventoryScreen::StopCrateTabObservers() {
    Service::ViewTimeEngine->UnregisterClockTimeObserver(this);
    if (std::exchange(observingCrates, false)) {
        for (const EventId id : CRATE_EVENTS) {
            Service::EventManager->UnregisterObserver(this, id);
        }
    }
}

// Rebuilds the current tab from nothing. Old tiles, crate ids, title colours and observers are all
// reset first, whatever the previous tab was, so calling it again for the same tab neither doubles
// tiles nor registers an observer twice.
void PrizeInventoryScreen::SetupCurTabElements() {
    const ElementScope ui(this);
    itemGrid->Clear();
    crateTileIds.clear();
    for (const TabInfo& info : TABS) {
        ui.Label(info.title)->SetTextColor(UXUtils::COLOR_NAV_TAB_DISABLED);
    }
    StopCrateTabObservers();

    std::vector<UXElement*> tiles;
    switch (curTab) {
        case InventoryTab::Crate:
            // The clock catches crates that run out while the tab is open, for which no inventory
            // change need occur. The events below catch crates that are added, opened or
            // collected.
            Service::ViewTimeEngine->RegisterClockTimeObserver(this, 1.0f);
            for (const EventId id : CRATE_EVENTS) {
                Service::EventManager->RegisterObserver(this, id);
            }
            // Without this flag StopCrateTabObservers would leave the event observers registered.
            observingCrates = true;
            tiles = AddCrates();
            // The crates start at index 0 here, so the store tile goes either before all of them
            // or after the last.
            AddGoToStoreItem(tiles, 0);
            break;
        case InventoryTab::Treasure:
            tiles = AddCurrencyItems();
            break;
        case InventoryTab::Troop:
            tiles = AddTroops();
            break;
        // The buildings tab adds no tiles, so its grid stays empty and the empty message shows.
        default:
            break;
    }
    // All is left out because InfoOf would find no row for it.
    if (curTab != InventoryTab::All) {
        const TabInfo& info = InfoOf(curTab);
        ui.SetText(EMPTY_LABEL, lang->Get("INVENTORY_NO_ITEM", lang->Get(info.titleText)));
        ui.Label(info.title)->SetTextColor(UXUtils::COLOR_NAV_TAB_ENABLED);
        if (info.unseenPref) {
            // Opening a tab marks its items as seen. This is written before UpdateTabJewels reads
            // the counts again, so the jewel of the opened tab falls to 0 at once.
            Service::SharedPlayerPrefs->SetPref(info.unseenPref, "0", SharedPrefDispatchTypes::DISPATCH_TYPE_NONE);
        }
    }
    UpdateTabJewels();

    UXUtils::SortListForTwoRowGrids(tiles, itemGrid);
    for (int32_t i = 0; i < CountOf(tiles); ++i) {
        itemGrid->AddItem(tiles[i], i);
    }
    itemGrid->RepositionItemsFrameDelayed([](AbstractUXList* grid) { grid->Scroll(0); }, 2);
    // Has to follow the adding of the tiles, since it goes by the number of items in the grid.
    ToggleEmptyTabMessage();
    Service::EventManager->SendEvent(EventId::StoreScreenReady, this);
}

// Crates that expire come first, the soonest at the front, and those that never expire follow in
// the order they came in. Expiry times of 300, none and 100 come out as 100, 300, none.
std::vector<CrateData*> PrizeInventoryScreen::SortCrateListByExpiration(std::vector<CrateData*> crates) {
    std::ranges::stable_sort(crates, [](const CrateData* a, const CrateData* b) {
        if (a->DoesExpire != b->DoesExpire) {
            return a->DoesExpire;
        }
        // Both flags are equal by now. For two crates without expiry this is false either way
        // round, which makes them equal and leaves their time stamps out of it.
        return a->DoesExpire && a->ExpiresTimeStamp < b->ExpiresTimeStamp;
    });
    return crates;
}

std::vector<UXElement*> PrizeInventoryScreen::AddCrates() {
    std::vector<CrateData*> crates;
    for (const auto& [uid, crate] : cp->Prizes->Crates->Available) {
        if (!crate->Claimed && !HasExpired(*crate)) {
            crates.push_back(crate);
        }
    }
    std::vector<UXElement*> tiles;
    for (CrateData* crate : SortCrateListByExpiration(std::move(crates))) {
        if (UXElement* tile = CreateTileWithPrizeInfo(crate->UId, PrizeType::Crate, 1, crate)) {
            tiles.push_back(tile);
            // Only crates that got a tile are noted, so OnViewClockTime watches just what is on
            // display.
            crateTileIds.push_back(crate->UId);
        }
    }
    return tiles;
}

// Adds the tile that leads to the store, or leaves the list as it is if the mode is to hide it or
// is not a known one, or if the store has no visible crates. With three crates from index 0,
// insert first puts it at 0 and insert last at 3.
void PrizeInventoryScreen::AddGoToStoreItem(std::vector<UXElement*>& tiles, size_t cratesBegin) {
    const int32_t mode = GameConstants::CRATE_INVENTORY_TO_STORE_LINK_SORT;
    if (mode == GO_TO_STORE_DONT_SHOW || !CrateUtils::HasVisibleCrateStoreItems()) {
        return;
    }
    if (mode != GO_TO_STORE_INSERT_FIRST && mode != GO_TO_STORE_INSERT_LAST) {
        return;
    }
    // The record only supplies the picture. This tile is built directly, without the icon check in
    // CreateTileWithPrizeInfo, so it appears even if no record is found.
    auto* crate =
        Service::StaticDataController->GetOptional<CrateVO>(GameConstants::CRATE_INVENTORY_TO_STORE_LINK_CRATE_ASSET);
    TileInfo tile{GO_TO_STORE_ITEM_ID,
                  PrizeType::None,
                  lang->Get("CRATE_INVENTORY_TO_STORE_TITLE"),
                  lang->Get("CRATE_INVENTORY_TO_STORE_DESC"),
                  0,
                  crate,
                  0,
                  nullptr};
    UXElement* element = CreateInventoryGridItem(tile);
    tiles.insert(mode == GO_TO_STORE_INSERT_FIRST ? tiles.begin() + static_cast<ptrdiff_t>(cratesBegin) : tiles.end(),
                 element);
}

std::vector<UXElement*> PrizeInventoryScreen::AddCurrencyItems() {
    std::vector<UXElement*> tiles;
    for (const auto& [name, amount] : cp->Prizes->CurrencyResources) {
        if (amount >= 1) {
            if (UXElement* tile = CreateTileWithPrizeInfo(name, PrizeType::Currency, amount, nullptr)) {
                tiles.push_back(tile);
            }
        }
    }
    return tiles;
}

// Troops are listed before special attacks. The troop map mixes several kinds, so the prize type
// is worked out for each group, while the second map has one fixed type.
std::vector<UXElement*> PrizeInventoryScreen::AddTroops() {
    std::vector<UXElement*> tiles;
    for (const auto& [group, count] : cp->Prizes->Troops) {
        if (count >= 1) {
            if (UXElement* tile = CreateTileWithPrizeInfo(group, TimedEventPrizeUtils::GetDeployablePrizeType(group),
                                                          count, nullptr)) {
                tiles.push_back(tile);
            }
        }
    }
    for (const auto& [group, count] : cp->Prizes->SpecialAttacks) {
        if (count >= 1) {
            if (UXElement* tile = CreateTileWithPrizeInfo(group, PrizeType::SpecialAttack, count, nullptr)) {
                tiles.push_back(tile);
            }
        }
    }
    return tiles;
}

// Turns a prize into the texts, quality and icon of a tile, or returns null if its record is not
// found. The callers must therefore check the result before adding it. The icon doubles as the
// sign of success: each case sets it only along with the rest.
UXElement* PrizeInventoryScreen::CreateTileWithPrizeInfo(const std::string& id, PrizeType type, int32_t count,
                                                         CrateData* crate) {
    TileInfo tile{id, type, {}, {}, count, nullptr, 0, crate};
    IUpgradeableVO* unit = TimedEventPrizeUtils::GetFinalUnitFromPrize(type, id);
    DeployableShardUnlockController* shards = Service::DeployableShardUnlockController;
    switch (type) {
        case PrizeType::Currency:
            tile.title = lang->Get(Text::ToUpper(id));
            tile.icon = UXUtils::GetDefaultCurrencyIconVO(id);
            break;
        case PrizeType::Infantry:
        case PrizeType::Hero:
        case PrizeType::Vehicle:
        case PrizeType::Mercenary:
            if (auto* troop = Cast<TroopTypeVO>(unit)) {
                tile.title = LangUtils::GetTroopDisplayName(troop);
                tile.description = LangUtils::GetTroopDescription(troop);
                tile.quality = shards->GetUpgradeQualityForDeployable(troop);
                tile.icon = troop;
            }
            break;
        case PrizeType::SpecialAttack:
            if (auto* starship = Cast<SpecialAttackTypeVO>(unit)) {
                tile.title = LangUtils::GetStarshipDisplayName(starship);
                tile.description = LangUtils::GetStarshipDescription(starship);
                tile.quality = shards->GetUpgradeQualityForDeployable(starship);
                tile.icon = starship;
            }
            break;
        case PrizeType::Crate:
            // A null crate gives no record and so no tile, which is why CreateInventoryGridItem
            // can use info.crate freely for tiles of this type.
            if (auto* record = crate ? Service::StaticDataController->GetOptional<CrateVO>(crate->CrateId) : nullptr) {
                tile.title = lang->Get("CRATE_INVENTORY_CRATE_TITLE", LangUtils::GetPlanetDisplayName(crate->PlanetId),
                                       LangUtils::GetCrateDisplayName(record));
                tile.icon = record;
            }
            break;
        default:
            tile.icon = unit;
            break;
    }
    // A prize that no catalog knows has nothing to show, and no tile.
    if (!tile.icon) {
        return nullptr;
    }
    return CreateInventoryGridItem(tile);
}

// Shows the one frame that matches the quality. Quality 3 shows QualityCardQ3 and hides the others
// and Default; quality 0 shows Default alone. A frame that the template lacks is skipped.
void PrizeInventoryScreen::SetupGridItemQuality(const std::string& id, int32_t quality) {
    const ElementScope tile = ElementScope(this).Item(id);
    for (int32_t q = 1; q <= INVENTORY_QUALITY_MAX; ++q) {
        if (UXElement* frame = tile.OptionalElement(Format("QualityCardQ{0}", q))) {
            frame->SetVisible(q == quality);
        }
    }
    tile.Show("Default", quality <= 0);
}

// Clones the template under the prize's id and fills it in. Later lookups go through that id, so
// it must be unique within the grid.
UXElement* PrizeInventoryScreen::CreateInventoryGridItem(const TileInfo& info) {
    UXElement* element = itemGrid->CloneTemplateItem(info.id);
    const ElementScope tile = ElementScope(this).Item(info.id);
    auto* tag = New<PrizeInventoryItemTag>();
    tag->PrizeID = info.id;
    tag->PrizeType = info.type;
    tag->TileElement = element;
    tag->MainElement = tile.Element("ItemInfo");
    tag->InfoLabel = tile.Label("LabelItemInfo");
    tag->CountLabel = tile.Label("LabelItemCount");
    element->Tag = tag;

    SetupGridItemQuality(info.id, info.quality);
    tile.SetText("LabelName", info.title);
    const bool isStoreTile = info.id == GO_TO_STORE_ITEM_ID;
    if (isStoreTile || info.description.empty()) {
        tile.HideAll({"BtnItemInfo", "LabelLevel", "SpriteLevelPlate", "WidgetFlagPrestige"});
    } else {
        tile.SetText("LabelItemInfo", info.description);
        tile.Show("BtnItemInfo");
        tile.OnClick("BtnItemInfo", Bind(this, &PrizeInventoryScreen::OnInfoButtonClicked), tag);
        const auto* levelled = dynamic_cast<const IUpgradeableVO*>(info.icon);
        // A prestige unit shows its flag in place of a level, so the label, its plate and the flag
        // are never all shown together.
        const bool showsLevel = levelled && !levelled->Prestige();
        tile.ShowText("LabelLevel", levelled ? LangUtils::GetLevelText(levelled) : std::string(), showsLevel);
        tile.Show("SpriteLevelPlate", showsLevel);
        tile.Show("WidgetFlagPrestige", levelled && levelled->Prestige());
    }
    UXSprite* image = tile.Sprite("SpriteItemImage");
    if (isStoreTile || info.type == PrizeType::Crate) {
        RewardUtils::SetCrateIcon(image, dynamic_cast<CrateVO*>(info.icon),
                                  isStoreTile ? AnimState::Idle : AnimState::Closed);
    } else {
        RewardUtils::SetRewardIcon(image, info.icon, AnimationPreference::NoAnimation);
    }
    // Kept for the store tile, whose tap sends this name with its event. It is empty if there is
    // no icon.
    tag->IconAssetName = info.icon ? info.icon->IconAssetName() : std::string();

    tile.OnClick("InventoryCard", Bind(this, &PrizeInventoryScreen::OnTileClicked), tag);
    tile.Show("CountAndBuildTime");
    // Hidden for every tile first; the branches below bring back only what the kind of tile needs.
    tile.HideAll({"ContainerJewelNew", "LabelCurrencyAmount"});
    if (isStoreTile) {
        tile.HideAll({"LabelItemCount", "LabelItemExpiration"});
        tile.ShowText("LabelCurrencyAmount", info.description);
    } else if (info.type == PrizeType::Crate) {
        tile.Hide("LabelItemCount");
        UXLabel* expiration = tile.Label("LabelItemExpiration");
        expiration->SetVisible(true);
        UXUtils::SetCrateExpirationTimerLabel(info.crate, expiration, lang);
        if (auto* planet = Service::StaticDataController->GetOptional<PlanetVO>(info.crate->PlanetId)) {
            tile.Texture("TexturePlanet")->LoadTexture(planet->LeaderboardTileTexture());
        }
        // Strictly later: with a last viewed time of 5000, a crate received at 5000 has no badge
        // and one at 5001 has. The time stays put while the tab is open, so badges survive the
        // rebuilds caused by crate events.
        if (info.crate->ReceivedTimeStamp > crateTabLastViewedTime) {
            tile.Show("ContainerJewelNew");
            tile.SetText("LabelMessageCountNew", lang->Get("CRATE_INVENTORY_CRATE_NEW_BADGE"));
        }
    } else {
        tile.ShowText("LabelItemCount", lang->Get("x{0}", info.count));
        tile.Hide("LabelItemExpiration");
    }
    // Comes last so that every tile starts with its description hidden, even though the text was
    // filled in above. OnTileClicked takes a visible description to mean that the card is flipped.
    tile.HideAll({"LabelItemInfo", "LabelItemRequirement", "SpriteItemTimeIcon", "LabelBuildTime"});
    return element;
}

void PrizeInventoryScreen::OnTileClicked(UXButton* button) {
    auto* tag = button->Tag.As<PrizeInventoryItemTag>();
    // A tap on a card that shows its description only flips it back, so nothing is taken out of
    // the inventory by that tap.
    if (tag->InfoLabel->Visible()) {
        tag->InfoLabel->SetVisible(false);
        tag->MainElement->SetVisible(true);
        return;
    }
    if (tag->PrizeID == GO_TO_STORE_ITEM_ID) {
        // Sent while the tag is still there to be read, since CloseAll takes down the screens. The
        // store is opened after that, and nothing of this screen is used from then on.
        Service::EventManager->SendEvent(EventId::InventoryCrateStoreOpen, tag->IconAssetName);
        Service::ScreenController->CloseAll();
        GameUtils::OpenStoreWithTab(StoreTab::Treasure);
        return;
    }
    if (tag->PrizeType == PrizeType::Crate) {
        // The crate may have left the inventory since the tab was built.
        CrateData* crate = GetOr(cp->Prizes->Crates->Available, tag->PrizeID);
        if (!crate) {
            SetupCurTabElements();
            return;
        }
        // Stays disabled while the modal is up, so a second tap cannot open another one.
        // OnCrateInfoModalClosed enables it again.
        button->SetEnabled(false);
        GameUtils::OpenInventoryCrateModal(crate, Bind(this, &PrizeInventoryScreen::OnCrateInfoModalClosed));
        Service::EventManager->SendEvent(EventId::InventoryCrateTapped, crate->CrateId + "|" + crate->UId);
        return;
    }
    // What is left decides the tile's fate: going from 3 to 2 rewrites the label as x2, and 0
    // removes the tile. A negative result leaves the tile and its count as they were.
    const int32_t left = TimedEventPrizeUtils::TransferPrizeFromInventory(tag->PrizeType, tag->PrizeID);
    if (left > 0) {
        tag->CountLabel->SetText(lang->Get("x{0}", left));
    } else if (left == 0) {
        itemGrid->RemoveItem(tag->TileElement);
        DestroyElement(tag->TileElement);
        itemGrid->RepositionItems();
    }
    ToggleEmptyTabMessage();
}

// Acts only when the modal closes with nothing in the second cookie and the grid exists. It walks
// the tiles now in the grid rather than holding on to the tapped button, because a crate event may
// have rebuilt the tab in the meantime.
void PrizeInventoryScreen::OnCrateInfoModalClosed(const Cookie&, const Cookie& cookie) {
    if (!cookie.IsNothing() || !itemGrid) {
        return;
    }
    for (UXElement* tile : itemGrid->GetElementList()) {
        if (auto* tag = tile->Tag.TryAs<PrizeInventoryItemTag>()) {
            ElementScope(this).Item(tag->PrizeID).Button("InventoryCard")->SetEnabled(true);
        }
    }
}

// A prize that resolves to a deployable unit opens the unit's info screen. Anything else flips the
// card in place to the description, and the next tap on the card flips it back.
void PrizeInventoryScreen::OnInfoButtonClicked(UXButton* button) {
    auto* tag = button->Tag.As<PrizeInventoryItemTag>();
    if (auto* unit =
            dynamic_cast<IDeployableVO*>(TimedEventPrizeUtils::GetFinalUnitFromPrize(tag->PrizeType, tag->PrizeID))) {
        GameUtils::ShowDeployableInfoScreen(New<TroopUpgradeTag>(unit, true), {}, false,
                                            Service::BuildingLookupController->GetAvailableTroopResearchLab());
    } else {
        tag->MainElement->SetVisible(false);
        tag->InfoLabel->SetVisible(true);
    }
    Service::EventManager->SendEvent(EventId::InfoButtonClicked);
}

void PrizeInventoryScreen::ToggleEmptyTabMessage() {
    ElementScope(this).Show(EMPTY_LABEL, itemGrid->Count() == 0);
}

void PrizeInventoryScreen::OnGridRepositioned() {}

void PrizeInventoryScreen::OnViewClockTime(float) {
    for (const std::string& id : crateTileIds) {
        const CrateData* crate = GetOr(cp->Prizes->Crates->Available, id);
        // A crate that left the inventory, or expired, takes its tile with it.
        if (!crate || HasExpired(*crate)) {
            // Rebuilding clears and refills crateTileIds, the very list this loop runs over, so
            // the method must return at once. One rebuild also deals with any other crates that
            // have expired by then.
            SetupCurTabElements();
            return;
        }
    }
}

// The tab is checked as well as the event, so a crate event cannot rebuild another tab. The base
// class gets every event, including those handled here.
EatResponse PrizeInventoryScreen::OnEvent(EventId id, const Cookie& cookie) {
    if (curTab == InventoryTab::Crate && std::ranges::find(CRATE_EVENTS, id) != CRATE_EVENTS.end()) {
        SetupCurTabElements();
    }
    return ClosableScreen::OnEvent(id, cookie);
}

void PrizeInventoryScreen::OnDestroyElement() {
    // The grid is null if the screen goes away before InitButtons has run.
    if (itemGrid) {
        itemGrid->Clear();
    }
    StopCrateTabObservers();
    // Closing the screen from the crate tab counts as leaving it, just as a tab change does.
    if (curTab == InventoryTab::Crate) {
        MarkCratesShown();
    }
    // Sent after the crate mark is stored, so that a listener that reads the preferences finds the
    // new values.
    Service::EventManager->SendEvent(EventId::NumInventoryItemsNotViewedUpdated);
    ClosableScreen::OnDestroyElement();
}

}  // namespace kelvos
