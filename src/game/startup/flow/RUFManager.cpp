/*
 * Runs the steps for a returning user as a chain in which each task starts the next.
 * PrepareReturningUserFlow fills and sorts both queues and starts the first task. ProcessQueue
 * takes one task from the queue that processingLoadState selects, and the task's GoOn calls it
 * again. When the load-state queue runs dry the chain rests, and the end of the world transition
 * sets it going again. Purges can drop waiting tasks in between.
 */
#include "game/startup/flow/RUFManager.h"

#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/economy/contracts/ISupportController.h"
#include "game/platform/SocialPlatforms.h"
#include "game/player/ContractTO.h"
#include "game/startup/flow/RUFTasks.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/missions/StoryRecords.h"
#include "game/story/QuestController.h"

namespace kelvos {

// A task that never gets here halts the chain until something else calls ProcessQueue.
void AbstractRUFTask::GoOn() {
    Service::RUFManager->ProcessQueue(true);
}

void AbstractRUFTask::AfterLoginDelay(TimerDelegate callback) {
    Service::ViewTimerManager->CreateViewTimer(LOGIN_NOTIFICATION_TIME_DELAY, false, std::move(callback));
}

RUFManager::RUFManager() {
    Service::RUFManager = this;
}

void RUFManager::PrepareReturningUserFlow() {
    // Set before the first ProcessQueue below, so that the flow begins with the load-state queue.
    processingLoadState = true;
    Service::EventManager->RegisterObserver(this, {EventId::WorldInTransitionComplete, EventId::PurgeHomeStateRUFTask});

    QueueHQCelebrations();
    AddTaskToAppropriateQueue(New<PromoRUFTask>());
    AddTaskToAppropriateQueue(New<FueRUFTask>());
    AddTaskToAppropriateQueue(New<FueResumeRUFTask>());
    AddTaskToAppropriateQueue(New<CallsignRUFTask>());
    AddTaskToAppropriateQueue(New<TelvaneRUFTask>());
    AddTaskToAppropriateQueue(New<GoToHomeStateRUFTask>());
    AddTaskToAppropriateQueue(New<CompensationRUFTask>());
    QueueAutoTriggers();
    // Sorting has to follow the last task added and precede the first one run, since nothing sorts
    // the queues later.
    SortTaskQueues();
    ProcessQueue(true);
}

void RUFManager::QueueHQCelebrations() {
    for (const ContractTO* contract : Service::ISupportController->GetContractEventsThatHappenedOffline()) {
        if (contract->ContractType != ContractType::Upgrade &&
            contract->ContractType != ContractType::UpgradePrestige) {
            continue;
        }
        // A contract whose uid has no building record is passed over. Each finished HQ upgrade
        // queues a celebration of its own.
        const auto* building = Service::StaticDataController->GetOptional<BuildingTypeVO>(contract->Uid);
        if (building && building->Type() == BuildingType::HQ) {
            AddTaskToAppropriateQueue(New<HQCelebRUFTask>());
        }
    }
}

void RUFManager::QueueAutoTriggers() {
    for (StoryTriggerVO* trigger : Service::StaticDataController->GetAll<StoryTriggerVO>()) {
        if (trigger->TriggerType() != "Auto" && trigger->TriggerType() != "AutoLoad") {
            continue;
        }
        // A trigger that yields no task is left out.
        if (AbstractRUFTask* task = AutoStoryTriggerUtils::GetRUFTaskForAutoTrigger(trigger)) {
            AddTaskToAppropriateQueue(task);
        }
    }
}

// The task goes to the end of its queue, so one added after the sort runs last whatever its
// priority.
void RUFManager::AddTaskToAppropriateQueue(AbstractRUFTask* task) {
    (task->ShouldPlayFromLoadState ? loadStateQueue : queue).emplace_back(task);
}

void RUFManager::SortTaskQueues() {
    // At equal priority a task that purges comes last.
    const auto rank = [](const AbstractRUFTask* task) { return std::pair(task->Priority, task->ShouldPurgeQueue); };
    // The sort is stable, so tasks equal in both priority and purging keep the order in which they
    // were added.
    std::ranges::stable_sort(queue, {}, rank);
    std::ranges::stable_sort(loadStateQueue, {}, rank);
}

void RUFManager::ProcessQueue(bool continueProcessing) {
    // A caller that passes false leaves the queues untouched, and the flow waits for the next call
    // with true.
    if (!continueProcessing) {
        return;
    }
    std::vector<Ref<AbstractRUFTask>>& tasks = processingLoadState ? loadStateQueue : queue;
    if (!tasks.empty()) {
        AbstractRUFTask* task = tasks.front();
        // The task leaves the queue before it runs, because Process may call GoOn at once and come
        // back here for the next one.
        tasks.erase(tasks.begin());
        ProcessTask(task);
    } else if (!processingLoadState) {
        // The offline contract events are given up only when the main queue is empty, not when the
        // load-state queue is.
        Service::ISupportController->ReleaseContractEventsThatHappnedOffline();
    }
}

void RUFManager::ProcessTask(AbstractRUFTask* task) {
    // A task with ShouldProcess off purges nothing, yet its Process is still called, so the chain
    // can go on through it.
    if (task->ShouldProcess && task->ShouldPurgeQueue) {
        if (task->PriorityPurgeThreshold == 0) {
            // Here the load-state queue is kept, whereas a purge by priority goes through both
            // queues.
            queue.clear();
        } else {
            PurgeQueueByPriority(task->PriorityPurgeThreshold);
        }
    }
    task->Process();
}

// The threshold itself is included: 50 drops GO_TO_HOME_STATE at 50 and HQ_CELEBRATION at 80, but
// keeps AUTO_TRIGGER at 40.
void RUFManager::PurgeQueueByPriority(int32_t priority) {
    const auto isPurged = [priority](const AbstractRUFTask* task) { return task->Priority >= priority; };
    std::erase_if(queue, isPurged);
    std::erase_if(loadStateQueue, isPurged);
}

EatResponse RUFManager::OnEvent(EventId id, const Cookie&) {
    if (id == EventId::PurgeHomeStateRUFTask) {
        PurgeQueueByPriority(RUFTaskPriority::GO_TO_HOME_STATE);
    } else {
        // Only the first finished transition continues the flow. The observer is removed before
        // the queue runs, so a transition caused by a task does not come in here again; the purge
        // event stays registered.
        Service::EventManager->UnregisterObserver(this, id);
        ProcessQueue(true);
        GameServicesManager::AttemptAutomaticSignInPrompt();
    }
    return EatResponse::NotEaten;
}

}  // namespace kelvos
