/*
 * Loads effect assets under string keys, shows an instance of each, and takes it away by timer, on
 * request or in Reset. Timed effects go from CreateTimedFX through Load to OnTimedFXLoaded, which
 * starts the timer that undoes it all. Attached ones go through CreateAndAttachFXEntityInternal to
 * OnAttachedFXLoaded and end in RemoveAttachedFXFromEntity. An entry in assetHandles is made when
 * a load is requested and keeps the key taken until UnloadByAssetKey or Reset. The same keys serve
 * activeTimers, which holds the removals still to come.
 */
#include "game/views/fx/effects/FXManager.h"

#include "game/board/SmartEntity.h"
#include "game/board/views/SceneObjectViewComponent.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/time/TimerManager.h"
#include "game/player/GameConstants.h"
#include "game/startup/assets/AssetManager.h"
#include "game/staticdata/FXUtils.h"
#include "game/views/fx/effects/AssetInstance.h"
#include "game/views/world/GameUtilsViews.h"
#include "runtime/engine/animation/ParticleSystem.h"
#include "runtime/engine/io/Random.h"
#include "runtime/engine/scene/EngineObject.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {

FXManager::FXManager() {
    Service::FXManager = this;
}

void FXManager::Load(const std::string& key, const std::string& assetName, AssetSuccessDelegate onLoaded) {
    // Indexing creates the handle's entry before the load starts, so a second request for the key
    // is already turned away while the asset is on its way.
    Service::AssetManager->Load(assetHandles[key], assetName, std::move(onLoaded));
}

void FXManager::UnloadByAssetKey(const std::string& key) {
    // The entry leaves the map before its handle is released. An unknown key does nothing, so
    // unloading the same key twice releases once.
    if (auto entry = assetHandles.extract(key)) {
        Service::AssetManager->Release(entry.mapped());
    }
}

// Returns the list itself, so that callers add to it and erase from it in place.
FXManager::Instances& FXManager::InstancesOf(TimedKind kind) {
    return kind == TimedKind::Deploy ? deployInstances : destructionInstances;
}

void FXManager::CreateDeployFX(SmartEntity* entity, const std::string& assetName) {
    if (assetName.empty() || !entity->SceneObjectViewComp) {
        return;
    }
    Vec3 groundPoint = entity->SceneObjectViewComp->MainSceneObject()->Position();
    groundPoint.y = 0.0f;
    // With the count in it, units that follow one another on one spot each get their effect.
    const std::string key = Concat(FXUtils::MakeAssetKey(assetName, groundPoint), activeTimers.size());
    CreateTimedFX(TimedKind::Deploy, key, assetName, groundPoint);
}

void FXManager::CreateDestructionFX(SmartEntity* entity, bool isBuilding) {
    const std::string assetName = FXUtils::GetDebrisAssetNameForEntity(entity, isBuilding);
    const SceneObjectViewComponent* view = entity->SceneObjectViewComp;
    if (assetName.empty() || !view) {
        return;
    }
    Vec3 position = view->MainSceneObject()->Position();
    position.y = 0.0f;
    // A building's debris lies at ground height. A unit with a centre of mass gets its effect
    // there, height included; a unit without one falls back to the ground point.
    if (!isBuilding && view->CenterOfMass) {
        position = view->CenterOfMass->Position();
    }
    CreateTimedFX(TimedKind::Destruction, FXUtils::MakeAssetKey(assetName, position), assetName, position);
}

void FXManager::CreateTimedFX(TimedKind kind, const std::string& key, const std::string& assetName, Vec3 position) {
    if (assetHandles.contains(key)) {
        return;
    }
    // Everything is captured by value, since the caller's strings may be gone when the asset
    // arrives. If no instance comes of it, no timer is started and the key stays taken.
    const auto onLoaded = [this, kind, key, assetName, position](engine::EngineObject* asset, const Cookie&) {
        if (engine::SceneObject* instance = InstanceOfAsset(asset, assetName)) {
            OnTimedFXLoaded(kind, key, instance, position);
        }
    };
    Load(key, assetName, Bind(this, onLoaded));
}

