#include "game/views/camera/input/TouchManager.h"

#include "game/views/camera/input/IUserInputObserver.h"
#include "runtime/engine/io/Input.h"

namespace kelvos {

TouchManager::TouchManager() : UserInputManager(MAX_FINGERS) {}

void TouchManager::OnUpdate() {
    HandleTouchChanges();
    HandleScrollWheel();
}

void TouchManager::HandleTouchChanges() {
    for (const engine::Touch& touch : engine::Input::Touches()) {
        // The previous finger's observers may have switched input off.
        if (!IsLive()) {
            return;
        }
        const int32_t slot = FindTouch(touch.fingerId);
        if (slot < 0) {
            // A finger that finds no free slot is ignored for as long as it stays down.
            const int32_t freeSlot = FindTouch(NO_FINGER);
            if (touch.phase == engine::TouchPhase::Began && freeSlot >= 0) {
                Press(freeSlot, touch.fingerId, touch.position);
            }
        } else if (touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Cancelled) {
            Release(slot);
        } else if (touch.phase != engine::TouchPhase::Began) {
            Drag(slot, touch.position);
        }
    }
}

void TouchManager::HandleScrollWheel() {
    constexpr float SCROLL_PER_NOTCH = 2.5f;
    const float notches = engine::Input::WheelDelta();
    if (notches == 0.0f || !IsLive() || IsPressed()) {
        return;
    }
    // Over the interface the wheel belongs to its lists.
    const Vec2 pointer = engine::Input::PointerPosition();
    if (Raycast(pointer).layer != UserInputLayer::UX) {
        SendOnScroll(notches * SCROLL_PER_NOTCH, pointer, UserInputLayer::InternalLowest);
    }
}

int32_t TouchManager::FindTouch(int32_t fingerId) const {
    const auto found = std::ranges::find(fingers, fingerId, &Finger::fingerId);
    return found == fingers.end() ? -1 : static_cast<int32_t>(found - fingers.begin());
}

}  // namespace kelvos
