#include "game/events/EpisodeController.h"

#include "game/core/Service.h"

namespace kelvos {

EpisodeController::EpisodeController() {
    Service::EpisodeController = this;
}

void EpisodeController::ForceRefreshState() {
    NotBuilt();
}

bool EpisodeController::IsEpisodeWidgetActive() const {
    NotBuilt();
    return false;
}

bool EpisodeController::PlayIntroStoryAction() {
    NotBuilt();
    return false;
}

void EpisodeController::AttemptToShowActiveEpisodeInfoScreen() {
    NotBuilt();
}

EpisodeTaskManager::EpisodeTaskManager() {
    Service::EpisodeTaskManager = this;
}

EpisodeWidgetViewController::EpisodeWidgetViewController() {
    Service::EpisodeWidgetViewController = this;
}

}  // namespace kelvos
