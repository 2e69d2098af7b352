/*
 * Runs real-money purchases from the store's product list to the granted reward. At startup it
 * counts the products that static data expects, asks the platform manager for the store's list,
 * and asks again, within limits, while the confirmed set is smaller. A purchase leaves through the
 * manager, and its result comes back as text that is parsed into a receipt and queued for the
 * server. The handler of the server's answer grants the reward and then has the purchase consumed.
 * The maps of products and valid types are filled together and decide when to retry and when
 * earlier purchases are restored.
 */
#include "game/store/offers/InAppPurchaseController.h"

#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/time/TimerManager.h"
#include "game/platform/BILoggingController.h"
#include "game/platform/EnvironmentController.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/player/progress/CampaignProgress.h"
#include "game/server/ServerAPI.h"
#include "game/server/commands/StoreCommands.h"
#include "game/startup/flow/GameIdleController.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/cells/SaleBonus.h"
#include "game/staticdata/json/Json.h"
#include "game/staticdata/json/Serializer.h"
#include "game/staticdata/records/store/OfferRecords.h"
#include "game/staticdata/records/store/RewardVO.h"
#include "game/store/offers/TargetedBundleController.h"
#include "game/store/rewards/RewardManager.h"
#include "game/store/rewards/RewardUtils.h"
#include "game/ui/framework/UXUtils.h"
#include "game/ui/framework/screens/ScreenController.h"

