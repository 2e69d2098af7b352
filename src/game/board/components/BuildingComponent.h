#pragma once

#include "game/board/components/AssetComponent.h"

namespace kelvos {

class Building;
class BuildingTypeVO;

// Ties a building entity to its level's record and to its entry in the saved layout.
class BuildingComponent final : public AssetComponent {
public:
    BuildingComponent(BuildingTypeVO* buildingType, Building* buildingTO);

    Ref<BuildingTypeVO> BuildingType;
    Ref<Building> BuildingTO;
};

}  // namespace kelvos
