#include "game/core/ServerController.h"

#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/server/ServerAPI.h"
#include "game/squads/ChatServerAdapter.h"
#include "game/squads/SquadController.h"
#include "game/squads/SquadServerManager.h"

namespace kelvos {

namespace {

// What the player has seen done goes out before the game is thrown away: the commands, and the squad chat's lines,
// which would otherwise wait for their publish tick.
void SendWhatWaits() {
    Service::ServerAPI->Flush();
    if (Service::SquadController) {
        Service::SquadController->ServerManager->ChatAdapter()->PublishWaiting();
    }
}

}  // namespace

ServerController::ServerController() {
    Service::EventManager->RegisterObserver(this, {EventId::ApplicationPauseToggled, EventId::ApplicationQuit},
                                            EventPriority::ServerAfterOthers);
    Service::ServerController = this;
}

// A paused game may go on, and its queue then waits for the batch in flight as ever; a quit is the game's last word.
EatResponse ServerController::OnEvent(EventId id, const Cookie& cookie) {
    if (id == EventId::ApplicationQuit) {
        SendWhatWaits();
    } else if (cookie.As<bool>()) {
        Service::ServerAPI->Sync();
    }
    return EatResponse::NotEaten;
}

void ServerController::OnReload() {
    if (Service::ServerAPI) {
        SendWhatWaits();
    }
}

}  // namespace kelvos
