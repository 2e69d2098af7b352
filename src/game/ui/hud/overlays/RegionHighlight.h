#pragma once

#include "game/core/time/TimeObservers.h"

namespace kelvos {

class UXElement;

// Keeps the tutorial's frame on a rectangle of the board while the camera moves. The frame begins
// oversized and shrinks onto the rectangle.
class RegionHighlight final : public Object, public virtual IViewFrameTimeObserver {
public:
    // The rectangle is centred on (boardX, boardZ) and measured in cells.
    RegionHighlight(UXElement* highlight, float boardX, float boardZ, int width, int depth);

    void UpdateHighlightPosition(float dt);
    // The rectangle's width and height on the screen as the camera shows it now, without the shrinking.
    Vec2 ScreenExtent() const;
    void OnViewFrameTime(float dt) override;
    void Destroy();

private:
    static constexpr float SHRINK_DURATION = 0.3f;
    static constexpr float SHRINK_SIZE = 0.7f;

    Ref<UXElement> buttonHighlight;
    Vec3 top;
    Vec3 bottom;
    Vec3 left;
    Vec3 right;
    float age = 0;
    bool haveStartedAnim = false;
};

}  // namespace kelvos
