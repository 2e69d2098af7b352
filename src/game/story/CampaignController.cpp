#include "game/story/CampaignController.h"

#include "game/core/Service.h"
#include "game/startup/assets/AssetHandle.h"
#include "game/staticdata/records/missions/CampaignRecords.h"
#include "game/ui/screens/UnbuiltScreen.h"

namespace kelvos {

CampaignController::CampaignController() {
    Service::CampaignController = this;
}

void CampaignController::StartMission(CampaignMissionVO*) {
    NotBuilt();
    UnbuiltScreen::ShowNotice();
}

void CampaignController::CollectMission(CampaignMissionVO*) {
    NotBuilt();
}

bool CampaignController::HasNewChapterMission() const {
    NotBuilt();
    return false;
}

void CampaignController::SetHasNewChapterMission(bool) {
    NotBuilt();
}

void CampaignController::StartCampaignProgress() {
    NotBuilt();
}

}  // namespace kelvos
