/*
 * Watches for input, pauses and news of a defence, and decides when the running game has to start
 * again. Input handlers only note the time, and the clock callback compares it with the limit.
 * Pauses are measured between the two halves of the pause event, outside the clock. A defence only
 * sets a flag, which the clock callback acts on once the home state is reached.
 */
#include "game/startup/flow/GameIdleController.h"

#include "game/core/Engine.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/core/time/ViewTimeEngine.h"
#include "game/core/utils/DateUtils.h"
#include "game/economy/rules/StoreFlows.h"
#include "game/platform/EnvironmentController.h"
#include "game/player/GameConstants.h"
#include "game/server/ServerAPI.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/startup/states/HomeState.h"
#include "game/staticdata/text/Lang.h"
#include "game/ui/framework/screens/AlertScreen.h"
#include "game/views/camera/input/UserInputManager.h"

namespace kelvos {

// lastPause copies lastInput, so lastInput has to stay declared first in the class.
GameIdleController::GameIdleController() : lastInput(DateUtils::UtcNow()), lastPause(lastInput) {
    Service::GameIdleController = this;
    Service::EventManager->RegisterObserver(this, EventId::ApplicationPauseToggled, EventPriority::MustAlwaysBeLast);
    Service::EventManager->RegisterObserver(this, EventId::PvpNewBattleOccured);
    Service::UserInputManager->RegisterObserver(this, UserInputLayer::Screen);
    Service::ViewTimeEngine->RegisterClockTimeObserver(this, SchedulingConstants::ONE_SECOND);
}

void GameIdleController::ForceResetInactivityTimer() {
    lastInput = DateUtils::UtcNow();
}

// Input is noted but not eaten, so other observers still get it.
EatResponse GameIdleController::NoteInput() {
    ForceResetInactivityTimer();
    return EatResponse::NotEaten;
}

bool GameIdleController::CanShowIdleAlert() const {
    return !GameUtils::IsAppLoading();
}

void GameIdleController::OnViewClockTime(float) {
    // Not in a battle or on its way to one, which it would throw away; the battle's end brings it home.
    if (defenceUnseen && Service::GameStateMachine->IsIn<HomeState>() && !GameUtils::IsAppLoading()) {
        // Both ways out of this callback stop the clock first, so neither the reload nor the alert
        // is set off again by the next tick.
        Service::ViewTimeEngine->UnregisterClockTimeObserver(this);
        Service::Engine->Reload();
        return;
    }
    const double idleSeconds = (DateUtils::UtcNow() - lastInput).TotalSeconds();
    // Being idle for exactly the limit is not enough. While Enabled is false time still counts, so
    // the alert can follow soon after it is switched back on unless ForceResetInactivityTimer is
    // called.
    if (!Enabled || idleSeconds <= GameConstants::IDLE_RELOAD_TIME || !CanShowIdleAlert()) {
        return;
    }
    Service::ViewTimeEngine->UnregisterClockTimeObserver(this);
    AlertScreen::ShowModal(true, Service::Lang->Get("IDLE_TITLE"), Service::Lang->Get("IDLE_MESSAGE"));
    // Server calls are switched off once the alert is up, before the other observers hear that the
    // user is idle.
    Service::ServerAPI->Enabled = false;
    Service::EventManager->SendEvent(EventId::UserIsIdle);
}

bool GameIdleController::StartAgainIfStoppedLong(DateTime stoppedAt) {
    // Before the constants have come there is no such length.
    if (!Enabled || GameConstants::PAUSED_RELOAD_TIME <= 0 ||
        (DateUtils::UtcNow() - stoppedAt).TotalSeconds() <= GameConstants::PAUSED_RELOAD_TIME) {
        return false;
    }
    // With a limit of 300 seconds, a stop of 300 carries on and one of 301 reloads.
    Service::Engine->Reload();
    return true;
}

EatResponse GameIdleController::OnEvent(EventId id, const Cookie& cookie) {
    if (id == EventId::PvpNewBattleOccured) {
        defenceUnseen = true;
        return EatResponse::NotEaten;
    }
    // True means the game is going into a pause, so only the time is kept; false means it is
    // coming back.
    if (cookie.As<bool>()) {
        lastPause = DateUtils::UtcNow();
        return EatResponse::NotEaten;
    }
    Service::EnvironmentController->SetupAutoRotation();
    // SuccessfullyResumed goes out only if the game carries on, so its observers do no work for a
    // run that is being reloaded.
    if (!StartAgainIfStoppedLong(lastPause)) {
        Service::EventManager->SendEvent(EventId::SuccessfullyResumed);
    }
    return EatResponse::NotEaten;
}

}  // namespace kelvos
