/*
 * Receives the host's answer to an alert and its reports of music playback, and sends them on as
 * events with a bool.
 */
#include "game/platform/EnvironmentManagerComponent.h"

#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/startup/flow/GameIdleController.h"

namespace kelvos {

void EnvironmentManagerComponent::OnNativeAlertDismissed(const std::string& buttonName) {
    // The timer runs again before the event goes out, so an observer that shows another alert can
    // stop it and have it stay stopped.
    if (Service::GameIdleController) {
        Service::GameIdleController->Enabled = true;
    }
    if (Service::EventManager) {
        // Every name but "no" counts as agreement, an empty one included.
        Service::EventManager->SendEvent(EventId::NativeAlertBoxDismissed, buttonName != "no");
    }
}

void EnvironmentManagerComponent::PlaybackStateChanged(const std::string& state) {
    const bool playing = state == MUSIC_PLAYING;
    const bool silent = state == MUSIC_INTERRUPTED || state == MUSIC_PAUSED || state == MUSIC_STOPPED;
    // A state outside the four known texts sends nothing, rather than passing for silence.
    if (Service::EventManager && (playing || silent)) {
        Service::EventManager->SendEvent(EventId::DeviceMusicPlayerStateChanged, playing);
    }
}

}  // namespace kelvos
