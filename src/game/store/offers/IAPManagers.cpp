#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/platform/BILoggingController.h"
#include "game/server/ServerAPI.h"
#include "game/server/commands/StoreCommands.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/json/Json.h"
#include "game/staticdata/json/Serializer.h"
#include "game/staticdata/records/store/OfferRecords.h"
#include "game/staticdata/text/Lang.h"
#include "game/store/offers/InAppPurchaseController.h"
#include "game/ui/framework/screens/AlertScreen.h"
#include "runtime/engine/io/Preferences.h"
#include "runtime/kits/Kits.h"
#include "runtime/kits/LocalPurchases.h"

namespace kelvos {

namespace {

constexpr const char* LOCAL_STORE_TITLE = "LOCAL_STORE_CONFIRM_TITLE";
constexpr const char* LOCAL_STORE_TEXT = "LOCAL_STORE_CONFIRM_DESC";
constexpr const char* LOCAL_STORE_TAKE = "LOCAL_STORE_CONFIRM_TAKE";
constexpr const char* LOCAL_STORE_PRICE = "LOCAL_STORE_PRICE";

// A value that is not a text is written as null, as the store's own restore does.
std::string AsTextObject(const Json& entry) {
    Serializer serializer = Serializer::Start();
    for (const auto& [key, value] : entry.Members()) {
        if (value.IsString() && !value.IsNumber()) {
            serializer.AddString(key, value.AsString());
        } else {
            serializer.AddNull(key);
        }
    }
    return serializer.End().ToString();
}

}  // namespace

void AndroidIAPManager::Init() {
    receiver = New<InAppPurchaseComponent>();
    kits::IPurchases* store = kits::Purchases;
    if (!store) {
        return;
    }
    // The key is the application's own at the store; it is never written to a log.
    store->Configure(engine::Setting(PUBLIC_KEY_SETTING), Bind(this, &AndroidIAPManager::OnMessage));
    if (auto* local = Cast<kits::LocalPurchases>(store)) {
        local->SetConfirmation(Bind(this, &AndroidIAPManager::ConfirmLocalPurchase));
        local->SetSigner(Bind(this, &AndroidIAPManager::SignLocalPurchase));
    }
}

void AndroidIAPManager::GetProducts() {
    kits::IPurchases* store = kits::Purchases;
    if (!store) {
        return;
    }
    // Nothing costs money in the local store, and its price says so in the player's words; the strings are
    // loaded by the time the products are asked for.
    if (auto* local = Cast<kits::LocalPurchases>(store); local && Service::Lang) {
        local->SetPriceText(Service::Lang->Get(LOCAL_STORE_PRICE));
    }
    std::vector<std::string> ids;
    for (const InAppPurchaseTypeVO* type : Service::StaticDataController->GetAll<InAppPurchaseTypeVO>()) {
        if (type->Type() == InAppPurchaseTypeVO::TYPE_ANDROID) {
            ids.push_back(type->ProductId());
        }
    }
    store->GetInfoForProducts(Text::Join(ids, ","));
}

void AndroidIAPManager::Purchase(const std::string& productId) {
    if (kits::Purchases) {
        const bool begun = kits::Purchases->PurchaseProduct(productId, "true");
        Service::Logger->Debug(Concat("Purchase of ", productId, " begun: ", begun));
    }
}

void AndroidIAPManager::Consume(const std::string& productId) {
    if (kits::Purchases) {
        kits::Purchases->ConsumeProduct(productId);
    }
}

void AndroidIAPManager::RestorePurchases() {
    if (kits::Purchases) {
        Service::Logger->Debug(Concat("Restore asked: ", kits::Purchases->RestorePurchases()));
    }
}

void AndroidIAPManager::OnMessage(const std::string& message, const std::string& argument) {
    static const std::map<std::string, void (InAppPurchaseComponent::*)(const std::string&)> HANDLERS = {
        {"OnGetInfoForProducts", &InAppPurchaseComponent::OnGetInfoForProducts},
        {"OnPurchaseProduct", &InAppPurchaseComponent::OnPurchaseProduct},
        {"onConsumePurchase", &InAppPurchaseComponent::onConsumePurchase},
        {"OnBILog", &InAppPurchaseComponent::OnBILog},
        {"OnRestorePurchases", &InAppPurchaseComponent::OnRestorePurchases},
        {"RestoreIOSPurchases", &InAppPurchaseComponent::RestoreIOSPurchases},
    };
    if (const auto handler = HANDLERS.find(message); handler != HANDLERS.end()) {
        (receiver.Get()->*handler->second)(argument);
    } else {
        Service::Logger->Warn("The store sent an unknown message: " + message);
    }
}

// The local store sells for nothing, and says so before each purchase.
void AndroidIAPManager::ConfirmLocalPurchase(const std::string&, Delegate<void(bool)> answer) {
    AlertScreen* alert = AlertScreen::ShowModal(
        false, Service::Lang->Get(LOCAL_STORE_TITLE), Service::Lang->Get(LOCAL_STORE_TEXT),
        Bind(this, [answer](const Cookie& result, const Cookie&) { answer(result == Cookie(true)); }));
    alert->SetPrimaryLabelText(Service::Lang->Get(LOCAL_STORE_TAKE));
}

void AndroidIAPManager::SignLocalPurchase(
    const std::string& productId, Delegate<void(const std::optional<std::pair<std::string, std::string>>&)> answer) {
    auto* command = New<LocalReceiptSignCommand>(New<LocalReceiptSignRequest>(productId));
    command->AddSuccessCallback(Bind(this, [answer](LocalReceiptSignResponse* response, const Cookie&) {
        answer(std::pair{response->SignedData, response->Signature});
    }));
    command->AddFailureCallback(Bind(this, [answer](uint32_t, const Cookie&) { answer(std::nullopt); }));
    Service::ServerAPI->Sync(command);
}

void InAppPurchaseComponent::OnGetInfoForProducts(const std::string& text) {
    if (text.empty()) {
        Service::Logger->Error("ProductInfoString: IsNullOrEmpty");
        return;
    }
    if (!Service::InAppPurchaseController) {
        Service::Logger->Error("ProductInfoString: InAppPurchaseController is not set");
        return;
    }
    Service::InAppPurchaseController->OnGetInfoForProducts(text, nullptr);
}

void InAppPurchaseComponent::OnPurchaseProduct(const std::string& text) {
    if (!text.empty() && Service::InAppPurchaseController) {
        Service::InAppPurchaseController->OnPurchaseProductResponse(text, true);
    }
}

void InAppPurchaseComponent::onConsumePurchase(const std::string& text) {
    Service::Logger->Debug("Consumed: " + text);
}

void InAppPurchaseComponent::OnBILog(const std::string& text) {
    if (text.empty()) {
        return;
    }
    const size_t bar = text.find('|');
    const std::string message = text.substr(0, bar);
    const std::string action = bar == std::string::npos ? std::string() : text.substr(bar + 1);
    if (Service::BILoggingController) {
        Service::BILoggingController->TrackIAPGameAction("iap", action, message);
    }
}

void InAppPurchaseComponent::OnRestorePurchases(const std::string& text) {
    if (text.empty() || !Service::InAppPurchaseController) {
        return;
    }
    const Json json = Json::Parse(text);
    const Json* purchases = json.IsObject() ? json.Find("purchases") : nullptr;
    if (!purchases || !purchases->IsArray()) {
        return;
    }
    for (const Json& purchase : purchases->Items()) {
        if (purchase.IsObject()) {
            Service::InAppPurchaseController->OnPurchaseProductResponse(AsTextObject(purchase), true);
        }
    }
}

void InAppPurchaseComponent::RestoreIOSPurchases(const std::string& text) {
    if (!text.empty() && Service::InAppPurchaseController) {
        Service::InAppPurchaseController->OnPurchaseProductResponse(text, true);
    }
}

}  // namespace kelvos
