/*
 * Checks that startup tasks run in turn, that progress is reported and that the end is announced
 * once. StepTask writes its name to a shared journal when started and completes either at once or
 * when the test says so. The controller moves on while frames run, so each test adds its tasks,
 * runs a few frames and then reads the journal and the counters.
 */
#include "game/startup/tasks/StartupTask.h"
#include "support/CoreFixture.h"
#include "support/TestBasics.h"

namespace kelvos {
namespace {

// Completes at once when asked to, else waits to be completed from outside.
class StepTask final : public StartupTask {
public:
    // The journal is held by reference, so the string must outlive the task.
    StepTask(float start, std::string name, std::string& journal, bool completesInStart)
        : StartupTask(start), name(std::move(name)), journal(journal), completesInStart(completesInStart) {}

    void Start() override {
        // Written before Complete, so the journal keeps the starting order even if completing
        // leads straight to the next task.
        journal += name + " ";
        if (completesInStart) {
            Complete();
        }
    }

private:
    std::string name;
    std::string& journal;
    bool completesInStart;
};

using StartupTasks = CoreFixture;

TEST_F(StartupTasks, RunOneAfterAnotherAndALateSecondCompletionIsHarmless) {
    std::string journal;
    int completions = 0;
    std::vector<float> progress;
    // Held, since the controller lets go of a task once it is done, and the test completes it again.
    const Ref startup = New<StartupTaskController>(
        Callback([&](float percentage, const std::string&) { progress.push_back(percentage); }),
        Callback([&] { ++completions; }));
    const Ref first = New<StepTask>(0.0f, "first", journal, true);
    const Ref second = New<StepTask>(40.0f, "second", journal, false);
    startup->AddTask(first);
    startup->AddTask(second);

    RunFrames(3);
    EXPECT_EQ(journal, "first second ");
    // A stale completion while the second task is running must not be taken for that task's own,
    // or startup would end too early.
    first->Complete();
    RunFrames(3);
    EXPECT_EQ(completions, 0) << "the first task's second completion is not the second task's";

    second->Complete();
    RunFrames(3);
    EXPECT_EQ(completions, 1);
    // The last task starts at 40, so the closing 100 is reported by the controller at the end.
    EXPECT_EQ(progress.back(), 100.0f);
    second->Complete();
    first->Complete();
    RunFrames(3);
    EXPECT_EQ(completions, 1);
}

TEST_F(StartupTasks, TheEndIsToldOnceEvenWhenItsCallbackAddsATask) {
    std::string journal;
    int completions = 0;
    // The callback needs the controller before it exists, so it reads this pointer, which is set
    // below before any frame runs.
    StartupTaskController* controller = nullptr;
    const Ref late = New<StepTask>(90.0f, "late", journal, true);
    const Ref startup = New<StartupTaskController>(Callback([](float, const std::string&) {}), Callback([&] {
                                                       ++completions;
                                                       controller->AddTask(late);
                                                   }));
    controller = startup;
    startup->AddTask(New<StepTask>(0.0f, "only", journal, true));

    RunFrames(5);
    // The late task would write its name as soon as it started, so its absence shows that a task
    // added after the end is not run.
    EXPECT_EQ(journal, "only ");
    EXPECT_EQ(completions, 1);
}

}  // namespace
}  // namespace kelvos
