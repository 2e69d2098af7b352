#include "game/platform/notifications/NotificationEventManager.h"

namespace kelvos {

void NotificationEventManager::Init() {
    NotBuilt();
}

}  // namespace kelvos
