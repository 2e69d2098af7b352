/*
 * Places, turns and animates the models of entities from their components. UpdateNewEntityView
 * sets up a new view; MoveSceneObject then follows the path, RotateSceneObject turns towards a
 * target or the direction of travel, and UpdateAnimationState passes the entity's state to its
 * animator. The heading lives in TransformComponent in radians, without the offset that the view
 * needs. ChooseWantedAngle activates a troop's model once it has settled how the troop may first
 * appear, and RotationInitialized records that.
 */
#include "game/views/world/EntityRenderController.h"

#include "game/battle/record/BattlePlaybackController.h"
#include "game/board/EntityController.h"
#include "game/board/Nodes.h"
#include "game/board/SmartEntity.h"
#include "game/board/components/StateComponent.h"
#include "game/board/components/TransformComponent.h"
#include "game/board/components/TrapComponent.h"
#include "game/board/components/WalkerComponent.h"
#include "game/board/grid/BoardCell.h"
#include "game/board/pathing/PathView.h"
#include "game/board/views/SceneObjectViewComponent.h"
#include "game/combat/attack/ShooterController.h"
#include "game/combat/traps/TrapController.h"
#include "game/combat/troops/TroopController.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/math/MathUtils.h"
#include "game/economy/rules/Units.h"
#include "game/player/GameConstants.h"
#include "game/startup/assets/AssetHandle.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "game/staticdata/records/world/AssetRecords.h"
#include "game/views/fx/effects/FXManager.h"
#include "game/views/world/WorldViewUtils.h"
#include "game/views/world/life/TrapViewController.h"
#include "runtime/engine/animation/Animator.h"
#include "runtime/engine/scene/SceneObject.h"
#include "runtime/engine/scene/Transform.h"

