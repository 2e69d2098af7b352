#include "game/events/TelvaneController.h"

#include "game/core/Service.h"
#include "game/player/BattleEntry.h"
#include "game/startup/assets/AssetHandle.h"
#include "game/ui/screens/UnbuiltScreen.h"

namespace kelvos {

bool TransmissionsTelvaneController::HasSeenDailyCrateTutorial() const {
    NotBuilt();
    return false;
}

TelvaneController::TelvaneController() {
    Service::TelvaneController = this;
}

void TelvaneController::PrepareContent(Delegate<void()> onPrepared) {
    NotBuilt();
    onPrepared();
}

int32_t TelvaneController::CalculateBadgeCount() const {
    NotBuilt();
    return 0;
}

void TelvaneController::InitBattlesTransmission(const std::vector<BattleEntry*>&) {
    NotBuilt();
}

void TelvaneController::OpenTelvane() {
    NotBuilt();
    UnbuiltScreen::ShowNotice();
}

void TelvaneController::CloseTelvane() {
    NotBuilt();
}

}  // namespace kelvos
