#include "runtime/engine/io/Input.h"

#include "runtime/engine/Backend.h"

namespace kelvos::engine::Input {
namespace {

struct FrameInput {
    float wheel = 0.0f;
    std::vector<InputKey> keys;
    std::vector<KeyStroke> strokes;
};

struct InputState {
    std::vector<Touch> touches;
    std::vector<Touch> queuedTouches;
    FrameInput current;
    FrameInput queued;
    Vec2 pointer;
    bool hovering = false;
    bool rightButtonDown = false;
};

InputState& State() {
    static InputState state;
    return state;
}

bool HasLifted(const Touch& touch) {
    return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Cancelled;
}

// False when the finger has had its phase for this frame, so that the event must wait for the next.
bool TryApply(const Touch& event, std::vector<Touch>& touches) {
    const auto finger = std::ranges::find(touches, event.fingerId, &Touch::fingerId);
    if (finger == touches.end()) {
        // Anything else is the rest of a touch whose beginning we never saw.
        if (event.phase == TouchPhase::Began) {
            touches.push_back(event);
        }
        return true;
    }
    // A last move is shown before the lift, or a quick drag would read as a tap.
    const bool isFree =
        finger->phase == TouchPhase::Stationary || (finger->phase == TouchPhase::Moved && !HasLifted(event));
    if (!isFree) {
        return false;
    }
    finger->position = event.position;
    finger->phase = HasLifted(event) ? event.phase : TouchPhase::Moved;
    return true;
}

}  // namespace

const std::vector<Touch>& Touches() {
    return State().touches;
}

Vec2 PointerPosition() {
    return State().pointer;
}

bool PointerHovers() {
    return State().hovering;
}

bool IsRightButtonDown() {
    return State().rightButtonDown;
}

float WheelDelta() {
    return State().current.wheel;
}

bool WasKeyPressed(InputKey key) {
    return Contains(State().current.keys, key);
}

const std::vector<KeyStroke>& KeyStrokes() {
    return State().current.strokes;
}

void SetTextInputActive(bool active) {
    CurrentBackend().host->SetTextInputActive(active);
}

bool IsOnScreenKeyboardVisible() {
    return CurrentBackend().host->IsOnScreenKeyboardVisible();
}

Quat GyroscopeAttitude() {
    return Quat::Identity();
}

void QueueTouch(int32_t fingerId, TouchPhase phase, Vec2 position) {
    State().queuedTouches.push_back({fingerId, position, phase});
    State().pointer = position;
    State().hovering = false;
}

void QueuePointerMove(Vec2 position) {
    State().pointer = position;
    State().hovering = true;
}

void QueueRightButton(bool down) {
    State().rightButtonDown = down;
}

void QueueWheel(float notches) {
    State().queued.wheel += notches;
}

void QueueKey(InputKey key) {
    State().queued.keys.push_back(key);
    State().queued.strokes.push_back({key, {}});
}

void QueueText(std::string_view text) {
    State().queued.strokes.push_back({std::nullopt, std::string(text)});
}

void BeginFrame() {
    InputState& state = State();
    state.current = std::exchange(state.queued, {});

    std::erase_if(state.touches, HasLifted);
    for (Touch& touch : state.touches) {
        touch.phase = TouchPhase::Stationary;
    }
    for (const Touch& event : std::exchange(state.queuedTouches, {})) {
        // Once one event of a finger waits, so do all its later ones.
        const bool isBehindAnother = std::ranges::count(state.queuedTouches, event.fingerId, &Touch::fingerId) > 0;
        if (isBehindAnother || !TryApply(event, state.touches)) {
            state.queuedTouches.push_back(event);
        }
    }
}

void Reset() {
    State() = {};
}

}  // namespace kelvos::engine::Input
