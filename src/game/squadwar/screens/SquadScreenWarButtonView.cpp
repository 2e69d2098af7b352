/*
 * Turns the current war status, the player's squad role and the highest headquarters level into
 * one button state, and acts on its click. The elements are looked up when the screen loads; a
 * refresh before that does nothing. The click reads the status afresh instead of relying on the
 * caption last shown, so a phase that changed since the last refresh leads to the action of the
 * new phase.
 */
#include "game/squadwar/screens/SquadScreenWarButtonView.h"

#include "game/board/BuildingLookupController.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/player/GameConstants.h"
#include "game/squads/SquadController.h"
#include "game/squads/records/Squad.h"
#include "game/squads/screens/SquadSlidingScreen.h"
#include "game/squadwar/SquadWarManager.h"
#include "game/squadwar/screens/SquadWarMatchMakeScreen.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/startup/states/HomeState.h"
#include "game/staticdata/text/Lang.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "game/ui/screens/ElementScope.h"

namespace kelvos {

SquadScreenWarButtonView::SquadScreenWarButtonView(SquadSlidingScreen* screen)
    : AbstractSquadScreenViewModule(screen) {}

void SquadScreenWarButtonView::OnScreenLoaded() {
    const ElementScope ui(screen.Get());
    btnStartWar = ui.OnClick("BtnStartWar", Bind(this, &SquadScreenWarButtonView::OnClickStartWarButton));
    labelBtnStartWar = ui.Label("LabelBtnStartWar");
    labelFilterBy = ui.Label("LabelFilterBy");
    labelChatTitle = ui.Label("LabelChatTitle");
}

bool SquadScreenWarButtonView::IsVisible() const {
    return btnStartWar && btnStartWar->Visible();
}

void SquadScreenWarButtonView::Tint(float r, float g, float b) const {
    btnStartWar->SetDefaultColor(r, g, b, 1.0f);
}

void SquadScreenWarButtonView::RefreshView() {
    if (!btnStartWar) {
        return;
    }
    SquadController* squads = Service::SquadController;
    SquadWarManager* war = squads->WarManager;
    const SquadRole role = squads->StateManager->Role;
    // Strictly above the minimum: a leader at the minimum itself is not offered the button.
    const bool mayLead =
        (role == SquadRole::Officer || role == SquadRole::Owner) &&
        Service::BuildingLookupController->GetHighestLevelHQ() > GameConstants::WAR_PARTICIPANT_MIN_LEVEL;

    const Squad* squad = squads->StateManager->GetCurrentSquad();
    // Set ahead of the early return below, so that the title follows the squad even for members
    // who may not start a war. Without a squad the name is filled with an empty string.
    labelChatTitle->SetText(lang->Get("SQUAD_CHAT_TITLE", squad ? squad->SquadName : std::string()));

    bool shown = false;
    // On the Advancement page, or away from home, shown stays false: the button goes and the
    // filter caption takes its place.
    if (squads->StateManager->SquadScreenState != SquadScreenState::Advancement &&
        Service::GameStateMachine->IsIn<HomeState>()) {
        if (war->GetCurrentStatus() == SquadWarStatusType::PhaseOpen) {
            if (!mayLead) {
                // The filter caption keeps whatever it showed before.
                btnStartWar->SetVisible(false);
                return;
            }
            // A search under way turns the button red and offers to cancel it. The other branches
            // set white again, so that the red of an earlier refresh does not linger.
            if (war->IsCurrentSquadMatchmaking()) {
                Tint(1.0f, 0.0f, 0.0f);
                labelBtnStartWar->SetText(lang->Get("WAR_BUTTON_CANCEL_MATCHMAKING"));
                shown = true;
            } else {
                Tint(1.0f, 1.0f, 1.0f);
                labelBtnStartWar->SetText(lang->Get("WAR_BUTTON_START_WAR"));
                shown = !war->MatchMakingPrepMode && war->CanStartSquadWar();
            }
        } else {
            Tint(1.0f, 1.0f, 1.0f);
            // Outside the open phase mayLead is not consulted, so members of any role can go to
            // the war.
            labelBtnStartWar->SetText(lang->Get("SQUAD_WAR_VIEW_WAR"));
            shown = true;
        }
    }
    btnStartWar->SetVisible(shown);
    labelFilterBy->SetVisible(!shown);
}

void SquadScreenWarButtonView::OnClickStartWarButton(UXButton*) {
    SquadWarManager* war = Service::SquadController->WarManager;
    SquadSlidingScreen* host = screen.Get();
    if (war->GetCurrentStatus() != SquadWarStatusType::PhaseOpen) {
        if (host) {
            host->InstantClose(false, {});
        }
        Service::EventManager->SendEvent(EventId::WarLaunchFlow);
        return;
    }
    if (war->IsCurrentSquadMatchmaking()) {
        // The matchmaking screen asks before it cancels.
        if (host) {
            host->AnimateClosed(false, {});
        }
        Service::ScreenController->AddScreen(New<SquadWarMatchMakeScreen>());
        return;
    }
    // Hidden at once, so that a second click cannot start the preparation again; the refresh below
    // then settles the button from MatchMakingPrepMode.
    btnStartWar->SetVisible(false);
    war->StartMatchMakingPreparation();
    if (host) {
        host->RefreshViews();
    }
}

}  // namespace kelvos
