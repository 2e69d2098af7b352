/*
 * Brings the models of moving things up to date each frame from the state of their components.
 * Workers run through a small state machine of walking, working and setting off again. Units are
 * moved along their path view, turned and animated, while turret heads follow their aim through a
 * damped spring. Transports advance along a spline until they arrive and are destroyed. The state
 * component decides what happens to workers, units and transports, and some steps here change it
 * in turn.
 */
#include "game/board/systems/UnitViewSystems.h"

#include "game/board/EntityController.h"
#include "game/board/EntityFactory.h"
#include "game/board/Nodes.h"
#include "game/board/SmartEntity.h"
#include "game/board/components/StateComponent.h"
#include "game/board/components/TrackingComponent.h"
#include "game/board/components/TransportComponent.h"
#include "game/board/components/UnitComponents.h"
#include "game/board/pathing/PathView.h"
#include "game/board/views/TrackingSceneObjectViewComponent.h"
#include "game/core/Service.h"
#include "game/core/math/MathUtils.h"
#include "game/core/math/Rand.h"
#include "game/views/world/EntityRenderController.h"
#include "game/views/world/life/KobitController.h"
#include "game/views/world/life/LinearSpline.h"
#include "runtime/engine/render/Material.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {

namespace {

// One frame of a turret head's spring. Both angles are radians.
float TurnSmoothly(float shown, float aim, float& velocity, float smoothTime, float dt) {
    // The spring heads for the form of the aim nearest to the shown angle, so that a head does not
    // take the long way round where angles wrap.
    const float nearestAim = MathUtils::MinAngle(shown, aim);
    // The velocity is updated in place and must be kept per head and per axis between frames. The
    // infinite limit leaves the turning speed uncapped.
    const float angle = SmoothDamp(shown, nearestAim, velocity, smoothTime, std::numeric_limits<float>::infinity(), dt);
    return velocity != 0.0f ? MathUtils::WrapAngle(angle) : angle;
}

}  // namespace

void KobitSystem::Update(float dt) {
    SmartEntity* hut = Service::KobitController->GetKobitHut();
    for (KobitNode* node : *Service::EntityController->GetNodeList<KobitNode>()) {
        UpdateWorker(node, hut, dt);
    }
}

// A worker goes from Moving to Attacking on arrival, and back to Moving once its delay has run
// out. Arriving at the hut ends the cycle instead.
void KobitSystem::UpdateWorker(KobitNode* node, SmartEntity* hut, float dt) {
    constexpr int32_t MAX_WORK_CYCLES = 3;
    KobitController* workers = Service::KobitController;
    StateComponent* state = node->State;
    KobitComponent* kobit = node->Kobit;
    // The path has to be assigned before the switch, which moves the worker along it in this same
    // frame.
    if (state->Dirty() && state->CurState() == EntityState::Moving) {
        workers->AssignKobitPath(node);
    }

    bool setsOff = false;
    switch (state->CurState()) {
        case EntityState::Moving:
            if (!workers->UpdateKobitTransform(node, dt)) {
                break;
            }
            if (kobit->Target == hut) {
                state->SetCurState(EntityState::CoolingDown);
                // Nothing may use the node after this call; setsOff is still false here, so the
                // block at the end is skipped.
                workers->DestroyKobit(node);
            } else {
                // A worker's attack animation is its work.
                state->SetCurState(EntityState::Attacking);
                // The delay is a whole number of animation cycles, so the work does not stop
                // halfway through one: two cycles of 1.5 seconds give 3 seconds.
                const int32_t cycles = Service::Rand->ViewRangeInt(1, MAX_WORK_CYCLES + 1);
                kobit->Delay = static_cast<float>(cycles) * kobit->AnimationTimeSec;
            }
            break;
        case EntityState::CoolingDown:
        case EntityState::Attacking:
            kobit->Delay -= dt;
            setsOff = kobit->Delay <= 0.0f;
            break;
        case EntityState::Idle:
            // An idle worker stays where it is until it has been given a target.
            setsOff = kobit->Target != nullptr;
            break;
        default:
            break;
    }
    if (setsOff) {
        state->SetCurState(EntityState::Moving);
        workers->AssignKobitPath(node);
    }
}

