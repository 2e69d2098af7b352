#include "game/store/offers/TargetedBundleController.h"

#include "game/core/Service.h"
#include "game/startup/assets/AssetHandle.h"
#include "game/staticdata/records/store/CrateRecords.h"
#include "game/staticdata/records/store/OfferRecords.h"

namespace kelvos {

TargetedBundleController::TargetedBundleController() {
    Service::TargetedBundleController = this;
}

void TargetedBundleController::GetNewOffer() {
    NotBuilt();
}

bool TargetedBundleController::CanDisplaySPDButton() const {
    NotBuilt();
    return false;
}

CrateVO* TargetedBundleController::GetCrateVOFromTargetedOffer(TargetedBundleVO*) const {
    NotBuilt();
    return nullptr;
}

void TargetedBundleController::LogTargetedBundleBI(const std::string&) {
    NotBuilt();
}

ApplePromoScreen::ApplePromoScreen(OnScreenModalResult modalResult, const Cookie& result)
    : UnbuiltScreen(Notice::None), result(result) {
    NotBuilt();
    OnModalResult = std::move(modalResult);
}

void ApplePromoScreen::Close(const Cookie&) {
    UnbuiltScreen::Close(result);
}

}  // namespace kelvos
