/*
 * Sells the shards of the current period: it fetches the offering, prices and counts the slots,
 * and applies purchases before the server confirms them. GetOffering leads to OnOfferingUpdated,
 * which stores a changed offering, sets the timer that fetches the next one and recounts through
 * AdjustOfferQuantities. GenerateViewTO combines those counts with the purchases in the data it is
 * handed, so the dialog can pass a predicted copy. With enough currency, BuyShards goes straight
 * to PurchasePoolIdShard; when soft currency is short, a top-up dialog comes back through
 * OnPurchaseMissingSoftCurrency. OnBuyShardSuccess compares tags to settle which answer replaces
 * the local data.
 */
#include "game/store/shards/ShardShopController.h"

#include "game/board/BuildingLookupController.h"
#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/PlayerSettings.h"
#include "game/core/Service.h"
#include "game/core/time/TimerManager.h"
#include "game/economy/contracts/ISupportController.h"
#include "game/economy/rules/ArmoryUtils.h"
#include "game/economy/rules/CostUtils.h"
#include "game/economy/rules/DeployableRules.h"
#include "game/economy/rules/Spending.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/player/Map.h"
#include "game/player/inventory/ShardShopData.h"
#include "game/server/ServerAPI.h"
#include "game/server/ServerTime.h"
#include "game/server/commands/StoreCommands.h"
#include "game/startup/states/ApplicationLoadState.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/startup/states/HomeState.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/UpgradeCatalogs.h"
#include "game/staticdata/records/store/CostVO.h"
#include "game/staticdata/records/store/CrateSupplyRecords.h"
#include "game/staticdata/records/store/ShardRecords.h"
#include "game/staticdata/records/units/EquipmentVO.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "game/store/crates/InventoryCrateRewardController.h"
#include "game/store/shards/DeployableShardUnlockController.h"
#include "game/ui/framework/PlayerWindow.h"
#include "game/ui/framework/controls/ItemTags.h"
#include "game/ui/framework/screens/MultiResourcePayMeScreen.h"
#include "game/ui/framework/screens/PayMeScreen.h"

namespace kelvos {

namespace {

// The purchase of a slot that is waiting for its answer: whom to tell, and its prediction tag.
class ShardPurchaseContext final : public Object {
public:
    ShardPurchaseContext(Delegate<void(const Cookie&)> serverCallback, int32_t tag)
        : ServerCallback(std::move(serverCallback)), Tag(tag) {}

    Delegate<void(const Cookie&)> ServerCallback;
    // Compared with ClientPredictionId when the answer arrives; a smaller tag means that a later
    // purchase has gone out since.
    int32_t Tag;
};

// Whom an offering answer tells.
class OfferingCallback final : public Object {
public:
    explicit OfferingCallback(Delegate<void()> callback) : Callback(std::move(callback)) {}

