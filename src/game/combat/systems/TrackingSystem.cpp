/*
 * Turns each tracking weapon towards what it follows: an entity, a fixed cell or a given angle. A
 * new target from the shooter switches the weapon to following that entity, and the angles are
 * then written straight into the tracking component.
 */
#include "game/combat/systems/TrackingSystem.h"

#include "game/board/EntityController.h"
#include "game/board/Nodes.h"
#include "game/board/SmartEntity.h"
#include "game/board/components/ShooterComponent.h"
#include "game/board/components/TrackingComponent.h"
#include "game/board/components/TransformComponent.h"
#include "game/core/Service.h"

namespace kelvos {

namespace {

// A lobbing turret aims steepest at its nearest range and level at its furthest.
float PitchForDistance(const ShooterComponent* shooter, float distance) {
    const float minRange = std::sqrt(static_cast<float>(shooter->MinAttackRangeSquared));
    const float maxRange = std::sqrt(static_cast<float>(shooter->MaxAttackRangeSquared));
    // Equal ranges would divide by zero below, so such a weapon stays level.
    if (maxRange <= minRange) {
        return 0.0f;
    }
    // With ranges 4 and 10, a distance of 7 gives half the maximum pitch; 4 or less gives all of
    // it, and 10 or more gives none.
    return (maxRange - Clamp(distance, minRange, maxRange)) * TrackingComponent::MAX_PITCH_ANGLE /
           (maxRange - minRange);
}

Vec2 OffsetToCell(const TransformComponent* from, int32_t x, int32_t z) {
    return {static_cast<float>(x) - from->CenterX(), static_cast<float>(z) - from->CenterZ()};
}

}  // namespace

void TrackingSystem::Update(uint32_t) {
    for (const TrackingNode* node : *Service::EntityController->GetNodeList<TrackingNode>()) {
        TrackingComponent* tracking = node->TrackingComp;
        SmartEntity* target = node->ShooterComp->Target();
        // Losing the target changes nothing here, and a target already being tracked does not
        // override a mode set since.
        if (target && target != tracking->TargetEntity()) {
            tracking->SetTargetEntity(target);
            tracking->Mode = TrackingMode::Entity;
        }

        if (tracking->Mode == TrackingMode::Entity && tracking->TargetTransform) {
            const Vec2 offset =
                OffsetToCell(node->Transform, tracking->TargetTransform->X, tracking->TargetTransform->Z);
            // The angle is in radians from the x axis towards z: 0 along x, a quarter turn along
            // z.
            tracking->Yaw = std::atan2(offset.y, offset.x);
            if (tracking->TrackPitch) {
                tracking->Pitch = PitchForDistance(node->ShooterComp, offset.Length());
            }
        } else if (tracking->Mode == TrackingMode::Location) {
            const Vec2 offset = OffsetToCell(node->Transform, tracking->TargetX, tracking->TargetZ);
            tracking->Yaw = std::atan2(offset.y, offset.x);
        } else if (tracking->Mode == TrackingMode::Angle) {
            tracking->Yaw = tracking->TargetYaw;
        }
    }
}

}  // namespace kelvos