void FXManager::OnTimedFXLoaded(TimedKind kind, const std::string& key, engine::SceneObject* instance, Vec3 position) {
    const bool isDeploy = kind == TimedKind::Deploy;
    // Speed comes before activation, so the effect starts out at the current rate. The number in
    // the name is the list's size before this instance joins it: the first deploy effect is
    // "DeployFX 0".
    UpdateSpeed(instance);
    instance->SetName(Concat(isDeploy ? "DeployFX " : "DestructionFX ", InstancesOf(kind).size()));
    instance->SetPosition(position);
    instance->SetActive(true);
    InstancesOf(kind).emplace_back(instance);

    // Undoes the whole request: the list entry, the instance, the asset handle and the timer's
    // entry. The key is then free for the same effect on the same spot. The captured Ref keeps the
    // instance valid until the timer fires.
    const auto remove = [this, kind, key, effect = Ref(instance)] {
        std::erase(InstancesOf(kind), effect);
        engine::Destroy(effect);
        UnloadByAssetKey(key);
        activeTimers.erase(key);
    };
    const float lifetime =
        isDeploy ? static_cast<float>(GameConstants::TROOP_DEPLOY_FX_LIFETIME) : DESTRUCTION_LIFETIME;
    activeTimers[key] = Service::ViewTimerManager->CreateViewTimer(lifetime, false, Bind(this, remove));
}

void FXManager::CreateRubbleAtEntityPosition(SmartEntity* entity) {
    const std::string assetName = FXUtils::GetRubbleAssetNameForEntity(entity);
    if (!assetName.empty() && entity->SceneObjectViewComp) {
        // Turns about the vertical axis only, so that the rubble stays level.
        const Quat turn = Quat::Euler({0.0f, engine::Random::Range(0.0f, 360.0f), 0.0f});
        CreateFXAtPosition(assetName, entity->SceneObjectViewComp->MainSceneObject()->Position(), turn);
    }
}

void FXManager::CreateFXAtPosition(const std::string& assetName, Vec3 position, Quat rotation) {
    // The rotation is no part of the key: a second request for the same asset at the same position
    // is dropped even if it is turned differently.
    const std::string key = FXUtils::MakeAssetKey(assetName, position);
    if (assetHandles.contains(key)) {
        return;
    }
    const auto onLoaded = [this, assetName, position, rotation](engine::EngineObject* asset, const Cookie&) {
        if (engine::SceneObject* instance = InitFXInstanceOnLoad(asset, assetName)) {
            instance->SetPosition(position);
            instance->SetRotation(rotation);
        }
    };
    Load(key, assetName, Bind(this, onLoaded));
}

// Common to effects placed in the world and attached ones. Both land in fxInstances, which
// SetSpeed does not touch and Reset empties. Null when the asset yields no instance, and then
// nothing is recorded.
engine::SceneObject* FXManager::InitFXInstanceOnLoad(engine::EngineObject* asset, const std::string& assetName) {
    engine::SceneObject* instance = InstanceOfAsset(asset, assetName);
    if (instance) {
        instance->SetActive(true);
        fxInstances.emplace_back(instance);
    }
    return instance;
}

void FXManager::CreateAndAttachRubbleToEntity(SmartEntity* entity) {
    const std::string assetName = FXUtils::GetRubbleAssetNameForEntity(entity);
    if (!assetName.empty()) {
        // The model is hidden at once, before the rubble has loaded.
        GameUtils::ToggleSceneObjectViewVisibility(entity->SceneObjectViewComp, false);
        CreateAndAttachFXToEntity(entity, assetName, FXUtils::ATTACHMENT_RUBBLE);
    }
}

