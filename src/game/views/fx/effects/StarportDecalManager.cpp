/*
 * Gives each starport's number meshes a material copy whose texture offset matches the building's
 * level. The work is done when a building's view is ready, and the copies are collected in
 * `decalMaterials` until a world reset destroys them.
 */
#include "game/views/fx/effects/StarportDecalManager.h"

#include "game/board/SmartEntity.h"
#include "game/board/components/BuildingComponent.h"
#include "game/board/views/SceneObjectViewComponent.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/core/scene/SceneUtils.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/views/world/EntityViewParams.h"
#include "runtime/engine/render/Material.h"
#include "runtime/engine/render/Renderer.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {

StarportDecalManager::StarportDecalManager() {
    Service::EventManager->RegisterObserver(this, {EventId::BuildingViewReady, EventId::WorldReset});
}

void StarportDecalManager::SetStarportDecal(SmartEntity* entity) {
    // Where the texture has the numerals; they come round again every three levels.
    constexpr std::array DECAL_OFFSETS = {0.0f, 0.666f, 0.333f};

    const BuildingTypeVO* buildingType = entity->BuildingComp->BuildingType;
    if (buildingType->Type() != BuildingType::Starport || !entity->SceneObjectViewComp) {
        return;
    }
    // Levels 1, 2 and 3 give offsets 0, 0.666 and 0.333, and level 4 is back at 0.
    const float offset = DECAL_OFFSETS[static_cast<size_t>(buildingType->Lvl() - 1) % DECAL_OFFSETS.size()];
    engine::SceneObject* model = entity->SceneObjectViewComp->MainSceneObject();
    for (engine::Renderer* renderer : model->GetComponentsInChildren<engine::Renderer>()) {
        if (renderer->Name().find("numberMesh") != std::string::npos && renderer->SharedMaterial()) {
            // The offset is set on a copy, as changing a shared material would shift the number on
            // every object that uses it.
            engine::Material* material = SceneUtils::EnsureMaterialCopy(renderer);
            material->MainTextureOffset = {offset, 0.0f};
            decalMaterials.emplace_back(material);
        }
    }
}

// The list is emptied as it is taken, so a second call finds nothing to destroy.
void StarportDecalManager::DestroyMaterials() {
    for (engine::Material* material : std::exchange(decalMaterials, {})) {
        SceneUtils::DestroyMaterial(material);
    }
}

EatResponse StarportDecalManager::OnEvent(EventId id, const Cookie& cookie) {
    if (id == EventId::WorldReset) {
        DestroyMaterials();
    } else {
        // BuildingViewReady is the one other event registered for, so the cookie can be read as
        // EntityViewParams here but not on a reset.
        SetStarportDecal(cookie.As<EntityViewParams>()->Entity);
    }
    return EatResponse::NotEaten;
}

}  // namespace kelvos
