/*
 * Narrows the planet records to those shown to players and finds the material of a planet's model.
 * The model functions answer null when there is no live model or no mesh renderer in it, so
 * callers must test the result.
 */
#include "game/economy/rules/PlanetUtils.h"

#include "game/core/Service.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/world/PlanetVO.h"
#include "runtime/engine/render/Material.h"
#include "runtime/engine/render/Renderer.h"
#include "runtime/engine/scene/EngineObject.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos::PlanetUtils {

std::vector<PlanetVO*> GetAllPlayerFacingPlanets() {
    std::vector<PlanetVO*> planets = Service::StaticDataController->GetAll<PlanetVO>();
    std::erase_if(planets, [](const PlanetVO* planet) { return !planet->PlayerFacing(); });
    return planets;
}

engine::Material* GetPlanetMaterial(engine::SceneObject* planetObject) {
    auto* renderer =
        engine::IsAlive(planetObject) ? planetObject->GetComponentInChildren<engine::MeshRenderer>(true) : nullptr;
    return renderer ? renderer->OwnMaterial() : nullptr;
}

// The spin is a parameter of the material, so 0 halts it without touching the scene object. The
// material is handed back so that the caller can go on changing it.
engine::Material* StopPlanetSpinning(engine::SceneObject* planetObject) {
    engine::Material* material = GetPlanetMaterial(planetObject);
    if (material) {
        material->SetFloat(ROTATION_SPEED, 0.0f);
    }
    return material;
}

}  // namespace kelvos::PlanetUtils
