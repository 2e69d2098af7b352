#include "game/store/crates/InventoryCrateRewardController.h"

#include "game/core/Service.h"
#include "game/player/inventory/InventoryCrates.h"
#include "game/startup/assets/AssetHandle.h"
#include "game/staticdata/records/store/CrateSupplyRecords.h"
#include "game/staticdata/records/store/RewardVO.h"
#include "game/staticdata/records/world/PlanetLootRecords.h"
#include "game/staticdata/records/world/PlanetVO.h"
#include "game/ui/framework/screens/ProcessingScreen.h"

namespace kelvos {

InventoryCrateRewardController::InventoryCrateRewardController() {
    Service::InventoryCrateRewardController = this;
}

void InventoryCrateRewardController::GrantInventoryCrateReward(const std::vector<std::string>&, CrateData*) {
    NotBuilt();
    ProcessingScreen::Hide();
}

RewardVO* InventoryCrateRewardController::GenerateRewardFromSupply(CrateSupplyVO*, int32_t) {
    NotBuilt();
    return nullptr;
}

RewardVO* InventoryCrateRewardController::GenerateEquipmentShardRewardFromSupply(CrateSupplyVO*, int32_t, const Counts*,
                                                                                 const Counts*) {
    NotBuilt();
    return nullptr;
}

int32_t InventoryCrateRewardController::GetRewardAmount(CrateSupplyVO*, int32_t) {
    NotBuilt();
    return 0;
}

std::string InventoryCrateRewardController::GetCrateSupplyRewardName(CrateSupplyVO*) {
    NotBuilt();
    return {};
}

std::vector<PlanetLootEntryVO*> InventoryCrateRewardController::GetFeaturedLootEntriesForPlanet(PlanetVO*) {
    NotBuilt();
    return {};
}

std::string InventoryCrateRewardController::CalculatePlanetRewardChecksum(PlanetVO*) {
    NotBuilt();
    return {};
}

void InventoryCrateRewardController::ScheduleGivingNextDailyCrate() {
    NotBuilt();
}

void InventoryCrateRewardController::CancelDailyCrateScheduledTimer() {
    NotBuilt();
}

void InventoryCrateRewardController::UpdateDailyCrateInventory() {
    NotBuilt();
}

}  // namespace kelvos
