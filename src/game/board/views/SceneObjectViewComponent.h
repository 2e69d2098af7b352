#pragma once

#include "game/core/entities/Entity.h"

namespace kelvos::engine {
class SceneObject;
}  // namespace kelvos::engine

namespace kelvos {

class SceneObjectAttachment;

// An entity's model, the named points on it, and the objects that follow it around.
class SceneObjectViewComponent final : public ComponentBase {
public:
    // One list of muzzles for each step of the gun sequence.
    using LocatorGroups = std::vector<std::vector<Ref<engine::SceneObject>>>;

    SceneObjectViewComponent(engine::SceneObject* model, float tooltipHeightOffset);

    engine::SceneObject* MainSceneObject() const;
    void SetMainSceneObject(engine::SceneObject* model);

    void SetXYZ(float x, float y, float z);
    void Rotate(float radians);
    float ComputeRotationToTarget(const SceneObjectViewComponent* target) const;
    float ComputeRotationToTarget(const Vec3& targetPosition) const;

    // Does nothing when the key is taken.
    void AttachSceneObject(const std::string& key, engine::SceneObject* object, const Vec3& offset, bool pinToFloor,
                           bool pinToCenterOfMass);
    void SetOffset(const std::string& key, const Vec3& offset);
    void UpdateAttachment(const std::string& key);
    void UpdateAllAttachments();
    void DetachSceneObject(const std::string& key);
    bool HasAttachment(const std::string& key) const;
    engine::SceneObject* GetAttachedSceneObject(const std::string& key) const;
    void PurgeAllAttachments();

    void AddSO(const std::string& name, engine::SceneObject* object);
    engine::SceneObject* GetSO(const std::string& name) const;

    // The groups in use: the primary ones, or an ability's own.
    LocatorGroups& GunLocators() { return usesAltGunLocators ? altGunLocators : primaryGunLocators; }
    LocatorGroups& SetupAlternateGunLocators() { return altGunLocators; }
    void SwitchGunLocators(bool toAlt) { usesAltGunLocators = toAlt && !altGunLocators.empty(); }

    void OnRemove() override;

    Ref<engine::SceneObject> CenterOfMass;
    Ref<engine::SceneObject> VehicleLocator;
    std::vector<Ref<engine::SceneObject>> HitLocators;
    std::vector<Ref<engine::SceneObject>> EffectLocators;
    std::vector<Ref<engine::SceneObject>> EffectSceneObjects;
    OrderedMap<std::string, Ref<engine::SceneObject>> SecondarySceneObjects;
    OrderedMap<std::string, Ref<SceneObjectAttachment>> Attachments;
    float TooltipHeightOffset;
    // The top of the model when it arrived.
    float SceneObjectHeight = 0.0f;
    bool NeedsCollider = false;
    bool IsFlashing = false;

private:
    void Place(SceneObjectAttachment* attachment) const;

    Ref<engine::SceneObject> mainSceneObject;
    LocatorGroups primaryGunLocators;
    LocatorGroups altGunLocators;
    bool usesAltGunLocators = false;
};

}  // namespace kelvos
