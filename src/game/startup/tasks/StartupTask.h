#pragma once

#include "game/core/time/TimeObservers.h"

namespace kelvos {

class StartupTaskController;

// One step of the start-up. It calls Complete when it is done, inside Start or from a later callback.
class StartupTask : public Object {
public:
    // Where on the loading bar the task begins.
    explicit StartupTask(float startPercentage) : curPercentage(startPercentage), EndPercentage(startPercentage) {}

    virtual void Start() = 0;
    // Does nothing the second time.
    void Complete();

    float Percentage() const { return curPercentage; }
    const std::string& Description() const { return curDescription; }

protected:
    // The controller that runs the task, until the task completes.
    Weak<StartupTaskController> Startup;

private:
    friend class StartupTaskController;

    float curPercentage;
    float EndPercentage;
    std::string curDescription;
};

// Runs tasks strictly one after another, starting at most one per frame so that the loading screen stays alive.
class StartupTaskController final : public Object, public virtual IViewFrameTimeObserver {
public:
    using StartupTaskProgress = Delegate<void(float percentage, const std::string& description)>;
    using StartupTaskComplete = Delegate<void()>;

    StartupTaskController(StartupTaskProgress progressCallback, StartupTaskComplete completeCallback);

    void AddTask(StartupTask* task);
    void OnTaskComplete(StartupTask* task);
    // Queued tasks never start.
    void KillStartup();
    // From now on a task that does not complete inside its Start is reported.
    void AllStartsMustNowComplete() { allStartsMustComplete = true; }

    void OnViewFrameTime(float dt) override;

private:
    void StartNextTask();

    StartupTaskProgress progressCallback;
    StartupTaskComplete completeCallback;
    std::deque<Ref<StartupTask>> tasks;
    Ref<StartupTask> currentTask;
    bool allStartsMustComplete = false;
};

}  // namespace kelvos
