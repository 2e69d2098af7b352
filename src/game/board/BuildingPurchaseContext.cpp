/*
 * Builds one text out of the facts of a building payment, with "|" between the fields.
 */
#include "game/board/BuildingPurchaseContext.h"

#include "game/core/utils/StringUtils.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/world/PlanetVO.h"

namespace kelvos {

std::string GameUtils::GetBuildingPurchaseContext(BuildingTypeVO* nextType, BuildingTypeVO* currentType, bool isUpgrade,
                                                  bool isSwap, PlanetVO* selectedPlanet) {
    std::vector<std::string> parts = {StringUtils::ToLowerCaseUnderscoreSeperated(ToString(nextType->Type()))};
    // An optional field that does not apply leaves no empty slot, so later ones move up: a plain
    // purchase with no planet gives just type, building ID and level.
    if (selectedPlanet) {
        parts.push_back(selectedPlanet->PlanetBIName());
    }
    if (isUpgrade) {
        parts.emplace_back("upgrade");
    }
    if (isSwap) {
        parts.emplace_back("cross");
    }
    parts.push_back(nextType->BuildingID());
    parts.push_back(Concat(nextType->Lvl()));
    if (isSwap && currentType) {
        parts.push_back(currentType->BuildingID());
    }
    return Text::Join(parts, "|");
}

}  // namespace kelvos
