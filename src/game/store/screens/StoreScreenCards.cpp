/*
 * Builds the cards for the store's goods other than buildings: currency packs, protection, crates,
 * limited items, real-money crystal packs and shards. Apart from shards, which have their own
 * template, the kinds go through AddCard, which clones the template, ties the tag to the card and
 * hides the optional parts; the caller then shows what it needs. The tag carries price and
 * availability on to the click handlers. Protection cards are also updated in place while a pack
 * cools down, and a running sale is laid over cards that are already complete.
 */
#include "game/store/screens/StoreScreen.h"

#include "game/core/Service.h"
#include "game/economy/rules/DeployableRules.h"
#include "game/economy/rules/GameUtils.h"
#include "game/economy/rules/Prices.h"
#include "game/economy/rules/TimedEventUtils.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/player/inventory/ShardShopData.h"
#include "game/server/ServerTime.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/cells/SaleBonus.h"
#include "game/staticdata/records/RecordInterfaces.h"
#include "game/staticdata/records/store/CrateRecords.h"
#include "game/staticdata/records/store/OfferRecords.h"
#include "game/staticdata/records/units/EquipmentVO.h"
#include "game/staticdata/text/Lang.h"
#include "game/staticdata/text/LangUtils.h"
#include "game/store/offers/InAppPurchaseController.h"
#include "game/store/offers/LimitedEditionItems.h"
#include "game/store/rewards/CrateUtils.h"
#include "game/store/rewards/RewardUtils.h"
#include "game/store/screens/SaleUtils.h"
#include "game/store/shards/ShardShopController.h"
#include "game/ui/framework/UXUtils.h"
#include "game/ui/framework/controls/CountdownControl.h"
#include "game/ui/framework/controls/ItemTags.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXElement.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/elements/UXSlider.h"
#include "game/ui/framework/elements/UXSprite.h"
#include "game/ui/framework/lists/UXGrid.h"
#include "game/ui/screens/ScreenHelpers.h"
#include "game/views/camera/projectors/AnimState.h"
#include "game/views/camera/projectors/ProjectorConfig.h"
#include "game/views/camera/projectors/ProjectorUtils.h"
#include "runtime/engine/animation/Animator.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {

namespace {

// What the store needs to know about one of the three currencies that it sells in packs.
struct SoftCurrencyMarket {
    int held;
    int capacity;
    bool onSale;
    // With applySale false it gives the price before the discount, which the sale label shows
    // struck through.
    int32_t (*crystalCost)(int32_t amount, bool applySale);
};

// Takes a snapshot of the player's amounts, so it has to be asked again after a purchase. Any
// currency other than contraband and materials is treated as credits.
SoftCurrencyMarket MarketOf(CurrencyType currency) {
    const CurrentPlayer& player = *Service::CurrentPlayer;
    switch (currency) {
        case CurrencyType::Contraband:
            return {player.CurrentContrabandAmount(), player.MaxContrabandAmount(), GameUtils::HasContrabandSale(),
                    GameUtils::ContrabandCrystalCost};
        case CurrencyType::Materials:
            return {player.CurrentMaterialsAmount(), player.MaxMaterialsAmount(), GameUtils::HasAlloySale(),
                    GameUtils::MaterialsCrystalCost};
        default:
            return {player.CurrentCreditsAmount(), player.MaxCreditsAmount(), GameUtils::HasCreditSale(),
                    GameUtils::CreditsCrystalCost};
    }
}

// "1,200 Credits"
std::string CurrencyAmountText(int amount, CurrencyType currency) {
    Lang* lang = Service::Lang;
    return lang->Get("CURRENCY_VALUE_NAME", lang->ThousandsSeparated(amount),
                     lang->Get(LangUtils::GetCurrencyStringId(currency)));
}

// The cards are created and later found again under this name, so both sides must build it here.
std::string ProtectionCardUid(int packNumber) {
    return Concat(UXUtils::PROTECTION, "_", packNumber);
}

// The position in the list gives the pack number, counted from 1. The durations come from the same
// call and are dropped.
std::vector<int32_t> ProtectionPackPrices() {
    std::vector<int32_t> durations;
    std::vector<int32_t> prices;
    GameUtils::GetProtectionPacks(durations, prices);
    return prices;
}

// The tag of something that is always for sale, one at a time.
StoreItemTag* SingleItemTag(const std::string& uid, CurrencyType currency, int price) {
    auto* tag = New<StoreItemTag>();
    tag->Uid = uid;
    tag->Amount = 1;
    tag->Currency = currency;
    tag->Price = price;
    tag->ReqMet = true;
    tag->CanPurchase = true;
    return tag;
}

}  // namespace

