/*
 * Shows a navigation center's hitpoints, its planet slots and its relocation stars as three bars,
 * above a grid of unlocked planets and locked slots. The Init methods set up the groups, labels,
 * buttons and picture, and OnLoaded then fills the bars and the grid from the building's level and
 * the current player. Nothing on this screen changes the player's planets. The upgrade screen
 * shares its two static helpers, one for planet pictures and one for the way to the galaxy map.
 */
#include "game/ui/screens/building/NavigationCenterInfoScreen.h"

#include "game/board/BuildingLookupController.h"
#include "game/board/SmartEntity.h"
#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/galaxy/GalaxyViewController.h"
#include "game/player/CurrentPlayer.h"
#include "game/squads/perks/PerkManager.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/world/PlanetVO.h"
#include "game/staticdata/text/Lang.h"
#include "game/staticdata/text/LangUtils.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/elements/UXSlider.h"
#include "game/ui/framework/elements/UXTexture.h"
#include "game/ui/framework/lists/UXGrid.h"
#include "game/ui/framework/screens/ScreenBase.h"
#include "game/ui/screens/ElementScope.h"
#include "game/ui/screens/ScreenHelpers.h"
#include "game/ui/screens/building/SliderControl.h"
#include "game/views/camera/projectors/GeometryProjector.h"
#include "game/views/camera/projectors/ProjectorUtils.h"
#include "game/views/world/GameUtilsViews.h"

