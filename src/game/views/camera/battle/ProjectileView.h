#pragma once

namespace kelvos::engine {
class ParticleSystem;
class SceneObject;
class TrailRenderer;
class Transform;
}  // namespace kelvos::engine

namespace kelvos {

class Bullet;
class SmartEntity;
class EmitterPoolCookie;
class ProjectileTypeVO;
class ProjectileViewPath;

// One shot in flight: a mesh, one or several particle systems, or failing those an empty placeholder.
// Views are pooled, and so is everything that they show.
class ProjectileView final : public Object {
public:
    // Stores the flight and chooses its path; the parts are added afterwards.
    void InternalInit(float lifetime, Vec3 start, Vec3 target, engine::Transform* targetTracker);
    void InitMeshTracker(engine::SceneObject* mesh);
    void InitEmitterTracker(engine::ParticleSystem* emitter);
    void InitMultipleEmitterTracker(engine::SceneObject* emitterRoot);
    void InitWithoutBullet();

    // True when the flight is over; `distanceSquared` is what is left to fly.
    bool Update(float dt, float& distanceSquared);
    void OnReturnToPool();
    void Destroy();

    // What flies, for hanging other things on.
    engine::Transform* GetTransform() const;

    Ref<ProjectileTypeVO> ProjectileType;
    Ref<kelvos::Bullet> Bullet;
    // The bullet's target when the view began: the battle forgets it at the impact, which can come before the
    // view's last frame.
    Ref<SmartEntity> Target;
    bool IsOnGround = false;
    Vec3 StartLocation;
    Vec3 TargetLocation;
    float LifetimeSeconds = 0.0f;
    Ref<engine::SceneObject> EmitterTracker;
    Ref<engine::SceneObject> MeshTracker;
    Ref<engine::SceneObject> DefaultTracker;
    // The part of the target that a seeking shot follows.
    Ref<engine::Transform> TargetTracker;
    // Set for an effect of a single particle system.
    Ref<engine::ParticleSystem> Emitter;
    // The pool's ticket for the scheduled return of the effect.
    Ref<EmitterPoolCookie> EmitterReturn;
    Ref<ProjectileViewPath> ViewPath;

private:
    void Reset();
    void ForgetEffectIfReturned();
    void PlaceAtStart(engine::SceneObject* tracker, bool aim) const;
    void PlayEmitter(engine::ParticleSystem* system) const;
    void PlayTrails(engine::ParticleSystem* system);
    void RestoreTrails();
    static void ResetParticle(engine::ParticleSystem* system);

    bool isMultipleEmitter = false;
    // Kept from flight to flight, so that a shot without assets makes no scene object either.
    Ref<engine::SceneObject> placeholder;
    // Trails held empty for the first frame, so that they do not streak from the previous shot.
    std::vector<Ref<engine::TrailRenderer>> trailsToClear;
};

}  // namespace kelvos
