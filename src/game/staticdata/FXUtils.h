#pragma once

namespace kelvos::engine {
class SceneObject;

}  // namespace kelvos::engine

namespace kelvos {

class Entity;
class IAssetVO;
class SmartEntity;

// Which effect or model belongs to a situation. A uid that the static data lacks throws, except in
// GetEffectsAssetName.
namespace FXUtils {

inline constexpr Color SELECTION_OUTLINE_COLOR{0.482f, 0.831f, 0.996f, 1.0f};
inline constexpr float SELECTION_OUTLINE_WIDTH = 0.00125f;
inline constexpr const char* ATTACHMENT_RUBBLE = "rubble";
inline constexpr const char* ATTACHMENT_FILL_STATE = "fillState";

std::string MakeAssetKey(const std::string& attachmentKey, const Entity* entity);
// Positions that agree to one decimal share a key.
std::string MakeAssetKey(const std::string& assetName, Vec3 worldPos);

std::string GetRubbleAssetNameForEntity(SmartEntity* entity);
std::string GetDebrisAssetNameForEntity(SmartEntity* entity, bool isBuilding);
std::string GetEffectsAssetName(const std::string& effectsUid);
// The debris and rubble that every battle map preloads.
std::vector<IAssetVO*> GetEffectAssetTypes();

// "RRGGBB"; anything else gives grey and a warning.
Color ConvertHexStringToColorObject(const std::string& hexColor);

}  // namespace FXUtils

namespace CircleMeshUtils {

// Gives the object a flat ring around its origin. `uvProp` is the texture's v at the outer edge.
void AddCircleMesh(engine::SceneObject* sceneObject, float radius, float ringWidth, float uvProp);

}  // namespace CircleMeshUtils
}  // namespace kelvos
