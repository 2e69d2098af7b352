/*
 * Turns bullets into moving views whose trackers and effects come from pools. SpawnProjectile
 * picks the start and end, takes an idle view and has DressView fit it out; OnViewFrameTime then
 * moves the active views and hands back those that finish or are deflected. Loading runs
 * alongside: a spawn requests whatever has not been asked for yet, and the load callback builds
 * emitter and mesh pools keyed by asset name. A view is handed back by looking its pools up under
 * that name, so unloading returns the active views before it clears the pools.
 */
#include "game/views/camera/battle/ProjectileViewManager.h"

#include "game/board/SmartEntity.h"
#include "game/board/components/TroopComponent.h"
#include "game/board/views/SceneObjectViewComponent.h"
#include "game/combat/damage/Bullet.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/core/math/Rand.h"
#include "game/core/time/ViewTimeEngine.h"
#include "game/economy/rules/Units.h"
#include "game/player/GameConstants.h"
#include "game/player/values/Buff.h"
#include "game/startup/assets/AssetManager.h"
#include "game/staticdata/ProjectileUtils.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/RecordInterfaces.h"
#include "game/staticdata/records/units/BuffTypeVO.h"
#include "game/staticdata/records/units/ProjectileTypeVO.h"
#include "game/staticdata/records/units/TroopAbilityVO.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "game/views/camera/battle/ProjectileView.h"
#include "game/views/camera/battle/ProjectileViewPath.h"
#include "game/views/fx/effects/EmitterPool.h"
#include "game/views/fx/effects/MeshPool.h"
#include "runtime/engine/animation/ParticleSystem.h"
#include "runtime/engine/render/Renderer.h"
#include "runtime/engine/scene/EngineObject.h"
#include "runtime/engine/scene/SceneObject.h"
#include "runtime/engine/scene/Transform.h"