    Delegate<void()> Callback;
};

}  // namespace

// A null other counts as unequal. The dialog's Render takes inequality as the sign that its
// progress bar has something to animate.
bool ShardShopViewTO::ValueEquals(const ShardShopViewTO* other) const {
    return other && CanAffordAll == other->CanAffordAll && CanAffordSingle == other->CanAffordSingle &&
           ItemName == other->ItemName && Quality == other->Quality &&
           RemainingShardsForSale == other->RemainingShardsForSale && SlotIndex == other->SlotIndex &&
           UpgradeShardsEarned == other->UpgradeShardsEarned && UpgradeShardsRequired == other->UpgradeShardsRequired &&
           PlayerHQLevel == other->PlayerHQLevel && State == other->State && Upgradeable == other->Upgradeable;
}

ShardShopController::ShardShopController() {
    Service::ShardShopController = this;
    Service::EventManager->RegisterObserver(this, EventId::WorldLoadComplete);
}

// The callback travels as the command's context and is called from OnOfferingUpdated, whether or
// not the offering changed. Without a callback there is no context, and the expiry timer's own
// fetch relies on that.
void ShardShopController::GetOffering(Delegate<void()> callback, bool immediate) {
    auto* command = New<GetShardOfferingCommand>(New<GetShardOfferingRequest>());
    if (callback) {
        command->Context = New<OfferingCallback>(std::move(callback));
    }
    command->AddSuccessCallback(Bind(this, &ShardShopController::OnOfferingUpdated));
    if (immediate) {
        Service::ServerAPI->Sync(command);
    } else {
        Service::ServerAPI->Enqueue(command);
    }
}

void ShardShopController::OnOfferingUpdated(GetShardOfferingResponse* response, const Cookie& cookie) {
    ShardShopData* offered = response->ShopData;
    const bool take = !CurrentShopData ? offered != nullptr : CurrentShopData->HasOfferChanged(offered);
    // An unchanged offering keeps the purchases counted here.
    if (take && offered) {
        CurrentShopData = offered;
        Service::EventManager->SendEvent(EventId::ShardOfferChanged);
    }
    // The timer is set again on every answer, even for an unchanged offering, because the one that
    // asked for it may have fired already. Killing the old one first leaves a single expiry timer.
    Service::ViewTimerManager->EnsureTimerKilled(expirationTimer);
    if (CurrentShopData && CurrentShopData->ActiveSeries) {
        // A period that is already over gives a delay of 1 second, not a zero or negative one. One
        // that ends more than 432000 seconds (5 days) away only waits that long: the timer then
        // fetches the offering again, and the answer sets the next timer.
        const int64_t delay = std::clamp<int64_t>(PeriodEnd() - int64_t{ServerTime::Time()}, 1, MAX_TIMER_SECONDS);
        expirationTimer = Service::ViewTimerManager->CreateViewTimer(static_cast<float>(delay), false,
                                                                     Bind(this, &ShardShopController::OnOfferExpired));
    }
    if (auto* callback = cookie.TryAs<OfferingCallback>()) {
        callback->Callback();
    }
    AdjustOfferQuantities();
}

// The offset is in minutes, may have a fraction and moves the end earlier. With an Expiration of
// 10000 and an offset of 1.5 minutes, the period ends at 10000 - 90 = 9910. The expiry timer and
// the checks before a purchase both use this value, so they agree on when the period is over.
int64_t ShardShopController::PeriodEnd() const {
    if (!CurrentShopData) {
        return 0;
    }
    return int64_t{CurrentShopData->Expiration} - TruncateToInt<int64_t>(CurrentShopData->OffsetMinutes * 60.0f);
}

void ShardShopController::OnOfferExpired() {
    // The timer has fired and does not repeat, so its id is dropped before the answer to the new
    // request sets another.
    expirationTimer = 0;
    GetOffering({}, true);
}

bool ShardShopController::IsShardShopUnlocked() const {
    return Service::CurrentPlayer->Map->FindHighestHqLevel() >= GameConstants::SHARD_SHOP_MINIMUM_HQ;
}

void ShardShopController::SaveShardShopExpiration() {
    if (!CurrentShopData) {
        Service::Logger->Warn("Trying to save Shard Shop expiration time, CurrentShopData is NULL!");
        return;
    }
    // Stores the offering's raw Expiration as text, without the offset that PeriodEnd subtracts,
    // so the two values must not be compared directly.
    PlayerSettings::SetShardShopExpiration(Concat(CurrentShopData->Expiration));
}

// Offers are keyed by slot id, not by index. Callers must expect null and treat such a slot as
// having nothing to sell.
CrateSupplyVO* ShardShopController::OfferOf(const ShardShopData& data, int32_t slot) {
    return GetOr(data.ShardOffers, GameUtils::GetShardSlotId(slot));
}

// Adds up all the keys of the slot, not just the current supply's. The dialog counts its predicted
// purchases under a key of its own, so 3 confirmed and 2 predicted shards give 5 here.
int32_t ShardShopController::SoldIn(const ShardShopData& data, int32_t slot) {
    int32_t sold = 0;
    for (const auto& [supply, count] : data.Purchases[slot]) {
        sold += count;
    }
    return sold;
}

void ShardShopController::AdjustOfferQuantities() {
    // Both arrays are cleared first, so that a slot skipped below, or a shop without an active
    // series, does not keep the counts of an earlier period.
    adjustedOfferQuantity.fill(0);
    soldWhenAdjusted.fill(0);
    if (!CurrentShopData || !CurrentShopData->ActiveSeries) {
        return;
    }
    // A slot past the shop's five, or without a pool or an offer, sells nothing.
    const int32_t slots = std::min<int32_t>(CountOf(CurrentShopData->ShardOffers), SHARD_SLOT_MAX);
    for (int32_t slot = 0; slot < slots; ++slot) {
        ShardShopPoolVO* pool = CurrentShopData->ActiveSeries->GetPool(slot);
        const CrateSupplyVO* supply = OfferOf(*CurrentShopData, slot);
        if (!pool || !supply) {
            continue;
        }
        // What the unit or equipment needs up to its top level, less the shards already spent on
        // it and those the player holds. With 100 needed in total, 40 spent and 25 held, 35 are
        // still needed; a pool of 20 then caps the slot at 20.
        const int32_t stillNeeded = GameUtils::GetShardCountToReachMaxLevel(supply->RewardUid(), supply->Type()) -
                                    GameUtils::GetSpentShardCount(supply->RewardUid(), supply->Type()) -
                                    Service::CurrentPlayer->GetShards(supply->RewardUid());
        // This can be negative when the player holds more than can be used. GenerateViewTO takes
        // anything below 1 as maxed out.
        adjustedOfferQuantity[slot] = std::min(stillNeeded, pool->GetTotalQuantity());
        // Recorded together with the quantity above, because the two are only meaningful as a
        // pair: GenerateViewTO subtracts just the sales made after this moment.
        soldWhenAdjusted[slot] = SoldIn(*CurrentShopData, slot);
    }
}

EatResponse ShardShopController::OnEvent(EventId id, const Cookie&) {
    if (id == EventId::WorldLoadComplete) {
        const GameStateMachine* states = Service::GameStateMachine;
        // A world loaded in another state is ignored and the registration kept, so that a later
        // load can still do the count. The first load in one of these two states ends the
        // registration, even if there was no research to count for.
        if (states->IsIn<ApplicationLoadState>() || states->IsIn<HomeState>()) {
            if (!Service::ISupportController->FindAllContractsOfType(ContractType::Research).empty()) {
                AdjustOfferQuantities();
            }
            Service::EventManager->UnregisterObserver(this, EventId::WorldLoadComplete);
        }
    }
    return EatResponse::NotEaten;
}

// The price depends on how many shards the slot has sold, so a batch is the sum of its single
// prices. With 3 sold and a quantity of 2, it combines GetCost(3) and GetCost(4). The result is
// null for a missing pool, a quantity below 1, or when any shard of the batch has no price;
// BuyShards then buys nothing.
CostVO* ShardShopController::CalculateCost(int32_t slot, int32_t quantity, ShardShopData* data) {
    ShardShopPoolVO* pool = data && data->ActiveSeries ? data->ActiveSeries->GetPool(slot) : nullptr;
    if (!pool || quantity < 1) {
        return nullptr;
    }
    const int32_t sold = SoldIn(*data, slot);
    CostVO* cost = pool->GetCost(sold);
    for (int32_t next = 1; cost && next < quantity; ++next) {
        CostVO* shard = pool->GetCost(sold + next);
        cost = shard ? CostUtils::Combine(cost, shard) : nullptr;
    }
    return cost ? CostUtils::CombineCurrenciesForShards(cost) : nullptr;
}

ShardShopViewTO* ShardShopController::GenerateViewTO(int32_t slot, CurrentPlayer* player, ShardShopData* data) {
    // The slot's range is checked before anything else, since the slot also indexes the fixed
    // arrays of adjusted quantities.
    if (slot < 0 || slot >= SHARD_SLOT_MAX || !data || !data->ActiveSeries || !data->ActiveSeries->GetPool(slot)) {
        return nullptr;
    }
    CrateSupplyVO* supply = OfferOf(*data, slot);
    if (!supply) {
        return nullptr;
    }
    auto* view = New<ShardShopViewTO>();
    // What the unit still needs, less what was sold since it was worked out, and no more than the pool has left.
    // The sales before then are among the shards owned, and so out of what it needs already.
    const int32_t sold = SoldIn(*data, slot);
    // With 30 still needed when 10 had been sold, and a pool of 50, a further 5 sales make sold
    // 15. The need leaves 30 - 5 = 25 and the pool 50 - 15 = 35, so 25 remain. The max with 0
    // keeps a sold count below the recorded one from raising the need.
    const int32_t remaining = std::min(adjustedOfferQuantity[slot] - std::max(sold - soldWhenAdjusted[slot], 0),
                                       data->ActiveSeries->GetPool(slot)->GetTotalQuantity() - sold);
    if (remaining > 0) {
        view->CostOfNextShard = CalculateCost(slot, 1, data);
        view->CostOfAllShards = CalculateCost(slot, remaining, data);
    }
    // The costs stay null when nothing remains or a price is missing, and a null cost reads as not
    // affordable.
    view->CanAffordSingle = view->CostOfNextShard && CostUtils::HasRequiredCurrency(player, view->CostOfNextShard);
    view->CanAffordAll = view->CostOfAllShards && CostUtils::HasRequiredCurrency(player, view->CostOfAllShards);
    view->RemainingShardsForSale = remaining;
    view->SlotIndex = slot;
    view->SupplyVO = supply;
    view->PlayerHQLevel = player->Map->FindHighestHqLevel();
    StaticDataController* staticData = Service::StaticDataController;
    view->ItemName = GameUtils::GetShardShopNameWithoutQuantity(supply, staticData);
    view->Quality = GameUtils::GetShardQualityNumeric(supply);
    view->UpgradeShardsEarned = GameUtils::GetUpgradeShardsOwned(supply, player);
    view->UpgradeShardsRequired = GameUtils::GetUpgradeShardsRequired(supply, player, staticData);

    view->State = ShardShopViewTO::STATE_UNLOCKED;
    // Maxed out has to be tested before sold out: an adjusted quantity below 1 also brings
    // remaining below 1, so in the other order this state would never show. The building
    // requirements come last and apply only while there is something to sell.
    if (adjustedOfferQuantity[slot] < 1) {
        view->State = ShardShopViewTO::STATE_LOCKED_MAXED_OUT;
    } else if (remaining < 1) {
        view->State = ShardShopViewTO::STATE_LOCKED_SOLD_OUT;
    } else if (supply->Type() == SupplyType::ShardTroop) {
        // The lowest level of the shard's upgrade group tells whether the unit is a mercenary,
        // which needs a cantina. The group is looked up only if the catalog has it; otherwise the
        // slot stays unlocked.
        const auto* shard = staticData->Get<ShardVO>(supply->RewardUid());
        const TroopTypeVO* first = Service::TroopUpgradeCatalog->HasUpgradeGroup(shard->TargetGroupId())
                                       ? Service::TroopUpgradeCatalog->GetMinLevel(shard->TargetGroupId())
                                       : nullptr;
        if (first && first->Type() == TroopType::Mercenary && !Service::BuildingLookupController->HasCantina()) {
            view->State = ShardShopViewTO::STATE_LOCKED_REQ_CANTINA;
        }
    } else if (supply->Type() == SupplyType::Shard && !ArmoryUtils::PlayerHasArmory()) {
        view->State = ShardShopViewTO::STATE_LOCKED_REQ_ARMORY;
    }
    switch (supply->Type()) {
        case SupplyType::ShardTroop:
        case SupplyType::ShardSpecialAttack:
            view->Upgradeable =
                Service::DeployableShardUnlockController->IsShardDeployableReadyToUpgrade(supply->RewardUid());
            break;
        case SupplyType::Shard:
            if (EquipmentVO* equipment = ArmoryUtils::GetCurrentEquipmentDataByID(supply->RewardUid())) {
                const int32_t required =
                    ArmoryUtils::GetShardsRequiredForNextUpgrade(player, Service::EquipmentUpgradeCatalog, equipment);
                // A requirement of 0 must not count as ready, because any number of shards would
                // meet it.
                view->Upgradeable = required > 0 && player->GetShards(supply->RewardUid()) >= required;
            }
            break;
        default:
            break;
    }
    return view;
}

bool ShardShopController::BuyShards(int32_t slot, int32_t quantity,
                                    Delegate<void(int32_t quantity, bool blocking)> deferredSuccess,
                                    Delegate<void(const Cookie& tag)> serverCallback) {
    // Without shop data this check is skipped, but CalculateCost then returns null and the switch
    // below ends in the default case, so nothing is bought.
    if (CurrentShopData && !PlayerWindow::IsOpenOrTell(PeriodEnd(), PERIOD_ENDED_TEXT)) {
        return false;
    }
    CostVO* cost = CalculateCost(slot, quantity, CurrentShopData);
    CurrentPlayer* player = Service::CurrentPlayer;
    // Packs all that is needed to finish the purchase after a top-up, including the cost worked
    // out now, which is the one deducted later.
    const auto makeCookie = [&] {
        auto* cookie = New<ShardShopPurchaseCookie>();
        cookie->SlotIndex = slot;
        cookie->Quantity = quantity;
        cookie->DeferredSuccessCallback = deferredSuccess;
        cookie->ServerCallback = serverCallback;
        cookie->Cost = cost;
        // A purchase after a top-up keeps the current tag.
        cookie->Tag = ClientPredictionId;
        return cookie;
    };
    switch (cost ? CostUtils::CheckForMissingCurrency(player, cost) : MissingCurrencyTypes::Invalid) {
        case MissingCurrencyTypes::None:
            // The tag is raised before the purchase goes out, so this purchase becomes the latest
            // and answers to earlier ones no longer replace the local data.
            ++ClientPredictionId;
            PurchasePoolIdShard(slot, quantity, serverCallback, ClientPredictionId, cost);
            return true;
        case MissingCurrencyTypes::Soft:
            PayMeScreen::ShowIfNotEnoughCurrency(cost->Credits(), cost->Materials(), cost->Contraband(), "shard",
                                                 Cookie(makeCookie()),
                                                 Bind(this, &ShardShopController::OnPurchaseMissingSoftCurrency));
            return false;
        case MissingCurrencyTypes::MultipleSoft:
            MultiResourcePayMeScreen::ShowIfNotEnoughMultipleCurrencies(
                cost, "shard", Cookie(makeCookie()), Bind(this, &ShardShopController::OnPurchaseMissingSoftCurrency));
            return false;
        case MissingCurrencyTypes::Hard:
            GameUtils::PromptToBuyCrystals();
            return false;
        default:
            return false;
    }
}

// The caller must have checked the period, the currency and that CurrentShopData has this offer;
// nothing is checked again here. Cost, shards and sold count are all applied before the command is
// sent, so the dialog can draw the new state without waiting.
void ShardShopController::PurchasePoolIdShard(int32_t slot, int32_t quantity,
                                              Delegate<void(const Cookie& tag)> serverCallback, int32_t tag,
                                              CostVO* cost) {
    CrateSupplyVO* supply = OfferOf(*CurrentShopData, slot);
    CostUtils::DeductCost(Service::CurrentPlayer, cost);
    Service::InventoryCrateRewardController->GrantShopSupply(supply, quantity);
    // Counted under the supply's own uid, which SoldIn adds up, so the next price and the
    // remaining count already include this purchase.
    CurrentShopData->Purchases[slot][supply->Uid()] += quantity;
    auto* command = New<BuyShardCommand>(New<BuyShardRequest>(GameUtils::GetShardSlotId(slot), quantity));
    command->Context = New<ShardPurchaseContext>(std::move(serverCallback), tag);
    command->AddSuccessCallback(Bind(this, &ShardShopController::OnBuyShardSuccess));
    Service::ServerAPI->Sync(command);
}

void ShardShopController::OnPurchaseMissingSoftCurrency(const Cookie& result, const Cookie& cookie) {
    // A top-up that did not go through ends here, before anything is deducted or shown.
    if (!GameUtils::HandleSoftCurrencyFlow(result, cookie)) {
        return;
    }
    Cookie inner;
    // The single and the multiple currency dialog wrap the purchase in different tags, so both are
    // tried. If neither fits, inner stays empty and the error below is logged.
    if (const auto* single = cookie.TryAs<CurrencyTag>()) {
        inner = single->Cookie;
    } else if (const auto* multiple = cookie.TryAs<MultiCurrencyTag>()) {
        inner = multiple->Cookie;
    }
    auto* purchase = inner.TryAs<ShardShopPurchaseCookie>();
    if (!purchase) {
        Service::Logger->Error("Shard Shop Missing soft currency purchase has null purchase cookie");
        return;
    }
    // The top-up may be answered after the period's end.
    if (!PlayerWindow::IsOpenOrTell(PeriodEnd(), PERIOD_ENDED_TEXT)) {
        return;
    }
    // Called before the purchase, because it shows the processing screen that the server's answer
    // takes down again. The shards are not granted yet at this point, which the true tells the
    // dialog, so that it adds them to its display itself.
    purchase->DeferredSuccessCallback(purchase->Quantity, true);
    PurchasePoolIdShard(purchase->SlotIndex, purchase->Quantity, purchase->ServerCallback, purchase->Tag.As<int32_t>(),
                        purchase->Cost);
}

void ShardShopController::OnBuyShardSuccess(GetShardOfferingResponse* response, const Cookie& context) {
    ShardShopData* answered = response->ShopData;
    // Must be worked out before the assignment below, after which the answer would be compared
    // with itself.
    const bool changed = !CurrentShopData ? answered != nullptr : CurrentShopData->HasOfferChanged(answered);
    const auto* purchase = context.As<ShardPurchaseContext>();
    // An answer to an older purchase would undo the later ones, which are applied here and in flight.
    if (purchase->Tag == ClientPredictionId && answered) {
        CurrentShopData = answered;
    }
    if (changed) {
        Service::EventManager->SendEvent(EventId::ShardOfferChanged);
    }
    // Comes after the local data is replaced, since the dialog's OnPurchaseSuccess copies
    // CurrentShopData. It receives the tag so that it can tell an older answer from the latest.
    if (purchase->ServerCallback) {
        purchase->ServerCallback(purchase->Tag);
    }
}

}  // namespace kelvos