namespace kelvos {

NavigationCenterInfoScreen::NavigationCenterInfoScreen(SmartEntity* selectedBuilding)
    : BuildingInfoScreen(selectedBuilding) {
    infoLabelType = BuildingInfoLabelType::InfoLabelBottom;
}

// The abbreviation is the only part that varies: "abc" gives "PlanetEnvIcon-abc". The upgrade
// screen uses the same name for its cards and dialogs, so a change here reaches those too.
std::string NavigationCenterInfoScreen::PlanetTextureName(PlanetVO* planet) {
    return "PlanetEnvIcon-" + planet->Abbreviation();
}

void NavigationCenterInfoScreen::ViewGalaxyMap(ScreenBase* from) {
    // The calling screen closes first and edit state ends before the view changes; the event goes
    // out last, after the switch was requested.
    from->CloseNoTransition({});
    GameUtils::ExitEditState();
    Service::GalaxyViewController->GoToGalaxyView();
    Service::EventManager->SendEvent(EventId::GalaxyOpenByInfoScreen);
}

void NavigationCenterInfoScreen::InitGroups() {
    BuildingInfoScreen::InitGroups();
    ui.Show("NavigationCenter");
    // Hidden after the base has set up its groups, so that this choice has the last word.
    ui.HideAll({"SelectPlanet", "Info"});
    if (Service::PerkManager->IsPerkAppliedToBuilding(buildingInfo)) {
        ui.Show("PerkEffectRelocation");
    }
}

void NavigationCenterInfoScreen::InitLabels() {
    BuildingInfoScreen::InitLabels();
    ui.Show("LowLayoutGroup");
    ui.SetText("LabelUpgradeUnlockPlanet", "");
    ui.ShowText("LabelUnlockPlanetTimer", "", false);
    labelViewGalaxyMap->SetText(lang->Get("s_ViewGalaxyMap"));
}

void NavigationCenterInfoScreen::InitButtons() {
    BuildingInfoScreen::InitButtons();
    ui.HideAll({"BuildingImage", "ButtonTutorialConfirm"});
    // The map button works only if the lookup finds a navigation center.
    buttonViewGalaxyMap->SetEnabled(Service::BuildingLookupController->HasNavigationCenter());
    buttonViewGalaxyMap->OnClicked = Bind(this, &NavigationCenterInfoScreen::ViewGalaxyMapClicked);
}

// Does not call the base: the picture is projected into the bottom frame instead, and the prestige
// flag there depends on the level shown.
void NavigationCenterInfoScreen::InitImages() {
    projector = ProjectorUtils::GenerateProjector(
        ProjectorUtils::GenerateBuildingConfig(buildingInfo, ui.Sprite("BldgImageBottomFrame")));
    ui.Hide("SpriteSquadSymbol");
    ui.Show("WidgetBottomFlagPrestige", buildingInfo->Prestige());
}

void NavigationCenterInfoScreen::OnLoaded() {
    constexpr int TOP_SLIDER_COUNT = 2;
    InitControls(TOP_SLIDER_COUNT);
    InitHitpoints(BOTTOM_BAR_1_INDEX);
    InitPlanetSlider(BOTTOM_BAR_2_INDEX);
    InitRelocationStarSlider(BOTTOM_BAR_3_INDEX);
    InitUnlockedPlanets();
}

SliderControl& NavigationCenterInfoScreen::ShowPlainBar(int sliderIndex) {
    SliderControl& bar = *sliders[sliderIndex];
    // ShowAll has to come before the two hides, since it would bring the comparison parts back.
    // What remains is a bar with a current value only.
    bar.ShowAll();
    bar.NextLabel->SetVisible(false);
    bar.NextSlider->SetVisible(false);
    return bar;
}

void NavigationCenterInfoScreen::InitPlanetSlider(int sliderIndex) {
    // One planet per level, and the home planet.
    const int planets = buildingInfo->Lvl() + 1;
    const int mostPlanets = maxBuildingInfo->Lvl() + 1;
    SliderControl& bar = ShowPlainBar(sliderIndex);
    bar.DescLabel->SetText(lang->Get("PLANETS_GNC_SLOTS"));
    bar.CurrentLabel->SetText(Concat(planets, "/", mostPlanets));
    bar.CurrentSlider->SetValue(ScreenHelpers::Fraction(planets, mostPlanets));
}

void NavigationCenterInfoScreen::InitRelocationStarSlider(int sliderIndex) {
    const int stars = Service::CurrentPlayer->GetDisplayRelocationStarsCount();
    const int required = Service::CurrentPlayer->GetRequiredRelocationStars();
    // With 2 of 5 stars the label reads "2/5" and the bar stands at 0.4. With 5 of 5 the label and
    // the star sprite disappear, the caption changes and the bar is full.
    const bool available = stars >= required;
    SliderControl& bar = ShowPlainBar(sliderIndex);
    bar.DescLabel->SetText(
        lang->Get(available ? "PLANETS_GNC_RELOCATION_STATUS_AVAILABLE" : "PLANETS_GNC_RELOCATION_STATUS"));
    bar.CurrentLabel->SetText(Concat(stars, "/", required));
    bar.CurrentLabel->SetVisible(!available);
    // A requirement below 1 also counts as full, which keeps a zero out of the division.
    bar.CurrentSlider->SetValue(available || required < 1 ? 1.0f : ScreenHelpers::Fraction(stars, required));
    ui.Show("SpritepBar3MasteryStar", !available);
}

void NavigationCenterInfoScreen::InitUnlockedPlanets() {
    planetGrid = ui.Grid("TopUnlockItemsGrid", "TopUnlockItemsTemplate");
    for (const std::string& uid : Service::CurrentPlayer->UnlockedPlanets) {
        // The grid's current count serves as the order, so cards keep the sequence in which they
        // are added: unlocked planets first, locked slots after them.
        AddUnlockedPlanet(Service::StaticDataController->Get<PlanetVO>(uid), planetGrid->Count());
    }
    if (nextBuildingInfo) {
        // One locked slot for each level still to come: at level 3 of 5 the loop adds slots for
        // levels 4 and 5. At the highest level there is no next level and nothing is added.
        for (int level = nextBuildingInfo->Lvl(); level <= maxBuildingInfo->Lvl(); ++level) {
            AddLockedSlot(level, planetGrid->Count());
        }
    }
    planetGrid->RepositionItems();
    planetGrid->SetIsScrollable(true);
    planetGrid->ScrollToItem(0);
}

void NavigationCenterInfoScreen::AddUnlockedPlanet(PlanetVO* planet, int order) {
    // The clone is made under the planet's uid before the lookups below, which find the card's
    // elements by that same uid.
    planetGrid->AddItem(planetGrid->CloneTemplateItem(planet->Uid()), order);
    const ElementScope card = ui.Item(planet->Uid());
    card.ShowText("LabelTopUnlockItemsCurrent", lang->Get("s_Current"),
                  Service::CurrentPlayer->IsCurrentPlanet(planet));
    card.Texture("TextureTopUnlockItemsImage")->LoadTexture(PlanetTextureName(planet));
    card.HideAll({"SpriteTopUnlockItemsLock", "LabelTopUnlockItemsLock"});
    card.SetText("LabelTopUnlockItemsName", LangUtils::GetPlanetDisplayName(planet));
    UXButton* button = card.Button("TopUnlockItemsCard");
    // The card cannot be clicked but should not look greyed out, so the enabled look is put back
    // after the button is disabled.
    button->SetEnabled(false);
    button->VisuallyEnableButton();
}

void NavigationCenterInfoScreen::AddLockedSlot(int level, int order) {
    // The level is part of the name, as in "NavCenter4Required", so that no two locked slots share
    // one.
    const ElementScope card = ui.Item(Concat("NavCenter", level, "Required"));
    planetGrid->AddItem(planetGrid->CloneTemplateItem(card.Uid()), order);
    card.HideAll({"LabelTopUnlockItemsName", "LabelTopUnlockItemsCurrent"});
    card.SetText("LabelTopUnlockItemsLock", lang->Get("PLANETS_GNC_UPGRADE_REQUIRED", level));
}

void NavigationCenterInfoScreen::ViewGalaxyMapClicked() {
    ViewGalaxyMap(this);
}

void NavigationCenterInfoScreen::OnDestroyElement() {
    // The cards are cleared and the grid released before the base destroys the screen they belong
    // to.
    ScreenHelpers::ClearList(planetGrid);
    planetGrid = nullptr;
    BuildingInfoScreen::OnDestroyElement();
}

}  // namespace kelvos
