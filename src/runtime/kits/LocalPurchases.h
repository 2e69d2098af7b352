#pragma once

#include "runtime/kits/IPurchases.h"

namespace kelvos::kits {

// A store for a game that is played on its own server, where nothing costs money. Every product is free. A purchase
// asks the player first, through the confirmation that the game installs, and its signed receipt comes from the
// signer that the game installs, which asks the game's server. Purchases wait here until they are consumed.
class LocalPurchases final : public Object, public virtual IPurchases {
public:
    // The answer is whether the player takes the product.
    using Confirmation = Delegate<void(const std::string& productId, Delegate<void(bool)> answer)>;
    // The answer is the signed purchase data and its signature, or nothing when the server would not sign.
    using SignedPurchase = std::optional<std::pair<std::string, std::string>>;
    using Signer = Delegate<void(const std::string& productId, Delegate<void(const SignedPurchase&)> answer)>;

    static constexpr const char* FREE_PRICE_TEXT = "0.00";
    static constexpr const char* ERROR_NONE = "0";
    static constexpr const char* ERROR_CANCELLED = "1";
    static constexpr const char* ERROR_NOT_SIGNED = "2";

    void Configure(const std::string& publicKey, MessageHandler onMessage) override;
    void GetInfoForProducts(const std::string& productIds) override;
    bool PurchaseProduct(const std::string& productId, const std::string& flag) override;
    void ConsumeProduct(const std::string& productId) override;
    bool RestorePurchases() override;

    void SetConfirmation(Confirmation confirmation);
    void SetSigner(Signer signer);
    // The price that the product list shows the player for every product, in his own words; a store lists its
    // prices formatted for the player, and a bare "0.00" reads as no price at all. Until it is set, "0.00".
    void SetPriceText(std::string text);
    // Clears what the game installed, as a reload does.
    void Reset();

private:
    struct Purchase {
        std::string productId;
        std::string transactionId;
        std::string rawData;
        std::string signature;
    };

    void OnConfirmed(const std::string& productId, bool taken);
    void OnSigned(const std::string& productId, const SignedPurchase& signedPurchase);
    void Send(const std::string& message, const std::string& argument);
    static std::string ResultText(const std::string& errorCode, const std::string& productId, const Purchase* purchase);

    MessageHandler onMessage;
    Confirmation confirmation;
    Signer signer;
    std::string priceText = FREE_PRICE_TEXT;
    bool purchasing = false;
    std::vector<Purchase> unconsumed;
};

}  // namespace kelvos::kits
