/*
 * Carries a geometry together with what is needed to show it, either a projector, a tooltip text
 * or an asset name. Each constructor fills only the members for its kind of request and takes a
 * battle, an armory or neither, while Init can turn an existing tag into any of these kinds.
 */
#include "game/player/values/GeometryTag.h"

#include "game/player/BattleEntry.h"
#include "game/player/inventory/ActiveArmory.h"
#include "game/staticdata/records/RecordInterfaces.h"
#include "game/views/camera/projectors/ProjectorConfig.h"

namespace kelvos {

GeometryTag::GeometryTag(IGeometryVO* geometry, ProjectorConfig* projector, BattleEntry* battle)
    : geometry(geometry), projector(projector), battle(battle) {}

GeometryTag::GeometryTag(IGeometryVO* geometry, ProjectorConfig* projector, ActiveArmory* armory)
    : geometry(geometry), projector(projector), armory(armory) {}

GeometryTag::GeometryTag(IGeometryVO* geometry, const std::string& tooltipText, BattleEntry* battle)
    : geometry(geometry), tooltipText(tooltipText), battle(battle) {}

GeometryTag::GeometryTag(IGeometryVO* geometry, const std::string& assetName)
    : geometry(geometry), assetName(assetName) {}

void GeometryTag::Init(IGeometryVO* newGeometry, ProjectorConfig* newProjector, const std::string& newAssetName,
                       const std::string& newTooltipText, BattleEntry* newBattle, ActiveArmory* newArmory) {
    // Every member is overwritten, empty arguments included, so nothing of the earlier request
    // survives in a reused tag.
    geometry = newGeometry;
    projector = newProjector;
    assetName = newAssetName;
    tooltipText = newTooltipText;
    battle = newBattle;
    armory = newArmory;
}

}  // namespace kelvos
