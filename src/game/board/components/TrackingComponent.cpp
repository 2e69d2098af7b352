/*
 * Starts a turret's head at a random yaw and keeps its target entity and that entity's transform
 * in step.
 */
#include "game/board/components/TrackingComponent.h"

#include "game/board/SmartEntity.h"
#include "game/board/components/TransformComponent.h"
#include "game/core/Service.h"
#include "game/core/math/Rand.h"

namespace kelvos {

TrackingComponent::TrackingComponent(bool trackPitch) : TrackPitch(trackPitch) {
    Yaw = static_cast<float>(Service::Rand->SimRange(0, 360)) * PI / 180.0f;
    // Both angles start equal, so a new head has no turn to make.
    TargetYaw = Yaw;
}

SmartEntity* TrackingComponent::TargetEntity() const {
    return targetEntity;
}

void TrackingComponent::SetTargetEntity(SmartEntity* entity) {
    targetEntity = entity;
    // Fetched once per call; a null entity clears both references.
    TargetTransform = entity ? entity->TransformComp.Get() : nullptr;
}

}  // namespace kelvos
