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

EatResponse ServerController::OnEvent(EventId id, const Cookie& cookie) {
    if (id == EventId::ApplicationQuit || cookie.As<bool>()) {
        Service::ServerAPI->Sync();
    }
    return EatResponse::NotEaten;
}

}  // namespace kelvos
