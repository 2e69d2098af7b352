#pragma once

#include "game/ui/framework/screens/ClosableScreen.h"
#include "game/ui/screens/ElementScope.h"

namespace kelvos {

class BuildingTypeVO;
class TroopTooltipHelper;
class UXButton;
class UXElement;
class UXInput;
class UXLabel;

// A dialog that sends a one-line message to the squad: a troop request, an application to join, a shared replay.
class AbstractSquadRequestScreen : public ClosableScreen {
protected:
    AbstractSquadRequestScreen();

    void OnScreenLoaded() override;
    void InitButtons() override;
    void OnDestroyElement() override;
    // The title with the perks button, or the one that says perks apply to the building.
    virtual void SetupPerksButton(BuildingTypeVO* building);
    // The send action, from the send and the pay buttons alike.
    virtual void OnClicked(UXButton* button) = 0;

    // Tells the player when the word filter objects to the text.
    bool CheckForValidInput();

    const ElementScope ui{this};
    Ref<TroopTooltipHelper> troopTooltipHelper;
    Ref<UXLabel> instructionsLabel;
    Ref<UXInput> input;
    Ref<UXButton> button;
    Ref<UXLabel> buttonLabel;
    Ref<UXButton> costButton;
    Ref<UXLabel> requestLabel;
    Ref<UXElement> troopsPanel;
    Ref<UXLabel> troopsLabel;
    Ref<UXLabel> requestPerksLabel;
    Ref<UXLabel> instructionsPerksLabel;

private:
    void OnPerksButtonClicked(UXButton* perksButton);
};

}  // namespace kelvos
