/*
 * Offers stateless helpers for reaching an entity's model, building record and markers, and for
 * placing models, instances and materials. The lookups build on one another and pass null along,
 * so callers can chain them without checking each step. ModelOf and MeshDataOf also turn a
 * destroyed object into null.
 */
#include "game/views/world/WorldViewUtils.h"

#include "game/board/SmartEntity.h"
#include "game/board/components/BuildingComponent.h"
#include "game/board/components/TransformComponent.h"
#include "game/board/views/SceneObjectViewComponent.h"
#include "game/core/Service.h"
#include "game/economy/rules/Units.h"
#include "game/startup/assets/AssetManager.h"
#include "game/startup/assets/GameShaders.h"
#include "game/startup/world/CombineMeshManager.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/views/world/AssetMeshData.h"
#include "runtime/engine/render/Material.h"
#include "runtime/engine/render/Renderer.h"
#include "runtime/engine/render/Shader.h"
#include "runtime/engine/scene/EngineObject.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos::WorldViewUtils {

engine::SceneObject* ModelOf(const SmartEntity* entity) {
    engine::SceneObject* model =
        entity && entity->SceneObjectViewComp ? entity->SceneObjectViewComp->MainSceneObject() : nullptr;
    // The view component may still point at an object that has been destroyed, so a non-null
    // pointer alone is not enough.
    return IsAlive(model) ? model : nullptr;
}

AssetMeshData* MeshDataOf(engine::SceneObject* model) {
    return IsAlive(model) ? model->GetComponent<AssetMeshData>() : nullptr;
}

engine::SceneObject* FindMarker(engine::SceneObject* model, std::string_view namePart) {
    AssetMeshData* meshData = MeshDataOf(model);
    return meshData ? meshData->FindOther(namePart) : nullptr;
}

BuildingTypeVO* BuildingTypeOf(const SmartEntity* entity) {
    return entity && entity->BuildingComp ? entity->BuildingComp->BuildingType.Get() : nullptr;
}

bool IsBuildingOfType(const SmartEntity* entity, BuildingType type) {
    BuildingTypeVO* record = BuildingTypeOf(entity);
    return record && record->Type() == type;
}

bool IsContrabandGenerator(const SmartEntity* entity) {
    // The type test comes first and fails for a missing record, which is why the second lookup can
    // be used without a null check.
    return IsBuildingOfType(entity, BuildingType::Resource) &&
           BuildingTypeOf(entity)->Currency() == CurrencyType::Contraband;
}

// The entity must have a transform component. Board coordinates are converted to world units,
// while the height is passed through unchanged.
Vec3 FootprintCenter(const SmartEntity* entity, float height) {
    return {Units::BoardToWorldX(entity->TransformComp->CenterX()), height,
            Units::BoardToWorldZ(entity->TransformComp->CenterZ())};
}

void PlaceModel(const SmartEntity* entity, Vec3 position) {
    // A model implies a view component, so this one test covers both. Without a model the call
    // does nothing, and a position wanted later has to be set again once the view is ready.
    if (ModelOf(entity)) {
        entity->SceneObjectViewComp->SetXYZ(position.x, position.y, position.z);
    }
}

engine::SceneObject* Instantiate(engine::EngineObject* asset) {
    auto* delivered = Cast<engine::SceneObject>(asset);
    // A delivered object that is already among the scene roots is used as it is. Anything else is
    // treated as a shared prototype and cloned, so that changes to the instance do not reach the
    // prototype.
    return delivered && !Contains(engine::SceneObject::Roots(), delivered) ? delivered->Clone() : delivered;
}

engine::SceneObject* AttachInstance(engine::EngineObject* asset, engine::SceneObject* parent) {
    engine::SceneObject* instance = Instantiate(asset);
    if (!instance || !IsAlive(parent)) {
        // By now the instance may already be in the scene, as a clone or as the delivered object
        // itself, so it is destroyed when there is no live parent to hold it.
        engine::Destroy(instance);
        return nullptr;
    }
    instance->SetParent(parent, false);
    instance->ResetLocalPose();
    return instance;
}

engine::Material* SwapInMaterialCopy(engine::Renderer* renderer, engine::Shader* shader) {
    // The shader is set on the clone, since setting it on the shared material would change every
    // renderer that uses that material. Callers who want to restore the old material must fetch it
    // before this call.
    engine::Material* copy = renderer->SharedMaterial()->Clone();
    copy->SetShader(shader);
    renderer->SetSharedMaterial(copy);
    return copy;
}

void ShowIfCombined(SmartEntity* entity, engine::Renderer* renderer, bool show) {
    // Renderers that were not combined keep their enabled state, whatever value is passed.
    if (Service::CombineMeshManager && Service::CombineMeshManager->IsRendererCombined(entity, renderer)) {
        renderer->SetEnabled(show);
    }
}

engine::Shader* FindGameShader(const std::string& name) {
    return Service::AssetManager && Service::AssetManager->Shaders ? Service::AssetManager->Shaders->GetShader(name)
                                                                   : nullptr;
}

}  // namespace kelvos::WorldViewUtils
