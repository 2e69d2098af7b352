#pragma once

#include "game/core/IEventObserver.h"
#include "game/core/time/TimeObservers.h"
#include "game/views/camera/input/IUserInputObserver.h"

namespace kelvos::engine {
class SceneObject;
}  // namespace kelvos::engine

namespace kelvos {

// Turns touches on the galaxy into its three gestures: a drag that turns it, a tap on a planet and a
// swipe to the neighbouring planet. It follows one finger at a time.
class GalaxyManipulator final : public Object,
                                public virtual IUserInputObserver,
                                public virtual IViewFrameTimeObserver {
public:
    void Enable();
    void Disable();
    void Reset();

    EatResponse OnPress(int id, engine::SceneObject* target, Vec2 screenPosition, Vec3 groundPosition) override;
    EatResponse OnDrag(int id, engine::SceneObject* target, Vec2 screenPosition, Vec3 groundPosition) override;
    EatResponse OnRelease(int id) override;
    EatResponse OnScroll(float delta, Vec2 screenPosition) override;
    void OnViewFrameTime(float dt) override;

private:
    static constexpr int NO_FINGER = -1;
    // Degrees in one drag event from which a press can no longer be a tap.
    static constexpr float RESET_PRESSED_ROTATION_THRESHOLD = 0.25f;

    bool DropIfInputDenied();
    void HandleRelease();
    void ResetSwipe();
    engine::SceneObject* GetCurrentHoveredObject() const;

    int anchorFingerId = NO_FINGER;
    bool isPressed = false;
    bool isMoving = false;
    // Degrees and seconds since the finger last changed direction.
    float movementAmount = 0;
    float movementTime = 0;
    Vec3 initialPos{};
    Vec3 lastGroundPosition{};
    Vec2 lastScreenPosition{};
    Ref<engine::SceneObject> pressedSceneObject;
};

}  // namespace kelvos
