#pragma once

#include "game/galaxy/CampaignScreenSection.h"
#include "game/ui/framework/screens/ClosableScreen.h"

namespace kelvos {

class CampaignVO;
class JewelControl;
class Planet;
class PlanetDetailsChaptersViewModule;
class PlanetDetailsFeaturedViewModule;
class PlanetDetailsLargeObjectivesViewModule;
class PlanetDetailsMissionViewModule;
class PlanetDetailsObjectivesViewModule;
class PlanetDetailsPlanetInfoViewModule;
class PlanetDetailsPvEViewModule;
class PlanetDetailsPvPViewModule;
class PlanetDetailsRelocateViewModule;
class PlanetVO;
class TournamentVO;
class UXButton;

// Everything the player can do with one planet, laid over the galaxy once the camera has flown there.
// It is a thin host: the panels share its layout, "gui_planet_view", and it calls them in fixed orders.
class PlanetDetailsScreen final : public ClosableScreen {
public:
    // With `automaticallyTransition` the screen starts the camera's flight itself once it has loaded.
    PlanetDetailsScreen(Planet* planet, bool automaticallyTransition);

    bool AllowGarbageCollection() const override;
    void OnScreenLoaded() override;
    void InitButtons() override;
    void HandleClose(UXButton* button) override;
    void Close(const Cookie& modalResult) override;
    void OnDestroyElement() override;

    // Only the galaxy view picks another planet; panels pass the current one to refresh the screen.
    void UpdateCurrentPlanet(Planet* planet);
    void Transition();
    void GoToMainSelectScreen();
    void CloseSubScreenAndReturnToMainSelect();
    void GoToGalaxyFromPlanetScreen();
    void GoToAllCampaigns();
    void SelectCampaign(CampaignVO* campaignType);
    void UpdatePvpPanel(bool showTournamentRating, TournamentVO* tournamentVO);

    void AnimateShowUI();
    void AnimateHideUI();
    void ShowObjectivesUI();
    void HideObjectivesUI();
    void ShowPlanetInfoUI();
    void HidePlanetInfoUI();

    // The camera distance at which an object of that height fills the planet's frame in the layout.
    float GetPlanetFrustumDistance(float height);
    // The turn of the camera that moves the planet from the middle of the screen into that frame.
    Quat GetTransitionLookOffset();

    Ref<Planet> CurrentPlanet;
    Ref<PlanetVO> viewingPlanetVO;
    CampaignScreenSection currentSection = CampaignScreenSection::Main;
    // Keeps a second tap from opening the objectives again while they slide in.
    bool ShowingObjectivesUI = false;

    Ref<PlanetDetailsChaptersViewModule> chaptersView;
    Ref<PlanetDetailsFeaturedViewModule> featuredView;
    Ref<PlanetDetailsMissionViewModule> pveView;
    Ref<PlanetDetailsPvEViewModule> pveHomeView;
    Ref<PlanetDetailsObjectivesViewModule> objectivesView;
    Ref<PlanetDetailsLargeObjectivesViewModule> largeObjectivesView;
    Ref<PlanetDetailsPvPViewModule> pvpView;
    Ref<PlanetDetailsPlanetInfoViewModule> planetInfoView;
    Ref<PlanetDetailsRelocateViewModule> relocateView;

private:
    static constexpr float ANIM_DELAY = 0.2f;

    void InitElements();
    bool HasElementsAndPlanet() const;
    void SlideOverviewAway(const std::string& trigger);
    void OnAnimDelay();
    void EnterSideView();
    void LeaveSideView();
    void ClosePanels();
    void OnPlanetStepClicked(bool next);
    void ButtonPlanetActionClicked(UXButton* button);

    bool autoTransition;
    // Between OnScreenLoaded and the destruction. The screen can be closed before it has loaded.
    bool elementsReady = false;
    bool largeObjectivesShowing = false;
    bool planetDetailsShowing = false;
    uint32_t animDelayTimerId = 0;
    Ref<UXElement> planetDetailsTop;
    Ref<UXElement> planetDetailsBottom;
    Ref<JewelControl> galaxyJewel;
};

}  // namespace kelvos
