/*
 * Polls the pointer, both buttons and the wheel while input is live and turns their changes into
 * the base class's presses, drags, releases and scrolls. The left button lives in fingers.front(),
 * and its step runs first because it refreshes the position and layer that the wheel step reads.
 * Right-button moves and the wheel both end in SendOnScroll.
 */
#include "game/views/camera/input/MouseManager.h"

#include "game/views/camera/input/IUserInputObserver.h"
#include "runtime/engine/Backend.h"
#include "runtime/engine/io/Input.h"

namespace kelvos {

MouseManager::MouseManager() : UserInputManager(1) {}

void MouseManager::OnUpdate() {
    if (IsLive()) {
        HandleMouseChangesPrimaryButton();
        HandleMouseChangesSecondaryButton();
        HandleScrollWheel();
    }
}

void MouseManager::HandleMouseChangesPrimaryButton() {
    const Vec2 position = engine::Input::PointerPosition();
    const bool pressed = std::ranges::any_of(engine::Input::Touches(), [](const engine::Touch& touch) {
        return touch.fingerId == 0 && touch.phase != engine::TouchPhase::Ended &&
               touch.phase != engine::TouchPhase::Cancelled;
    });
    Finger& mouse = fingers.front();
    if (pressed && !mouse.isPressed) {
        Press(0, 0, position);
    } else if (!pressed && mouse.isPressed) {
        Release(0);
    }

    // Press writes to this same slot, so a new press is followed by a drag in the same update,
    // unless an observer has already released the finger.
    if (mouse.isPressed) {
        Drag(0, position);
    } else if (position != mouse.screenPosition) {
        // The wheel wants to know what the pointer is over.
        mouse.screenPosition = position;
        mouse.layer = Raycast(position).layer;
    }
}

void MouseManager::HandleMouseChangesSecondaryButton() {
    if (!engine::Input::IsRightButtonDown()) {
        lastScreenPos2ndMouseBut.reset();
        return;
    }
    const Vec2 position = engine::Input::PointerPosition();
    // Without an earlier position the rise is 0, so a hold does not zoom on its first frame. A
    // rise of 108 pixels on a height of 1080 gives 0.1, sent as 0.4.
    const float rise = (position.y - lastScreenPos2ndMouseBut.value_or(position).y) / engine::Screen::Size().y;
    lastScreenPos2ndMouseBut = position;
    if (rise != 0.0f) {
        SendOnScroll(rise * ZOOM_FACTOR, position, UserInputLayer::Ground);
    }
}

void MouseManager::HandleScrollWheel() {
    constexpr float SCROLL_PER_NOTCH = 0.1f;
    const Finger& mouse = fingers.front();
    const float delta = engine::Input::WheelDelta() * SCROLL_PER_NOTCH;
    const bool onScreen = Rect::FromMinMax({}, engine::Screen::Size()).Contains(mouse.screenPosition);
    if (delta == 0.0f || mouse.isPressed || mouse.layer == UserInputLayer::UX || !onScreen) {
        return;
    }
    curScroll += delta;
    // Sign lets one test serve both directions. Two deltas of 0.02 reach 0.04 and send; 0.02 and
    // then -0.02 cancel out.
    if (curScroll * Sign(delta) >= SCROLL_THRESHOLD) {
        curScroll = 0.0f;
        SendOnScroll(delta, mouse.screenPosition, UserInputLayer::Ground);
    }
}

}  // namespace kelvos
