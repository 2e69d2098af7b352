/*
 * Looks up a building's current contract on request and, while there is one, calls onUpdate at
 * intervals from the frame clock. The screen must call CheckActiveContract again to notice a
 * change, as frames never look the contract up.
 */
#include "game/ui/screens/ContractWatcher.h"

#include "game/board/SmartEntity.h"
#include "game/core/Service.h"
#include "game/core/time/ViewTimeEngine.h"
#include "game/economy/contracts/Contract.h"
#include "game/ui/screens/ScreenHelpers.h"

namespace kelvos {

ContractWatcher::ContractWatcher(Delegate<void()> onUpdate) : onUpdate(std::move(onUpdate)) {}

Contract* ContractWatcher::ActiveContract() const {
    return activeContract;
}

bool ContractWatcher::IsProducing(const std::string& productUid) const {
    return activeContract && activeContract->ProductUid == productUid;
}

void ContractWatcher::CheckActiveContract(SmartEntity* building) {
    activeContract = ScreenHelpers::CurrentContract(building);
    if (activeContract) {
        EnableTimers();
    } else {
        DisableTimers();
    }
}

void ContractWatcher::EnableTimers() {
    // The flag keeps registration single when repeated checks find a contract.
    if (!timerActive) {
        timerActive = true;
        Service::ViewTimeEngine->RegisterFrameTimeObserver(this);
    }
}

void ContractWatcher::DisableTimers() {
    activeContract = nullptr;
    accumulatedUpdateDt = 0.0f;
    if (timerActive) {
        timerActive = false;
        Service::ViewTimeEngine->UnregisterFrameTimeObserver(this);
    }
}

void ContractWatcher::Destroy() {
    // Unregistering comes first, so no frame can call the emptied delegate.
    DisableTimers();
    onUpdate = nullptr;
}

void ContractWatcher::OnViewFrameTime(float dt) {
    accumulatedUpdateDt += dt;
    if (accumulatedUpdateDt >= UPDATE_INTERVAL) {
        // The excess is dropped: frames of 0.016 report on the seventh, at 0.112, and counting
        // restarts from 0. One long frame gives one report.
        accumulatedUpdateDt = 0.0f;
        onUpdate();
    }
}

}  // namespace kelvos
