#pragma once

#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"
#include "game/core/time/TimerManager.h"

namespace kelvos {

// The order of the returning-user flow's tasks, lowest first.
namespace RUFTaskPriority {
inline constexpr int32_t PROMO = 10;
inline constexpr int32_t FUE = 20;
inline constexpr int32_t CALLSIGN = 30;
inline constexpr int32_t AUTO_TRIGGER = 40;
inline constexpr int32_t GO_TO_HOME_STATE = 50;
inline constexpr int32_t FUE_RESUME = 60;
inline constexpr int32_t RESUME_TUTORIAL = 70;
inline constexpr int32_t HQ_CELEBRATION = 80;
inline constexpr int32_t TELVANE = 100;
inline constexpr int32_t SHOW_COMPENSATION = 110;
inline constexpr int32_t TOURNAMENT_ENDED = 120;
}  // namespace RUFTaskPriority

// One of the one-off steps between start-up and leaving the player alone.
class AbstractRUFTask : public Object {
public:
    explicit AbstractRUFTask(int32_t priority) : Priority(priority) {}

    // An override does its work and then calls GoOn, now or later.
    virtual void Process() { GoOn(); }

    int32_t Priority;
    bool ShouldProcess = true;
    // Drops the tasks from PriorityPurgeThreshold on, or with 0 the whole main queue.
    bool ShouldPurgeQueue = false;
    int32_t PriorityPurgeThreshold = 0;
    // Runs before the home state is reached.
    bool ShouldPlayFromLoadState = false;

protected:
    static constexpr float LOGIN_NOTIFICATION_TIME_DELAY = 2.0f;

    void GoOn();
    // Lets the player see the base before anything covers it.
    static void AfterLoginDelay(TimerDelegate callback);
};

// Runs the returning-user flow: two queues of tasks, each sorted by priority, one task at a time.
class RUFManager final : public Object, public virtual IEventObserver {
public:
    RUFManager();

    void PrepareReturningUserFlow();
    void AddTaskToAppropriateQueue(AbstractRUFTask* task);
    void ProcessQueue(bool continueProcessing);
    void UpdateProcessingLoadState(bool processLoadState) { processingLoadState = processLoadState; }

    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

    // The HQ levels whose celebration does not lead on to asking for a rating.
    std::vector<int32_t> OmitRateAppLevels;

private:
    void QueueHQCelebrations();
    void QueueAutoTriggers();
    void SortTaskQueues();
    void ProcessTask(AbstractRUFTask* task);
    void PurgeQueueByPriority(int32_t priority);

    std::vector<Ref<AbstractRUFTask>> queue;
    std::vector<Ref<AbstractRUFTask>> loadStateQueue;
    bool processingLoadState = false;
};

}  // namespace kelvos
