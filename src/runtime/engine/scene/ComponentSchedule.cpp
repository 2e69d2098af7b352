/*
 * Holds the lists of components that the main loop calls and runs their hooks, with exceptions
 * caught and logged. Enlist and Dismiss keep the frame lists in step with what is running; pending
 * starts are worked off before either kind of frame call. Playback components have a list of their
 * own, filled by their enable and disable hooks.
 */
#include "runtime/engine/scene/ComponentSchedule.h"

#include "runtime/engine/scene/Roster.h"

namespace kelvos::engine {

namespace {

struct ScheduleLists {
    std::vector<Weak<Component>> unstarted;
    Roster<Component> frames;
    Roster<Component> lateFrames;
    Roster<PlaybackComponent> playback;
};

ScheduleLists& Lists() {
    static ScheduleLists lists;
    return lists;
}

}  // namespace

void LogCurrentException(std::string_view where) {
    try {
        // Rethrows the exception in flight to learn its type, so this must be called while a catch
        // block is handling one.
        throw;
    } catch (const std::exception& exception) {
        RuntimeLog::Error(Concat("Exception in ", where, ": ", exception.what()));
    } catch (...) {
        RuntimeLog::Error(Concat("Exception in ", where));
    }
}

void ComponentSchedule::Enlist(Component& component) {
    if (!component.started) {
        Lists().unstarted.emplace_back(&component);
    }
    if (component.traits.wantsFrames) {
        Lists().frames.Add(&component);
    }
    if (component.traits.wantsLateFrames) {
        Lists().lateFrames.Add(&component);
    }
}

void ComponentSchedule::Dismiss(Component& component) {
    if (component.traits.wantsFrames) {
        Lists().frames.Remove(&component);
    }
    if (component.traits.wantsLateFrames) {
        Lists().lateFrames.Remove(&component);
    }
}

void ComponentSchedule::RunStarts() {
    // A start call may bring further components to life.
    while (!Lists().unstarted.empty()) {
        // Empties the shared list first, so that components enlisted by a start call land in the
        // next round and do not disturb this loop.
        for (Component* component : std::exchange(Lists().unstarted, {})) {
            // Dismiss leaves entries in the unstarted list, so a component may by now be gone,
            // stopped or listed twice.
            if (component && component->running && !component->started) {
                component->started = true;
                CallGuarded("OnStart", [&] { component->OnStart(); });
            }
        }
    }
}

void ComponentSchedule::RunFrames(float dt) {
    RunStarts();
    for (Component* component : Lists().frames.All()) {
        if (component->running) {
            CallGuarded("OnFrame", [&] { component->OnFrame(dt); });
        }
    }
}

void ComponentSchedule::RunLateFrames(float dt) {
    // Catches components enabled since the frame calls, so that they start before their first late
    // frame.
    RunStarts();
    for (Component* component : Lists().lateFrames.All()) {
        if (component->running) {
            CallGuarded("OnLateFrame", [&] { component->OnLateFrame(dt); });
        }
    }
}

void PlaybackComponent::AdvanceAll(float dt) {
    for (PlaybackComponent* component : Lists().playback.All()) {
        if (component->IsActiveAndEnabled()) {
            CallGuarded("playback", [&] { component->Advance(dt); });
        }
    }
}

// A subclass that overrides this must call it too, or AdvanceAll will not reach it.
void PlaybackComponent::OnEnable() {
    Lists().playback.Add(this);
}

void PlaybackComponent::OnDisable() {
    Lists().playback.Remove(this);
}

}  // namespace kelvos::engine
