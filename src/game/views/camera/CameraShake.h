#pragma once

#include "game/core/time/TimeObservers.h"

namespace kelvos::engine {
class SceneObject;
}  // namespace kelvos::engine

namespace kelvos {

// Shakes the main camera's harness for a moment.
class CameraShake final : public Object, public virtual IViewPhysicsTimeObserver {
public:
    using OnCameraShake = Delegate<void(Vec3 harnessPosition)>;

    static constexpr float MAGNITUDE_SMALL = 0.2f;
    static constexpr float MAGNITUDE_MEDIUM = 0.25f;
    static constexpr float MAGNITUDE_LARGE = 0.75f;
    static constexpr float DURATION_SMALL = 0.5f;
    static constexpr float DURATION_MEDIUM = 0.5f;
    static constexpr float DURATION_LARGE = 1.0f;

    explicit CameraShake(OnCameraShake onCameraShake = {});

    // A running shake gives way only to a stronger one.
    void Shake(float newDuration = DURATION_SMALL, float newMagnitude = MAGNITUDE_SMALL);

    void OnViewPhysicsTime(float dt) override;

private:
    void MoveHarness(Vec3 position);

    Ref<engine::SceneObject> harness;
    Vec3 originalPosition;
    float elapsed = 0.0f;
    float magnitude = 0.0f;
    float duration = 0.0f;
    OnCameraShake onCameraShake;
};

}  // namespace kelvos
