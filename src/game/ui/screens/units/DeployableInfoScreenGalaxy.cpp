/*
 * Shows where an event unit can be won and takes the player there. The statistics panel calls the
 * setup or the hiding part on each redraw, depending on the unit. The setup hangs a tag with the
 * action and planet ids on the button, and the click handler reads that tag back. From there the
 * path splits by game state: from home the screens are closed and the galaxy is opened, while in
 * the galaxy the view moves and the covering screens are cleared away.
 */
#include "game/ui/screens/units/DeployableInfoScreen.h"

#include "game/board/BuildingLookupController.h"
#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/events/conflicts/TournamentTiersScreen.h"
#include "game/galaxy/CampaignScreenSection.h"
#include "game/galaxy/GalaxyPlanetController.h"
#include "game/galaxy/GalaxyViewController.h"
#include "game/galaxy/details/PlanetDetailsScreen.h"
#include "game/galaxy/details/PlanetLootTableScreen.h"
#include "game/player/values/ValueHolders.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/startup/states/HomeState.h"
#include "game/startup/states/MapStates.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/RecordInterfaces.h"
#include "game/staticdata/records/world/PlanetVO.h"
#include "game/staticdata/text/Lang.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXTexture.h"
#include "game/ui/framework/lists/UXGrid.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "game/ui/screens/ElementScope.h"
#include "game/ui/screens/ScreenHelpers.h"

namespace kelvos {

// The id list in the tag also fills the grid, so the button leads to the first planet shown there.
void DeployableInfoScreen::SetupAndEnableUnlockUnitGalaxyUI(IDeployableVO* unit) {
    auto* action = New<DeployableInfoActionButtonTag>(unit->EventButtonAction(), unit->EventButtonData());
    UXButton* button = ui.OnClick("BtnGalaxy", Bind(this, &DeployableInfoScreen::OnGoToGalaxyClicked), action);
    button->SetVisible(true);
    // It stays tappable without a navigation center, so that the tap can say what is missing.
    if (Service::BuildingLookupController->GetCurrentNavigationCenter()) {
        button->VisuallyEnableButton();
    } else {
        button->VisuallyDisableButton();
    }
    // A unit may come without these texts; an empty id gives an empty text without a lookup.
    const auto textOf = [this](const std::string& id) { return id.empty() ? "" : lang->Get(id); };
    ui.ShowText("LabelBtnGalaxy", textOf(unit->EventButtonString()));
    ui.Show("PanelPlanetAvailability");
    ui.SetText("LabelPlanetAvailability", textOf(unit->EventFeaturesString()));
    FillPlanetsUnlockGrid(action->DataList);
}

void DeployableInfoScreen::FillPlanetsUnlockGrid(const std::vector<std::string>& planetIds) {
    planetsUnlockGrid = ui.Grid("GridPlanetAvailability", "TemplatePlanet");
    // Each redraw comes through here, so the cards of the unit shown before must go first.
    planetsUnlockGrid->Clear();
    for (const std::string& planetId : planetIds) {
        const auto* planet = Service::StaticDataController->Get<PlanetVO>(planetId);
        // The count before adding is both the position and a suffix that keeps names unique: a
        // planet listed twice as the first two entries gets names ending in 0 and 1.
        const int index = planetsUnlockGrid->Count();
        const ElementScope card = ui.Item(Concat(planetId, index));
        // The clone has to exist before the card's texture and label can be reached by name.
        planetsUnlockGrid->AddItem(planetsUnlockGrid->CloneTemplateItem(card.Uid()), index);
        card.Texture("TextureAvailablePlanet")->LoadTexture(planet->LeaderboardButtonTexture());
        card.SetText("LabelAvailablePlanet", lang->Get(planet->LoadingScreenText()));
    }
    planetsUnlockGrid->RepositionItems();
}

void DeployableInfoScreen::HideUnlockUnitGalaxyUI() {
    ui.HideAll({"BtnGalaxy", "LabelBtnGalaxy", "PanelPlanetAvailability"});
}

void DeployableInfoScreen::OnGoToGalaxyClicked(UXButton* button) {
    // Sent ahead of the checks, so a tap that leads nowhere is reported too.
    Service::EventManager->SendEvent(EventId::UnitInfoGoToGalaxy, currentLevel->Uid());
    if (!Service::BuildingLookupController->GetCurrentNavigationCenter()) {
        ScreenHelpers::ShowError("PLANETS_PLAY_BUILD_PC");
        return;
    }
    const auto* action = button->Tag.As<DeployableInfoActionButtonTag>();
    // The first id is read below, so an empty list has to end here.
    if (action->DataList.empty()) {
        return;
    }
    if (Service::GameStateMachine->IsIn<HomeState>()) {
        Service::ScreenController->CloseAll();
        GoToGalaxyFromHomeState(action->ActionId, action->DataList.front());
    } else if (Service::GameStateMachine->IsIn<GalaxyState>()) {
        GoToGalaxyFromGalaxyState(action->ActionId, action->DataList.front());
    } else {
        Service::Logger->Error("Attempt to go to galaxy from invalide state " +
                               TypeId::Of(Service::GameStateMachine->CurrentState()).Name());
    }
}

// An action that is neither of the two closes the screen and navigates nowhere.
void DeployableInfoScreen::GoToGalaxyFromHomeState(const std::string& action, const std::string& planetUid) {
    Close({});
    if (action == GO_TO_PLANET_ACTION) {
        Service::GalaxyViewController->GoToPlanetView(planetUid, CampaignScreenSection::Main);
    } else if (action == GO_TO_GALAXY_ACTION) {
        Service::GalaxyViewController->GoToGalaxyView(planetUid);
    }
}

// The view moves to the planet whatever the action is; the action decides what happens to the
// screens on top. A planet link closes the loot table if it is open, and a galaxy link lets the
// open details screen lead back to the galaxy.
void DeployableInfoScreen::GoToGalaxyFromGalaxyState(const std::string& action, const std::string& planetUid) {
    ScreenController* screens = Service::ScreenController;
    CloseNoTransition({});
    Service::GalaxyViewController->TransitionToPlanet(Service::GalaxyPlanetController->GetPlanet(planetUid), true);
    if (auto* tiers = screens->GetHighestLevelScreen<TournamentTiersScreen>()) {
        tiers->CloseNoTransition({});
    }
    auto* lootTable = screens->GetHighestLevelScreen<PlanetLootTableScreen>();
    auto* details = screens->GetHighestLevelScreen<PlanetDetailsScreen>();
    if (action == GO_TO_PLANET_ACTION && lootTable) {
        lootTable->CloseNoTransition({});
    } else if (action == GO_TO_GALAXY_ACTION && details) {
        details->GoToGalaxyFromPlanetScreen();
    }
}

}  // namespace kelvos