// A card starts with a name, a picture and a price; each kind then shows what else it needs.
ElementScope StoreScreen::AddCard(CardList& list, const std::string& itemUid, StoreItemTag* tag,
                                  void (StoreScreen::*onClicked)(UXButton*)) {
    // The template is cloned into whichever grid is active, so the page must have chosen its grid
    // before cards are added.
    UXElement* item = GetActiveGrid()->CloneTemplateItem(itemUid);
    item->Tag = tag;
    list.push_back(item);

    const ElementScope card = ui.Item(itemUid);
    // These three fields of the tag are set here, so callers may use them only after AddCard
    // returns.
    tag->MainElement = card.Element("ItemInfo");
    tag->InfoLabel = card.Label("LabelItemInfo");
    tag->MainButton = card.OnClick("ButtonItemCard", Bind(this, onClicked), tag);
    // A clone starts with the template's visibility, so the optional parts are hidden first.
    // Callers must show theirs after this call, or it would hide them again.
    card.HideAll({"LabelItemInfo", "BtnItemInfo", "ContainerJewelItems", "LabelItemRequirement", "SpriteDim",
                  "LabelBuildTime", "SpriteItemTimeIcon", "LabelItemCount", "LabelCurrencyAmount", "PackageBadge",
                  "CrystalBonus", "SpecialBonus"});
    HideLEIElements(itemUid);
    return card;
}

void StoreScreen::HideLEIElements(const std::string& itemUid) {
    ui.Item(itemUid).HideAll({"LabelNameSpecial", "LabelTimerSpecial", "TemplateBgSpecial"});
}

void StoreScreen::SetCardCost(const ElementScope& card, int credits, int materials, int contraband, int crystals,
                              const std::string& text) {
    // The four amounts are passed on together, with 0 for a currency that is not asked. The text
    // is for a price that is none of them, such as real money.
    UXUtils::SetupCostElements(this, "Cost", card.Uid(), credits, materials, contraband, crystals, false, text);
}

void StoreScreen::DimCard(const ElementScope& card, const std::string& reason) {
    card.Show("SpriteDim");
    // Uses ShowText because AddCard left this label hidden.
    card.ShowText("LabelItemRequirement", reason);
    // The price stands over the dimmer, to stay readable.
    UXUtils::ShadeCost(this, "Cost", card.Uid(), true);
}

