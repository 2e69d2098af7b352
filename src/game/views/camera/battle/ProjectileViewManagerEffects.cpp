/*
 * Plays the effects around a shot, which are muzzle flashes, charge-ups and impacts, from the
 * pools that the loader has filled. A single emitter is placed and played where it stands, while a
 * root with several emitters may also follow a gun or a target through the
 * DerivedTransformationManager. Each following root is noted in followingEffects together with its
 * entity. The note is dropped when the root returns to its pool, or earlier when the entity stops
 * attacking or dies, and the following has to end with it, since the root will be used again
 * elsewhere.
 */
#include "game/views/camera/battle/ProjectileViewManager.h"

#include "game/board/SmartEntity.h"
#include "game/board/components/ShooterComponent.h"
#include "game/board/views/SceneObjectViewComponent.h"
#include "game/combat/damage/Bullet.h"
#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/scene/SceneUtils.h"
#include "game/economy/rules/BattleRules.h"
#include "game/player/values/Buff.h"
#include "game/staticdata/records/units/BuffTypeVO.h"
#include "game/staticdata/records/units/ProjectileTypeVO.h"
#include "game/views/camera/battle/ProjectileView.h"
#include "game/views/fx/effects/EmitterPool.h"
#include "game/views/world/DerivedTransformationManager.h"
#include "runtime/engine/animation/ParticleSystem.h"
#include "runtime/engine/scene/EngineObject.h"
#include "runtime/engine/scene/SceneObject.h"
#include "runtime/engine/scene/Transform.h"

