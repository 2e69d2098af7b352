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

EpisodePointScaleVO* EpisodeController::GetCurrentEpisodePointScaleVO() const {
    NotBuilt();
    return nullptr;
}

EpisodeTaskManager::EpisodeTaskManager() {
    Service::EpisodeTaskManager = this;
}

EpisodeTaskProgressInfo* EpisodeTaskManager::GetCurrentEpisodeTaskProgress() const {
    NotBuilt();
    return nullptr;
}

EpisodeWidgetViewController::EpisodeWidgetViewController() {
    Service::EpisodeWidgetViewController = this;
}

}  // namespace kelvos
