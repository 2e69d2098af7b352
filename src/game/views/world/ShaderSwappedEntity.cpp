/*
 * Ties a shader swap to an entity: the swap starts on creation, and parts drawn by a combined mesh
 * are shown on their own while it lasts. Derived classes choose the shader and fill in its
 * properties through a hook that the base calls once for each material copy.
 */
#include "game/views/world/ShaderSwappedEntity.h"

#include "game/board/SmartEntity.h"
#include "game/core/Service.h"
#include "game/player/CurrentPlayer.h"
#include "game/startup/assets/GameShaders.h"
#include "game/staticdata/FXUtils.h"
#include "game/staticdata/records/world/PlanetVO.h"
#include "game/views/world/WorldViewUtils.h"
#include "runtime/engine/render/Material.h"
#include "runtime/engine/render/Renderer.h"
#include "runtime/engine/render/Shader.h"

namespace kelvos {

ShaderSwappedEntity::ShaderSwappedEntity(SmartEntity* entity, std::string shaderName)
    : entity(entity), entityShaderName(std::move(shaderName)) {}

SmartEntity* ShaderSwappedEntity::Entity() const {
    return entity;
}

void ShaderSwappedEntity::OnCreated() {
    ShaderSwappedAsset::OnCreated();
    // Done here rather than in the constructor, where a virtual call would not reach the
    // SetMaterialCustomProperties of a derived class.
    Init(WorldViewUtils::ModelOf(entity), entityShaderName);
}

void ShaderSwappedEntity::EnsureMaterialForRenderer(engine::Renderer* renderer, engine::Shader* shader) {
    // The part is shown before its material is swapped, and RestoreMaterialForRenderer passes
    // false to undo this.
    WorldViewUtils::ShowIfCombined(entity, renderer, true);
    ShaderSwappedAsset::EnsureMaterialForRenderer(renderer, shader);
}

void ShaderSwappedEntity::RestoreMaterialForRenderer(engine::Renderer* renderer) {
    WorldViewUtils::ShowIfCombined(entity, renderer, false);
    ShaderSwappedAsset::RestoreMaterialForRenderer(renderer);
}

OutlinedEntity::OutlinedEntity(SmartEntity* entity) : ShaderSwappedEntity(entity, GameShaders::OUTLINE_UNLIT) {}

void OutlinedEntity::SetMaterialCustomProperties(engine::Material* material) {
    material->SetColor("_OutlineColor", FXUtils::SELECTION_OUTLINE_COLOR);
    material->SetFloat("_Outline", FXUtils::SELECTION_OUTLINE_WIDTH);
}

PerkHighlightedEntity::PerkHighlightedEntity(SmartEntity* entity)
    : ShaderSwappedEntity(entity, GameShaders::BUILDING_PERK_EFFECT_HIGHLIGHT) {}

void PerkHighlightedEntity::SetMaterialCustomProperties(engine::Material* material) {
    // The colour is read once, when the copy is made, so this needs a current player with a planet
    // by then.
    material->SetMainColor(Service::CurrentPlayer->Planet()->PlanetPerkShaderColor());
    material->SetFloat("_VerticalRate", 1);
}

}  // namespace kelvos
