/*
 * Runs an action repeatedly through two view timers in turn: a one-shot delay timer fires once and
 * hands over to a looping repeat timer. A timer id of 0 means that timer is not running, so the
 * two ids together tell whether a hold is active.
 */
#include "game/ui/screens/HoldRepeater.h"

#include "game/core/Service.h"
#include "game/core/time/TimerManager.h"
#include "game/economy/rules/GameUtils.h"

namespace kelvos {

bool HoldRepeater::IsRunning() const {
    return buttonDelayTimer != 0 || buttonRepeatTimer != 0;
}

void HoldRepeater::Start(Delegate<void()> repeatedAction) {
    if (IsRunning()) {
        return;
    }
    action = std::move(repeatedAction);
    buttonDelayTimer = Service::ViewTimerManager->CreateViewTimer(BUTTON_PRESS_DELAY_TIME, false,
                                                                  Bind(this, &HoldRepeater::OnButtonDelayTimer));
}

void HoldRepeater::Stop() {
    GameUtils::EnsureTimerKilled(buttonDelayTimer);
    GameUtils::EnsureTimerKilled(buttonRepeatTimer);
    action = nullptr;
}

void HoldRepeater::OnButtonDelayTimer(uint32_t id, const Cookie&) {
    if (id != buttonDelayTimer) {
        return;
    }
    // The one-shot timer is spent, so its id is cleared before the repeat timer takes over.
    buttonDelayTimer = 0;
    buttonRepeatTimer = Service::ViewTimerManager->CreateViewTimer(BUTTON_PRESS_REPEAT_TIME, true,
                                                                   Bind(this, &HoldRepeater::OnButtonRepeatTimer));
}

void HoldRepeater::OnButtonRepeatTimer() {
    action();
}

}  // namespace kelvos
