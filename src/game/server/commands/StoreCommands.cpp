/*
 * Writes the store's purchase requests and reads its answers: resources, shard offers, receipts
 * and targeted offers. The receipt path does more than copy fields: OnComplete puts the status
 * into the response, FromObject has the purchase controller grant the goods and measures what was
 * added, and OnSuccess hands those amounts to the queued requests. Success and failure alike turn
 * the idle timer on again. The shard shop's answer names series and supplies by uid, which are
 * looked up in the static data.
 */
#include "game/server/commands/StoreCommands.h"

#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/economy/rules/DeployableRules.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/ModelReading.h"
#include "game/player/inventory/InventoryCrates.h"
#include "game/player/inventory/InventoryStorage.h"
#include "game/player/inventory/ShardShopData.h"
#include "game/server/ServerConstants.h"
#include "game/startup/flow/GameIdleController.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/json/Json.h"
#include "game/staticdata/json/Serializer.h"
#include "game/staticdata/records/store/CrateSupplyRecords.h"
#include "game/staticdata/records/store/ShardRecords.h"
#include "game/store/offers/InAppPurchaseController.h"

namespace kelvos {
namespace {

// The server has refused the receipt for good, so the store must not offer the purchase again.
bool IsConsumePurchaseError(uint32_t status) {
    // Both ends count: 918 and 934 are refused for good, 917 and 935 are not, and 948 stands
    // alone.
    return (status >= 918 && status <= 934) || status == 948;
}

// It was switched off while the store's own dialog had the screen.
void ResumeIdleTimerAfterPurchase() {
    if (Service::GameIdleController) {
        Service::GameIdleController->Enabled = true;
    }
}

// False when the answer has no series to offer.
bool ReadActiveShardSeries(const Json& obj, ShardShopData& shop) {
    const Json* seriesId = obj.Find("activeSeriesId");
    if (!seriesId) {
        // An answer that names no series is a normal one and the reading goes on; only a uid that
        // the static data does not know gives false.
        return true;
    }
    shop.ActiveSeries = Service::StaticDataController->GetOptional<ShardShopSeriesVO>(seriesId->AsString());
    if (!shop.ActiveSeries) {
        Service::Logger->Error("Shard Shop Active Series not found!");
    }
    return shop.ActiveSeries != nullptr;
}

void ReadOfferTime(const Json& summary, std::string_view key, uint32_t& time) {
    if (const Json* member = summary.Find(key)) {
        // An absent key leaves the time alone, while a value that is not a string sets it to 0:
        // "1500" gives 1500, a bare 1500 gives 0.
        time = member->IsString() ? member->ToUInt() : 0;
    }
}

}  // namespace

BuyResourceRequest* BuyResourceRequest::MakeBuyResourceRequest(CurrencyType resourceToBuy, int32_t amount) {
    const bool isForSale = InventoryStorage::IsSoftCurrency(resourceToBuy);
    return New<BuyResourceRequest>(isForSale ? InventoryStorage::KeyOf(resourceToBuy) : "", amount);
}

BuyResourceRequest* BuyResourceRequest::MakeBuyKobitRequest(int32_t amount) {
    return New<BuyResourceRequest>(InventoryStorage::INVENTORY_KOBITS, amount);
}

BuyResourceRequest* BuyResourceRequest::MakeBuyProtectionRequest(int32_t packNumber) {
    // The count is a pack's number here, not a quantity: pack 2 goes out as a count of 2.
    return New<BuyResourceRequest>("protection", packNumber);
}

void BuyResourceRequest::ToJson(Serializer& serializer) const {
    GetStartedSerializer(serializer).AddStringOrNull("uid", uid);
    // The currency is what the player pays with; what is bought stands in uid. The makers above
    // share this form, so protection too goes out under the type "Resources".
    serializer.AddString("currency", "crystals").AddString("type", "Resources").AddInt("count", count);
    RequestArgIfSet<"purchaseContext">::Write(serializer, purchaseContext);
}

void GetShardOfferingResponse::FromObject(const Json& obj) {
    ShopData = New<ShardShopData>();
    // An unknown series ends the reading after ShopData was made, so the caller finds a shop
    // without offers rather than null.
    if (!ReadActiveShardSeries(obj, *ShopData)) {
        return;
    }
    for (const auto& [slotId, supplyUid] : obj["shardOffers"].Members()) {
        // An offer whose supply is unknown is logged and left out, so one such uid does not cost
        // the other slots.
        if (auto* supply = Service::StaticDataController->GetOptional<CrateSupplyVO>(supplyUid.AsString())) {
            ShopData->ShardOffers[slotId] = supply;
        } else {
            Service::Logger->Error("Shard Shop supply not found: " + supplyUid.AsString());
        }
    }

    const Json& period = obj["shardShopData"];
    period.Read("seriesId", ShopData->CurrentSeriesPeriod);
    period.Read("offerExpiration", ShopData->Expiration);
    period.Read("offsetMinutes", ShopData->OffsetMinutes);
    for (int32_t slot = 0; slot < ShardShopData::SLOT_COUNT; ++slot) {
        ShopData->Purchases[slot] = period[GameUtils::GetShardSlotId(slot)].ToIntMap();
    }
}

void MoneyReceiptVerifyRequest::ToJson(Serializer& serializer) const {
    PlayerIdRequest::ToJson(serializer);
    serializer.AddString("receipt", Receipt).AddString("vendorKey", VendorKey);
    if (ExtraParams) {
        serializer.AddDictionaryOfStrings("extraParams", *ExtraParams);
    }
}

void MoneyReceiptVerifyResponse::FromObject(const Json& obj) {
    // Under any other success status the server holds the purchase already, and nothing is granted here.
    if (Status != ServerConstants::RECEIPT_STATUS_COMPLETE) {
        return;
    }
    const Json& purchase = obj.At("iap");
    const bool isPromo = obj.At("isPromo").AsBool();
    double bonusMultiplier = 1;
    obj["sale"].Read("bonusMultiplier", bonusMultiplier);
    CrateData* crate = obj.Has("crateData") ? ReadNew<CrateData>(obj["crateData"]) : nullptr;

    const CurrentPlayer* player = Service::CurrentPlayer;
    // Taken before the controller's call, which changes what the player holds; the differences
    // after it are the grant. With 500 credits before and 1700 after, CreditsGranted is 1200.
    const std::array<int32_t, 4> before = {player->CurrentCreditsAmount(), player->CurrentMaterialsAmount(),
                                           player->CurrentContrabandAmount(), player->CurrentCrystalsAmount()};
    Service::InAppPurchaseController->HandleReceiptVerificationResponse(
        purchase["uid"].AsString(), TransactionId, "USD", purchase["price"].ToDouble(), bonusMultiplier, isPromo,
        obj["targetedOffer"].AsString(), crate);
    CreditsGranted = player->CurrentCreditsAmount() - before[0];
    MaterialsGranted = player->CurrentMaterialsAmount() - before[1];
    ContrabandGranted = player->CurrentContrabandAmount() - before[2];
    CrystalsGranted = player->CurrentCrystalsAmount() - before[3];
}

OnCompleteAction MoneyReceiptVerifyCommand::OnComplete(const Data& data, bool success) {
    // Has to come before the base call: FromObject tests Status to decide whether to grant, and
    // the result alone does not give it one.
    ResponseResult()->Status = data.Status;
    return ServerCommand::OnComplete(data, success);
}

void MoneyReceiptVerifyCommand::OnSuccess() {
    // A purchase that the server had verified already, handed in again because its first answer was lost, is
    // acknowledged without a grant. It is consumed all the same, as a granted one is, or the store would hand it in
    // at every start.
    if (ResponseResult()->Status == ServerConstants::RECEIPT_STATUS_INITIATED && Service::InAppPurchaseController) {
        Service::InAppPurchaseController->Consume(ProductId);
    }
    // What the player did while the purchase was verified waits to go out with the amounts of before the grant,
    // which the server has kept already.
    const MoneyReceiptVerifyResponse& granted = *ResponseResult();
    PlayerIdChecksumRequest::AddToQueuedRequests(granted.CreditsGranted, granted.MaterialsGranted,
                                                 granted.ContrabandGranted, granted.CrystalsGranted);
    ResumeIdleTimerAfterPurchase();
}

OnCompleteAction MoneyReceiptVerifyCommand::OnFailure(uint32_t status, const Json& data) {
    // Consumed only on a final refusal; after any other failure the purchase stays with the store,
    // which can hand it in again.
    if (IsConsumePurchaseError(status)) {
        Service::InAppPurchaseController->Consume(ProductId);
    }
    ResumeIdleTimerAfterPurchase();
    return HandleFailure(status, data);
}

void LocalReceiptSignResponse::FromObject(const Json& obj) {
    obj.Read("signedData", SignedData);
    obj.Read("signature", Signature);
}

void TargetedOfferSummary::FromObject(const Json& obj) {
    ReadIfString(obj, "availableOffer", AvailableOffer);
    ReadOfferTime(obj, "nextOfferAvailableAt", NextOfferAvailableAt);
    ReadOfferTime(obj, "globalCooldownExpiresAt", GlobalCooldownExpiresAt);
}

void BuyTargetedOfferResponse::FromObject(const Json& obj) {
    ReadIfString(obj, "targetedOffer", offerUID);
    TargetedOffers.FromObject(obj["targetedOfferResult"]);
    // The crate is optional: without one, CrateDataTO stays as it was.
    if (const Json* crate = obj.Find("crateData")) {
        CrateDataTO = ReadNew<CrateData>(*crate);
    }
}

void TriggerTargetedOfferResponse::FromObject(const Json& obj) {
    // The key is "offerUid" here, while the answer to a purchase names its offer under
    // "targetedOffer".
    obj.Read("offerUid", OfferId);
    obj.Read("triggerDate", TriggerDate);
}

}  // namespace kelvos