namespace kelvos {

namespace {

constexpr const char* IAP_ANALYTICS_CONTEXT = "iap";

// Every character but blanks, commas, full stops and digits goes.
std::string WithoutCurrencySigns(const std::string& price) {
    std::string kept;
    // Kept characters stay in their order, so "$1,234.50" becomes "1,234.50" and "12 USD" becomes
    // "12 " with its blank. The casts are needed because std::isspace and std::isdigit are
    // undefined for negative values, which a plain char can hold for the bytes of a sign outside
    // ASCII.
    for (const char c : price) {
        if (std::isspace(static_cast<unsigned char>(c)) || c == ',' || c == '.' ||
            std::isdigit(static_cast<unsigned char>(c))) {
            kept += c;
        }
    }
    return kept;
}

// Null for an entry without one of the keys that every product has.
InAppPurchaseProductInfo* ReadProduct(const Json& entry) {
    // The keys are checked before the object is made, so a refused entry leaves nothing half
    // filled. The currency code is not among them: an entry without it still counts as a product.
    for (const char* key : {"formattedRealCost", "realCost", "name", "appStoreId"}) {
        if (!entry.Has(key)) {
            Service::Logger->Error(Concat("IAP product without \"", key, "\" left out"));
            return nullptr;
        }
    }
    auto* product = New<InAppPurchaseProductInfo>();
    product->FormattedRealCost = entry["formattedRealCost"].AsString();
    product->RealCost = WithoutCurrencySigns(entry["realCost"].AsString());
    product->Name = entry["name"].AsString();
    product->AppStoreId = entry["appStoreId"].AsString();
    entry.Read("currencyCode", product->CurrencyCode);
    return product;
}

// Writes the state it is given, so it serves both ways: PurchaseProduct passes false to hold the
// idle controller off during a purchase, and OnPurchaseProductResponse passes the state its caller
// wants afterwards.
void ResumeIdleController(bool enabled) {
    if (Service::GameIdleController) {
        Service::GameIdleController->Enabled = enabled;
    }
}

}  // namespace

std::string InAppPurchaseProductInfo::ToString() const {
    return Concat(AppStoreId, ":", Name, ":", FormattedRealCost, ":", RealCost);
}

InAppPurchaseReceipt* InAppPurchaseReceipt::Parse(const std::string& text) {
    const Json json = Json::Parse(text);
    // Only the presence of a key is tested, not its value. The signature is left out of the list
    // because a result may come without one.
    for (const char* key : {"errorCode", "price", "transactionId", "rawData", "productId"}) {
        if (!json.Has(key)) {
            Service::Logger->Error(Concat("Purchase result without \"", key, "\" refused"));
            return nullptr;
        }
    }
    auto* receipt = New<InAppPurchaseReceipt>();
    // The code is the unsigned number that its text holds, so "00" is a completed purchase too. A value that is not
    // a text reads as 0: a restored purchase arrives with each such value written as null, and it is the server that
    // decides what the store's signed data is worth. A text that holds no such number completed nothing.
    const Json& errorCode = json["errorCode"];
    receipt->errorCode = errorCode.IsString() && !errorCode.IsNumber()
                             ? ParseUInt(errorCode.AsString()).value_or(UNREADABLE_ERROR_CODE)
                             : 0;
    receipt->price = json["price"].AsString();
    receipt->transactionId = json["transactionId"].AsString();
    receipt->rawData = json["rawData"].AsString();
    receipt->productId = json["productId"].AsString();
    // Without the key the optional stays empty, which GetDravaneReceiptString later writes as
    // null.
    if (const Json* signature = json.Find("signature")) {
        receipt->signature = signature->AsOptionalString();
    }
    return receipt;
}

// Wraps the store's signed data and its signature in one JSON text. The signature key is written
// in either case, so a receipt without one reads {"signedData":"...","signature":null} rather than
// lacking the key.
std::string InAppPurchaseReceipt::GetDravaneReceiptString() const {
    Serializer serializer = Serializer::Start();
    serializer.AddString("signedData", rawData);
    if (signature) {
        serializer.AddString("signature", *signature);
    } else {
        serializer.AddNull("signature");
    }
    return serializer.End().ToString();
}

InAppPurchaseController::InAppPurchaseController() : iapManager(New<AndroidIAPManager>()) {
    // The service pointer is set before Init runs, so whatever Init sets off can already reach
    // this controller.
    Service::InAppPurchaseController = this;
    iapManager->Init();
    Service::EventManager->RegisterObserver(this, EventId::SuccessfullyResumed);
    // A restricted profile keeps only the resume event. Without the others OnEvent neither counts
    // nor requests products, and it starts no retry, restore or reservation.
    if (IsRestricted()) {
        return;
    }
    Service::EventManager->RegisterObserver(
        this, {EventId::InitializeGeneralSystemsEnd, EventId::StoreScreenReady, EventId::StoreCategorySelected,
               EventId::WorldLoadComplete, EventId::TargetedBundleReserve});
}

// A missing environment controller counts as not restricted. The question is put again on each
// call, so requests for products also stop when the profile becomes restricted after construction.
bool InAppPurchaseController::IsRestricted() {
    return Service::EnvironmentController && Service::EnvironmentController->IsRestrictedProfile();
}

bool InAppPurchaseController::IsIAPForCurrentPlatform(const InAppPurchaseTypeVO* type) {
    return type->Type() == InAppPurchaseTypeVO::TYPE_ANDROID;
}

void InAppPurchaseController::TrackAction(const std::string& action, const std::string& message) {
    if (Service::BILoggingController) {
        Service::BILoggingController->TrackGameAction(IAP_ANALYTICS_CONTEXT, action, message);
    }
}

std::vector<InAppPurchaseTypeVO*> InAppPurchaseController::GetAllIAPTypes() const {
    return Service::StaticDataController->GetAll<InAppPurchaseTypeVO>();
}

// Promo types are in the map too, which lets AddProduct tell a known promo, passed over quietly,
// from a product that static data lacks, which it logs. If two types share a product id, the later
// one replaces the earlier.
OrderedMap<std::string, InAppPurchaseTypeVO*> InAppPurchaseController::GetAllIAPTypesByProductID() const {
    OrderedMap<std::string, InAppPurchaseTypeVO*> types;
    for (InAppPurchaseTypeVO* type : GetAllIAPTypes()) {
        if (IsIAPForCurrentPlatform(type)) {
            types[type->ProductId()] = type;
        }
    }
    return types;
}

std::vector<InAppPurchaseTypeVO*> InAppPurchaseController::GetValidIAPTypes() const {
    std::vector<InAppPurchaseTypeVO*> types;
    // Types hidden from the store are dropped here, yet they count in GetNumberOfValidIapItems and
    // in the comparison with expectedIAPCount. The size of this list can therefore be smaller than
    // that number.
    for (const auto& [id, type] : validIAPTypes) {
        if (!type->HideFromStore()) {
            types.push_back(type);
        }
    }
    // Higher orders first; equal ones keep the order in which the store confirmed them.
    std::ranges::stable_sort(
        types, [](const InAppPurchaseTypeVO* a, const InAppPurchaseTypeVO* b) { return a->Order() > b->Order(); });
    return types;
}

int32_t InAppPurchaseController::GetNumberOfValidIapItems() const {
    return CountOf(validIAPTypes);
}

InAppPurchaseProductInfo* InAppPurchaseController::GetIAPProduct(const std::string& productId) const {
    return GetOr(products, productId);
}

EatResponse InAppPurchaseController::OnEvent(EventId id, const Cookie& cookie) {
    switch (id) {
        case EventId::SuccessfullyResumed:
            OnApplicationResume();
            break;
        case EventId::InitializeGeneralSystemsEnd:
            // Handled once: the loop below adds to expectedIAPCount without resetting it, so a
            // second run would double the number.
            Service::EventManager->UnregisterObserver(this, EventId::InitializeGeneralSystemsEnd);
            for (const InAppPurchaseTypeVO* type : GetAllIAPTypes()) {
                // This condition has to match what AddProduct lets in, namely types of this
                // platform that are no promos. If the two drift apart, the confirmed count may not
                // meet the expected one and the ready event stays unsent.
                if (!type->IsPromo() && IsIAPForCurrentPlatform(type)) {
                    ++expectedIAPCount;
                }
            }
            GetValidProductsFromStore();
            // A single later look, after 10 seconds. If products are still missing by then, the
            // list is requested again without using up one of the counted attempts.
            validationTimerId = Service::ViewTimerManager->CreateViewTimer(
                SCHEDULED_VALIDATION_DELAY, false, Bind(this, &InAppPurchaseController::OnScheduledValidation));
            break;
        case EventId::StoreScreenReady:
            // Each opening of the store without a known product makes one retry, up to 10. From
            // the eleventh such event on, only the failure is tracked and nothing more is
            // requested.
            if (products.empty()) {
                if (numStoreRetryAttempts < MAX_STORE_RETRY_ATTEMPTS) {
                    ++numStoreRetryAttempts;
                    TrackAction("get_products_store_retry", "");
                    ValidateIAPItems(true);
                } else {
                    TrackAction("get_products_store_fail", Concat(numStoreRetryAttempts));
                }
            }
            break;
        case EventId::StoreCategorySelected:
            if (products.empty() && cookie.Is<StoreTab>() && cookie.As<StoreTab>() == StoreTab::Treasure) {
                TrackAction("get_products_treasure_empty", "no_valid_products");
            }
            break;
        case EventId::WorldLoadComplete:
            Service::EventManager->UnregisterObserver(this, EventId::WorldLoadComplete);
            // Restoring waits for both the loaded world and the complete product list, whichever
            // comes last. The ready event is observed only from here on, so one sent before the
            // world had loaded starts nothing; productIdsReady is what remembers it.
            if (productIdsReady) {
                RestorePurchases();
            } else {
                Service::EventManager->RegisterObserver(this, EventId::IAPProductIDsReady);
            }
            break;
        case EventId::IAPProductIDsReady:
            // Unregistered because OnGetInfoForProducts sends this event for each answer that
            // finds the set complete, and a later one would restore the purchases again.
            Service::EventManager->UnregisterObserver(this, EventId::IAPProductIDsReady);
            RestorePurchases();
            break;
        case EventId::TargetedBundleReserve:
            ReserveTargetedOffer(cookie.Is<std::string>() ? cookie.As<std::string>() : std::string());
            break;
        default:
            break;
    }
    return EatResponse::NotEaten;
}

void InAppPurchaseController::OnScheduledValidation() {
    // The timer does not repeat and has just fired, so the stored id no longer stands for a
    // pending timer.
    validationTimerId = 0;
    ValidateIAPItems(true);
}

void InAppPurchaseController::GetValidProductsFromStore() {
    if (IsRestricted()) {
        if (Service::BILoggingController) {
            Service::BILoggingController->TrackIAPGameAction(IAP_ANALYTICS_CONTEXT, "iap_restricted_account",
                                                             "restricted_user");
        }
        return;
    }
    iapManager->GetProducts();
}

// Requests the list again while fewer types are confirmed than expected. The store's answers come
// through with bypassCheck false and are counted, which ends the loop of answer, check and new
// request: the first three incomplete answers each cause another request, and the fourth is
// tracked as a failure. The timer and the store screen pass true, so they neither use up attempts
// nor are stopped by the limit.
void InAppPurchaseController::ValidateIAPItems(bool bypassCheck) {
    if (IsRestricted()) {
        return;
    }
    if (!bypassCheck) {
        if (numTimesValidatedItems >= MAX_NUM_VALIDATIONS_ATTEMPTS) {
            TrackAction("get_products_init_fail", Concat(numTimesValidatedItems));
            return;
        }
        ++numTimesValidatedItems;
    }
    // With 20 expected and 18 confirmed the request is repeated; at 20 it ends here. An expected
    // count of 0 also ends here, even with nothing confirmed.
    if (CountOf(validIAPTypes) >= expectedIAPCount) {
        return;
    }
    Service::Logger->ErrorFormat("Unexpected number of IAP store items. Expected {0}, got {1}.", expectedIAPCount,
                                 CountOf(validIAPTypes));
    GetValidProductsFromStore();
}

void InAppPurchaseController::AddProduct(InAppPurchaseProductInfo* product,
                                         const OrderedMap<std::string, InAppPurchaseTypeVO*>& types) {
    Service::Logger->Debug("IAP Product: " + product->ToString());
    // The store's id is looked up among the product ids of static data, so both maps below end up
    // with the same keys and the same size.
    InAppPurchaseTypeVO* type = GetOr(types, product->AppStoreId);
    if (!type) {
        Service::Logger->Debug("IAP Item no longer supported: " + product->AppStoreId);
        return;
    }
    if (type->IsPromo()) {
        return;
    }
    // The first report of a product wins. Answers to repeated requests name the same products
    // again, and those neither replace an entry nor raise the count.
    if (!products.contains(product->AppStoreId)) {
        products[product->AppStoreId] = product;
    }
    if (!validIAPTypes.contains(type->ProductId())) {
        validIAPTypes[type->ProductId()] = type;
    }
}

void InAppPurchaseController::OnGetInfoForProducts(const std::string& text,
                                                   const std::vector<Ref<InAppPurchaseProductInfo>>* given) {
    const OrderedMap<std::string, InAppPurchaseTypeVO*> types = GetAllIAPTypesByProductID();
    // A ready-made list takes precedence, and the text is then not read. Otherwise the text has to
    // be an object with a "products" array; anything else adds nothing but still goes through the
    // validation below, and so can lead to another request.
    if (given) {
        for (InAppPurchaseProductInfo* product : *given) {
            AddProduct(product, types);
        }
        Service::Logger->Debug(Concat("Number of valid products: ", given->size()));
    } else {
        const Json json = Json::Parse(text);
        const Json* list = json.IsObject() ? json.Find("products") : nullptr;
        if (list && list->IsArray()) {
            for (const Json& entry : list->Items()) {
                if (InAppPurchaseProductInfo* product = ReadProduct(entry)) {
                    AddProduct(product, types);
                }
            }
            Service::Logger->Debug(Concat("Number of valid products: ", list->Items().size()));
        }
    }
    ValidateIAPItems(false);
    // Compared after the new products are in. With 18 of 20 known nothing is announced, and a
    // restore that waits for the event keeps waiting.
    if (CountOf(products) == expectedIAPCount) {
        // The retries are none on this path; the count shown is that of the attempts made.
        TrackAction(numStoreRetryAttempts > 0 ? "get_products_store_success" : "get_products_init_success",
                    Concat(numStoreRetryAttempts > 0 ? numStoreRetryAttempts : numTimesValidatedItems));
        // Set before the event goes out, so an observer that asks AreProductIdsReady while
        // handling it gets true.
        productIdsReady = true;
        Service::EventManager->SendEvent(EventId::IAPProductIDsReady);
    }
}

// The idle controller is switched off before the store takes over, and it is
// OnPurchaseProductResponse that sets it again. Each purchase therefore needs its response
// delivered, failed ones included.
void InAppPurchaseController::PurchaseProduct(const std::string& productId) {
    ResumeIdleController(false);
    iapManager->Purchase(productId);
}

void InAppPurchaseController::OnPurchaseProductResponse(const std::string& text, bool idleEnabled) {
    // The idle controller is on again whatever the result.
    ResumeIdleController(idleEnabled);
    const InAppPurchaseReceipt* receipt = InAppPurchaseReceipt::Parse(text);
    // An unreadable result and one with an error code other than 0 end here: nothing is sent to
    // the server, and nothing is granted or consumed.
    if (!receipt || receipt->errorCode != 0) {
        return;
    }
    const CurrentPlayer* player = Service::CurrentPlayer;
    auto* request = New<MoneyReceiptVerifyRequest>();
    if (player) {
        request->PlayerId = player->PlayerId;
    }
    // The server gets the wrapped signed data, while the product and transaction ids travel on the
    // command itself. No reward is given here; that waits for HandleReceiptVerificationResponse.
    request->Receipt = receipt->GetDravaneReceiptString();
    request->VendorKey = VENDOR_KEY;
    auto* command = New<MoneyReceiptVerifyCommand>(request);
    command->ProductId = receipt->productId;
    command->SetTransactionId(receipt->transactionId);

    // A purchase made in the first-time experience is verified at once, even while the server layer is off.
    ServerAPI* server = Service::ServerAPI;
    // True only if the layer is off now, so setting it back to false below restores the state
    // found here. A layer that was already on is left on.
    const bool switchOn = !server->Enabled && player && player->CampaignProgress->FueInProgress;
    if (switchOn) {
        server->Enabled = true;
    }
    server->Enqueue(command);
    // The dispatch has to happen between the two switches: the layer must be on while the queue is
    // sent, and it is off again for later commands.
    server->TryDispatchQueue();
    if (switchOn) {
        server->Enabled = false;
    }
}

void InAppPurchaseController::HandleReceiptVerificationResponse(const std::string& uid, const std::string&,
                                                                const std::string&, double, double bonusMultiplier,
                                                                bool isPromo, const std::string& offerUid,
                                                                CrateData* crateData) {
    const InAppPurchaseTypeVO* product = Service::StaticDataController->Get<InAppPurchaseTypeVO>(uid);
    CurrentPlayer* player = Service::CurrentPlayer;
    // The reward depends on the player's faction. It matters only without a targeted offer, whose
    // contents are granted by the bundle controller instead.
    const std::string rewardUid =
        player->Faction() == FactionType::Rovuz ? product->RewardRovuz() : product->RewardEmpire();
    const bool isHard = product->CurrencyType() == InAppPurchaseTypeVO::CURRENCY_TYPE_HARD;
    // With neither an offer nor a reward for this faction there is nothing to grant, so the method
    // leaves before Consume and the store's purchase stays unconsumed.
    if (offerUid.empty() && rewardUid.empty()) {
        Service::Logger->Error("MoneyReceiptVerifyResponse:" + product->Uid() +
                               " faction specific reward uids do not exist");
        return;
    }
    TargetedBundleVO* offer = nullptr;
    if (offerUid.empty()) {
        if (RewardVO* reward = Service::StaticDataController->GetOptional<RewardVO>(rewardUid)) {
            // Hard currency goes straight to the player, with the sale's bonus multiplier applied.
            // Other rewards go to the HQ inventory, and the multiplier plays no part in them.
            if (isHard) {
                RewardUtils::GrantReward(player, reward, bonusMultiplier);
            } else {
                RewardUtils::GrantInAppPurchaseRewardToHQInventory(reward);
            }
        } else {
            Service::Logger->Error("MoneyReceiptVerifyResponse:" + rewardUid + " does not exist");
        }
    } else if ((offer = Service::StaticDataController->GetOptional<TargetedBundleVO>(offerUid))) {
        Service::TargetedBundleController->GrantTargetedBundleRewards(offer);
    } else {
        Service::Logger->Error("MoneyReceiptVerifyResponse: targeted offer " + offerUid + " does not exist");
    }
    // Comes after the grant, so a purchase is not marked as used up before its reward has been
    // handed out.
    Consume(product->ProductId());
    // A targeted offer has its own success handling, which also receives the crate data, so the
    // general redemption screen is skipped for it.
    if (offer) {
        Service::TargetedBundleController->HandleTargetedOfferSuccess(crateData, offer);
        return;
    }
    // Any one of four signs is enough: the global setting, "promo" within the product id, the
    // server's flag or the record's own flag. InAppPurchaseMade is sent together with the screen,
    // so a purchase that matches none of them sends no such event from here.
    if (GameConstants::IAP_FORCE_POPUP_ENABLED || Text::Contains(product->ProductId(), "promo") || isPromo ||
        product->IsPromo()) {
        // The amount shown follows the grant above: only hard currency is raised by the
        // multiplier, and other products show the record's plain amount.
        const int32_t amount =
            isHard ? CellReaders::AmountOnSale(product->Amount(), bonusMultiplier) : product->Amount();
        ShowRedemptionScreen(amount, uid);
        Service::EventManager->SendEvent(EventId::InAppPurchaseMade);
    }
}

void InAppPurchaseController::ShowRedemptionScreen(int32_t amount, const std::string& uid) {
    // The screen takes the uid first and the amount second, the reverse of this method's own
    // parameters.
    auto* screen = New<PromoRedemptionScreen>(uid, amount);
    screen->IsAlwaysOnTop = true;
    Service::ScreenController->AddScreen(screen, true, true);
}

void InAppPurchaseController::Consume(const std::string& productId) {
    iapManager->Consume(productId);
}

void InAppPurchaseController::RestorePurchases() {
    iapManager->RestorePurchases();
}

void InAppPurchaseController::OnApplicationResume() {
    iapManager->OnApplicationResume();
}

// Tells the server that the player is about to take the current targeted offer. The offer is read
// from the bundle controller at the time of the call; without a controller or a current offer
// nothing is sent. A failure is only logged and does not hold up a purchase.
void InAppPurchaseController::ReserveTargetedOffer(const std::string& productId) {
    const TargetedBundleVO* offer =
        Service::TargetedBundleController ? Service::TargetedBundleController->CurrentTargetedOffer.Get() : nullptr;
    if (!offer) {
        return;
    }
    auto* command = New<ReserveTargetedOfferCommand>(New<ReserveTargetedOfferIDRequest>(offer->Uid(), productId));
    command->AddFailureCallback(Bind(this, [](uint32_t status, const Cookie&) {
        Service::Logger->Error(Concat("Failed in reserving targeted bundle offers.  Status = ", status));
    }));
    Service::ServerAPI->Enqueue(command);
    Service::ServerAPI->TryDispatchQueue();
}

void InAppPurchaseController::SetIAPRewardIcon(UXSprite* sprite, const std::string& uid) {
    const InAppPurchaseTypeVO* product = Service::StaticDataController->Get<InAppPurchaseTypeVO>(uid);
    const bool isEmpire = Service::CurrentPlayer->Faction() == FactionType::Empire;
    const std::string& currency = product->CurrencyType();
    // These two kinds carry an icon of their own. The rest show the first item of the reward for
    // the player's faction, since the product record alone does not say what is inside.
    if (currency == InAppPurchaseTypeVO::CURRENCY_TYPE_HARD || currency == InAppPurchaseTypeVO::CURRENCY_TYPE_PACK) {
        UXUtils::SetupGeometryForIcon(sprite, product->CurrencyIconId());
        return;
    }
    // Both are filled in by GetFirstRewardAssetName; the values here are what remains if it finds
    // nothing to report.
    RewardType type = RewardType::Invalid;
    IGeometryVO* config = nullptr;
    Service::RewardManager->GetFirstRewardAssetName(isEmpire ? product->RewardEmpire() : product->RewardRovuz(), type,
                                                    config);
    RewardUtils::SetRewardIcon(sprite, config, AnimationPreference::NoAnimation);
}

}  // namespace kelvos
