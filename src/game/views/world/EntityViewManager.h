/*
 * Declares the manager that loads entity models, prepares them and keeps their health bars and
 * meters. Loading is asynchronous: the private callbacks receive an asset together with the cookie
 * of its request and carry on from there. An entity's model can be replaced while its view
 * component stays.
 */
#pragma once

namespace kelvos::engine {
class EngineObject;
class SceneObject;
}  // namespace kelvos::engine

namespace kelvos {

class EntityViewParams;
class IHealthComponent;
class MeterShaderComponent;
class SceneObjectViewComponent;
class SmartEntity;
class WallConnector;

// Gives entities their models: requests the asset, binds what arrives, and announces the view.
class EntityViewManager final : public Object {
public:
    // The height of a flat collider, whatever the size of the building.
    static constexpr float BUILDING_COLLIDER_BASE_HEIGHT = 0.25f;
    static constexpr float HEALTH_FADE_TIME = 4.0f;

    EntityViewManager();

    // Works out the asset name from the entity and calls the overload below.
    void LoadEntityAsset(SmartEntity* entity);
    // Asking again for the name already requested loads nothing and repeats the ready event.
    void LoadEntityAsset(SmartEntity* entity, const std::string& assetName, bool createCollider);
    // Leaves the view alone; DestroyView is the counterpart that leaves the handles alone.
    void UnloadEntityAsset(SmartEntity* entity);
    void DestroyView(SmartEntity* entity);

    void PrepareSceneObject(SmartEntity* entity, engine::SceneObject* sceneObject, bool createCollider);
    // Also the way to bind a model that needs no collider.
    void PrepareEntityView(SmartEntity* entity, engine::SceneObject* sceneObject);
    // A flat collider lies on the ground; a tall one reaches up to a lifted model.
    void SetCollider(SmartEntity* entity, bool flat);
    // Reads the animators from the current model and does nothing before the trap has its view.
    void SetupTrapAnim(SmartEntity* entity);

    void CheckHealthView(SmartEntity* entity);
    bool ShowHealthView(SmartEntity* entity, IHealthComponent* health, SceneObjectViewComponent* viewToAttachTo,
                        bool hasPrimary, bool hasSecondary, bool showAtFullHealth, bool isUpdatingPrimary);
    void CheckMeterShaderView(SmartEntity* entity);
    // Gives null when the model has no meter object.
    MeterShaderComponent* CreateMeterShaderComponentIfApplicable(engine::SceneObject* sceneObject);

    std::string GetEntityUid(SmartEntity* entity) const;

    // The type is written with its namespace because the member has the same name and hides it
    // inside the class.
    Ref<kelvos::WallConnector> WallConnector;

private:
    void AssetSuccess(engine::EngineObject* asset, const Cookie& cookie);
    void AssetFailure(const Cookie& cookie);
    void ProcessSceneObject(engine::SceneObject* sceneObject, EntityViewParams* params, bool isMissingAsset);
    void SendReadyEvent(EntityViewParams* params, bool isMissingAsset);
    bool LoadAddOns(EntityViewParams* params);
    void OnAddOnLoaded(engine::EngineObject* asset, const Cookie& cookie);

    // Gives the entity's one view component, new or with its model exchanged.
    SceneObjectViewComponent* BindView(SmartEntity* entity, engine::SceneObject* sceneObject);
    void AddBuildingViews(SmartEntity* entity);
    void AddTrapView(SmartEntity* entity, engine::SceneObject* sceneObject);
    void LoadPlanetAttachments(SmartEntity* entity, engine::SceneObject* sceneObject);
    void OnPlanetAttachmentLoaded(engine::EngineObject* asset, const Cookie& cookie);
    void LoadSparkEffect(SmartEntity* entity);
    void OnSparkEffectLoaded(engine::EngineObject* asset, const Cookie& cookie);
    void SetupGunLocators(SmartEntity* entity, SceneObjectViewComponent* view);
};

}  // namespace kelvos