void FXManager::RemoveAttachedRubbleFromEntity(SmartEntity* entity) {
    GameUtils::ToggleSceneObjectViewVisibility(entity->SceneObjectViewComp, true);
    RemoveAttachedFXFromEntity(entity, FXUtils::ATTACHMENT_RUBBLE);
}

void FXManager::CreateAndAttachFXToEntity(SmartEntity* entity, const std::string& assetName,
                                          const std::string& attachmentKey, AttachedFXLoadedCallback callback,
                                          bool pinToCenterOfMass, Vec3 offset, bool applyRotation) {
    // The 0.0f is the value this overload hands to the callback.
    CreateAndAttachFXEntityInternal(
        {entity, assetName, attachmentKey, std::move(callback), 0.0f, pinToCenterOfMass, offset, applyRotation});
}

void FXManager::CreateAndAttachFXToEntity(SmartEntity* entity, const std::string& assetName,
                                          const std::string& attachmentKey, AttachedFXLoadedCallback callback,
                                          float value, bool pinToCenterOfMass, Vec3 offset) {
    // This overload has no rotation choice: the effect takes on the entity's rotation.
    CreateAndAttachFXEntityInternal(
        {entity, assetName, attachmentKey, std::move(callback), value, pinToCenterOfMass, offset, true});
}

void FXManager::CreateAndAttachFXEntityInternal(const Attachment& attachment) {
    const std::string key = FXUtils::MakeAssetKey(attachment.attachmentKey, attachment.entity);
    // A predecessor that is still dying away goes now.
    if (const auto removal = activeTimers.extract(key)) {
        Service::ViewTimerManager->TriggerKillViewTimer(removal.mapped());
    }
    const SceneObjectViewComponent* view = attachment.entity->SceneObjectViewComp;
    if (!view || view->HasAttachment(attachment.attachmentKey)) {
        return;
    }
    // With no attachment on the view yet, a taken key means a load that is still under way or one
    // that brought no instance.
    if (assetHandles.contains(key)) {
        Service::Logger->WarnFormat("Attempted to add duplicate attachment: key:{0} asset:{1} at {2}", key,
                                    attachment.assetName, attachment.attachmentKey);
        return;
    }
    Service::AssetManager->RegisterPreloadableAsset(attachment.assetName);
    // The copy of the attachment holds a Ref to the entity, which keeps it alive until the asset
    // arrives.
    Load(key, attachment.assetName, Bind(this, [this, attachment](engine::EngineObject* asset, const Cookie&) {
             OnAttachedFXLoaded(asset, attachment);
         }));
}

void FXManager::OnAttachedFXLoaded(engine::EngineObject* asset, const Attachment& attachment) {
    SceneObjectViewComponent* view = attachment.entity->SceneObjectViewComp;
    // The entity can lose its view while the asset loads. A cloned asset belongs to this request
    // alone and is destroyed; one that is not a clone is left alone. Giving up the key lets a
    // later request try again.
    if (!view) {
        if (Service::AssetManager->IsAssetCloned(attachment.assetName)) {
            engine::Destroy(asset);
        }
        UnloadByAssetKey(FXUtils::MakeAssetKey(attachment.attachmentKey, attachment.entity));
        return;
    }
    engine::SceneObject* instance = InitFXInstanceOnLoad(asset, attachment.assetName);
    if (!instance) {
        return;
    }
    view->AttachSceneObject(attachment.attachmentKey, instance, attachment.offset, false, attachment.pinToCenterOfMass);
    if (attachment.applyRotation) {
        instance->SetRotation(view->MainSceneObject()->Rotation());
    }
    // Comes last, so the callback gets an instance that is active, attached and already turned.
    attachment.callback(instance, attachment.entity, attachment.value);
}

