#pragma once

#include "game/core/entities/Entity.h"

namespace kelvos::engine {
class SceneObject;
}  // namespace kelvos::engine

namespace kelvos {

class TrackingComponent;
class TurretTypeVO;

// The part of a turret's model that turns, trailing the aim of its TrackingComponent.
class TrackingSceneObjectViewComponent final : public ComponentBase {
public:
    TrackingSceneObjectViewComponent(engine::SceneObject* model, TurretTypeVO* turretType,
                                     const TrackingComponent* tracking);

    void YawRotate(float radians);
    // Turns on top of the yaw, so it must follow YawRotate.
    void PitchRotate(float radians);

    float Yaw = 0.0f;
    float Pitch = 0.0f;
    float YawVelocity = 0.0f;
    float PitchVelocity = 0.0f;
    // The playback speed; 0 leaves the head alone.
    float Speed = 0.0f;

private:
    Ref<engine::SceneObject> trackingSceneObject;
};

}  // namespace kelvos
