/*
 * Takes a click on a join button through to its end: a direct join, an application, or leaving the
 * present squad and then joining. JoinSquad picks the path, and the later steps run as callbacks
 * that share the stored squad and source. The button is disabled when a path starts and enabled
 * again when the player declines or a join or application fails. The spinner shown before a leave
 * or join is hidden by the callback that ends the chain.
 */
#include "game/squads/screens/SquadJoinActionModule.h"

#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/player/CurrentPlayer.h"
#include "game/squads/SquadController.h"
#include "game/squads/SquadMsgUtils.h"
#include "game/squads/SquadUtils.h"
#include "game/squads/records/Squad.h"
#include "game/squads/screens/SquadJoinRequestScreen.h"
#include "game/staticdata/text/Lang.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/screens/AlertScreen.h"
#include "game/ui/framework/screens/ProcessingScreen.h"
#include "game/ui/framework/screens/ScreenBase.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/framework/screens/YesNoScreen.h"
#include "game/ui/hud/HUD.h"
#include "game/ui/hud/overlays/MiscElementsManager.h"

namespace kelvos {

namespace {

constexpr float INFO_TEXT_SHOW_SECONDS = 1.0f;
constexpr float INFO_TEXT_FADE_SECONDS = 5.0f;

}  // namespace

SquadJoinActionModule::SquadJoinActionModule(Squad* squad, ScreenBase* screen, UXButton* button)
    : squad(squad), screen(screen), button(button) {}

// The later steps read this field when they run, not a copy taken at the click.
void SquadJoinActionModule::SetSquad(Squad* newSquad) {
    squad = newSquad;
}

void SquadJoinActionModule::JoinSquad(const std::string& source) {
    if (!squad) {
        return;
    }
    // Kept in a field because the join message may go out only after a leave has been answered.
    biSource = source;
    Squad* currentSquad = Service::SquadController->StateManager->GetCurrentSquad();
    UXButton* joinButton = button.Get();
    // A button that only looks disabled still delivers clicks, and the player is then told why
    // joining is not possible, if a reason was given.
    if (joinButton && joinButton->VisuallyDisabled) {
        std::optional<std::string> reason;
        SquadUtils::CanCurrentPlayerJoinSquad(Service::CurrentPlayer, currentSquad, squad, Service::Lang, reason);
        if (reason) {
            ShowInfoText(*reason);
        }
        return;
    }
    if (joinButton) {
        // Disabled before any dialog or request, so a second click cannot start a second one.
        joinButton->SetEnabled(false);
    }
    Service::EventManager->SendEvent(EventId::SquadNext);

    // Comes before the look at the current squad, so applying does not require leaving it first.
    if (squad->InviteType != 1) {
        Service::ScreenController->AddScreen(
            New<SquadJoinRequestScreen>(squad, Bind(this, &SquadJoinActionModule::OnApplyToSquadComplete), Cookie()));
        return;
    }
    if (!currentSquad) {
        ProcessingScreen::Show();
        ActualJoinSquad();
        return;
    }
    if (SquadUtils::CanLeaveSquad()) {
        Lang* lang = Service::Lang;
        YesNoScreen::ShowModal(lang->Get(ALERT),
                               lang->Get(JOIN_LEAVE_SQUAD_ALERT, currentSquad->SquadName, squad->SquadName), false,
                               lang->Get(JOIN_CTA), lang->Get(ACCOUNT_CONFLICT_CONFIRM_CANCEL),
                               Bind(this, &SquadJoinActionModule::OnLeaveAndJoinSquad), Cookie(squad.Get()));
        // For squads with the IDs "a1" and "b2" the event carries "a1|join|b2".
        Service::EventManager->SendEvent(EventId::UISquadLeaveConfirmation,
                                         Concat(currentSquad->SquadID, "|join|", squad->SquadID));
        return;
    }
    // The button stays disabled: nothing the player does here changes the war.
    AlertScreen::ShowModal(false, std::nullopt, Service::Lang->Get(IN_WAR_CANT_LEAVE_SQUAD), {}, {}, true);
}

// Expects a squad to be set and the spinner to be up already; OnJoinComplete takes it down.
void SquadJoinActionModule::ActualJoinSquad() {
    Service::SquadController->TakeAction(SquadMsgUtils::CreateJoinSquadMessage(
        squad->SquadID, biSource, Bind(this, &SquadJoinActionModule::OnJoinComplete), Cookie()));
}

void SquadJoinActionModule::OnJoinComplete(bool success, const Cookie&) {
    // Hidden before the screen check, so the spinner goes away even if the screen was closed in
    // the meantime.
    ProcessingScreen::Hide();
    if (!ScreenLives()) {
        return;
    }
    if (success) {
        OnSquadJoined();
    } else {
        EnableButton();
    }
}

void SquadJoinActionModule::OnLeaveAndJoinSquad(const Cookie& result, const Cookie&) {
    // An empty result means the player declined. Nothing has been sent yet, so enabling the button
    // is enough.
    if (!result) {
        EnableButton();
        return;
    }
    ProcessingScreen::Show();
    Service::SquadController->TakeAction(
        SquadMsgUtils::CreateLeaveSquadMessage(Bind(this, &SquadJoinActionModule::OnLeaveComplete), Cookie()));
}

void SquadJoinActionModule::OnLeaveComplete(bool success, const Cookie&) {
    if (success) {
        // The spinner stays up here, covering both the leave and the join that follows it.
        ActualJoinSquad();
        return;
    }
    // The squad service has said why; the spinner must not outlive the question.
    ProcessingScreen::Hide();
    CloseScreen();
}

void SquadJoinActionModule::OnApplyToSquadComplete(bool success, const Cookie&) {
    if (!success) {
        EnableButton();
        return;
    }
    // The button stays disabled after a successful application.
    ShowInfoText(Service::Lang->Get(APPLY_TO_SQUAD_CONFIRMATION, squad->SquadName));
}

void SquadJoinActionModule::OnSquadJoined() {
    ShowInfoText(Service::Lang->Get(JOIN_SQUAD_CONFIRMATION, squad ? squad->SquadName : std::string()));
    CloseScreen();
    HUD* hud = Service::UXController->HUD;
    hud->RefreshPlayerSocialInformation();
    hud->UpdateSquadJewelCount();
}

void SquadJoinActionModule::ShowInfoText(const std::string& text) {
    Service::UXController->MiscElementsManager->ShowPlayerInstructions(text, INFO_TEXT_SHOW_SECONDS,
                                                                       INFO_TEXT_FADE_SECONDS);
}

// A screen that is gone, hidden or closing counts as dead, and replies that arrive then leave its
// button alone.
bool SquadJoinActionModule::ScreenLives() const {
    ScreenBase* owner = screen.Get();
    return owner && owner->Visible() && !owner->IsClosing();
}

void SquadJoinActionModule::EnableButton() {
    UXButton* joinButton = button.Get();
    if (ScreenLives() && joinButton) {
        joinButton->SetEnabled(true);
    }
}

// Unlike ScreenLives, this does not ask for visibility, so a hidden screen is closed too, but one
// already closing is not closed twice.
void SquadJoinActionModule::CloseScreen() {
    ScreenBase* owner = screen.Get();
    if (owner && !owner->IsClosing()) {
        owner->Close(Cookie());
    }
}

}  // namespace kelvos
