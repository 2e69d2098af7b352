#pragma once

#include "game/views/camera/projectors/ProjectorConfig.h"

namespace kelvos {
class BuildingTypeVO;
class EquipmentVO;
class GeometryProjector;
class IGeometryVO;
class UXSprite;
}  // namespace kelvos

namespace kelvos::ProjectorUtils {

// Begins to load; the picture comes when the assets do. Whoever gets the projector destroys it.
GeometryProjector* GenerateProjector(ProjectorConfig* config);

// A still picture of a record's icon model.
ProjectorConfig* GenerateGeometryConfig(const IGeometryVO* vo, UXSprite* frameSprite, bool closeup = false);
ProjectorConfig* GenerateGeometryConfig(const IGeometryVO* vo, ProjectorConfig::RenderDelegate renderCallback,
                                        float width, float height);
ProjectorConfig* GenerateBuildingConfig(const BuildingTypeVO* building, UXSprite* frameSprite);
ProjectorConfig* GenerateEquipmentConfig(EquipmentVO* equipment, UXSprite* frameSprite, bool closeup = false);
ProjectorConfig* GenerateEquipmentConfig(EquipmentVO* equipment, ProjectorConfig::RenderDelegate renderCallback,
                                         float width, float height);

// Equipment for a building is shown as the best level of it that the player has unlocked.
IGeometryVO* DetermineVOForEquipment(EquipmentVO* equipment);
// Empty for equipment that is not for a building.
std::string GetEquipmentBuildingShaderName(const EquipmentVO* equipment);
bool CanBeAnimated(const ProjectorConfig* config);

}  // namespace kelvos::ProjectorUtils
