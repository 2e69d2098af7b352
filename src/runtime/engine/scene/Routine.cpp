/*
 * Runs coroutines in steps across frames. Start puts a routine in one shared list and runs it to
 * its first wait; after that ResumeAll, called with either kind of pass, steps those whose wait is
 * over. Stopping only sets a flag, and ended entries leave the list at the end of ResumeAll.
 */
#include "runtime/engine/scene/Routine.h"

#include "runtime/engine/io/Clock.h"
#include "runtime/engine/io/WebRequest.h"
#include "runtime/engine/scene/Component.h"
#include "runtime/engine/scene/ComponentSchedule.h"
#include "runtime/engine/scene/EngineObject.h"

namespace kelvos::engine {

namespace {

std::vector<Ref<RunningRoutine>>& StartedRoutines() {
    static std::vector<Ref<RunningRoutine>> routines;
    return routines;
}

}  // namespace

RoutineWait NextFrame() {
    return {};
}

RoutineWait EndOfFrame() {
    return {.endOfFrame = true};
}

RoutineWait WaitFor(WebRequest* request) {
    return {.request = request};
}

void Routine::promise_type::unhandled_exception() {
    LogCurrentException("a routine");
}

Routine::~Routine() {
    if (handle) {
        handle.destroy();
    }
}

RunningRoutine::RunningRoutine(Component* host, Routine routine) : host(host), routine(std::move(routine)) {}

RunningRoutine* RunningRoutine::Start(Component* host, Routine routine) {
    RunningRoutine* running = New<RunningRoutine>(host, std::move(routine));
    if (running->IsRunning()) {
        StartedRoutines().emplace_back(running);
        running->Step();
    }
    return running;
}

void RunningRoutine::StopAllOf(const Component* host) {
    for (RunningRoutine* running : StartedRoutines()) {
        if (running && running->host == host) {
            running->Stop();
        }
    }
}

// Walks a copy of the list, because a step may start further routines, which append to it. Those
// take their first step in Start and wait for a later pass.
void RunningRoutine::ResumeAll(bool endOfFrame) {
    for (RunningRoutine* running : ToPointers(StartedRoutines())) {
        if (running && running->IsRunning() && running->IsDue(endOfFrame)) {
            running->Step();
        }
    }
    std::erase_if(StartedRoutines(), [](const RunningRoutine* running) { return !running || !running->IsRunning(); });
}

bool RunningRoutine::IsRunning() const {
    return !stopped && IsAlive(host) && !routine.handle.done();
}

bool RunningRoutine::IsDue(bool endOfFrame) const {
    const RoutineWait& wait = routine.handle.promise().wait;
    // An end-of-frame wait is due only in the end-of-frame pass, and other waits only in the other
    // pass. There, a routine started in frame 7 that waits for NextFrame is not due until frame 8.
    if (endOfFrame || wait.endOfFrame) {
        return endOfFrame == wait.endOfFrame;
    }
    return lastStepFrame != Time::FrameCount() && (!wait.request || wait.request->IsDone());
}

void RunningRoutine::Step() {
    lastStepFrame = Time::FrameCount();
    routine.handle.resume();
}

}  // namespace kelvos::engine
