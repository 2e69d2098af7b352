/*
 * Counts a fixed time down on the HUD, frame by frame, and calls back once it has run out. A pause
 * stops the clock without hiding the display.
 */
#include "game/views/camera/battle/PvpCountdownView.h"

#include "game/core/Service.h"
#include "game/core/time/ViewTimeEngine.h"
#include "game/player/GameConstants.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/HUD.h"

namespace kelvos {

PvpCountdownView::PvpCountdownView(Delegate<void()> onCountdownComplete)
    : onCountdownComplete(std::move(onCountdownComplete)), duration(GameConstants::PVP_MATCH_COUNTDOWN) {
    Service::ViewTimeEngine->RegisterFrameTimeObserver(this);
    Service::UXController->HUD->ShowCountdown(true);
}

void PvpCountdownView::OnViewFrameTime(float dt) {
    if (!running) {
        return;
    }
    age += dt;
    if (age <= duration) {
        Service::UXController->HUD->SetCountdownTime(duration - age, duration);
        return;
    }
    // Destroy clears the member, so the callback is copied first. It runs last, when the display
    // is hidden and no more frames arrive.
    const Delegate<void()> onComplete = onCountdownComplete;
    Destroy();
    onComplete();
}

void PvpCountdownView::Destroy() {
    Service::UXController->HUD->ShowCountdown(false);
    Service::ViewTimeEngine->UnregisterFrameTimeObserver(this);
    onCountdownComplete = nullptr;
}

}  // namespace kelvos
