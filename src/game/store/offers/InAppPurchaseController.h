#pragma once

namespace kelvos {

class CrateData;
class InAppPurchaseTypeVO;
class UXSprite;

// One product as the platform's store reports it.
class InAppPurchaseProductInfo final : public Object {
public:
    std::string AppStoreId;
    std::string Name;
    std::string RealCost;
    std::string FormattedRealCost;
    std::string CurrencyCode;
};

// Sells products for real money through the platform's store.
class InAppPurchaseController final : public Object {
public:
    InAppPurchaseController();

    bool IsIAPActive() const;
    int32_t GetNumberOfValidIapItems() const;
    std::vector<InAppPurchaseTypeVO*> GetValidIAPTypes() const;
    InAppPurchaseProductInfo* GetIAPProduct(const std::string& productId) const;
    void SetIAPRewardIcon(UXSprite* sprite, const std::string& uid);

    void PurchaseProduct(const std::string& productId);
    void Consume(const std::string& productId);
    void HandleReceiptVerificationResponse(const std::string& uid, const std::string& transactionId,
                                           const std::string& currencyCode, double price, double bonusMultiplier,
                                           bool isPromo, const std::string& offerUid, CrateData* crateData);
};

}  // namespace kelvos
