#pragma once

namespace kelvos {

class ActiveArmory;
class BattleEntry;
class IGeometryVO;
class ProjectorConfig;

// The cookie with which a view asks for a thing's skin. The skin service rewrites it in place.
class GeometryTag final : public Object {
public:
    Ref<IGeometryVO> geometry;
    Ref<ProjectorConfig> projector;
    std::string assetName;
    std::string tooltipText;
    Ref<BattleEntry> battle;  // decides the skins in force; else the armory does
    Ref<ActiveArmory> armory;

    GeometryTag(IGeometryVO* geometry, ProjectorConfig* projector, BattleEntry* battle);
    GeometryTag(IGeometryVO* geometry, ProjectorConfig* projector, ActiveArmory* armory);
    GeometryTag(IGeometryVO* geometry, const std::string& tooltipText, BattleEntry* battle);
    GeometryTag(IGeometryVO* geometry, const std::string& assetName);

    void Init(IGeometryVO* newGeometry, ProjectorConfig* newProjector, const std::string& newAssetName,
              const std::string& newTooltipText, BattleEntry* newBattle, ActiveArmory* newArmory);
};

}  // namespace kelvos
