#pragma once

#include "game/staticdata/records/RecordEnums.h"

namespace kelvos::engine {
class EngineObject;
class Material;
class Renderer;
class SceneObject;
class Shader;
}  // namespace kelvos::engine

namespace kelvos {
class AssetMeshData;
class BuildingTypeVO;
class SmartEntity;
}  // namespace kelvos

namespace kelvos::WorldViewUtils {

// The entity's model, or null while it has none.
engine::SceneObject* ModelOf(const SmartEntity* entity);
// Null for null, for a destroyed object and for a model without one.
AssetMeshData* MeshDataOf(engine::SceneObject* model);
// The first marker of the model whose name contains the text, or null.
engine::SceneObject* FindMarker(engine::SceneObject* model, std::string_view namePart);
// Null for anything that is not a building.
BuildingTypeVO* BuildingTypeOf(const SmartEntity* entity);
bool IsBuildingOfType(const SmartEntity* entity, BuildingType type);
bool IsContrabandGenerator(const SmartEntity* entity);
// The middle of the entity's footprint in the world, at this height.
Vec3 FootprintCenter(const SmartEntity* entity, float height = 0);
// Moves the entity's model and its attachments, if it has a model.
void PlaceModel(const SmartEntity* entity, Vec3 position);
// An object in the scene for a delivered asset: an instance of a prototype, or the model itself when it
// came as its own copy. Null when the asset is no scene object.
engine::SceneObject* Instantiate(engine::EngineObject* asset);
// The same, hung at the origin of a parent. Without a parent nothing is left in the scene.
engine::SceneObject* AttachInstance(engine::EngineObject* asset, engine::SceneObject* parent);
// Gives the renderer a fresh copy of its material with another shader. The material that it had, even
// one of its own, stays untouched and can be given back.
engine::Material* SwapInMaterialCopy(engine::Renderer* renderer, engine::Shader* shader);
// Makes a part that was merged into a combined mesh draw itself, or stop doing so.
void ShowIfCombined(SmartEntity* entity, engine::Renderer* renderer, bool show);
// Null while the shader set is not loaded, or lacks the name.
engine::Shader* FindGameShader(const std::string& name);

}  // namespace kelvos::WorldViewUtils
