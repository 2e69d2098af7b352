#pragma once

namespace kelvos::widgets {

// For components that react to touches on their object's collider.
class IPointerHandler {
public:
    virtual ~IPointerHandler() = default;
    // Every press is followed by exactly one release.
    virtual void OnPress(bool /*isDown*/) {}
    // After the release, unless the finger has dragged.
    virtual void OnClick() {}
    // In the world's units.
    virtual void OnDrag(Vec3 /*delta*/) {}
};

}  // namespace kelvos::widgets
