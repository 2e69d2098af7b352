/*
 * Sends a player's application, with a message, to the squad given at construction. A click with
 * valid input sends at once or, when the player already has a squad, opens a yes/no modal whose
 * answer leads to SendRequest or OnCancel. The callback and its cookie travel inside the message
 * on sending and are called with false on cancelling, so the opener hears of both.
 */
#include "game/squads/screens/SquadJoinRequestScreen.h"

#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/squads/SquadMsgUtils.h"
#include "game/squads/records/Squad.h"
#include "game/staticdata/text/Lang.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXInput.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "game/ui/framework/screens/YesNoScreen.h"

namespace kelvos {

SquadJoinRequestScreen::SquadJoinRequestScreen(Squad* squad, SquadController::ActionCallback callback,
                                               const Cookie& cookie)
    : squad(squad), callback(std::move(callback)), cookie(cookie) {}

void SquadJoinRequestScreen::OnScreenLoaded() {
    AbstractSquadRequestScreen::OnScreenLoaded();
    requestLabel->SetText(lang->Get("APPLY_REQUEST", squad ? squad->SquadName : std::string()));
    instructionsLabel->SetText(lang->Get("SQUAD_JOIN_REQUEST_INFO"));
    input->InitText(lang->Get("APPLY_REQUEST_DEFAULT"));
    if (CloseButton) {
        CloseButton->OnClicked = Bind(this, &SquadJoinRequestScreen::OnCancel);
    }
    // Going back runs the same handler as the close button, so leaving that way also reports false
    // to the callback.
    CurrentBackDelegate = Bind(this, &SquadJoinRequestScreen::OnCancel);
}

void SquadJoinRequestScreen::OnClicked(UXButton*) {
    if (!CheckForValidInput()) {
        return;
    }
    const Squad* current = Service::SquadController->StateManager->GetCurrentSquad();
    if (!current) {
        SendRequest();
        return;
    }
    const std::string appliedName = squad ? squad->SquadName : std::string();
    const std::string appliedId = squad ? squad->SquadID : std::string();
    YesNoScreen::ShowModal(lang->Get("ALERT"), lang->Get("APPLY_LEAVE_SQUAD_ALERT", appliedName, current->SquadName),
                           false, lang->Get("APPLY_CTA"), lang->Get("ACCOUNT_CONFLICT_CONFIRM_CANCEL"),
                           Bind(this, &SquadJoinRequestScreen::OnLeaveConfirmed), {});
    Service::EventManager->SendEvent(EventId::UISquadLeaveConfirmation, Concat(current->SquadID, "|apply|", appliedId));
}

void SquadJoinRequestScreen::OnLeaveConfirmed(const Cookie& result, const Cookie&) {
    // A result that holds nothing is the player's refusal, and it ends the whole application, not
    // just the question.
    if (result.IsNothing()) {
        OnCancel(nullptr);
        return;
    }
    SendRequest();
}

void SquadJoinRequestScreen::SendRequest() {
    Service::EventManager->SendEvent(EventId::SquadEdited);
    // An emptied input sends the same default text that OnScreenLoaded gave it, so the message is
    // not blank.
    const std::string text = input->Text().empty() ? lang->Get("APPLY_REQUEST_DEFAULT") : input->Text();
    Service::SquadController->TakeAction(
        SquadMsgUtils::CreateApplyToJoinSquadMessage(squad ? squad->SquadID : std::string(), text, callback, cookie));
    Service::ScreenController->CloseAll();
}

void SquadJoinRequestScreen::OnCancel(UXButton* pressed) {
    if (callback) {
        callback(false, cookie);
    }
    ClosableScreen::OnCloseButtonClicked(pressed);
}

}  // namespace kelvos
