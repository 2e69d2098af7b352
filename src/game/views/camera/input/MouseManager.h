#pragma once

#include "game/views/camera/input/UserInputManager.h"

namespace kelvos {

// Input from a mouse alone: the left button is the one finger, and the wheel or a vertical move with
// the right button zooms. The game itself uses the TouchManager, which a mouse can drive as well.
class MouseManager final : public UserInputManager {
public:
    MouseManager();

    void OnUpdate() override;

private:
    static constexpr float SCROLL_THRESHOLD = 0.03f;
    static constexpr float ZOOM_FACTOR = 4.0f;

    void HandleMouseChangesPrimaryButton();
    void HandleMouseChangesSecondaryButton();
    void HandleScrollWheel();

    float curScroll = 0.0f;
};

}  // namespace kelvos
