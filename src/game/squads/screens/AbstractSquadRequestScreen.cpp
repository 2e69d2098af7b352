/*
 * Sets up the common parts of a squad message dialog: it looks up the controls, hides the optional
 * ones and routes the send and cost buttons to the subclass's OnClicked. OnScreenLoaded has to run
 * before the rest, because it fills the element members; CheckForValidInput, for one, reads input
 * without a null test.
 */
#include "game/squads/screens/AbstractSquadRequestScreen.h"

#include "game/core/Service.h"
#include "game/squads/ProfanityController.h"
#include "game/squads/perks/PerkManager.h"
#include "game/squads/perks/PerkViewController.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/text/Lang.h"
#include "game/staticdata/text/LangUtils.h"
#include "game/ui/framework/controls/TroopTooltipHelper.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXInput.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/screens/AlertScreen.h"
#include "runtime/widgets/controls/TextInput.h"

namespace kelvos {

AbstractSquadRequestScreen::AbstractSquadRequestScreen()
    : ClosableScreen("gui_squad_request"), troopTooltipHelper(New<TroopTooltipHelper>()) {}

void AbstractSquadRequestScreen::OnScreenLoaded() {
    ui.HideAll({"InputFieldRequestMessageWar", "TitleGroupPerks"});
    InitButtons();
    buttonLabel = ui.SetText("LabelBtnSend", lang->Get("BUTTON_SEND"));
    requestLabel = ui.Label("LabelRequestTroops");
    troopsPanel = ui.Element("PanelCurrentTroops");
    troopsLabel = ui.Label("LabelCurrentTroops");
    // These three start hidden, so a subclass that uses them must show them after this method has
    // run.
    requestLabel->SetVisible(false);
    troopsPanel->SetVisible(false);
    troopsLabel->SetVisible(false);
    instructionsLabel = ui.Label("LabelTroopIncrement");
    requestPerksLabel = ui.Label("LabelRequestTroopsPerks");
    instructionsPerksLabel = ui.Label("LabelTroopIncrementPerks");
    input = GetElement<UXInput>("LabelInputNameSquad");
    input->SetText("");
    // Text is checked in two stages: this validator sits on the input component, and
    // CheckForValidInput later puts the whole text through the word filter.
    input->GetUIInputComponent()->Validator = LangUtils::OnValidateWNewLines;
}

void AbstractSquadRequestScreen::InitButtons() {
    ClosableScreen::InitButtons();
    button = ui.OnClick("BtnSend", Bind(this, &AbstractSquadRequestScreen::OnClicked));
    // Both buttons share one handler, so an OnClicked that treats paying differently has to tell
    // them apart by its argument.
    costButton = ui.OnClick("BtnFinishCost", Bind(this, &AbstractSquadRequestScreen::OnClicked));
    costButton->SetVisible(false);
}

void AbstractSquadRequestScreen::SetupPerksButton(BuildingTypeVO* building) {
    // Both groups are set to the plain state first and swapped below if a perk applies, so a
    // repeated call still leaves exactly one title visible.
    ui.Show("TitleGroup");
    ui.Hide("TitleGroupPerks");
    // The building travels as the button's tag, which OnPerksButtonClicked reads back; a tag of
    // another type makes the click do nothing.
    ui.OnClick("btnPerksSquadRequest", Bind(this, &AbstractSquadRequestScreen::OnPerksButtonClicked), building);
    if (Service::PerkManager->IsPerkAppliedToBuilding(building)) {
        ui.Show("TitleGroupPerks");
        ui.Hide("TitleGroup");
    }
}

void AbstractSquadRequestScreen::OnPerksButtonClicked(UXButton* perksButton) {
    if (auto* building = perksButton->Tag.TryAs<BuildingTypeVO>()) {
        Service::PerkViewController->ShowActivePerksScreen(building);
    }
}

bool AbstractSquadRequestScreen::CheckForValidInput() {
    if (Service::ProfanityController->IsValid(input->Text(), false)) {
        return true;
    }
    // The alert does not stop a send by itself; the caller has to give up when it gets false.
    AlertScreen::ShowModal(false, std::nullopt, lang->Get("INVALID_TEXT"), {}, {}, true);
    return false;
}

void AbstractSquadRequestScreen::OnDestroyElement() {
    if (troopTooltipHelper) {
        troopTooltipHelper->Destroy();
        troopTooltipHelper = nullptr;
    }
    ClosableScreen::OnDestroyElement();
}

}  // namespace kelvos
