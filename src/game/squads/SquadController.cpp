#include "game/squads/SquadController.h"

#include "game/battle/BattleType.h"
#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/player/CurrentPlayer.h"
#include "game/squads/records/Squad.h"
#include "game/squads/records/SquadMsg.h"
#include "game/squadwar/SquadWarData.h"
#include "game/squadwar/SquadWarManager.h"
#include "game/startup/assets/AssetHandle.h"
#include "game/ui/screens/UnbuiltScreen.h"

namespace kelvos {

void SquadMsgManager::RegisterObserver(ISquadMsgDisplay*) {
    NotBuilt();
}

void SquadMsgManager::UnregisterObserver(ISquadMsgDisplay*) {
    NotBuilt();
}

void SquadServerManager::EnablePolling() {
    NotBuilt();
}

Squad* SquadStateManager::GetCurrentSquad() const {
    return Service::CurrentPlayer->Squad;
}

SquadController::SquadController()
    : StateManager(New<SquadStateManager>()),
      MsgManager(New<SquadMsgManager>()),
      ServerManager(New<SquadServerManager>()),
      WarManager(New<SquadWarManager>()),
      WarBuffManager(New<SquadWarBuffManager>()) {
    Service::SquadController = this;
}

void SquadController::Enable() {
    NotBuilt();
    Service::EventManager->SendEvent(EventId::SquadUpdateCompleted, {});
}

void SquadController::Destroy() {
    NotBuilt();
}

void SquadController::TakeAction(SquadMsg*) {
    NotBuilt();
}

void SquadController::ShowTroopRequestScreen(const std::string&, bool) {
    NotBuilt();
    UnbuiltScreen::ShowNotice();
}

void SquadController::SendTroopRequest(const std::string&, bool) {
    NotBuilt();
}

void SquadController::SyncCurrentPlayerPlanet() {
    NotBuilt();
}

}  // namespace kelvos
