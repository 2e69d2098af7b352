/*
 * Builds the aim point of a shot, as a board cell together with a world position. Turrets and
 * troops both start from the centre cell of a transform, and each case then changes what differs
 * for it.
 */
#include "game/combat/targeting/Target.h"

#include "game/board/SmartEntity.h"
#include "game/board/components/ShooterComponent.h"
#include "game/board/components/TransformComponent.h"
#include "game/board/views/SceneObjectViewComponent.h"
#include "game/combat/troops/TroopController.h"
#include "game/core/scene/SceneUtils.h"
#include "game/economy/rules/Units.h"

namespace kelvos {

namespace {

// The height is fixed, so the position ignores how tall the entity is.
Target TargetAtCell(SmartEntity* entity, int32_t x, int32_t z) {
    return {entity, x, z, Units::BoardToWorldVec({x, z}, Target::DEFAULT_TARGET_WORLD_Y)};
}

std::optional<Target> TargetAtCenterOf(SmartEntity* entity, const TransformComponent* transform) {
    if (!transform) {
        return std::nullopt;
    }
    return TargetAtCell(entity, transform->CenterGridX(), transform->CenterGridZ());
}

}  // namespace

std::optional<Target> Target::CreateTargetForTurret(SmartEntity* targetEntity) {
    if (!targetEntity) {
        return std::nullopt;
    }
    std::optional<Target> target = TargetAtCenterOf(targetEntity, targetEntity->TransformComp);
    // Only the shown position moves to the middle of the model; the cell still comes from the
    // transform.
    if (target && targetEntity->SceneObjectViewComp) {
        target->TargetWorldLocation =
            SceneUtils::GetSceneObjectBounds(targetEntity->SceneObjectViewComp->MainSceneObject()).center;
    }
    return target;
}

std::optional<Target> Target::CreateTargetForTroop(SmartEntity* troop, SmartEntity* targetEntity,
                                                   const SecondaryTargetsComponent* secondaryTargets) {
    if (!targetEntity) {
        return std::nullopt;
    }
    // The shot goes to the obstacle's cell, though TargetEntity remains the real target. The
    // component is read unchecked, so it must not be null.
    if (secondaryTargets->ObstacleTarget) {
        return TargetAtCell(targetEntity, secondaryTargets->ObstacleTargetPoint.x,
                            secondaryTargets->ObstacleTargetPoint.z);
    }
    // A healer's shot spreads from where the healer stands.
    return TargetAtCenterOf(targetEntity,
                            (TroopController::IsEntityHealer(troop) ? troop : targetEntity)->TransformComp);
}

Target Target::CreateTargetWithWorldLocation(SmartEntity* targetEntity, const Vec3& location) {
    // The cell stays at 0, 0, so it must not be used to decide a hit.
    return {targetEntity, 0, 0, location};
}

}  // namespace kelvos
