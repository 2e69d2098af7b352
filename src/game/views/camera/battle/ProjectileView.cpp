/*
 * Shows one shot from start to target and hands its parts back clean enough for the next flight.
 * ProjectileType must be set before InternalInit, which picks the path; the Init methods for mesh,
 * emitters or placeholder then add what is seen. Update is called each frame and moves the path on
 * until the lifetime is over. The effect belongs to a pool with its own timer, so Update first
 * checks whether it is still this view's. OnReturnToPool ends the cycle by restoring the trails
 * and dropping all references but the placeholder.
 */
#include "game/views/camera/battle/ProjectileView.h"

#include "game/combat/damage/Bullet.h"
#include "game/core/scene/SceneUtils.h"
#include "game/core/scene/WeaponTrail.h"
#include "game/staticdata/records/units/ProjectileTypeVO.h"
#include "game/views/camera/battle/ProjectileViewPath.h"
#include "game/views/fx/effects/EmitterPool.h"
#include "runtime/engine/animation/ParticleSystem.h"
#include "runtime/engine/render/TrailRenderer.h"
#include "runtime/engine/scene/EngineObject.h"
#include "runtime/engine/scene/SceneObject.h"
#include "runtime/engine/scene/Transform.h"

namespace kelvos {

void ProjectileView::InternalInit(float lifetime, Vec3 start, Vec3 target, engine::Transform* targetTracker) {
    LifetimeSeconds = lifetime;
    StartLocation = start;
    TargetLocation = target;
    TargetTracker = targetTracker;
    // Several stages take precedence over an arc. The path receives this view, so the flight's
    // fields are filled in before it is made.
    if (ProjectileType->IsMultiStage()) {
        ViewPath = New<ProjectileViewMultiStagePath>(this);
    } else if (ProjectileType->Arcs()) {
        ViewPath = New<ProjectileViewArcPath>(this);
    } else {
        ViewPath = New<ProjectileViewLinearPath>(this);
    }
}

void ProjectileView::PlaceAtStart(engine::SceneObject* tracker, bool aim) const {
    // The position comes first because LookAt aims from where the object stands, and activation
    // last, so that a pooled object is not seen where its previous flight ended.
    tracker->SetPosition(StartLocation);
    if (aim) {
        tracker->LookAt(TargetLocation);
    }
    tracker->SetActive(true);
}

void ProjectileView::InitMeshTracker(engine::SceneObject* mesh) {
    MeshTracker = mesh;
    // An arcing mesh is not turned to the target here, as its flight does not begin along the
    // straight line.
    PlaceAtStart(mesh, !ProjectileType->Arcs());
}

void ProjectileView::InitEmitterTracker(engine::ParticleSystem* emitter) {
    Emitter = emitter;
    EmitterTracker = emitter->GetSceneObject();
    PlaceAtStart(EmitterTracker, true);
    PlayEmitter(emitter);
    PlayTrails(emitter);
}

void ProjectileView::InitMultipleEmitterTracker(engine::SceneObject* emitterRoot) {
    // Emitter stays unset for such an effect, so Reset and GetTransform go by this flag instead.
    isMultipleEmitter = true;
    EmitterTracker = emitterRoot;
    PlaceAtStart(emitterRoot, true);
    for (engine::ParticleSystem* system : MultipleEmittersPool::GetAllEmitters(emitterRoot)) {
        PlayEmitter(system);
        PlayTrails(system);
    }
}

void ProjectileView::InitWithoutBullet() {
    // The placeholder outlives the flight, but its scene object may have been destroyed meanwhile;
    // then a new one is made. A reused one loses the pose of its last flight.
    if (!engine::IsAlive(placeholder)) {
        placeholder = New<engine::SceneObject>("Projectile");
    }
    placeholder->ResetLocalPose();
    DefaultTracker = placeholder;
    PlaceAtStart(placeholder, false);
}

void ProjectileView::PlayEmitter(engine::ParticleSystem* system) const {
    // A system that emits nothing over time is the shot itself, and lasts as long as the flight.
    if (system->EmissionRate == 0.0f) {
        system->StartLifetime = LifetimeSeconds;
    }
    SceneUtils::PlayParticleEmitter(system);
}

void ProjectileView::PlayTrails(engine::ParticleSystem* system) {
    if (auto* trail = system->GetComponent<engine::TrailRenderer>()) {
        trail->SetEnabled(true);
        // The sign marks a trail as held: 0.3 becomes -0.3 until RestoreTrails makes it 0.3 again.
        // Taking the absolute value on both sides means that a repeated call cannot flip it back.
        trail->Time = -std::abs(trail->Time);
        trailsToClear.emplace_back(trail);
    }
    if (auto* weaponTrail = system->GetComponent<WeaponTrail>()) {
        weaponTrail->Restart();
    }
}

void ProjectileView::RestoreTrails() {
    for (engine::TrailRenderer* trail : trailsToClear) {
        trail->Time = std::abs(trail->Time);
    }
    trailsToClear.clear();
}

bool ProjectileView::Update(float dt, float& distanceSquared) {
    // Must come first, so that neither the path nor Reset below touches an effect that has gone
    // back to its pool.
    ForgetEffectIfReturned();
    ViewPath->AgeSeconds += dt;
    if (ViewPath->AgeSeconds >= LifetimeSeconds) {
        // On the last frame the path is not updated any more; the distance is simply reported as
        // 0.
        Reset();
        distanceSquared = 0.0f;
        return true;
    }
    ViewPath->OnUpdate();
    distanceSquared = (TargetLocation - ViewPath->CurrentLocation).LengthSquared();
    // With an age counted from 0, the first update has age equal to dt and leaves the trails held;
    // the second is older than its own dt and releases them.
    if (ViewPath->AgeSeconds > dt) {
        RestoreTrails();
    }
    return false;
}

// The pool's timer can beat the end of the flight, and by now the effect may be another shot's.
void ProjectileView::ForgetEffectIfReturned() {
    // No ticket means that no return is scheduled, and a ticket that still has its object means
    // that the effect is still out with this view.
    if (!EmitterReturn || EmitterReturn->PooledObject) {
        return;
    }
    // The trails go back to their normal time before the references are dropped. The mesh, if
    // there is one, is kept and flies on.
    RestoreTrails();
    EmitterReturn = nullptr;
    EmitterTracker = nullptr;
    Emitter = nullptr;
    isMultipleEmitter = false;
}

void ProjectileView::Reset() {
    if (MeshTracker) {
        MeshTracker->SetActive(false);
        // Whatever was hung on the flying part is let go, so that it is not carried along into the
        // part's next flight.
        MeshTracker->DetachChildren();
    }
    if (!EmitterTracker) {
        return;
    }
    if (isMultipleEmitter) {
        std::ranges::for_each(MultipleEmittersPool::GetAllEmitters(EmitterTracker), ResetParticle);
        EmitterTracker->SetActive(false);
    } else {
        // A single emitter is stopped but not deactivated, unlike the root of a multiple one, so
        // particles already in the air are not cut off here.
        ResetParticle(Emitter);
        EmitterTracker->DetachChildren();
    }
}

void ProjectileView::ResetParticle(engine::ParticleSystem* system) {
    system->Stop();
    if (auto* trail = system->GetComponent<engine::TrailRenderer>()) {
        trail->SetEnabled(false);
    }
}

void ProjectileView::OnReturnToPool() {
    // Also covers a flight that ended before its second frame, whose trails Update never released.
    RestoreTrails();
    if (placeholder) {
        placeholder->DetachChildren();
    }
    Bullet = nullptr;
    Target = nullptr;
    EmitterTracker = nullptr;
    MeshTracker = nullptr;
    DefaultTracker = nullptr;
    TargetTracker = nullptr;
    Emitter = nullptr;
    EmitterReturn = nullptr;
    ViewPath = nullptr;
    isMultipleEmitter = false;
}

void ProjectileView::Destroy() {
    OnReturnToPool();
    engine::Destroy(std::exchange(placeholder, nullptr));
}

engine::Transform* ProjectileView::GetTransform() const {
    // The order of preference is the root of a multiple effect, the mesh, the single emitter and
    // then the placeholder. The result is null if none of them was set up.
    if (isMultipleEmitter) {
        return EmitterTracker;
    }
    if (MeshTracker) {
        return MeshTracker;
    }
    return EmitterTracker ? EmitterTracker.Get() : DefaultTracker.Get();
}

}  // namespace kelvos
