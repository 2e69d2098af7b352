/*
 * Each view frame moves the start-up on by at most one task: the controller starts the front of
 * its queue and then waits for that task to call Complete. Completion clears the current task, so
 * a later frame takes the next one. A frame that finds neither a current nor a queued task runs
 * the completion callback and stops observing frames.
 */
#include "game/startup/tasks/StartupTask.h"

#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/time/ViewTimeEngine.h"

namespace kelvos {

void StartupTask::Complete() {
    if (Startup) {
        curPercentage = EndPercentage;
        Startup->OnTaskComplete(this);
    }
}

StartupTaskController::StartupTaskController(StartupTaskProgress progressCallback, StartupTaskComplete completeCallback)
    : progressCallback(progressCallback), completeCallback(completeCallback) {}

void StartupTaskController::AddTask(StartupTask* task) {
    task->Startup = this;
    if (tasks.empty()) {
        Service::ViewTimeEngine->RegisterFrameTimeObserver(this);
    }
    tasks.emplace_back(task);
}

void StartupTaskController::OnTaskComplete(StartupTask* task) {
    if (task != currentTask) {
        return;
    }
    progressCallback(task->EndPercentage, task->Description());
    task->Startup = nullptr;
    currentTask = nullptr;
}

void StartupTaskController::KillStartup() {
    Service::ViewTimeEngine->UnregisterFrameTimeObserver(this);
}

void StartupTaskController::OnViewFrameTime(float) {
    // The start-up is told of its end once: a task added from inside that call is not started.
    if (!currentTask && tasks.empty()) {
        completeCallback();
        KillStartup();
        return;
    }
    if (!currentTask) {
        StartNextTask();
    }
    if (currentTask) {
        progressCallback(currentTask->Percentage(), currentTask->Description());
    }
}

void StartupTaskController::StartNextTask() {
    StartupTask* task = tasks.front();
    tasks.pop_front();
    currentTask = task;
    // A task ends where the next one begins: with starts of 0, 15 and 40, the ends are 15, 40 and
    // 100. This comes before Start because Complete, which may run inside it, reads the value.
    task->EndPercentage = tasks.empty() ? 100.0f : tasks.front()->Percentage();
    task->Start();
    if (allStartsMustComplete && currentTask == task) {
        Service::Logger->Error(Concat(TypeId::Of(task), " must call Complete() from its Start()"));
    }
}

}  // namespace kelvos