void StoreScreen::AddCurrencyItems(CardList& list, CurrencyType currency) {
    const SoftCurrencyMarket market = MarketOf(currency);
    int packNumber = 0;
    for (const int percent : SOFT_CURRENCY_PERCENTS) {
        ++packNumber;
        // The largest pack fills the storage up.
        const int amount =
            percent == 100 ? market.capacity - market.held : static_cast<int>(int64_t{market.capacity} * percent / 100);
        auto* tag = New<StoreItemTag>();
        // The tag's uid ends in the percentage and the card's in the pack number: the 50 percent
        // pack is 50 here but 2 on the card. Element lookups need the card's.
        tag->Uid = Concat(currency, percent);
        tag->Currency = currency;
        tag->Amount = amount;
        // Full storage makes the largest pack 0 or less, and rounding down can make a small one 0;
        // such amounts are never priced.
        tag->Price = amount > 0 ? market.crystalCost(amount, true) : 0;
        // A pack must fit whole into the free space. With 300 free out of 1000, the pack of 500 is
        // refused while those of 100 and 300 are offered.
        tag->ReqMet = market.capacity > 0 && amount > 0 && amount <= market.capacity - market.held;
        tag->IconName = Concat(currency, packNumber);

        const ElementScope card =
            AddCard(list, Concat(currency, "_", packNumber), tag, &StoreScreen::OnSoftCurrencyItemButtonClicked);
        card.SetText("LabelName", lang->Get(Concat("PACK_CURRENCY", packNumber),
                                            lang->Get(LangUtils::GetCurrencyStringId(currency))));
        UXUtils::SetupGeometryForIcon(card.Sprite("SpriteItemImage"), ToString(currency), packNumber);
        card.ShowText("LabelCurrencyAmount", CurrencyAmountText(amount, currency), amount >= 1);
        SetCardCost(card, 0, 0, 0, tag->ReqMet ? tag->Price : 0);
        if (tag->ReqMet) {
            // Dimmed packs get no sale decoration, so the sale code can rely on a positive amount
            // and price.
            SetupSpecialSaleItem(card.Uid(), currency, tag);
        } else {
            DimCard(card, lang->Get("STORE_TREASURE_LIMIT"));
        }
    }
}

void StoreScreen::SetupSpecialSaleItem(const std::string& itemUid, CurrencyType currency, StoreItemTag* tag) {
    const SoftCurrencyMarket market = MarketOf(currency);
    if (!market.onSale) {
        return;
    }
    const ElementScope card = ui.Item(itemUid);
    card.Show("SpecialBonus");
    // The bonus panel also has amount labels, but this sale lowers the price and leaves the amount
    // as it is.
    card.HideAll({"SpecialBonusLabelAmount", "SpecialBonusLabelBonusAmount"});
    card.SetText("SpecialBonusLabel", lang->Get("lever_bonus_limited_time"));
    // tag->Price already holds the reduced price, so the full one is worked out again for the same
    // amount.
    const int fullPrice = market.crystalCost(tag->Amount, false);
    card.SetText("SpecialBonusLabelStrikethrough",
                 lang->Get("lever_bonus_old_cost_strike_format", lang->ThousandsSeparated(fullPrice)));
    // Affordability is judged by the reduced price, the one that is charged to the player
    // according to the tag.
    if (!GameUtils::CanAffordCrystals(tag->Price)) {
        UXUtils::SetOnSaleCannotAffordColor(this, "Cost", itemUid);
    }
}

void StoreScreen::AddProtectionItems(CardList& list) {
    int packNumber = 0;
    for (const int price : ProtectionPackPrices()) {
        ++packNumber;
        auto* tag = New<StoreItemTag>();
        tag->Amount = packNumber;
        tag->Price = price;
        tag->Currency = CurrencyType::Crystals;
        tag->IconName = Concat(UXUtils::PROTECTION, packNumber);

        const ElementScope card =
            AddCard(list, ProtectionCardUid(packNumber), tag, &StoreScreen::OnProtectionItemButtonClicked);
        card.SetText("LabelName", lang->Get(Concat("PACK_PROTECTION", packNumber), lang->Get("CRYSTALS")));
        UXUtils::SetupGeometryForIcon(card.Sprite("SpriteItemImage"), UXUtils::PROTECTION, packNumber);
    }
    // Price, dimming and availability are left to the refresh, so that a new card and a ticking
    // one get their state from the same code. It looks the cards up by name and must therefore run
    // after the loop.
    RefreshProtectionCooldownTimer();
}

// By the server's clock, which is the one that decides whether the pack can be bought.
int StoreScreen::GetProtectionCooldownRemainingInSeconds(int packNumber) {
    // Compares before subtracting, because the times are unsigned. For a cooldown that ends at
    // 1000, a clock at 1000 or later gives 0.
    const uint32_t cooldownEnd = Service::CurrentPlayer->GetProtectionPurchaseCooldown(packNumber);
    return cooldownEnd > ServerTime::Time() ? GameUtils::GetTimeDifferenceSafe(cooldownEnd, ServerTime::Time()) : 0;
}

