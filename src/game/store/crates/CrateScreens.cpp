#include "game/store/crates/CrateScreens.h"

#include "game/player/inventory/InventoryCrates.h"
#include "game/startup/assets/AssetHandle.h"
#include "game/staticdata/records/store/CrateRecords.h"
#include "game/staticdata/records/store/OfferRecords.h"
#include "game/staticdata/records/store/RewardVO.h"
#include "game/views/fx/scenes/InventoryCrateAnimation.h"
#include "game/views/fx/scenes/SupplyCrateTag.h"

namespace kelvos {

CrateInfoModalScreen* CrateInfoModalScreen::CreateForInfo(const std::string&, const std::string&) {
    NotBuilt();
    return New<CrateInfoModalScreen>();
}

CrateInfoModalScreen* CrateInfoModalScreen::CreateForObjectiveProgressInfo(const std::string&, ObjectiveProgress*) {
    NotBuilt();
    return New<CrateInfoModalScreen>();
}

CrateInfoModalScreen* CrateInfoModalScreen::CreateForStore(const std::string&, const std::string&) {
    NotBuilt();
    return New<CrateInfoModalScreen>();
}

CrateInfoModalScreen* CrateInfoModalScreen::CreateForInventory(CrateData*) {
    NotBuilt();
    return New<CrateInfoModalScreen>();
}

CrateInfoModalScreen* CrateInfoModalScreen::CreateForTargetedOffer(TargetedBundleVO*, CrateVO*) {
    NotBuilt();
    return New<CrateInfoModalScreen>();
}

CrateRewardModalScreen::CrateRewardModalScreen(CrateVO*) : UnbuiltScreen(Notice::None) {
    NotBuilt();
}

InventoryCrateCollectionScreen::InventoryCrateCollectionScreen(InventoryCrateAnimation*, CrateData*) {
    NotBuilt();
}

void InventoryCrateCollectionScreen::ShowOpenButton() {
    NotBuilt();
}

void InventoryCrateCollectionScreen::ChangePrimaryButtonToClose() {
    NotBuilt();
}

void InventoryCrateCollectionScreen::ShowNameAndAmountUI(SupplyCrateTag*) {
    NotBuilt();
}

void InventoryCrateCollectionScreen::ShowEquipmentPBarUI(SupplyCrateTag*, int32_t, int32_t, int32_t, bool) {
    NotBuilt();
}

void InventoryCrateCollectionScreen::ShowUnlockShardPBarUI(SupplyCrateTag*, int32_t, int32_t, int32_t, bool) {
    NotBuilt();
}

}  // namespace kelvos
