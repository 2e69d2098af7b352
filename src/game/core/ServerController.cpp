#include "game/core/ServerController.h"

#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/server/ServerAPI.h"

namespace kelvos {

ServerController::ServerController() {
    Service::EventManager->RegisterObserver(this, {EventId::ApplicationPauseToggled, EventId::ApplicationQuit},
                                            EventPriority::ServerAfterOthers);
    Service::ServerController = this;
}

// A paused game may go on, and its queue then waits for the batch in flight as ever; a quit is the game's last word.
EatResponse ServerController::OnEvent(EventId id, const Cookie& cookie) {
    if (id == EventId::ApplicationQuit) {
        Service::ServerAPI->Flush();
    } else if (cookie.As<bool>()) {
        Service::ServerAPI->Sync();
    }
    return EatResponse::NotEaten;
}

void ServerController::OnReload() {
    if (Service::ServerAPI) {
        Service::ServerAPI->Flush();
    }
}

}  // namespace kelvos