void FXManager::RemoveAttachedFXFromEntity(SmartEntity* entity, const std::string& attachmentKey) {
    if (!entity) {
        return;
    }
    SceneObjectViewComponent* view = entity->SceneObjectViewComp;
    // Without a view or an attachment there is nothing to destroy, but the key is still given up
    // below. That also covers an effect whose load has not finished.
    if (engine::SceneObject* instance = view ? view->GetAttachedSceneObject(attachmentKey) : nullptr) {
        view->DetachSceneObject(attachmentKey);
        std::erase(fxInstances, instance);
        engine::Destroy(instance);
    }
    UnloadByAssetKey(FXUtils::MakeAssetKey(attachmentKey, entity));
}

void FXManager::StopParticlesAndRemoveAttachedFXFromEntity(SmartEntity* entity, const std::string& attachmentKey) {
    if (!entity || !entity->SceneObjectViewComp) {
        return;
    }
    const std::string key = FXUtils::MakeAssetKey(attachmentKey, entity);
    engine::SceneObject* instance = entity->SceneObjectViewComp->GetAttachedSceneObject(attachmentKey);
    if (!instance) {
        UnloadByAssetKey(key);
        return;
    }
    // Stays 0 when the effect has no particle systems, as there is nothing to wait for. One or
    // more make it 5, however many there are.
    float delay = 0.0f;
    for (engine::ParticleSystem* particles : instance->GetComponentsInChildren<engine::ParticleSystem>(true)) {
        particles->Stop();
        delay = DELAY_BEFORE_ATTACHED_PARTICLE_FX_REMOVAL;
    }
    const auto remove = [this, owner = Ref(entity), attachmentKey, effect = Ref(instance)] {
        RemoveAttachedFXFromEntityAfterDelay(owner, attachmentKey, effect);
    };
    // A key without a timer starts at id 0; otherwise this is the id of an earlier removal, which
    // is killed. A second call therefore starts the wait afresh and leaves one timer, not two.
    uint32_t& timerId = activeTimers[key];
    Service::ViewTimerManager->EnsureTimerKilled(timerId);
    timerId = Service::ViewTimerManager->CreateViewTimer(delay, false, Bind(this, remove));
}

void FXManager::RemoveAttachedFXFromEntityAfterDelay(SmartEntity* entity, const std::string& attachmentKey,
                                                     engine::SceneObject* instance) {
    activeTimers.erase(FXUtils::MakeAssetKey(attachmentKey, entity));
    // If the view went away during the wait, the attachment can no longer be looked up through it,
    // so the instance carried along by the timer is destroyed here. The call below then only gives
    // up the key.
    if (!entity->SceneObjectViewComp) {
        std::erase(fxInstances, instance);
        engine::Destroy(instance);
    }
    RemoveAttachedFXFromEntity(entity, attachmentKey);
}

void FXManager::UpdateSpeed(engine::SceneObject* instance) const {
    // Reaches the particle system on the instance itself, not those on its children. An instance
    // without one is left as it is.
    if (auto* particles = instance->GetComponent<engine::ParticleSystem>()) {
        particles->SimulationSpeed = speed;
    }
}

void FXManager::SetSpeed(float value) {
    // Kept for the timed effects that load later, which read it in OnTimedFXLoaded.
    speed = value;
    for (TimedKind kind : {TimedKind::Destruction, TimedKind::Deploy}) {
        for (engine::SceneObject* instance : InstancesOf(kind)) {
            UpdateSpeed(instance);
        }
    }
}

void FXManager::Reset() {
    // Each container is emptied before its old contents are walked, so nothing called from these
    // loops can change what is being iterated.
    for (auto& [key, handle] : std::exchange(assetHandles, {})) {
        Service::AssetManager->Release(handle);
    }
    // The pending removals are not needed any more, as their instances are destroyed below.
    for (const auto& [key, timerId] : std::exchange(activeTimers, {})) {
        Service::ViewTimerManager->KillViewTimer(timerId);
    }
    for (Instances* instances : {&destructionInstances, &deployInstances, &fxInstances}) {
        for (engine::SceneObject* instance : std::exchange(*instances, {})) {
            engine::Destroy(instance);
        }
    }
    ResetSpeed();
}

}  // namespace kelvos
