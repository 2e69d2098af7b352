#pragma once

#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"

namespace kelvos {

class CrateData;
class InAppPurchaseComponent;
class InAppPurchaseTypeVO;
class Json;
class UXSprite;

// One product as the platform's store reports it.
class InAppPurchaseProductInfo final : public Object {
public:
    std::string AppStoreId;
    std::string FormattedRealCost;
    std::string Name;
    // The price without its currency's signs.
    std::string RealCost;
    double Cost = 0;
    std::string PriceLocale;
    std::string CurrencyCode;

    std::string ToString() const;
};

// One purchase result as the platform's store reports it.
class InAppPurchaseReceipt final : public Object {
public:
    // Null for a text that lacks one of the keys that every result has.
    static InAppPurchaseReceipt* Parse(const std::string& text);

    // What a code that is no number reads as.
    static constexpr uint32_t UNREADABLE_ERROR_CODE = UINT32_MAX;

    // 0 for a completed purchase.
    uint32_t errorCode = 0;
    std::string price;
    std::string transactionId;
    std::string rawData;
    std::string productId;
    std::optional<std::string> signature;

    // What the game's server verifies.
    std::string GetDravaneReceiptString() const;
};

// Between the purchase service and a platform's store.
class IInAppPurchaseManager {
public:
    virtual ~IInAppPurchaseManager() = default;
    virtual void Init() = 0;
    virtual void GetProducts() = 0;
    virtual void Purchase(const std::string& productId) = 0;
    virtual void Consume(const std::string& productId) = 0;
    virtual void RestorePurchases() = 0;
    virtual void OnApplicationResume() = 0;
};

// For a build without a store: nothing is sold.
class DefaultIAPManager final : public Object, public virtual IInAppPurchaseManager {
public:
    void Init() override {}
    void GetProducts() override {}
    void Purchase(const std::string&) override {}
    void Consume(const std::string&) override {}
    void RestorePurchases() override {}
    void OnApplicationResume() override {}
};

// Hands each operation to the store's purchase kit, and the kit's messages to the purchase service. On the
// local store it also asks the player to confirm, and has the game's server sign the receipt.
class AndroidIAPManager final : public Object, public virtual IInAppPurchaseManager {
public:
    static constexpr const char* PUBLIC_KEY_SETTING = "IAP_PUBLIC_KEY";

    void Init() override;
    void GetProducts() override;
    void Purchase(const std::string& productId) override;
    void Consume(const std::string& productId) override;
    void RestorePurchases() override;
    void OnApplicationResume() override {}

private:
    void OnMessage(const std::string& message, const std::string& argument);
    void ConfirmLocalPurchase(const std::string& productId, Delegate<void(bool)> answer);
    void SignLocalPurchase(const std::string& productId,
                           Delegate<void(const std::optional<std::pair<std::string, std::string>>&)> answer);

    // Takes the store's messages whether or not the purchase service is there to hear them.
    Ref<InAppPurchaseComponent> receiver;
};

// Receives the store's messages, by name, for the purchase service. Without the service only the product list is
// missed aloud; the analytics lines go on to analytics all the same.
class InAppPurchaseComponent final : public Object {
public:
    void OnGetInfoForProducts(const std::string& text);
    void OnPurchaseProduct(const std::string& text);
    void onConsumePurchase(const std::string& text);
    void OnBILog(const std::string& text);
    void OnRestorePurchases(const std::string& text);
    void RestoreIOSPurchases(const std::string& text);
};

// Sells products for real money through the platform's store. Nothing is granted before the game's server has
// verified the store's receipt; a purchase is consumed only after the server's answer.
class InAppPurchaseController final : public Object, public virtual IEventObserver {
public:
    static constexpr int32_t MAX_NUM_VALIDATIONS_ATTEMPTS = 3;
    static constexpr int32_t MAX_STORE_RETRY_ATTEMPTS = 10;
    static constexpr float SCHEDULED_VALIDATION_DELAY = 10.0f;
    static constexpr const char* TARGETED_OFFER_STRING = "targetedOffer";
    static constexpr const char* VENDOR_KEY = "googleV3";

    InAppPurchaseController();

    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

    bool IsIAPActive() const { return true; }
    bool AreProductIdsReady() const { return productIdsReady; }
    std::vector<InAppPurchaseTypeVO*> GetAllIAPTypes() const;
    OrderedMap<std::string, InAppPurchaseTypeVO*> GetAllIAPTypesByProductID() const;
    std::vector<InAppPurchaseTypeVO*> GetValidIAPTypes() const;
    int32_t GetNumberOfValidIapItems() const;
    InAppPurchaseProductInfo* GetIAPProduct(const std::string& productId) const;
    void SetIAPRewardIcon(UXSprite* sprite, const std::string& uid);
    void ShowRedemptionScreen(int32_t amount, const std::string& uid);

    void PurchaseProduct(const std::string& productId);
    void Consume(const std::string& productId);
    void RestorePurchases();
    void OnApplicationResume();

    void OnGetInfoForProducts(const std::string& text, const std::vector<Ref<InAppPurchaseProductInfo>>* products);
    void OnPurchaseProductResponse(const std::string& text, bool idleEnabled);
    void HandleReceiptVerificationResponse(const std::string& uid, const std::string& transactionId,
                                           const std::string& currencyCode, double price, double bonusMultiplier,
                                           bool isPromo, const std::string& offerUid, CrateData* crateData);

private:
    static bool IsIAPForCurrentPlatform(const InAppPurchaseTypeVO* type);
    static bool IsRestricted();
    void GetValidProductsFromStore();
    void ValidateIAPItems(bool bypassCheck);
    void AddProduct(InAppPurchaseProductInfo* product, const OrderedMap<std::string, InAppPurchaseTypeVO*>& types);
    void OnScheduledValidation();
    void TrackAction(const std::string& action, const std::string& message);
    void ReserveTargetedOffer(const std::string& productId);

    Ref<IInAppPurchaseManager> iapManager;
    int32_t numTimesValidatedItems = 0;
    int32_t numStoreRetryAttempts = 0;
    int32_t expectedIAPCount = 0;
    bool productIdsReady = false;
    uint32_t validationTimerId = 0;
    OrderedMap<std::string, Ref<InAppPurchaseProductInfo>> products;
    OrderedMap<std::string, Ref<InAppPurchaseTypeVO>> validIAPTypes;
};

}  // namespace kelvos
