#pragma once

namespace kelvos::engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

struct Touch {
    int32_t fingerId = 0;
    Vec2 position;  // Pixels from the lower left.
    TouchPhase phase = TouchPhase::Began;
};

enum class InputKey { Escape, Enter, Backspace, Delete, Left, Right, Home, End, Paste };

// One press on the keyboard: a key, or the text that a press typed.
struct KeyStroke {
    std::optional<InputKey> key;
    std::string text;  // UTF-8; empty for a key
};

// What the player did, as it stands for this whole frame. The mouse's left button is finger 0.
namespace Input {

// One entry per finger that is down or has just lifted. A finger has one phase per frame, so a press
// and a release that came together arrive in two frames running.
const std::vector<Touch>& Touches();
// Where the mouse or the last finger was.
Vec2 PointerPosition();
// Whether the pointer is a mouse's that has moved with no button down since its last click: it rests over what the
// player looks at, as a lifted finger does not.
bool PointerHovers();
bool IsRightButtonDown();
// Notches of the wheel, positive away from the player.
float WheelDelta();
bool WasKeyPressed(InputKey key);
// The frame's keys and typed text in the order pressed, each press once; text only while text input is on.
const std::vector<KeyStroke>& KeyStrokes();
void SetTextInputActive(bool active);
bool IsOnScreenKeyboardVisible();
// The desktop has none, so this is the identity.
Quat GyroscopeAttitude();

// The backend and tests feed these; they show in the next frame.
void QueueTouch(int32_t fingerId, TouchPhase phase, Vec2 position);
void QueuePointerMove(Vec2 position);
void QueueRightButton(bool down);
void QueueWheel(float notches);
void QueueKey(InputKey key);
void QueueText(std::string_view text);

// For the main loop.
void BeginFrame();
void Reset();

}  // namespace Input

}  // namespace kelvos::engine
