#pragma once

namespace kelvos::engine {
class Material;
class SceneObject;
}  // namespace kelvos::engine

namespace kelvos {
class PlanetVO;
}  // namespace kelvos

// Small helpers for planet records and planet models.
namespace kelvos::PlanetUtils {

inline constexpr const char* ROTATION_SPEED = "_RotationSpeed";

std::vector<PlanetVO*> GetAllPlayerFacingPlanets();
// The model's own copy of its material, so that changing it touches no other planet.
engine::Material* GetPlanetMaterial(engine::SceneObject* planetObject);
engine::Material* StopPlanetSpinning(engine::SceneObject* planetObject);

}  // namespace kelvos::PlanetUtils
