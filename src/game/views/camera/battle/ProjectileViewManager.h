#pragma once

#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"
#include "game/core/time/TimeObservers.h"
#include "game/startup/assets/AssetHandle.h"
#include "game/staticdata/ProjectileUtils.h"

namespace kelvos::engine {
class EngineObject;
class SceneObject;
class Transform;
}  // namespace kelvos::engine

namespace kelvos {

class BuffTypeVO;
class Bullet;
class EmitterPool;
class IAssetVO;
class MeshPool;
class ProjectileView;
class SmartEntity;

// Shows the simulation's shots: flights, muzzle flashes, charge-ups, impacts and deflections.
// It changes nothing that the simulation reads. Once its pools are warm a shot makes no scene object.
class ProjectileViewManager final : public Object,
                                    public virtual IViewFrameTimeObserver,
                                    public virtual IEventObserver {
public:
    ProjectileViewManager();

    // A shot whose assets have not arrived flies unseen.
    ProjectileView* SpawnProjectile(Bullet* bullet, bool isOnGround = false);
    // The replay's factor on the frame time.
    void SetSpeed(float value) { speed = value; }
    int32_t ActiveCount() const { return CountOf(activeProjectiles); }
    // Views kept for shots to come: as many as were ever in flight at once.
    int32_t PooledCount() const { return CountOf(projectilePool); }

    // Takes projectile and buff records.
    void LoadProjectileAssetsAndCreatePools(const std::vector<IAssetVO*>& assets);
    void UnloadProjectileAssetsAndPools();
    void Destroy();

    void OnViewFrameTime(float dt) override;
    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

private:
    static constexpr float DEFLECT_VARIANCE = 6.0f;
    static constexpr float DEFLECT_TROOP_SIZE_ADJUST = 1.33f;
    static constexpr float HIT_FX_POSITION_FUDGE = 0.2f;

    struct FollowingEffect {
        Ref<engine::SceneObject> root;
        Ref<SmartEntity> entity;
    };

    void LoadBulletAssets(const Bullet* bullet);
    void OnProjectileLoaded(engine::EngineObject* asset, const Cookie& assetName);
    void ClearPools();
    EmitterPool* GetEmitter(const std::string& assetName) const;

    void ShowMuzzleFlashes(const Bullet* bullet, Vec3 start, Vec3 end);
    void DressView(ProjectileView* view);
    static engine::Transform* GetTargetTransform(const Bullet* bullet, Vec3 start, Vec3 end);
    void ReturnProjectileViewToPool(ProjectileView* view);

    static BuffTypeVO* ShouldDeflectProjectile(const ProjectileView* view, float distanceSquared);
    static Vec3 ChooseDeflectionTarget(Vec3 shooterLocation);
    void Deflect(ProjectileView* view, BuffTypeVO* deflector);

    void SpawnChargeEmitter(SmartEntity* shooter);
    void StartDirectionalEmitter(SmartEntity* owner, engine::SceneObject* gunLocator, Vec3 start, Vec3 end,
                                 const std::string& assetName, float fadeTime);
    void ShowImpactFXForBeam(const SmartEntity* owner, SmartEntity* target);
    void ShowImpactFXForBulletOwner(ProjectileView* view, SmartEntity* owner);
    void ShowImpactFXForView(ProjectileView* view, const std::string& assetName);
    void AssociateEntityWithEmitterObject(SmartEntity* entity, engine::SceneObject* root);
    void EmitterReturnedToPool(Object* emitterObject);
    void RemoveEmittersForEntity(const SmartEntity* entity);

    std::vector<Ref<ProjectileView>> projectilePool;
    std::vector<Ref<ProjectileView>> activeProjectiles;
    OrderedMap<std::string, Ref<EmitterPool>> emitters;
    OrderedMap<std::string, Ref<MeshPool>> meshes;
    OrderedMap<std::string, AssetHandle> loadedAssetNames;
    ProjectileUtils::LoadedAssetSet loadedAssets;
    std::vector<FollowingEffect> followingEffects;
    float speed = 1.0f;
};

}  // namespace kelvos
