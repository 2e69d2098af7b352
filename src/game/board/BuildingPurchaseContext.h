#pragma once

namespace kelvos {

class BuildingTypeVO;
class PlanetVO;

namespace GameUtils {

// The text that tells the server and analytics what a building payment was for, such as
// "turret|cross|mortar|3|rocket".
std::string GetBuildingPurchaseContext(BuildingTypeVO* nextType, BuildingTypeVO* currentType, bool isUpgrade,
                                       bool isSwap, PlanetVO* selectedPlanet = nullptr);

}  // namespace GameUtils

}  // namespace kelvos
