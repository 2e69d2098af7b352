#include "game/store/offers/InAppPurchaseController.h"

#include "game/core/Service.h"
#include "game/player/inventory/InventoryCrates.h"
#include "game/staticdata/records/store/OfferRecords.h"
#include "game/ui/framework/elements/UXSprite.h"

namespace kelvos {

InAppPurchaseController::InAppPurchaseController() {
    Service::InAppPurchaseController = this;
}

bool InAppPurchaseController::IsIAPActive() const {
    NotBuilt();
    return false;
}

int32_t InAppPurchaseController::GetNumberOfValidIapItems() const {
    NotBuilt();
    return 0;
}

std::vector<InAppPurchaseTypeVO*> InAppPurchaseController::GetValidIAPTypes() const {
    NotBuilt();
    return {};
}

InAppPurchaseProductInfo* InAppPurchaseController::GetIAPProduct(const std::string&) const {
    NotBuilt();
    return nullptr;
}

void InAppPurchaseController::SetIAPRewardIcon(UXSprite*, const std::string&) {
    NotBuilt();
}

void InAppPurchaseController::PurchaseProduct(const std::string&) {
    NotBuilt();
}

void InAppPurchaseController::Consume(const std::string&) {
    NotBuilt();
}

void InAppPurchaseController::HandleReceiptVerificationResponse(const std::string&, const std::string&,
                                                                const std::string&, double, double, bool,
                                                                const std::string&, CrateData*) {
    NotBuilt();
}

}  // namespace kelvos
