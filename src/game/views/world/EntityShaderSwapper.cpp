/*
 * Puts a shader swap on an entity and takes it off again, holding the active swaps in one list.
 * Both ways of applying a swap pass through ResetToOriginal first, so an entity never has two
 * entries.
 */
#include "game/views/world/EntityShaderSwapper.h"

#include "game/board/SmartEntity.h"
#include "game/views/world/ShaderSwappedEntity.h"

namespace kelvos {

void EntityShaderSwapper::Outline(SmartEntity* entity) {
    // Without this reset the old swap would stay in the list beside the new one.
    ResetToOriginal(entity);
    shaderSwappedEntities.emplace_back(New<OutlinedEntity>(entity));
}

void EntityShaderSwapper::HighlightForPerk(SmartEntity* entity) {
    ResetToOriginal(entity);
    shaderSwappedEntities.emplace_back(New<PerkHighlightedEntity>(entity));
}

bool EntityShaderSwapper::ResetToOriginal(SmartEntity* entity) {
    const auto swap = std::ranges::find(shaderSwappedEntities, entity, &ShaderSwappedEntity::Entity);
    if (swap == shaderSwappedEntities.end()) {
        return false;
    }
    (*swap)->RemoveAppliedShader();
    // The shader comes off before the erase, because the list may hold the last reference to the
    // swap.
    shaderSwappedEntities.erase(swap);
    return true;
}

std::vector<SmartEntity*> EntityShaderSwapper::PerkHighlighted() const {
    std::vector<SmartEntity*> entities;
    for (const ShaderSwappedEntity* swap : shaderSwappedEntities) {
        if (dynamic_cast<const PerkHighlightedEntity*>(swap)) {
            entities.push_back(swap->Entity());
        }
    }
    return entities;
}

}  // namespace kelvos
