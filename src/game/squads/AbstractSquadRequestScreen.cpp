/*
 * Sets up the shared part of a squad message dialog: loading hides the optional parts, wires the
 * send button to the subclass's OnClicked and empties the text field.
 */
#include "game/squads/AbstractSquadRequestScreen.h"

#include "game/core/Service.h"
#include "game/squads/SquadServices.h"
#include "game/staticdata/text/Lang.h"
#include "game/staticdata/text/LangUtils.h"
#include "game/ui/framework/elements/UXInput.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/screens/AlertScreen.h"
#include "runtime/widgets/controls/TextInput.h"

namespace kelvos {

AbstractSquadRequestScreen::AbstractSquadRequestScreen() : ClosableScreen("gui_squad_request") {}

void AbstractSquadRequestScreen::OnScreenLoaded() {
    ui.HideAll({"InputFieldRequestMessageWar", "TitleGroupPerks", "LabelRequestTroops", "PanelCurrentTroops",
                "LabelCurrentTroops"});
    InitButtons();
    // Hidden above with the others, so a subclass that wants this label has to show it.
    requestLabel = ui.Label("LabelRequestTroops");
    input = GetElement<UXInput>("LabelInputNameSquad");
    input->SetText("");
    input->GetUIInputComponent()->Validator = LangUtils::OnValidateWNewLines;
}

void AbstractSquadRequestScreen::InitButtons() {
    ClosableScreen::InitButtons();
    ui.OnClick("BtnSend", Bind(this, &AbstractSquadRequestScreen::OnClicked));
    ui.SetText("LabelBtnSend", lang->Get("BUTTON_SEND"));
    ui.Hide("BtnFinishCost");
}

// OnClicked is left to the subclass, which has to call this before it sends; on false the alert is
// already up and the caller only needs to stop.
bool AbstractSquadRequestScreen::CheckForValidInput() {
    if (Service::ProfanityController->IsValid(input->Text())) {
        return true;
    }
    AlertScreen::ShowModal(false, std::nullopt, lang->Get("INVALID_TEXT"));
    return false;
}

}  // namespace kelvos
