#pragma once

#include "game/core/time/TimeObservers.h"

namespace kelvos {

class Contract;
class SmartEntity;

// Follows the running contract of one building for a screen that shows its countdown.
// It observes frames only while there is a contract, and reports at most ten times a second.
class ContractWatcher final : public Object, public virtual IViewFrameTimeObserver {
public:
    explicit ContractWatcher(Delegate<void()> onUpdate);

    Contract* ActiveContract() const;
    bool IsProducing(const std::string& productUid) const;

    // Asks the contract service again. The building may be null.
    void CheckActiveContract(SmartEntity* building);
    // Forgets the contract until the next check.
    void DisableTimers();
    void Destroy();

    void OnViewFrameTime(float dt) override;

private:
    static constexpr float UPDATE_INTERVAL = 0.1f;

    void EnableTimers();

    Delegate<void()> onUpdate;
    Ref<Contract> activeContract;
    float accumulatedUpdateDt = 0.0f;
    bool timerActive = false;
};

}  // namespace kelvos