namespace kelvos {

namespace {

// The values of the animators' "Motivation" parameter.
enum Motivation {
    // The animators compare against these numbers, so they must not shift when entries are added
    // or moved. A dying entity sends its DeathAnimationID through the same parameter.
    STAND = 0,
    WALK = 1,
    ATTACK = 3,
    AIM = 4,
    ABILITY_WARM_UP = 5,
    ABILITY_ATTACK = 6,
    ABILITY_COOL_DOWN = 7,
    REPAIR = 8,
    RUN = 9
};

// Nothing for a state that leaves the animation as it is.
std::optional<int> MotivationFor(const StateComponent* state, bool ability) {
    switch (state->CurState()) {
        case EntityState::Disable:
        case EntityState::Idle:
            return STAND;
        case EntityState::Moving:
            return state->IsRunning ? RUN : WALK;
        case EntityState::Turning:
            return WALK;
        case EntityState::WarmingUp:
            return ability ? ABILITY_WARM_UP : AIM;
        case EntityState::Attacking:
        case EntityState::AttackingReset:
            return ability ? ABILITY_ATTACK : ATTACK;
        case EntityState::CoolingDown:
            return ability ? ABILITY_COOL_DOWN : AIM;
        case EntityState::Dying:
            return state->DeathAnimationID;
        case EntityState::Tracking:
            break;
    }
    return std::nullopt;
}

engine::Animator* AnimatorOf(const SceneObjectViewComponent* view) {
    engine::SceneObject* model = view->MainSceneObject();
    return IsAlive(model) ? model->GetComponent<engine::Animator>() : nullptr;
}

SmartEntity* TargetToFace(SmartEntity* entity) {
    if (!entity->SecondaryTargetsComp || !entity->ShooterComp) {
        return entity->PathingComp ? entity->PathingComp->Target.Get() : nullptr;
    }
    SmartEntity* target = Service::ShooterController->GetTroopTarget(entity);
    // A target without a view cannot be faced, so the primary target stands in for it. Having no
    // target at all stays null.
    return target && !target->SceneObjectViewComp ? Service::ShooterController->GetPrimaryTarget(entity) : target;
}

WalkerComponent* WalkerOf(const SmartEntity* entity) {
    return entity->WalkerComp ? entity->WalkerComp.Get() : Cast<WalkerComponent>(entity->AssetComp);
}

// In radians per second. It also uses up the time of a fast turn.
float TakeTurningSpeed(WalkerComponent* walker, float dt) {
    constexpr float RECORD_UNITS_PER_RADIAN = 1000;
    if (!walker) {
        // A speed of 0 makes RotateSceneObject jump to the wanted angle.
        return 0;
    }
    if (!walker->HighSpeedTurning) {
        // A record value of 2000 gives 2 radians per second.
        return static_cast<float>(walker->SpeedVO->RotationSpeed()) / RECORD_UNITS_PER_RADIAN;
    }
    walker->HighSpeedTurningTime -= dt;
    // The frame that uses up the time still turns fast; the next one is back to the record's
    // speed.
    walker->HighSpeedTurning = walker->HighSpeedTurningTime > 0;
    return GameConstants::HAULER_SPAWN_ROTATION_SPEED;
}

}  // namespace

EntityRenderController::EntityRenderController() {
    Service::EntityRenderController = this;
}

void EntityRenderController::UpdateNewEntityView(SmartEntity* entity) {
    SceneObjectViewComponent* view = entity->SceneObjectViewComp;
    if (!view || !entity->TransformComp) {
        Service::Logger->WarnFormat("Entity is not ready for rendering. view: {0}, transform: {1}, entity: {2}",
                                    view ? "SceneObjectViewComponent" : "null",
                                    entity->TransformComp ? "TransformComponent" : "null", entity->ID);
        return;
    }
    engine::SceneObject* model = view->MainSceneObject();
    WorldViewUtils::PlaceModel(entity, WorldViewUtils::FootprintCenter(entity, model->Position().y));
    if (entity->TroopComp || entity->KobitComp) {
        // With no movement and no time, this only settles the first heading and, where it can,
        // activates the model. It comes before UpdateAnimationState, which passes over an inactive
        // model.
        RotateSceneObject(entity, 0, 0, 0);
        UpdateAnimationSpeed(view, static_cast<float>(Service::BattlePlaybackController->CurrentPlaybackScale));
        UpdateAnimationState(view, entity->StateComp);
        return;
    }
    view->Rotate(entity->TransformComp->Rotation);
    model->SetActive(true);
    if (TrapComponent* trap = entity->TrapComp) {
        Service::TrapController->SetTrapState(trap, trap->CurrentState(), true);
        Service::TrapViewController->UpdateTrapVisibility(entity);
    }
}

Vec3 EntityRenderController::MoveSceneObject(SceneObjectViewComponent* view, PathView* pathView, int troopWidth) {
    const BoardCell* nextTurn = pathView->GetNextTurn();
    // A segment time of 0 would divide by zero below. The zero vector says that nothing moved.
    if (!nextTurn || pathView->TimeToTarget <= 0) {
        return {};
    }
    Vec3 offset;
    pathView->GetTroopClusterOffset(offset.x, offset.z);
    // Half the troop's width is added on both axes, so the model stands at the center of its
    // footprint and not at a corner.
    const float toFootprintCenter = Units::GridToWorldX(troopWidth) / 2;
    const Vec3 turn(Units::GridToWorldX(nextTurn->X), 0, Units::GridToWorldZ(nextTurn->Z));
    // With TimeOnPathSegment at 0.5 and TimeToTarget at 2, the point lies a quarter of the way
    // from StartPos to the turn.
    const Vec3 onPath = Lerp(pathView->StartPos, turn, pathView->TimeOnPathSegment / pathView->TimeToTarget);
    const Vec3 from = view->MainSceneObject()->Position();
    const Vec3 to(offset.x + onPath.x + toFootprintCenter, from.y, offset.z + onPath.z + toFootprintCenter);
    view->SetXYZ(to.x, to.y, to.z);
    return to - from;
}

void EntityRenderController::RotateSceneObject(SmartEntity* entity, float dx, float dz, float dt) {
    TransformComponent* transform = entity->TransformComp;
    // A troop that targets itself keeps its first heading.
    if (entity->TroopComp && entity->TroopComp->TroopShooterVO->TargetSelf() && transform->RotationInitialized) {
        return;
    }
    // This runs first because it can write the Rotation that the next line reads, and can start
    // the fast turn that TakeTurningSpeed looks for.
    const float chosen = ChooseWantedAngle(entity, dx, dz);
    const float wanted = MathUtils::MinAngle(transform->Rotation, chosen);
    const float speedLimit = TakeTurningSpeed(WalkerOf(entity), dt);
    float angle = transform->Rotation;
    // No walker or no speed means a jump. With a real speed and a dt of 0, the angle stays as it
    // is.
    if (speedLimit <= 0) {
        angle = wanted;
    } else if (dt != 0) {
        // The smoothing time is what an eighth of a full turn takes at the speed limit, about 0.39
        // seconds at 2 radians per second. RotationVelocity carries over from one call to the
        // next.
        angle =
            SmoothDamp(angle, wanted, transform->RotationVelocity, MathUtils::QUARTER_PI / speedLimit, speedLimit, dt);
    }
    transform->Rotation = MathUtils::WrapAngle(angle);
    entity->SceneObjectViewComp->Rotate(transform->Rotation + ROTATION_OFFSET_TROOP);
}

// If a new entity needs a target and has none, or its target has no model, it is not revealed and
// the next call tries again, unless it is set to target after activation. Once revealed, it faces
// its target only while attacking or turning; otherwise it faces where it moves, or keeps its
// heading.
float EntityRenderController::ChooseWantedAngle(SmartEntity* entity, float dx, float dz) {
    TransformComponent* transform = entity->TransformComp;
    SceneObjectViewComponent* view = entity->SceneObjectViewComp;
    const bool firstTime = !transform->RotationInitialized;
    const auto reveal = [&] {
        view->MainSceneObject()->SetActive(true);
        transform->RotationInitialized = true;
    };
    SmartEntity* target = TargetToFace(entity);
    const EntityState state = entity->StateComp->CurState();
    if (firstTime && !target && EntityCanHaveNullTarget(entity)) {
        reveal();
    } else if (firstTime && entity->TroopComp && entity->TroopComp->TargetAfterActivation) {
        // This troop appears with the heading it has and then swings round at the fast speed for a
        // limited time. It must have a walker.
        WalkerOf(entity)->HighSpeedTurning = true;
        WalkerOf(entity)->HighSpeedTurningTime = GameConstants::HAULER_SPAWN_ROTATION_SECONDS;
        reveal();
    } else if (WorldViewUtils::ModelOf(target) &&
               (firstTime || state == EntityState::Attacking || state == EntityState::Turning)) {
        const Vec3 toTarget = WorldViewUtils::ModelOf(target)->Position() - view->MainSceneObject()->Position();
        // A target along +x gives 0, and one along +z gives a quarter turn, about 1.57.
        const float angle = std::atan2(toTarget.z, toTarget.x);
        if (firstTime) {
            reveal();
            // Writing the heading directly makes a new model appear already facing its target.
            transform->Rotation = angle;
        }
        return angle;
    }
    return dx != 0 || dz != 0 ? std::atan2(dz, dx) : transform->Rotation;
}

void EntityRenderController::UpdateAnimationState(SceneObjectViewComponent* view, StateComponent* state,
                                                  bool isAbilityModeActive) {
    if (!state->Dirty() && !state->ForceUpdateAnimation) {
        return;
    }
    state->ForceUpdateAnimation = false;
    engine::Animator* animator = AnimatorOf(view);
    // The queued states are left in place, so a later call can work through them once the model is
    // active.
    if (!animator || !view->MainSceneObject()->ActiveSelf()) {
        return;
    }
    while (state->Dirty()) {
        // Attacking and AttackingReset share one parameter value, so setting it again would not
        // mark a new attack. Each queued reset restarts the current animation instead.
        if (state->DequeuePrevState() == EntityState::AttackingReset) {
            animator->RestartCurrentState();
        }
    }
    if (const std::optional<int> motivation = MotivationFor(state, isAbilityModeActive)) {
        animator->SetInteger(ANIM_PROP_MOTIVATOR, *motivation);
    }
}

void EntityRenderController::UpdateAnimationSpeed(SceneObjectViewComponent* view, float speed) {
    if (engine::Animator* animator = AnimatorOf(view)) {
        animator->Speed = speed;
    }
}

// Covers the entities present now; a troop whose view comes later takes the playback scale in
// UpdateNewEntityView.
void EntityRenderController::SetSpeed(float speed) {
    for (EntityRenderNode* node : *Service::EntityController->GetNodeList<EntityRenderNode>()) {
        UpdateAnimationSpeed(node->View, speed);
    }
    for (TrackingRenderNode* node : *Service::EntityController->GetNodeList<TrackingRenderNode>()) {
        node->TrackingView->Speed = speed;
    }
}

bool EntityRenderController::EntityCanHaveNullTarget(SmartEntity* entity) const {
    // These may be revealed without a target, among them troops with 0 or 1 target preferences.
    return entity->DefenderComp || TroopController::IsEntityHealer(entity) ||
           (entity->TroopComp && entity->TroopComp->TroopType->TargetPreferenceCount() < 2);
}

void EntityRenderController::SetTroopRotation(engine::Transform* transform, float degrees) {
    // Takes degrees, unlike the radians of RotateSceneObject, and turns about the vertical axis: 0
    // becomes 90.
    transform->SetRotation(Quat::Euler(0, degrees + 90, 0));
}

void EntityRenderController::UpdateChampionAnimationStateInHomeOrWarBoardMode(SmartEntity* entity, bool underRepair) {
    if (!entity->SceneObjectViewComp) {
        return;
    }
    if (engine::Animator* animator = AnimatorOf(entity->SceneObjectViewComp)) {
        // This goes past StateComponent, so a later UpdateAnimationState can replace the value.
        animator->SetInteger(ANIM_PROP_MOTIVATOR, underRepair ? REPAIR : STAND);
    }
    // The entity's ID in the key lets the removal below find this entity's own smoke.
    const std::string key = Concat(FX_SMOKE, entity->ID);
    if (underRepair) {
        const std::string& assetName = Service::StaticDataController->Get<EffectsTypeVO>(FX_SMOKE)->AssetName();
        Service::FXManager->CreateAndAttachFXToEntity(entity, assetName, key, nullptr, false, Vec3(), true);
    } else {
        Service::FXManager->RemoveAttachedFXFromEntity(entity, key);
    }
}

}  // namespace kelvos
