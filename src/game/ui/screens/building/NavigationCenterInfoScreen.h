#pragma once

#include "game/ui/screens/building/BuildingInfoScreen.h"

namespace kelvos {

class PlanetVO;
class SliderControl;
class SmartEntity;
class UXGrid;

// The navigation center: the planets it has opened, the slots still locked and the stars towards a relocation.
class NavigationCenterInfoScreen final : public BuildingInfoScreen {
public:
    explicit NavigationCenterInfoScreen(SmartEntity* selectedBuilding);

    void OnDestroyElement() override;

    static std::string PlanetTextureName(PlanetVO* planet);
    // Leaves a navigation center screen for the galaxy map.
    static void ViewGalaxyMap(ScreenBase* from);

private:
    void InitGroups() override;
    void InitLabels() override;
    void InitButtons() override;
    void InitImages() override;
    void OnLoaded() override;

    SliderControl& ShowPlainBar(int sliderIndex);
    void InitPlanetSlider(int sliderIndex);
    void InitRelocationStarSlider(int sliderIndex);
    void InitUnlockedPlanets();
    void AddUnlockedPlanet(PlanetVO* planet, int order);
    void AddLockedSlot(int level, int order);
    void ViewGalaxyMapClicked();

    Ref<UXGrid> planetGrid;
};

}  // namespace kelvos
