/*
 * Runs the waiting screen of a squad war search as a dialog with two states. The flag finalConfirm
 * picks the state: false shows the waiting text, true the question whether to cancel. The click
 * handlers set the flag and call Refresh, which derives the text and the buttons from it;
 * confirming closes the screen and leaves the cancelling to the war manager.
 */
#include "game/squadwar/screens/SquadWarMatchMakeScreen.h"

#include "game/core/Service.h"
#include "game/squads/SquadController.h"
#include "game/squads/records/Squad.h"
#include "game/squadwar/SquadWarManager.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/world/AssetRecords.h"
#include "game/staticdata/text/Lang.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXTexture.h"

namespace kelvos {

SquadWarMatchMakeScreen::SquadWarMatchMakeScreen() : ClosableScreen("gui_squadwar_queue") {}

void SquadWarMatchMakeScreen::OnScreenLoaded() {
    InitButtons();
    ui.Texture("QueueTexture")
        ->LoadTexture(Service::StaticDataController->Get<TextureVO>(GUI_TEXTURES_CANCEL_MATCHMAKING)->AssetName());
    ui.SetText("LabelTitle", lang->Get(WAR_MATCHMAKE_TITLE));
    ui.OnClick("BtnInfo",
               Bind(this, [](UXButton* button) { Service::SquadController->WarManager->ShowInfoScreen(button); }));
    ui.OnClick("ButtonCancel", Bind(this, &SquadWarMatchMakeScreen::OnCancelButtonClicked));
    ui.SetText("LabelButtonCancel", lang->Get(WAR_CANCEL_MATCHMAKE));
    ui.OnClick("ButtonBack", Bind(this, &SquadWarMatchMakeScreen::OnBackClicked));
    ui.SetText("LabelButtonBack", lang->Get(WAR_CANCEL_MATCHMAKE_BACK));
    ui.OnClick("ButtonConfirm", Bind(this, &SquadWarMatchMakeScreen::OnConfirmClicked));
    ui.SetText("LabelButtonOk", lang->Get(WAR_OK_STRING));
    // Must come before Refresh, which reads it, so that a loaded screen starts with the waiting
    // text and not with the question.
    finalConfirm = false;
    Refresh();
}

void SquadWarMatchMakeScreen::Refresh() {
    // The role is read afresh at each Refresh. A member who is neither Officer nor Owner sees the
    // waiting text without the cancel button.
    const SquadRole role = Service::SquadController->StateManager->Role;
    const bool leader = role == SquadRole::Officer || role == SquadRole::Owner;
    ui.SetText("LabelSquadQueue", lang->Get(finalConfirm ? WAR_MATCHMAKE_CANCEL_CONFIRM_TEXT : WAR_MATCHMAKE_TEXT));
    ui.Show("ButtonCancel", !finalConfirm && leader);
    // Back and Confirm need no test of the role, since finalConfirm becomes true through the
    // cancel button, which is shown to leaders alone.
    ui.Show("ButtonBack", finalConfirm);
    ui.Show("ButtonConfirm", finalConfirm);
}

void SquadWarMatchMakeScreen::OnCancelButtonClicked(UXButton*) {
    finalConfirm = true;
    Refresh();
}

void SquadWarMatchMakeScreen::OnBackClicked(UXButton*) {
    finalConfirm = false;
    Refresh();
}

// The screen has closed itself before the manager acts, so nothing here is touched afterwards.
void SquadWarMatchMakeScreen::OnConfirmClicked(UXButton*) {
    finalConfirm = false;
    Close({});
    Service::SquadController->WarManager->CancelMatchMakingTakeAction();
}

}  // namespace kelvos