bool StoreScreen::IsProtectionPackAvailable(int packNumber) {
    return GetProtectionCooldownRemainingInSeconds(packNumber) < 1;
}

// Updates the existing cards in place and can run repeatedly. It expects a card for every pack,
// since it reads the tag from each card's button without a check.
void StoreScreen::RefreshProtectionCooldownTimer() {
    // Cleared first and set again by any pack that is still cooling down, so the ticking stops
    // once the last one is ready.
    enableTimer = false;
    const int packCount = CountOf(ProtectionPackPrices());
    for (int packNumber = 1; packNumber <= packCount; ++packNumber) {
        const ElementScope card = ui.Item(ProtectionCardUid(packNumber));
        auto* tag = card.Button("ButtonItemCard")->Tag.As<StoreItemTag>();
        const bool available = IsProtectionPackAvailable(packNumber);
        tag->ReqMet = available;
        tag->CanPurchase = available;
        // Only the displayed price drops to 0 during the cooldown; the tag keeps the real one, so
        // that it can return afterwards.
        SetCardCost(card, 0, 0, 0, available ? tag->Price : 0);
        if (available) {
            // Undoes an earlier DimCard when the cooldown has run out while the card was on show.
            card.HideAll({"SpriteDim", "LabelItemRequirement"});
            continue;
        }
        enableTimer = true;
        const int secondsLeft = GetProtectionCooldownRemainingInSeconds(packNumber);
        DimCard(card, lang->Get("PROTECTION_COOLDOWN_TIMER") + GameUtils::GetTimeLabelFromSeconds(secondsLeft));
    }
}

void StoreScreen::AddSupplyCrates(CardList& list) {
    std::vector<CrateVO*> crates;
    std::ranges::copy_if(Service::StaticDataController->GetAll<CrateVO>(), std::back_inserter(crates),
                         CrateUtils::IsVisibleInStore);
    // Cheapest first; crates with equal prices keep the order of the static data.
    std::ranges::stable_sort(crates, {}, &CrateVO::Crystals);

    for (CrateVO* crate : crates) {
        StoreItemTag* tag = SingleItemTag(crate->Uid(), CurrencyType::Crystals, crate->Crystals());
        const ElementScope card = AddCard(list, crate->Uid(), tag, &StoreScreen::OnSupplyCrateItemButtonClicked);
        card.SetText("LabelName", LangUtils::GetCrateDisplayName(crate));
        UXSprite* image = card.Sprite("SpriteItemImage");
        // Clears the sprite left by the template before the crate's own icon is set up in its
        // place.
        image->SetSpriteName(UXSprite::CLEAR_SPRITE_NAME);
        RewardUtils::SetCrateIcon(image, crate, AnimState::Closed);
        SetCardCost(card, 0, 0, 0, tag->Price);
    }
}

void StoreScreen::AddLEItems(CardList& list) {
    for (LimitedEditionItemVO* item : Service::LimitedEditionItemController->ValidLEIs) {
        // An item names the tab that it belongs to, so the same call serves any category and adds
        // nothing where no item matches.
        if (item->StoreTab() == curTab) {
            AddLEItem(list, item);
        }
    }
}

