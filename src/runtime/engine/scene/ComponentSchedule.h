#pragma once

#include "runtime/engine/scene/Component.h"

namespace kelvos::engine {

// Logs the exception that is being handled as an error.
void LogCurrentException(std::string_view where);

// Calls out of the engine: an exception is logged and goes no further.
template <class F>
void CallGuarded(std::string_view where, F&& call) {
    try {
        call();
    } catch (...) {
        LogCurrentException(where);
    }
}

// Which components get which calls of the main loop.
class ComponentSchedule {
public:
    static void Enlist(Component& component);
    static void Dismiss(Component& component);

    static void RunStarts();
    static void RunFrames(float dt);
    static void RunLateFrames(float dt);
};

// A component that moves by itself with the frame time, between the frame and the late-frame calls.
class PlaybackComponent : public Component {
public:
    static void AdvanceAll(float dt);

    virtual void Advance(float dt) = 0;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace kelvos::engine
