/*
 * Runs purchases without a real store and reports each outcome as a named message with a text
 * argument. PurchaseProduct asks the confirmation, OnConfirmed passes a yes on to the signer, and
 * OnSigned stores the signed purchase and announces it. One flag spans these steps, so a single
 * purchase is under way at a time. Stored purchases are listed by RestorePurchases until
 * ConsumeProduct removes them.
 */
#include "runtime/kits/LocalPurchases.h"

#include <nlohmann/json.hpp>

namespace kelvos::kits {

void LocalPurchases::Configure(const std::string&, MessageHandler handler) {
    // Nothing is checked against the store's key here: the game's server signs the receipts.
    onMessage = std::move(handler);
}

void LocalPurchases::SetConfirmation(Confirmation value) {
    confirmation = std::move(value);
}

void LocalPurchases::SetSigner(Signer value) {
    signer = std::move(value);
}

void LocalPurchases::SetPriceText(std::string text) {
    priceText = std::move(text);
}

// Purchases not yet consumed are kept, so RestorePurchases still lists them afterwards.
void LocalPurchases::Reset() {
    onMessage = {};
    confirmation = {};
    signer = {};
    priceText = FREE_PRICE_TEXT;
    purchasing = false;
}

void LocalPurchases::Send(const std::string& message, const std::string& argument) {
    if (onMessage) {
        onMessage(message, argument);
    }
}

void LocalPurchases::GetInfoForProducts(const std::string& productIds) {
    nlohmann::json products = nlohmann::json::array();
    for (const std::string& id : Text::SplitNonEmpty(productIds, ",")) {
        products.push_back({{"appStoreId", id},
                            {"name", id},
                            {"formattedRealCost", priceText},
                            {"realCost", FREE_PRICE_TEXT},
                            {"currencyCode", ""}});
    }
    Send("OnGetInfoForProducts", nlohmann::json{{"products", products}}.dump());
}

bool LocalPurchases::PurchaseProduct(const std::string& productId, const std::string&) {
    // A refusal here is told by the return value alone, and no message follows.
    if (purchasing || !confirmation || !signer) {
        return false;
    }
    // Set before the confirmation is called, because the answer may come within that call and
    // clear the flag. Set afterwards, it would stay on and block every later purchase.
    purchasing = true;
    confirmation(productId, Bind(this, [this, productId](bool taken) { OnConfirmed(productId, taken); }));
    return true;
}

void LocalPurchases::OnConfirmed(const std::string& productId, bool taken) {
    // The signer is checked again because Reset may have removed it while the player was deciding.
    // The purchase then ends as cancelled.
    if (!taken || !signer) {
        purchasing = false;
        Send("OnPurchaseProduct", ResultText(ERROR_CANCELLED, productId, nullptr));
        return;
    }
    signer(productId, Bind(this, [this, productId](const SignedPurchase& signedPurchase) {
               OnSigned(productId, signedPurchase);
           }));
}

void LocalPurchases::OnSigned(const std::string& productId, const SignedPurchase& signedPurchase) {
    // Cleared before any message goes out, so the handler can start the next purchase from within
    // it.
    purchasing = false;
    if (!signedPurchase) {
        Send("OnPurchaseProduct", ResultText(ERROR_NOT_SIGNED, productId, nullptr));
        return;
    }
    // Parsing is told not to throw. Text that is not JSON, or has no "orderId" string, gives an
    // empty transaction id and the purchase still stands.
    const nlohmann::json data = nlohmann::json::parse(signedPurchase->first, nullptr, false);
    const std::string transactionId =
        data.is_object() && data.contains("orderId") && data["orderId"].is_string() ? data["orderId"] : "";
    // Stored before the message is sent, so a handler that consumes the product at once finds it.
    Purchase& purchase =
        unconsumed.emplace_back(Purchase{productId, transactionId, signedPurchase->first, signedPurchase->second});
    Send("OnPurchaseProduct", ResultText(ERROR_NONE, productId, &purchase));
}

void LocalPurchases::ConsumeProduct(const std::string& productId) {
    // Removes one purchase at a time: a product bought twice has to be consumed twice. The message
    // is sent even when nothing was found.
    const auto purchase = std::ranges::find(unconsumed, productId, &Purchase::productId);
    if (purchase != unconsumed.end()) {
        unconsumed.erase(purchase);
    }
    Send("onConsumePurchase", productId);
}

bool LocalPurchases::RestorePurchases() {
    nlohmann::json purchases = nlohmann::json::array();
    for (const Purchase& purchase : unconsumed) {
        // ResultText returns text, which is parsed again so that the list holds objects and not
        // quoted strings.
        purchases.push_back(nlohmann::json::parse(ResultText(ERROR_NONE, purchase.productId, &purchase)));
    }
    Send("OnRestorePurchases", nlohmann::json{{"purchases", purchases}}.dump());
    return true;
}

std::string LocalPurchases::ResultText(const std::string& errorCode, const std::string& productId,
                                       const Purchase* purchase) {
    nlohmann::json result = {{"errorCode", errorCode},
                             {"price", FREE_PRICE_TEXT},
                             {"transactionId", purchase ? purchase->transactionId : ""},
                             {"rawData", purchase ? purchase->rawData : ""},
                             {"productId", productId}};
    if (purchase) {
        result["signature"] = purchase->signature;
    }
    return result.dump();
}

}  // namespace kelvos::kits