void StoreScreen::AddLEItem(CardList& list, LimitedEditionItemVO* item) {
    const std::pair<CurrencyType, int> costs[] = {
        {CurrencyType::Credits, item->Credits()},
        {CurrencyType::Materials, item->Materials()},
        {CurrencyType::Contraband, item->Contraband()},
        {CurrencyType::Crystals, item->Crystals()},
    };
    // The tag holds a single currency, so the first cost above 0 in the order of this table is
    // taken. An item at 500 materials and 20 crystals is tagged with 500 materials, although the
    // card is given all the costs. With no cost at all the tag says None and 0.
    const auto* cost = std::ranges::find_if(costs, [](const auto& entry) { return entry.second > 0; });
    StoreItemTag* tag = cost == std::end(costs) ? SingleItemTag(item->Uid(), CurrencyType::None, 0)
                                                : SingleItemTag(item->Uid(), cost->first, cost->second);

    const ElementScope card = AddCard(list, item->Uid(), tag, &StoreScreen::OnLEItemButtonClicked);
    // Swaps the plain background and name for the special ones, which AddCard has just hidden.
    card.HideAll({"TemplateBg", "LabelName"});
    card.Show("TemplateBgSpecial");
    card.ShowText("LabelNameSpecial", LangUtils::GetLEIDisplayName(item->Uid()));
    SetCardCost(card, item->Credits(), item->Materials(), item->Contraband(), item->Crystals());

    UXSprite* image = card.Sprite("SpriteItemImage");
    image->SetSpriteName(UXSprite::CLEAR_SPRITE_NAME);
    ProjectorConfig* config = ProjectorUtils::GenerateGeometryConfig(item, image);
    config->AnimState = AnimState::Closed;
    ScreenHelpers::Project(config, AnimationPreference::NoAnimation);

    UXLabel* timer = card.Label("LabelTimerSpecial");
    timer->SetVisible(true);
    timer->SetTextColor(UXUtils::COLOR_CRATE_EXPIRE_LABEL_NORMAL);
    auto* countdown = New<CountdownControl>(timer, lang->Get("CRATE_STORE_LEI_EXPIRATION_TIMER"), item->EndTime());
    // In minutes, as the item's dialog and the prize inventory read it.
    countdown->SetThreshold(GameConstants::CRATE_INVENTORY_LEI_EXPIRATION_TIMER_WARNING * 60,
                            UXUtils::COLOR_CRATE_EXPIRE_LABEL_WARNING);
}

void StoreScreen::AddIAPItems(CardList& list) {
    InAppPurchaseController* purchases = Service::InAppPurchaseController;
    // Fetched once before the loop, as the call also writes the sale's title and remaining time to
    // the screen.
    const std::vector<SaleItemTypeVO*> sale = GetCurrentItemsOnSale();
    for (InAppPurchaseTypeVO* type : purchases->GetValidIAPTypes()) {
        auto* tag = New<StoreItemTag>();
        tag->Amount = type->Amount();
        tag->Currency = CurrencyType::Crystals;
        tag->IAPType = type;
        tag->IAPProduct = purchases->GetIAPProduct(type->ProductId());

        const ElementScope card = AddCard(list, type->Uid(), tag, &StoreScreen::OnIAPItemButtonClicked);
        card.SetText("LabelName", lang->Get("iap_title_" + type->Uid()));
        tag->InfoLabel->SetText(lang->Get("iap_desc_" + type->Uid()));
        purchases->SetIAPRewardIcon(card.Sprite("SpriteItemImage"), type->Uid());
        // The product may be null, so its formatted price is read only when it exists.
        SetCardCost(card, 0, 0, 0, 0, tag->IAPProduct ? tag->IAPProduct->FormattedRealCost : "");
        card.ShowText("LabelCurrencyAmount", CurrencyAmountText(tag->Amount, tag->Currency));

        // Hides the label when there is no text id, so the two badge lines can appear
        // independently.
        const auto showBadge = [&](const char* label, const std::string& id) {
            card.ShowText(label, id.empty() ? "" : lang->Get(id), !id.empty());
        };
        card.Show("PackageBadge");
        card.Show("SpritePackageBg", !type->TopBadgeString().empty());
        showBadge("LabelPackageTop", type->TopBadgeString());
        showBadge("LabelPackageBottom", type->BottomBadgeString());

        // The sale is matched by product id, not by the uid that names the card. This step comes
        // last because it hides the badge and the amount shown above.
        const auto saleItem = std::ranges::find(sale, type->ProductId(), &SaleItemTypeVO::ProductId);
        if (saleItem != sale.end()) {
            SetupCrystalSaleItem(card.Uid(), *saleItem, tag);
        }
    }
}

