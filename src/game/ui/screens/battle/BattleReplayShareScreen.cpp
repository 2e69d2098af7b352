/*
 * Turns the squad request dialog into one that sends a battle's replay with a message to the
 * squad; the entry must outlive the dialog, which keeps only a pointer to it.
 */
#include "game/ui/screens/battle/BattleReplayShareScreen.h"

#include "game/core/Service.h"
#include "game/player/BattleEntry.h"
#include "game/squads/SquadController.h"
#include "game/squads/SquadMsgUtils.h"
#include "game/squads/SquadUtils.h"
#include "game/staticdata/text/Lang.h"
#include "game/ui/framework/elements/UXInput.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/lists/UXGrid.h"

namespace kelvos {

BattleReplayShareScreen::BattleReplayShareScreen(BattleEntry* battleEntry) : battleEntry(battleEntry) {}

void BattleReplayShareScreen::OnScreenLoaded() {
    AbstractSquadRequestScreen::OnScreenLoaded();
    ui.Hide("LabelTroopIncrement");
    requestLabel->SetText(lang->Get("BATTLE_REPLAY_SHARE"));
    requestLabel->SetVisible(true);
    input->InitText(lang->Get("BATTLE_REPLAY_SHARE_DEFAULT"));

    // Into the room of the troop list, which this dialog does not show.
    inputGroup = ui.Element("InputFieldRequestMessage");
    // Saved before the move, because OnDestroyElement puts the group back there.
    inputGroupPosition = inputGroup->LocalPosition();
    inputGroup->SetLocalPosition(inputGroupPosition + Vec3(0.0f, ui.Grid("GridCurrentTroops")->CellHeight(), 0.0f));
}

void BattleReplayShareScreen::OnClicked(UXButton*) {
    // Invalid input leaves the dialog open, with nothing sent.
    if (!CheckForValidInput()) {
        return;
    }
    // A cleared field sends the default text, so the message is not empty.
    const std::string text = input->Text().empty() ? lang->Get("BATTLE_REPLAY_SHARE_DEFAULT") : input->Text();
    Service::SquadController->TakeAction(SquadMsgUtils::CreateSendReplayMessage(battleEntry->RecordID, text));
    Close({});
}

void BattleReplayShareScreen::OnDestroyElement() {
    // Without OnScreenLoaded there is no group and nothing to move back.
    if (inputGroup) {
        inputGroup->SetLocalPosition(inputGroupPosition);
    }
    AbstractSquadRequestScreen::OnDestroyElement();
}

}  // namespace kelvos
