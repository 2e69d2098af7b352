/*
 * Takes the asset name straight from the building's record, so that pointer is dereferenced during
 * construction and must not be null.
 */
#include "game/board/components/BuildingComponent.h"

#include "game/player/Building.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"

namespace kelvos {

BuildingComponent::BuildingComponent(BuildingTypeVO* buildingType, Building* buildingTO)
    : AssetComponent(buildingType->AssetName()), BuildingType(buildingType), BuildingTO(buildingTO) {}

}  // namespace kelvos
