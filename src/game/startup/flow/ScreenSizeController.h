#pragma once

#include "game/core/time/TimeObservers.h"

namespace kelvos {

// Announces a change of the screen's size, and asks for new geometry a frame after the last change.
class ScreenSizeController final : public Object, public virtual IViewFrameTimeObserver {
public:
    ScreenSizeController();

    float ScreenWidth() const { return screenSize.x; }
    float ScreenHeight() const { return screenSize.y; }

    void OnViewFrameTime(float dt) override;

private:
    Vec2 screenSize;
    bool resetGeometry = false;
};

}  // namespace kelvos
