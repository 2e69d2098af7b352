#pragma once

namespace kelvos {

class BuildingTypeVO;
class ElementScope;
class UXGrid;

// Fills a grid with what a headquarters level unlocks: a card per kind of building, and a last
// one with the number of further turrets. The grid's template must already be set.
void AddUnlockedBuildingCards(const ElementScope& screen, UXGrid* grid, BuildingTypeVO* headquarters);

}  // namespace kelvos