void EntityRenderSystem::Update(float dt) {
    for (const EntityRenderNode* node : *Service::EntityController->GetNodeList<EntityRenderNode>()) {
        EntityRenderController* render = Service::EntityRenderController;
        SmartEntity* entity = node->Owner();
        const EntityState state = node->State->CurState();

        if (state != EntityState::Dying) {
            // The step stays zero for a unit that stands still or has no path view, and the
            // turning below still runs with it.
            Vec3 step;
            if (PathView* pathView = node->Path->PathView; pathView && state == EntityState::Moving) {
                // The time is advanced first, so that the move already counts this frame.
                pathView->TimeOnPathSegment += dt;
                step = render->MoveSceneObject(node->View, pathView, node->Size->Width);
            }
            render->RotateSceneObject(entity, step.x, step.z, dt);
        } else if (entity->TroopComp) {
            node->View->UpdateAllAttachments();
        }

        // This stands outside the branch above so that dying units are animated too.
        if (entity->TroopComp || entity->KobitComp) {
            const bool abilityActive = entity->TroopComp && entity->TroopComp->IsAbilityModeActive;
            render->UpdateAnimationState(node->View, node->State, abilityActive);
        }
    }
}

void TrackingRenderSystem::Update(float dt) {
    for (const TrackingRenderNode* node : *Service::EntityController->GetNodeList<TrackingRenderNode>()) {
        const TrackingComponent* aim = node->TrackingComp;
        TrackingSceneObjectViewComponent* head = node->TrackingView;
        // A speed of zero leaves the head still and would otherwise be divided by below.
        if (head->Speed == 0.0f) {
            continue;
        }
        // A faster head gets a shorter smoothing time: a MaxVelocity of 2 with a Speed of 4 gives
        // 0.5 seconds.
        const float smoothTime = aim->MaxVelocity / head->Speed;
        head->Yaw = TurnSmoothly(head->Yaw, aim->Yaw, head->YawVelocity, smoothTime, dt);
        head->YawRotate(head->Yaw);
        if (aim->TrackPitch) {
            head->Pitch = TurnSmoothly(head->Pitch, aim->Pitch, head->PitchVelocity, smoothTime, dt);
            head->PitchRotate(head->Pitch);
        }
    }
}

void TransportSystem::Update(float dt) {
    for (const TransportNode* node : *Service::EntityController->GetNodeList<TransportNode>()) {
        TransportComponent* transport = node->Transport;
        if (node->State->CurState() != EntityState::Moving || !transport->GameObj) {
            continue;
        }
        Vec3 position;
        Quat rotation;
        const bool arrived = transport->Spline->Update(dt, position, rotation);
        // A waypoint's callback may have done away with the transport.
        if (!transport->GameObj) {
            continue;
        }
        // The entity is destroyed last, since the steps before it still need its components.
        if (arrived) {
            node->State->SetCurState(EntityState::Idle);
            transport->GameObj->SetActive(false);
            Service::EntityFactory->DestroyTransportEntity(node->Owner());
        } else if (transport->ShadowMaterial) {
            transport->GameObj->SetPosition(position);
            transport->GameObj->SetRotation(rotation);
            PlaceShadow(transport, position, rotation);
        }
    }
}

// Requires ShadowMaterial to be set, which the caller checks. At a height of 7.5 the shadow is
// 1.25 times its size and half opaque; from 15 upwards it is fully transparent but keeps growing.
void TransportSystem::PlaceShadow(TransportComponent* transport, const Vec3& position, const Quat& rotation) {
    const float scale = 1.0f + position.y / SCALE_FACTOR;
    engine::SceneObject* shadow = transport->ShadowSceneObject;
    // The height is held between 0 and 1, so the shadow stays near the ground however high the
    // transport flies.
    shadow->SetPosition({position.x, Clamp01(position.y), position.z});
    shadow->SetLocalScale({scale, 1.0f, scale});
    // Only the turn about the vertical axis is taken over, so the shadow lies flat when the
    // transport tilts.
    shadow->SetRotation(Quat::AngleAxis(rotation.EulerAngles().y, Vec3::Up()));
    transport->ShadowMaterial->SetMainColor(Color::Black().WithAlpha(Clamp01(1.0f - position.y / FADE_FACTOR)));
}

}  // namespace kelvos