namespace kelvos {

namespace {

constexpr float MILLISECONDS_PER_SECOND = 1000.0f;

// The share of its flight during which a shot emits; a beam stops early, so that its tail arrives in time.
float EmittingShare(const ProjectileTypeVO& type) {
    const int32_t life = type.BeamLifeLength() - type.BeamInitialZeroes();
    if (!type.IsBeam() || life <= 0) {
        // A beam whose life is zero or negative emits for the whole flight, which also keeps a
        // zero out of the division below.
        return 1.0f;
    }
    // With a life length of 20, an emitter length of 12 and 4 initial zeroes this is (12 - 4) /
    // (20 - 4), so the beam emits for half of its flight.
    return static_cast<float>(type.BeamEmitterLength() - type.BeamInitialZeroes()) / static_cast<float>(life);
}

}  // namespace

ProjectileViewManager::ProjectileViewManager() {
    Service::ProjectileViewManager = this;
    Service::ViewTimeEngine->RegisterFrameTimeObserver(this);
    Service::EventManager->RegisterObserver(this, {EventId::ShooterWarmingUp, EventId::ShooterStoppedAttacking,
                                                   EventId::EntityKilled, EventId::EntityHitByBeam});
}

void ProjectileViewManager::LoadProjectileAssetsAndCreatePools(const std::vector<IAssetVO*>& assets) {
    std::vector<std::string> names;
    for (IAssetVO* asset : assets) {
        // A record is marked when it is requested, not when it arrives, so later shots do not ask
        // for it again while the load is under way.
        if (!asset || !loadedAssets.insert(asset).second) {
            continue;
        }
        for (const std::string& name : ProjectileUtils::GetAssetNames(asset)) {
            // Different records can name the same asset. It is requested once, whether the other
            // record came in an earlier call or in this one.
            if (!loadedAssetNames.contains(name) && !Contains(names, name)) {
                names.push_back(name);
            }
        }
    }
    if (names.empty()) {
        return;
    }
    // Sized before the call, so that handle i belongs to name i when the pairs are stored for
    // unloading. The names also travel as cookies, which tell OnProjectileLoaded the key for its
    // pools.
    std::vector<AssetHandle> handles(names.size());
    const std::vector<Cookie> cookies(names.begin(), names.end());
    Service::AssetManager->MultiLoad(handles, names, Bind(this, &ProjectileViewManager::OnProjectileLoaded), nullptr,
                                     cookies, nullptr);
    for (size_t i = 0; i < names.size(); i++) {
        loadedAssetNames[names[i]] = handles[i];
    }
}

void ProjectileViewManager::LoadBulletAssets(const Bullet* bullet) {
    std::vector<IAssetVO*> assets;
    ProjectileUtils::AddProjectileAssets(bullet->ProjectileType, assets);
    for (const Buff* buff : bullet->AppliedBuffs) {
        assets.push_back(buff->BuffType);
    }
    LoadProjectileAssetsAndCreatePools(assets);
}

void ProjectileViewManager::OnProjectileLoaded(engine::EngineObject* asset, const Cookie& assetName) {
    auto* root = Cast<engine::SceneObject>(asset);
    if (!root) {
        return;
    }
    auto* emitter = root->GetComponent<engine::ParticleSystem>();
    auto* mesh = root->GetComponent<engine::MeshRenderer>();
    // Components on the root win. Only a root with neither is searched, one level deep, and there
    // the last child that has a component supplies it.
    if (!emitter && !mesh) {
        for (engine::SceneObject* child : root->Children()) {
            auto* childEmitter = child->GetComponent<engine::ParticleSystem>();
            auto* childMesh = child->GetComponent<engine::MeshRenderer>();
            emitter = childEmitter ? childEmitter : emitter;
            mesh = childMesh ? childMesh : mesh;
        }
    }

    const std::string name = assetName.As<std::string>();
    // One asset can fill both maps under the same name. A pool that already exists is kept, since
    // views in flight may hold emitters from it.
    if (emitter && !emitters.contains(name)) {
        root->SetActive(false);
        emitters[name] =
            EmitterPool::CreateEmitterPool(emitter, Bind(this, &ProjectileViewManager::EmitterReturnedToPool));
    }
    if (mesh && !meshes.contains(name)) {
        meshes[name] = New<MeshPool>(mesh->GetSceneObject());
    }
}

void ProjectileViewManager::UnloadProjectileAssetsAndPools() {
    // Bullets still in flight when their world is let go would keep their views out of the pool for good.
    for (ProjectileView* view : ToPointers(activeProjectiles)) {
        // Each return removes the view from activeProjectiles, hence the loop over copied
        // pointers.
        ReturnProjectileViewToPool(view);
    }
    // The handles are let go first, because ClearPools forgets them.
    for (const auto& [name, handle] : loadedAssetNames) {
        Service::AssetManager->Unload(handle);
    }
    ClearPools();
}

void ProjectileViewManager::ClearPools() {
    loadedAssets.clear();
    loadedAssetNames.clear();
    // The map is emptied before its pools are destroyed, so a lookup made in the meantime finds no
    // dying pool.
    for (const auto& [name, pool] : std::exchange(meshes, {})) {
        pool->Destroy();
    }
    for (const auto& [name, pool] : std::exchange(emitters, {})) {
        pool->Destroy();
    }
    // Cleared after the pools, so that a root returned during their destruction can still find its
    // entry and stop following.
    followingEffects.clear();
}

void ProjectileViewManager::Destroy() {
    ClearPools();
    // Active and idle views are joined in one list, so the loop destroys both kinds without going
    // through the pools, which are gone by now.
    Append(projectilePool, std::exchange(activeProjectiles, {}));
    for (ProjectileView* view : std::exchange(projectilePool, {})) {
        view->Destroy();
    }
}

// Null until an asset with a particle system has arrived under this name; callers then show
// nothing.
EmitterPool* ProjectileViewManager::GetEmitter(const std::string& assetName) const {
    return GetOr(emitters, assetName);
}

ProjectileView* ProjectileViewManager::SpawnProjectile(Bullet* bullet, bool isOnGround) {
    if (!ProjectileUtils::AreAllBulletAssetsLoaded(bullet, loadedAssets)) {
        LoadBulletAssets(bullet);
    }
    const ProjectileTypeVO& type = *bullet->ProjectileType;
    // A deflected shot starts where it was turned away, not at the gun. The spawn location also
    // stands in for a gun that has been destroyed since the shot was fired.
    const bool leavesGun = !bullet->IsDeflection && engine::IsAlive(bullet->GunLocator);
    Vec3 start = leavesGun ? bullet->GunLocator->Position() : bullet->SpawnWorldLocation;
    Vec3 end = bullet->TargetWorldLocation;
    if (isOnGround) {
        start.y = 0.0f;
        end.y = 0.0f;
    } else if (type.IsBeam() || (bullet->Owner && bullet->Target && bullet->Target->ShieldBorderComp)) {
        // Taking the start's height keeps beams, and shots at a target with a shield border, level
        // for the whole flight.
        end.y = start.y;
    }
    if (!bullet->IsDeflection) {
        ShowMuzzleFlashes(bullet, start, end);
    }

    if (projectilePool.empty()) {
        projectilePool.emplace_back(New<ProjectileView>());
    }
    // The view joins the active list before it leaves the pool, so one of the two lists holds a
    // reference to it throughout.
    ProjectileView* view = activeProjectiles.emplace_back(projectilePool.back());
    projectilePool.pop_back();
    view->ProjectileType = bullet->ProjectileType;
    view->Bullet = bullet;
    view->Target = bullet->Target;
    view->IsOnGround = isOnGround;
    // A travel time of 1500 becomes 1.5 seconds. DressView comes after this, as it splits the
    // view's lifetime between emitting and fading.
    view->InternalInit(static_cast<float>(bullet->TravelTime) / MILLISECONDS_PER_SECOND, start, end,
                       GetTargetTransform(bullet, start, end));
    DressView(view);

    // The ground view is a second view of the same bullet. Its flag ends the recursion after one
    // level, and the caller gets the airborne view only.
    if (!isOnGround && !type.GroundBulletAssetName().empty()) {
        SpawnProjectile(bullet, true);
    }
    return view;
}

void ProjectileViewManager::DressView(ProjectileView* view) {
    const std::string& assetName = view->ProjectileType->GetBulletAssetName(view->IsOnGround);
    EmitterPool* pool = GetEmitter(assetName);
    if (!pool) {
        view->InitWithoutBullet();
        return;
    }
    if (MeshPool* meshPool = GetOr(meshes, assetName)) {
        view->InitMeshTracker(meshPool->GetMesh());
    }

    // The two spans add up to the lifetime: 2 seconds at a share of 0.5 give 1 second of emission
    // and 1 of fading. At a share of 1 nothing is left for fading.
    const float emitting = view->LifetimeSeconds * EmittingShare(*view->ProjectileType);
    const float fading = view->LifetimeSeconds - emitting;
    if (auto* multiple = Cast<MultipleEmittersPool>(pool)) {
        view->InitMultipleEmitterTracker(multiple->GetEmitterRoot());
        // The pending return is kept so that ReturnProjectileViewToPool can bring it forward when
        // the flight ends early.
        view->EmitterReturn = multiple->StopEmissionAndReturnToPool(view->EmitterTracker, emitting, fading);
    } else if (auto* single = Cast<SingleEmitterPool>(pool)) {
        view->InitEmitterTracker(single->GetEmitter());
        view->EmitterReturn = single->StopEmissionAndReturnToPool(view->Emitter, emitting, fading);
    }
}

engine::Transform* ProjectileViewManager::GetTargetTransform(const Bullet* bullet, Vec3 start, Vec3 end) {
    if (!bullet->ProjectileType->SeeksTarget() || !bullet->Target || !bullet->Target->SceneObjectViewComp) {
        return nullptr;
    }
    const SceneObjectViewComponent& target = *bullet->Target->SceneObjectViewComp;
    engine::SceneObject* part = target.CenterOfMass;
    if (!target.HitLocators.empty()) {
        // The locators stand every 45 degrees round the model, the fifth toward +x.
        const int32_t degrees = TruncateToInt(std::atan2(start.z - end.z, start.x - end.x) * RAD_TO_DEG);
        // The angle points from the target back to the shooter. A shot from +x gives 0 degrees and
        // index 4, one from +z gives 90 and index 2, one from -z gives -90 and index 6. The index
        // stays between 0 and 8, so only the upper bound needs a check, which also covers models
        // with fewer locators.
        const int32_t index = 4 - degrees / 45;
        part = index < CountOf(target.HitLocators) ? target.HitLocators[index].Get() : nullptr;
    }
    // A locator that is absent or destroyed gives way to the whole model.
    return engine::IsAlive(part) ? part : target.MainSceneObject();
}

void ProjectileViewManager::OnViewFrameTime(float dt) {
    // A copy: views leave the list, and a deflection adds one.
    for (ProjectileView* view : ToPointers(activeProjectiles)) {
        if (!view->ViewPath) {
            continue;
        }
        float distanceSquared = 0.0f;
        const bool finished = view->Update(speed * dt, distanceSquared);
        // Asked before the end of the flight is handled, so a shot that comes within range in its
        // last frame is deflected and shows no impact. The buff found may be of another kind, in
        // which case the flight goes on as usual.
        BuffTypeVO* buff = ShouldDeflectProjectile(view, distanceSquared);
        if (buff && buff->IsDeflector()) {
            Deflect(view, buff);
        } else if (finished) {
            // The view goes back when this block is left, after the impact effects have read its
            // trackers and bullet.
            const ScopeGuard release([&] { ReturnProjectileViewToPool(view); });
            // A beam shows its impact when EntityHitByBeam arrives, not at the end of its flight.
            if (!view->ProjectileType->IsBeam()) {
                ShowImpactFXForBulletOwner(view, view->Bullet->Owner);
            }
        }
    }
}

void ProjectileViewManager::ReturnProjectileViewToPool(ProjectileView* view) {
    const std::string& assetName = view->ProjectileType->GetBulletAssetName(view->IsOnGround);
    EmitterPool* pool = GetEmitter(assetName);
    // Trackers are handed back before OnReturnToPool, while the view still carries the type and
    // fields of this flight.
    if (pool && view->Emitter) {
        pool->ReturnNow(view->EmitterReturn);
    }
    MeshPool* meshPool = GetOr(meshes, assetName);
    if (meshPool && view->MeshTracker) {
        meshPool->ReturnToPool(view->MeshTracker);
    } else {
        // A mesh whose pool no longer exists has nowhere to go back to.
        engine::Destroy(view->MeshTracker);
    }
    view->OnReturnToPool();
    // Added to the pool before it leaves the active list, so that the view never loses its last
    // reference in between.
    projectilePool.emplace_back(view);
    RemoveFirst(activeProjectiles, view);
}

BuffTypeVO* ProjectileViewManager::ShouldDeflectProjectile(const ProjectileView* view, float distanceSquared) {
    const Bullet& bullet = *view->Bullet;
    const TroopComponent* troop = view->Target ? view->Target->TroopComp.Get() : nullptr;
    // A shot is turned away once at most, and only by a troop whose ability is running.
    if (!troop || !troop->IsAbilityModeActive || !troop->AbilityVO || bullet.IsDeflection ||
        !view->ProjectileType->IsDeflectable()) {
        return nullptr;
    }
    // The radius is half the mean side plus an allowance: a troop of 3 by 3 gives (3 + 1.33) * 0.5
    // = 2.165 cells, then converted to world units. Comparing squares avoids a root.
    const float width = static_cast<float>(troop->TroopType->SizeX() + troop->TroopType->SizeY()) * 0.5f;
    const float radius = Units::BoardToWorldX((width + DEFLECT_TROOP_SIZE_ADJUST) * 0.5f);
    if (radius * radius < distanceSquared) {
        return nullptr;
    }
    return Service::StaticDataController->GetOptional<BuffTypeVO>(troop->AbilityVO->SelfBuff());
}

Vec3 ProjectileViewManager::ChooseDeflectionTarget(Vec3 shooterLocation) {
    // Each axis gets its own offset, so the shot flies back roughly toward the shooter and may
    // also pass above or below.
    const auto miss = [] { return Service::Rand->ViewRangeFloat(-DEFLECT_VARIANCE, DEFLECT_VARIANCE); };
    return shooterLocation + Vec3{miss(), miss(), miss()};
}

void ProjectileViewManager::Deflect(ProjectileView* view, BuffTypeVO* deflector) {
    const Vec3 from = view->ViewPath->CurrentLocation;
    const Vec3 direction = (ChooseDeflectionTarget(view->StartLocation) - from).Normalized();
    // The percentage is divided out as a float, which keeps fractions: a speed of 5 at 75 percent
    // gives 3.75 cells per second, not 3.
    const float cellsPerSecond =
        static_cast<float>(view->ProjectileType->MaxSpeed() * GameConstants::DEFLECTION_VELOCITY_PERCENT) / 100.0f;
    // A negative duration is raised to 0 before it becomes unsigned; otherwise it would wrap to a
    // huge time and reach.
    const auto milliseconds = static_cast<uint32_t>(std::max(GameConstants::DEFLECTION_DURATION_MS, 0));
    const float reach =
        Units::BoardToWorldX(cellsPerSecond) * static_cast<float>(milliseconds) / MILLISECONDS_PER_SECOND;
    // Made while the view still has its bullet, and so before the view is returned.
    Bullet* deflection = view->Bullet->CreateDeflection(milliseconds, from, from + direction * reach);

    // The copy brings its own ground view, so that of the original just goes.
    const bool isGroundCopy = view->IsOnGround;
    // Returned before the spawn, which can then take this same view from the pool again.
    ReturnProjectileViewToPool(view);
    if (!isGroundCopy) {
        SpawnProjectile(deflection);
        Service::EventManager->SendEvent(EventId::ProjectileViewDeflected, deflector);
    }
}

EatResponse ProjectileViewManager::OnEvent(EventId id, const Cookie& cookie) {
    if (id == EventId::ShooterWarmingUp) {
        SpawnChargeEmitter(cookie.As<SmartEntity>());
    } else if (id == EventId::EntityHitByBeam) {
        // This event carries the bullet, while the others carry an entity.
        const Bullet* beam = cookie.As<Bullet>();
        ShowImpactFXForBeam(beam->Owner, beam->Target);
    } else {
        // Reached when a shooter stops attacking and when an entity is killed.
        RemoveEmittersForEntity(cookie.As<SmartEntity>());
    }
    return EatResponse::NotEaten;
}

}  // namespace kelvos
