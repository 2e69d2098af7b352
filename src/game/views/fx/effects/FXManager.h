#pragma once

#include "game/startup/assets/AssetHandle.h"

namespace kelvos::engine {
class EngineObject;
class SceneObject;
}  // namespace kelvos::engine

namespace kelvos {

class SmartEntity;

using AttachedFXLoadedCallback = Delegate<void(engine::SceneObject* instance, SmartEntity* parentEntity, float value)>;

// Plays one-off effects in the world and effects attached to entities. Each has a key, and a request
// whose key is in use is dropped; so is one whose earlier load failed, until Reset.
class FXManager final : public Object {
public:
    FXManager();

    // These two remove themselves after a while, and follow the replay's speed.
    void CreateDeployFX(SmartEntity* entity, const std::string& assetName);
    void CreateDestructionFX(SmartEntity* entity, bool isBuilding);
    // These two stay until Reset.
    void CreateRubbleAtEntityPosition(SmartEntity* entity);
    void CreateFXAtPosition(const std::string& assetName, Vec3 position, Quat rotation = Quat::Identity());

    // Hides the building's own model for as long as the rubble is there.
    void CreateAndAttachRubbleToEntity(SmartEntity* entity);
    void RemoveAttachedRubbleFromEntity(SmartEntity* entity);

    void CreateAndAttachFXToEntity(SmartEntity* entity, const std::string& assetName, const std::string& attachmentKey,
                                   AttachedFXLoadedCallback callback = {}, bool pinToCenterOfMass = false,
                                   Vec3 offset = {}, bool applyRotation = true);
    // Hands `value` to the callback.
    void CreateAndAttachFXToEntity(SmartEntity* entity, const std::string& assetName, const std::string& attachmentKey,
                                   AttachedFXLoadedCallback callback, float value, bool pinToCenterOfMass, Vec3 offset);
    void RemoveAttachedFXFromEntity(SmartEntity* entity, const std::string& attachmentKey);
    // Lets the live particles run out first.
    void StopParticlesAndRemoveAttachedFXFromEntity(SmartEntity* entity, const std::string& attachmentKey);

    void SetSpeed(float value);
    // For effects to come; the running ones keep theirs.
    void ResetSpeed() { speed = 1.0f; }
    void Reset();

private:
    static constexpr float DESTRUCTION_LIFETIME = 10.0f;
    static constexpr float DELAY_BEFORE_ATTACHED_PARTICLE_FX_REMOVAL = 5.0f;

    using Instances = std::vector<Ref<engine::SceneObject>>;

    enum class TimedKind { Deploy, Destruction };

    struct Attachment {
        Ref<SmartEntity> entity;
        std::string assetName;
        std::string attachmentKey;
        AttachedFXLoadedCallback callback;
        float value = 0.0f;
        bool pinToCenterOfMass = false;
        Vec3 offset;
        bool applyRotation = true;
    };

    void Load(const std::string& key, const std::string& assetName, AssetSuccessDelegate onLoaded);
    void UnloadByAssetKey(const std::string& key);
    Instances& InstancesOf(TimedKind kind);
    void CreateTimedFX(TimedKind kind, const std::string& key, const std::string& assetName, Vec3 position);
    void OnTimedFXLoaded(TimedKind kind, const std::string& key, engine::SceneObject* instance, Vec3 position);
    engine::SceneObject* InitFXInstanceOnLoad(engine::EngineObject* asset, const std::string& assetName);
    void CreateAndAttachFXEntityInternal(const Attachment& attachment);
    void OnAttachedFXLoaded(engine::EngineObject* asset, const Attachment& attachment);
    void RemoveAttachedFXFromEntityAfterDelay(SmartEntity* entity, const std::string& attachmentKey,
                                              engine::SceneObject* instance);
    void UpdateSpeed(engine::SceneObject* instance) const;

    Instances destructionInstances;
    Instances deployInstances;
    Instances fxInstances;
    std::map<std::string, uint32_t> activeTimers;
    std::map<std::string, AssetHandle> assetHandles;
    float speed = 1.0f;
};

}  // namespace kelvos