// More than a lookup: if the active sale has items, it also fills in the title and the time left.
// The container around them stays as it is until a card on this page is found to be on sale.
std::vector<SaleItemTypeVO*> StoreScreen::GetCurrentItemsOnSale() {
    SaleTypeVO* sale = SaleUtils::GetCurrentActiveSale();
    if (!sale) {
        return {};
    }
    std::vector<SaleItemTypeVO*> items = SaleUtils::GetSaleItems(sale->SaleItems());
    if (!items.empty()) {
        ui.SetText("CrystalBonusLabelTitle", lang->Get(sale->Title()));
        ShowSaleTimeLeft(sale);
    }
    return items;
}

void StoreScreen::ShowSaleTimeLeft(SaleTypeVO* sale) {
    ui.SetText("CyrstalBonusLabelExpire",
               lang->Get("crystal_bonus_ends_in", LangUtils::FormatTime(TimedEventUtils::GetSecondsRemaining(sale))));
}

void StoreScreen::SetupCrystalSaleItem(const std::string& itemUid, SaleItemTypeVO* saleItem, StoreItemTag* tag) {
    // Remembers the sale whose title is on show; RemoveSaleTitle clears it together with the
    // container. Several cards on sale simply set the same value again.
    visibleSale = SaleUtils::GetCurrentActiveSale();
    ui.Show("CrystalBonusTitleContainer");

    const ElementScope card = ui.Item(itemUid);
    const int total = CellReaders::AmountOnSale(tag->Amount, saleItem->BonusMultiplier());
    card.HideAll({"PackageBadge", "LabelCurrencyAmount"});
    card.Show("CrystalBonus");
    // The multiplier includes the base amount, so 1.25 is shown as (1.25 - 1) * 100 = 25 percent.
    // Rounding absorbs the floating-point error of the subtraction.
    card.SetText("CrystalBonusLabel",
                 lang->Get("crystal_percent_bonus", RoundToInt((saleItem->BonusMultiplier() - 1.0) * 100.0)));
    card.SetText("CrystalBonusLabelAmount", CurrencyAmountText(total, tag->Currency));
    // Shows just the extra part: if 100 crystals become 125 on sale, this label says 25 and the
    // one above it 125.
    card.SetText("CrystalBonusLabelBonusAmount", lang->Get("crystal_amount_bonus", total - tag->Amount));
}

void StoreScreen::RemoveSaleTitle() {
    ui.Hide("CrystalBonusTitleContainer");
    visibleSale = nullptr;
}

void StoreScreen::AddShardItems(CardList& list) {
    ShardShopData* shop = Service::ShardShopController->CurrentShopData;
    // Without a shop or an active series there are no cards, and the expiry label and its
    // countdown are not started either.
    if (!shop || !shop->ActiveSeries) {
        return;
    }
    for (int slot = 0; slot < CountOf(shop->ShardOffers); ++slot) {
        ShardShopViewTO* vto = Service::ShardShopController->GenerateViewTO(slot, Service::CurrentPlayer, shop);
        // A slot that the shop cannot fill has no card.
        if (!vto) {
            continue;
        }
        // The uid follows the slot, not the number of cards so far, so an empty slot leaves the
        // names of later ones unchanged.
        const std::string uid = GameUtils::GetShardSlotId(slot);
        // Shard cards use the one-row grid and its template directly, so they skip AddCard and the
        // store tag; the item's tag is the view object itself.
        UXElement* item = oneRowGrid->CloneTemplateItem(uid);
        item->Tag = vto;
        AddShardItemView(uid, item, vto);
        list.push_back(item);
    }

    ui.Show("LabelExpiration");
    // Kept in a field so that StopShardShopCountdown can destroy it when it is no longer wanted.
    shardShopCountdown =
        New<CountdownControl>(ui.Label("LabelExpiration"), lang->Get("shard_shop_offer_expires"), shop->Expiration);
    shardShopCountdown->SetOffsetMinutes(TruncateToInt(shop->OffsetMinutes));
}

