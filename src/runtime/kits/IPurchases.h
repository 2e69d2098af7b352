#pragma once

namespace kelvos::kits {

// The platform's store: it lists products, sells them, and keeps each purchase until the game consumes it. It
// answers by named messages whose argument is a text of JSON, always on the main thread:
//   "OnGetInfoForProducts"  {"products": [{"appStoreId", "name", "formattedRealCost", "realCost", "currencyCode"}]}
//   "OnPurchaseProduct"     {"errorCode", "price", "transactionId", "rawData", "productId", "signature"}
//   "onConsumePurchase"     the product id
//   "OnRestorePurchases"    {"purchases": [purchase results as above]}
//   "OnBILog"               a message, a "|" and an action
// An "errorCode" of "0" is a completed purchase; any other is a cancelled or failed one.
class IPurchases {
public:
    using MessageHandler = Delegate<void(const std::string& message, const std::string& argument)>;

    virtual ~IPurchases() = default;

    // The public key is the application's own at the store.
    virtual void Configure(const std::string& publicKey, MessageHandler onMessage) = 0;
    // The ids are joined by ",".
    virtual void GetInfoForProducts(const std::string& productIds) = 0;
    // False when no purchase could begin.
    virtual bool PurchaseProduct(const std::string& productId, const std::string& flag) = 0;
    virtual void ConsumeProduct(const std::string& productId) = 0;
    // False when nothing could be asked.
    virtual bool RestorePurchases() = 0;
};

}  // namespace kelvos::kits
