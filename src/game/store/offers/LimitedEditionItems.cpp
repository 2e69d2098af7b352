#include "game/store/offers/LimitedEditionItems.h"

#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"
#include "game/core/Service.h"
#include "game/startup/assets/AssetHandle.h"
#include "game/staticdata/records/store/OfferRecords.h"
#include "game/ui/framework/elements/UXElement.h"
#include "game/ui/framework/elements/UXFactory.h"
#include "game/ui/screens/ElementScope.h"

namespace kelvos {

LimitedEditionItemController::LimitedEditionItemController() {
    Service::LimitedEditionItemController = this;
}

StickerController::StickerController() {
    Service::StickerController = this;
}

StickerVO* StickerController::GetStoreStickerToDisplay(StickerType) const {
    NotBuilt();
    return nullptr;
}

ShopStickerViewModule::ShopStickerViewModule(StoreScreen*) {
    NotBuilt();
}

void ShopStickerViewModule::SetupStickers() {
    NotBuilt();
}

void ShopStickerViewModule::CheckForStickerExpiration() {
    NotBuilt();
}

bool ShopStickerViewModule::HasTextureOverrideAvailable(StoreTab) const {
    NotBuilt();
    return false;
}

}  // namespace kelvos
