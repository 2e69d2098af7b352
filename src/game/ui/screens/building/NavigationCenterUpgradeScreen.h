/*
 * Declares a building screen that offers planets as checkbox cards in a grid and has handlers for
 * confirmed, paid and instant upgrades. There are two ways in: a selected building alone, or a
 * building with a building type and a callback for the tutorial. The inherited reqMet and the
 * tutorial flag together decide whether a planet can be picked. The grid, the timer label and the
 * cards are kept as members, so the slot setup, selection and frame handlers can share them.
 */
#pragma once

#include "game/core/time/TimeObservers.h"
#include "game/ui/screens/building/BuildingInfoScreen.h"

namespace kelvos {

class AlertScreen;
class BuildingTypeVO;
class PlanetVO;
class SmartEntity;
class UXButton;
class UXCheckbox;
class UXGrid;
class UXLabel;

// Picks the planet that the next level of the navigation center unlocks.
class NavigationCenterUpgradeScreen final : public BuildingInfoScreen, public virtual IViewFrameTimeObserver {
public:
    explicit NavigationCenterUpgradeScreen(SmartEntity* selectedBuilding);
    // Tutorial mode: picks the first planet while the building is being placed. The callback gets
    // (true, the planet), or nothing at all when the player backs out.
    NavigationCenterUpgradeScreen(SmartEntity* selectedBuilding, BuildingTypeVO* buildingTypeVO,
                                  Delegate<void(const Cookie&, const Cookie&)> callback);

    void OnCreated() override;
    void OnDestroyElement() override;
    void OnViewFrameTime(float dt) override;

    void ActivateHighlight();
    void DeactivateHighlight();

private:
    static constexpr int NO_RADIO_GROUP = 0;
    // Must differ from NO_RADIO_GROUP, so that a grouped card can be told from an ungrouped one.
    static constexpr int PLANET_RADIO_GROUP = 55;

    void InitGroups() override;
    void InitLabels() override;
    void InitButtons() override;
    void OnLoaded() override;
    void HandleClose(UXButton* button) override;
    void OnPayMeForCurrencyResult(const Cookie& result, const Cookie& cookie) override;
    void OnPayMeForKobitResult(const Cookie& result, const Cookie& cookie) override;
    void OnPostUpgradeButtonClicked() override;
    void ConfirmUpgrade() override;
    void OnInstantUpgradeButtonClicked(UXButton* button) override;
    void HandleInstantUpgradeRequest() override;

    // The tutorial overrides unmet requirements: with reqMet false and tutorialMode true this
    // still returns true. With both false no planet can be picked.
    bool CanPickPlanet() const { return reqMet || tutorialMode; }
    void InitPlanetSlots();
    void AddPlanetCard(PlanetVO* planet);
    void InitUpgradePlanetSlider(int sliderIndex);
    void PlanetSelected(UXCheckbox* card, bool selected);
    std::string ConflictTimerText() const;
    AlertScreen* AskToUnlockPlanet(const std::string& messageId);
    void OnTutorialConfirmClicked();
    void OnConfirmation(const Cookie& result, const Cookie& cookie);
    void ViewGalaxyMapClicked();

    // While this is false, CanPickPlanet depends on reqMet alone.
    bool tutorialMode = false;
    Ref<BuildingTypeVO> placedLevel;
    Delegate<void(const Cookie&, const Cookie&)> callback;
    Ref<UXGrid> selectPlanetGrid;
    Ref<UXLabel> labelUnlockPlanetTimer;
    std::vector<Ref<UXCheckbox>> unlockablePlanetList;
};

}  // namespace kelvos
