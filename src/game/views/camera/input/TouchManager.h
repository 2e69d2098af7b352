#pragma once

#include "game/views/camera/input/UserInputManager.h"

namespace kelvos::engine {
struct Touch;
}  // namespace kelvos::engine

namespace kelvos {

// Reads two fingers and the mouse wheel. The mouse's button arrives as a finger.
class TouchManager final : public UserInputManager {
public:
    static constexpr int32_t MAX_FINGERS = 2;

    TouchManager();

    void OnUpdate() override;

private:
    void HandleTouchChanges();
    void HandleScrollWheel();
    // The slot that holds this finger, or -1.
    int32_t FindTouch(int32_t fingerId) const;
};

}  // namespace kelvos
