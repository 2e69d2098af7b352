/*
 * Tracks requests from Add to Remove; without a registered manager, Add does nothing and Remove
 * returns false.
 */
#include "game/core/WWWManager.h"

#include "game/core/Service.h"
#include "runtime/engine/io/WebRequest.h"

namespace kelvos {

WWWManager::WWWManager() {
    Service::WWWManager = this;
}

void WWWManager::Add(engine::WebRequest* www) {
    if (Service::WWWManager) {
        Service::WWWManager->pending.emplace_back(www);
    }
}

bool WWWManager::Remove(engine::WebRequest* www) {
    return Service::WWWManager && RemoveFirst(Service::WWWManager->pending, www);
}

void WWWManager::CancelAll() {
    // The list is emptied before the first Abort, so a Remove made meanwhile cannot disturb this
    // loop.
    for (engine::WebRequest* www : std::exchange(pending, {})) {
        www->Abort();
    }
}

}  // namespace kelvos
