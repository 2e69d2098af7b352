#pragma once

#include "game/core/entities/Entity.h"

namespace kelvos {

class SmartEntity;
class TransformComponent;

KELVOS_ENUM(TrackingMode, Disabled, Entity, Location, Angle);

// Where a turret's head points. Angles are radians.
//
// Making one draws a value from the simulation generator, so the order in which turrets are
// created is part of a battle's outcome.
class TrackingComponent final : public ComponentBase {
public:
    static constexpr float DEFAULT_VELOCITY = 0.25f;
    static constexpr float IDLE_VELOCITY = 0.75f;
    static constexpr float MAX_PITCH_ANGLE = 0.2617994f;

    explicit TrackingComponent(bool trackPitch);

    SmartEntity* TargetEntity() const;
    void SetTargetEntity(SmartEntity* entity);

    TrackingMode Mode = TrackingMode::Disabled;
    // The smoothing time of the shown head: larger turns slower.
    float MaxVelocity = DEFAULT_VELOCITY;
    Ref<TransformComponent> TargetTransform;
    int32_t TargetX = 0;
    int32_t TargetZ = 0;
    float TargetYaw = 0.0f;
    float Yaw = 0.0f;
    float TargetPitch = 0.0f;
    float Pitch = 0.0f;
    bool TrackPitch;
    float IdleFastForwardTimeRemaining = 0.0f;

private:
    Ref<SmartEntity> targetEntity;
};

}  // namespace kelvos