namespace kelvos {

namespace {

// Switches a pooled effect on and plays all of it. Gives the length of its longest run.
float PlayAllEmitters(engine::SceneObject* root) {
    root->SetActive(true);
    float longest = 0.0f;
    for (engine::ParticleSystem* system : MultipleEmittersPool::GetAllEmitters(root)) {
        SceneUtils::PlayParticleEmitter(system);
        // The longest run decides when the whole root is stopped, so runs of 0.5, 2 and 1.2
        // seconds give 2 and none is cut short. A root without emitters gives 0.
        longest = std::max(longest, system->Duration);
    }
    return longest;
}

void PlaceEffect(engine::SceneObject* effect, Vec3 position, std::optional<Vec3> lookAt) {
    effect->SetPosition(position);
    // Without a point to look at, the effect keeps the rotation it came with.
    if (lookAt) {
        effect->LookAt(*lookAt);
    }
}

void PlayOnce(SingleEmitterPool& pool, Vec3 position, std::optional<Vec3> lookAt, float fadeTime) {
    engine::ParticleSystem* system = pool.GetEmitter();
    PlaceEffect(system->GetSceneObject(), position, lookAt);
    SceneUtils::PlayParticleEmitter(system);
    // A single emitter is stopped after one particle lifetime, whereas the roots below run for
    // their longest duration.
    pool.StopEmissionAndReturnToPool(system, system->StartLifetime, fadeTime);
}

// Null for a missing entity and for one without a view, so callers need only one check.
engine::SceneObject* ModelOf(const SmartEntity* entity) {
    return entity && entity->SceneObjectViewComp ? entity->SceneObjectViewComp->MainSceneObject() : nullptr;
}

}  // namespace

void ProjectileViewManager::ShowMuzzleFlashes(const Bullet* bullet, Vec3 start, Vec3 end) {
    const ProjectileTypeVO& type = *bullet->ProjectileType;
    // A type without a flash of its own also suppresses those of its buffs.
    if (type.MuzzleFlashAssetName().empty()) {
        return;
    }
    const auto flash = [&](const std::string& assetName) {
        StartDirectionalEmitter(bullet->Owner, bullet->GunLocator, start, end, assetName, type.MuzzleFlashFadeTime());
    };
    flash(type.MuzzleFlashAssetName());
    // Each buff adds a flash chosen by the owner's faction. It fades in the time set by the
    // projectile, not by the buff.
    for (const Buff* buff : bullet->AppliedBuffs) {
        flash(buff->BuffType->GetMuzzleAssetNameBasedOnFaction(bullet->OwnerFaction));
    }
}

void ProjectileViewManager::SpawnChargeEmitter(SmartEntity* shooter) {
    if (!shooter->ShooterComp || !shooter->SceneObjectViewComp) {
        return;
    }
    const ProjectileTypeVO* type = shooter->ShooterComp->ShooterVO->ProjectileType();
    const SceneObjectViewComponent::LocatorGroups& guns = shooter->SceneObjectViewComp->GunLocators();
    // The charge-up shows at the first gun of the first group only, so each step down to that gun
    // is checked.
    if (!type || guns.empty() || guns.front().empty() || !guns.front().front()) {
        return;
    }
    engine::SceneObject* gun = guns.front().front();
    // The zero end point is read only if the gun is no longer alive and the shooter has no model
    // to take a rotation from.
    StartDirectionalEmitter(shooter, gun, gun->Position(), Vec3::Zero(), type->ChargeAssetName(),
                            type->MuzzleFlashFadeTime());
}

void ProjectileViewManager::StartDirectionalEmitter(SmartEntity* owner, engine::SceneObject* gunLocator, Vec3 start,
                                                    Vec3 end, const std::string& assetName, float fadeTime) {
    EmitterPool* pool = GetEmitter(assetName);
    if (auto* single = Cast<SingleEmitterPool>(pool)) {
        // A single emitter gets neither a rotation nor anything to follow.
        PlayOnce(*single, start, std::nullopt, fadeTime);
    }
    auto* multiple = Cast<MultipleEmittersPool>(pool);
    if (!multiple) {
        return;
    }
    engine::SceneObject* root = multiple->GetEmitterRoot();
    root->SetPosition(start);
    // The direction comes from the best source at hand: the living gun, which the root then
    // follows, else the owner's model, else the line to the end point.
    if (engine::IsAlive(gunLocator)) {
        root->SetRotation(gunLocator->Rotation());
        Service::DerivedTransformationManager->AddDerivedTransformation(root, {gunLocator, Vec3::Zero(), true});
        AssociateEntityWithEmitterObject(owner, root);
    } else if (const engine::SceneObject* model = ModelOf(owner)) {
        root->SetRotation(model->Rotation());
    } else {
        root->LookAt(end);
    }
    // The root is placed and turned before its emitters start, so no particle appears where it was
    // last used. The running time that comes back sets the delay until emission stops.
    multiple->StopEmissionAndReturnToPool(root, PlayAllEmitters(root), fadeTime);
}

void ProjectileViewManager::ShowImpactFXForBeam(const SmartEntity* owner, SmartEntity* target) {
    // The event brings only the bullet's owner and target, so the first active view that matches
    // both stands for the beam.
    const auto found = std::ranges::find_if(activeProjectiles, [&](const ProjectileView* view) {
        return view->Bullet->Owner == owner && view->Bullet->Target == target;
    });
    if (found == activeProjectiles.end()) {
        return;
    }
    ProjectileView* view = *found;
    const engine::SceneObject* model = ModelOf(target);
    // The flag is set in the same step that tests it, and even when the target has no model.
    // Further hits show nothing until it is cleared.
    if (std::exchange(view->Bullet->AppliedBeamHitFXThisSegment, true) || !model) {
        return;
    }
    if (const engine::SceneObject* center = target->SceneObjectViewComp->CenterOfMass) {
        view->TargetLocation = center->Position();
    } else {
        // Without a centre of mass the model supplies x and z, and the height stays that of the
        // shot. The path classes read TargetLocation only in their constructors, so this moves the
        // impact and does not bend the flight.
        view->TargetLocation = {model->Position().x, view->TargetLocation.y, model->Position().z};
    }
    ShowImpactFXForBulletOwner(view, view->Bullet->Owner);
}

void ProjectileViewManager::ShowImpactFXForBulletOwner(ProjectileView* view, SmartEntity* owner) {
    ShowImpactFXForView(view, view->ProjectileType->HitSparkAssetName());
    for (const Buff* buff : view->Bullet->AppliedBuffs) {
        ShowImpactFXForView(view, buff->BuffType->GetImpactAssetNameBasedOnFaction(view->Bullet->OwnerFaction));
    }
    // Sent once per impact, however many effects were shown, and also when none had a pool.
    Service::EventManager->SendEvent(EventId::ProjectileViewImpacted, owner);
}

void ProjectileViewManager::ShowImpactFXForView(ProjectileView* view, const std::string& assetName) {
    // A followed target gives the spot first, then the mesh, and the fixed target location comes
    // last.
    const engine::Transform* tracker = view->TargetTracker ? view->TargetTracker.Get() : view->MeshTracker.Get();
    Vec3 spot = tracker ? tracker->Position() : view->TargetLocation;
    std::optional<Vec3> lookAt;
    if (view->ProjectileType->Directional()) {
        // Pulls the effect a little toward the shooter so that it stands in front of the hit
        // point: a shot from x = 0 that hits at x = 10 shows at 9.8.
        spot += (view->StartLocation - spot).Normalized() * HIT_FX_POSITION_FUDGE;
        lookAt = view->StartLocation;
    }

    EmitterPool* pool = GetEmitter(assetName);
    if (auto* single = Cast<SingleEmitterPool>(pool)) {
        PlayOnce(*single, spot, lookAt, 0.0f);
    }
    auto* multiple = Cast<MultipleEmittersPool>(pool);
    if (!multiple) {
        return;
    }
    engine::SceneObject* root = multiple->GetEmitterRoot();
    PlaceEffect(root, spot, lookAt);
    SmartEntity* target = view->Bullet->Target;
    engine::SceneObject* model = ModelOf(target);
    // Only the impact of a seeking shot on a living target moves along with it. The offset from
    // the model is kept, so the effect stays at the point that was hit; otherwise it plays out in
    // place.
    if (view->ProjectileType->SeeksTarget() && model && !GameUtils::IsEntityDead(target)) {
        Service::DerivedTransformationManager->AddDerivedTransformation(root, {model, spot - model->Position(), false});
        AssociateEntityWithEmitterObject(target, root);
    }
    multiple->StopEmissionAndReturnToPool(root, PlayAllEmitters(root), 0.0f);
}

// Also without an entity, so that the root stops following when it goes back to its pool.
void ProjectileViewManager::AssociateEntityWithEmitterObject(SmartEntity* entity, engine::SceneObject* root) {
    followingEffects.push_back({root, entity});
}

void ProjectileViewManager::EmitterReturnedToPool(Object* emitterObject) {
    if (!emitterObject) {
        Service::Logger->Error("Null emitterObject is being returned.");
        return;
    }
    auto* root = Cast<engine::SceneObject>(emitterObject);
    if (root && root->IsDestroyed()) {
        Service::Logger->Error("Emitter pool game object is being destroyed.");
    }
    const auto isOfRoot = [root](const FollowingEffect& effect) { return effect.root == root; };
    // The entry is erased even if the manager is already gone. Where RemoveEmittersForEntity came
    // first there is no entry left, and the following is not removed a second time.
    if (root && std::erase_if(followingEffects, isOfRoot) > 0 && Service::DerivedTransformationManager) {
        Service::DerivedTransformationManager->RemoveDerivedTransformation(root);
    }
}

void ProjectileViewManager::RemoveEmittersForEntity(const SmartEntity* entity) {
    const auto isOfEntity = [entity](const FollowingEffect& effect) { return effect.entity == entity; };
    for (const FollowingEffect& effect : followingEffects) {
        if (!isOfEntity(effect)) {
            continue;
        }
        if (effect.root->IsDestroyed()) {
            Service::Logger->Error("ProjectileViewManager: Emitter objects are being destroyed");
        }
        Service::DerivedTransformationManager->RemoveDerivedTransformation(effect.root);
        // This only stops the emission. The root goes back to its pool through the return that was
        // arranged when it started.
        MultipleEmittersPool::StopChildEmitters(effect.root);
    }
    // Erased after the loop, because erasing inside it would invalidate the iteration.
    std::erase_if(followingEffects, isOfEntity);
}

}  // namespace kelvos
