/*
 * Runs a drop-down that narrows a leaderboard to one planet. Init looks up the widgets and has to
 * come first, as most other methods use them unchecked. SetStatePlanetOptions then refills the
 * grid to suit a tab, and each planet's option carries its record in Tag. A click and a call to
 * SelectPlanet both end in NewPlanetOptionClicked, which stores the planet in selectedPlanet,
 * closes the panel, redraws the button and tells the owner through PlanetSelectCallBack.
 */
#include "game/ui/framework/controls/PlanetSelectionDropDown.h"

#include "game/core/Service.h"
#include "game/economy/rules/PlanetUtils.h"
#include "game/events/TournamentController.h"
#include "game/player/CurrentPlayer.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/events/TournamentRecords.h"
#include "game/staticdata/records/world/PlanetVO.h"
#include "game/staticdata/text/Lang.h"
#include "game/staticdata/text/LangUtils.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXCheckbox.h"
#include "game/ui/framework/elements/UXElement.h"
#include "game/ui/framework/elements/UXFactory.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/elements/UXSprite.h"
#include "game/ui/framework/elements/UXTexture.h"
#include "game/ui/framework/lists/UXGrid.h"

namespace kelvos {

PlanetSelectionDropDown::PlanetSelectionDropDown(UXFactory* uxFactory) : uxFactory(uxFactory) {}

void PlanetSelectionDropDown::Init() {
    selectedPlanet = nullptr;
    currentPlanetBtn = uxFactory->GetElement<UXButton>("BtnPlanetFilter");
    currentPlanetBtnLabel = uxFactory->GetElement<UXLabel>("LabelBtnPlanetFilter");
    currentPlanetBtnBackground = uxFactory->GetElement<UXSprite>("SpriteBtnPlanetFilterSymbol");
    currentPlanetBtnTexture = uxFactory->GetElement<UXTexture>("TextureBtnPlanetFilterSymbol");
    planetGrid = uxFactory->GetElement<UXGrid>("PlanetFilterGrid");
    planetOptionPanel = uxFactory->GetElement<UXElement>("PlanetFilterOptions");
    planetOptionPanelBackground = uxFactory->GetElement<UXSprite>("SpritePlanetFilterBg");

    currentPlanetBtn->OnClicked = Bind(this, &PlanetSelectionDropDown::TogglePlanetOptions);
    // Options are cloned from this item, so it has to be set before a tab fills the grid.
    planetGrid->SetTemplateItem("BtnPlanet");
    planetOptionPanel->SetVisible(false);
    UpdateCurrentPlanetButton();
    // Stays hidden until SetStatePlanetOptions is given a tab that has a filter.
    currentPlanetBtn->SetVisible(false);
}

void PlanetSelectionDropDown::SetStatePlanetOptions(SocialTabs type) {
    if (type == SocialTabs::Leaders) {
        InitPlanetOptionPlayerTab();
    } else if (type == SocialTabs::Tournament) {
        InitPlanetOptionTournamentTab();
    }
    // Other tabs leave the options and the selection as they were and only hide the filter. The
    // button is redrawn last because filling the options can change selectedPlanet.
    SetSelectionAvailable(type == SocialTabs::Leaders || type == SocialTabs::Tournament);
    UpdateCurrentPlanetButton();
}

void PlanetSelectionDropDown::SetSelectionAvailable(bool available) {
    currentPlanetBtn->SetEnabled(available);
    currentPlanetBtn->SetVisible(available);
    // Closed even when the filter stays available, so that a change of tab does not leave the list
    // open.
    planetOptionPanel->SetVisible(false);
}

void PlanetSelectionDropDown::InitPlanetOptionPlayerTab() {
    planetGrid->Clear();
    planetGrid->SetVisible(true);
    // Each fill starts with no single planet, in step with the option that AddAllPlanetButton
    // marks as selected.
    selectedPlanet = nullptr;
    for (PlanetVO* planet : PlanetUtils::GetAllPlayerFacingPlanets()) {
        AddPlanetButton(planet, false);
    }
    AddAllPlanetButton();
    FitOptionsPanel();
}

// Preselects the player's own planet if it has a tournament, else the one whose tournament ends first.
void PlanetSelectionDropDown::InitPlanetOptionTournamentTab() {
    planetGrid->Clear();
    planetGrid->SetVisible(true);
    // Starts at the largest int so that the first tournament wins the comparison. With end times
    // 500, 300 and 300 the second is kept, since an equal time is not less.
    int soonestEnd = std::numeric_limits<int>::max();
    PlanetVO* ownPlanet = nullptr;
    for (const TournamentVO* tournament : TournamentController::GetAllLiveAndClosingTournaments()) {
        auto* planet = Service::StaticDataController->Get<PlanetVO>(tournament->PlanetId());
        if (tournament->EndTimestamp() < soonestEnd) {
            soonestEnd = tournament->EndTimestamp();
            selectedPlanet = planet;
        }
        const bool isOwn = Service::CurrentPlayer->IsCurrentPlanet(planet);
        // Keeps a match found earlier when later planets are not the player's own.
        ownPlanet = isOwn ? planet : ownPlanet;
        AddPlanetButton(planet, isOwn);
    }
    // Applied after the loop, so the player's own planet wins whatever the order of the
    // tournaments.
    if (ownPlanet) {
        selectedPlanet = ownPlanet;
    }
    FitOptionsPanel();
}

UXCheckbox* PlanetSelectionDropDown::CloneOption(const std::string& itemUid, const std::string& text, bool selected) {
    auto* option = Cast<UXCheckbox>(planetGrid->CloneTemplateItem(itemUid));
    // The rest of the class relies on OnSelected and Selected, so a layout with another kind of
    // template fails here with a clear message instead of through a null pointer.
    if (!option) {
        throw std::logic_error("The template of the planet filter's options must be a toggle");
    }
    option->OnSelected = Bind(this, &PlanetSelectionDropDown::NewPlanetOptionClicked);
    option->Selected(selected);
    planetGrid->GetSubElement<UXLabel>(itemUid, "LabelBtnPlanet")->SetText(text);
    return option;
}

void PlanetSelectionDropDown::AddPlanetButton(PlanetVO* planet, bool setSelected) {
    const std::string& uid = planet->Uid();
    UXCheckbox* option = CloneOption(uid, LangUtils::GetPlanetDisplayName(planet), setSelected);
    // NewPlanetOptionClicked and SelectPlanet read the planet back from here.
    option->Tag = planet;
    // The symbol has both a sprite and a texture in the template. Planets show the texture.
    planetGrid->GetSubElement<UXSprite>(uid, "SpriteBtnPlanetSymbol")->SetVisible(false);
    planetGrid->GetSubElement<UXTexture>(uid, "TextureBtnPlanetSymbol")
        ->LoadTexture(planet->LeaderboardButtonTexture());
    planetGrid->AddItem(option, planet->Order());
}

void PlanetSelectionDropDown::AddAllPlanetButton() {
    constexpr int AFTER_ALL_PLANETS = 2000;
    // This option gets no planet in its Tag, which is how a click on it comes to clear the
    // selection. It sorts last as long as the Order of each planet is below 2000.
    planetGrid->AddItem(CloneOption("BtnAll", Service::Lang->Get("s_ShowAll"), true), AFTER_ALL_PLANETS);
}

void PlanetSelectionDropDown::FitOptionsPanel() {
    constexpr float MARGIN = 20.0f;
    // Grows the background with the options: 5 items in cells 60 high give 5 * 60 + 20 = 320. Call
    // it after the last AddItem, or the height misses the items added later.
    planetOptionPanelBackground->SetHeight(static_cast<float>(planetGrid->Count()) * planetGrid->CellHeight() + MARGIN);
    planetGrid->RepositionItems();
}

void PlanetSelectionDropDown::TogglePlanetOptions() {
    planetOptionPanel->SetVisible(!planetOptionPanel->Visible());
    planetGrid->RepositionItems();
}

void PlanetSelectionDropDown::NewPlanetOptionClicked(UXCheckbox* box, bool selected) {
    // A report of deselection is dropped, so only the option that becomes selected changes the
    // filter.
    if (!selected) {
        return;
    }
    // Gives null for an option without a planet.
    selectedPlanet = box->Tag.TryAs<PlanetVO>();
    planetOptionPanel->SetVisible(false);
    // The selection and the button are up to date before the owner's callback runs, so it can call
    // the getters.
    UpdateCurrentPlanetButton();
    PlanetSelectCallBack(selectedPlanet);
}

void PlanetSelectionDropDown::UpdateCurrentPlanetButton() {
    // The sprite and the texture take turns: one is shown for no planet, the other for a chosen
    // one.
    currentPlanetBtnBackground->SetVisible(!selectedPlanet);
    currentPlanetBtnTexture->SetVisible(selectedPlanet != nullptr);
    if (!selectedPlanet) {
        currentPlanetBtnLabel->SetText(Service::Lang->Get("s_ShowAll"));
        return;
    }
    currentPlanetBtnLabel->SetText(LangUtils::GetPlanetDisplayName(selectedPlanet));
    currentPlanetBtnTexture->LoadTexture(selectedPlanet->LeaderboardButtonTexture());
}

void PlanetSelectionDropDown::SelectPlanet(PlanetVO* planet) {
    if (!planet || !planetGrid) {
        return;
    }
    // Compares by Uid and passes over the option without a planet. If the current tab does not
    // offer the planet, nothing changes and the owner is not called.
    for (UXElement* item : planetGrid->GetElementList()) {
        const PlanetVO* offered = item->Tag.TryAs<PlanetVO>();
        if (auto* option = Cast<UXCheckbox>(item); option && offered && offered->Uid() == planet->Uid()) {
            option->Selected(true);
            // Called directly, so that the choice takes effect here without waiting for the
            // checkbox to report it.
            NewPlanetOptionClicked(option, true);
            return;
        }
    }
}

PlanetVO* PlanetSelectionDropDown::GetSelectedPlanet() const {
    return selectedPlanet;
}

std::string PlanetSelectionDropDown::GetSelectedPlanetId() const {
    // An empty id means that no single planet is chosen.
    return selectedPlanet ? selectedPlanet->Uid() : std::string();
}

std::string PlanetSelectionDropDown::GetSelectedPlanetTabName() const {
    return selectedPlanet ? Text::ToLower(selectedPlanet->PlanetBIName()) : "all";
}

void PlanetSelectionDropDown::DestroyGrid() {
    // The grid is null until Init has run, so this can be called earlier.
    if (planetGrid) {
        planetGrid->Clear();
    }
}

}  // namespace kelvos
