#pragma once

#include "game/ui/framework/lists/GridLoadHelper.h"

namespace kelvos {

class PlanetVO;
class UXButton;
class UXCheckbox;
class UXElement;
class UXFactory;
class UXGrid;
class UXLabel;
class UXSprite;
class UXTexture;

// The planet filter of the leaderboards. No planet stands for all planets.
class PlanetSelectionDropDown final : public Object {
public:
    explicit PlanetSelectionDropDown(UXFactory* uxFactory);

    void Init();
    // Offers the planets that suit the tab, or hides the filter.
    void SetStatePlanetOptions(SocialTabs type);
    void SelectPlanet(PlanetVO* planet);
    PlanetVO* GetSelectedPlanet() const;
    std::string GetSelectedPlanetId() const;
    // For analytics.
    std::string GetSelectedPlanetTabName() const;
    void DestroyGrid();

    // The owner clears it when it goes away.
    Delegate<void(PlanetVO* planet)> PlanetSelectCallBack;

private:
    void InitPlanetOptionPlayerTab();
    void InitPlanetOptionTournamentTab();
    UXCheckbox* CloneOption(const std::string& itemUid, const std::string& text, bool selected);
    void AddPlanetButton(PlanetVO* planet, bool setSelected);
    void AddAllPlanetButton();
    void FitOptionsPanel();
    void SetSelectionAvailable(bool available);
    void TogglePlanetOptions();
    void NewPlanetOptionClicked(UXCheckbox* box, bool selected);
    void UpdateCurrentPlanetButton();

    Weak<UXFactory> uxFactory;
    Ref<PlanetVO> selectedPlanet;
    Ref<UXButton> currentPlanetBtn;
    Ref<UXLabel> currentPlanetBtnLabel;
    Ref<UXSprite> currentPlanetBtnBackground;
    Ref<UXTexture> currentPlanetBtnTexture;
    Ref<UXGrid> planetGrid;
    Ref<UXElement> planetOptionPanel;
    Ref<UXSprite> planetOptionPanelBackground;
};

}  // namespace kelvos