void StoreScreen::StopShardShopCountdown() {
    // Does nothing if no countdown is running, and clears the field so that a second call is
    // harmless.
    if (shardShopCountdown) {
        shardShopCountdown->Destroy();
        shardShopCountdown = nullptr;
    }
}

void StoreScreen::AddShardItemView(const std::string& name, UXElement* item, ShardShopViewTO* vto) {
    static const std::map<std::string, std::string> CLOSED_REASONS = {
        {ShardShopViewTO::STATE_LOCKED_MAXED_OUT, "shard_shop_maxed_out"},
        {ShardShopViewTO::STATE_LOCKED_SOLD_OUT, "shard_shop_sold_out"},
        {ShardShopViewTO::STATE_LOCKED_REQ_ARMORY, "shard_shop_armory_req"},
        {ShardShopViewTO::STATE_LOCKED_REQ_CANTINA, "shard_shop_cantina_req"},
    };
    const ElementScope card = ui.Item(name);
    const bool open = vto->State == ShardShopViewTO::STATE_UNLOCKED;
    // A closed offer gets no click handler, count or cost here, while its info button below works
    // in either state.
    if (open) {
        card.OnClick("ButtonFragmentCard", Bind(this, &StoreScreen::OnShardShopItemButtonClicked), vto);
        card.SetText("LabelMesageCountFragmentItems", Concat(vto->RemainingShardsForSale));
        UXUtils::SetupSingleResourceUI(vto->CostOfNextShard, card.Label("LabelFragmentCost"),
                                       card.Sprite("SpriteFragmentCurrencyIcon"));
    }
    // An open offer has no entry in the table, nor does a state that is not listed, so Find's
    // result is checked before use.
    const std::string* reasonId = Find(CLOSED_REASONS, vto->State);
    card.SetText("LabelFragmentRequirement", reasonId ? lang->Get(*reasonId) : "");
    card.OnClick("BtnFragmentItemInfo", Bind(this, &StoreScreen::OnShardShopInfoButtonClicked), vto);
    card.SetText("LabelFragmentName", vto->ItemName);

    IGeometryVO* model = GameUtils::GetIconVOFromCrateSupply(vto->SupplyVO, vto->PlayerHQLevel);
    // An equipment record is not drawn directly; it is first replaced by the record that supplies
    // its picture.
    if (auto* equipment = Cast<EquipmentVO>(model)) {
        model = ProjectorUtils::DetermineVOForEquipment(equipment);
    }
    RewardUtils::SetRewardIcon(card.Sprite("SpriteFragmentImage"), model, AnimationPreference::NoAnimation);

    // A negative requirement is treated as 0, which also hides the progress text. With 30 earned
    // of 40 required the label reads 30/40.
    const int required = std::max(vto->UpgradeShardsRequired, 0);
    card.ShowText("LabelFragProgress", Concat(vto->UpgradeShardsEarned, "/", required), required > 0);
    for (const char* bar : {"pBarFragmentCount", "pBarFragmentCountDelta"}) {
        card.Slider(bar)->SetValue(ScreenHelpers::Fraction(vto->UpgradeShardsEarned, required));
    }
    if (vto->Upgradeable) {
        card.SetText("LabelFragProgressMessage1", lang->Get("CRATE_REWARD_POPUP_PROGRESS_UPGRADE_SEQ1"));
        card.SetText("LabelFragProgressMessage2", lang->Get("CRATE_REWARD_POPUP_PROGRESS_UPGRADE_SEQ2"));
    }

    // The card's animator finds its parts by the template's names, so this comes last.
    auto* look = card.Button("ButtonFragmentCard")->Root()->GetComponent<engine::Animator>();
    RevertToOriginalNameRecursively(item->Root(), name);
    if (look) {
        look->SetInteger("Quality", vto->Quality);
        look->SetBool("Visible", true);
        look->SetBool("Locked", !open);
        look->SetBool("Upgradeable", vto->Upgradeable);
    }
}

}  // namespace kelvos
