#include "game/platform/NotificationController.h"

#include "game/core/Service.h"

namespace kelvos {

NotificationController::NotificationController() {
    Service::NotificationController = this;
}

void NotificationController::Init() {
    NotBuilt();
}

void NotificationController::TryEnableNotifications() {
    NotBuilt();
}

void NotificationController::UnregisterForRemoteNotifications() {
    NotBuilt();
}

std::string NotificationController::GetDeviceToken() const {
    NotBuilt();
    return {};
}

void NotificationController::ClearAllPendingLocalNotifications() {
    NotBuilt();
}

SocialPushNotificationController::SocialPushNotificationController() {
    Service::SocialPushNotificationController = this;
}

bool NotificationController::HasAgreedToNotifications() const {
    NotBuilt();
    return false;
}

}  // namespace kelvos
