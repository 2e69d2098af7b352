/*
 * Shows the entry screen for a squad war, with text and button caption chosen by squad membership,
 * role and HQ level. OnScreenLoaded makes that choice once. OnNextButtonClicked looks up the squad
 * again when clicked, then either opens the screen for joining a squad or starts the matchmaking
 * preparation.
 */
#include "game/squadwar/screens/SquadWarStartScreen.h"

#include "game/board/BuildingLookupController.h"
#include "game/core/Service.h"
#include "game/platform/BILoggingController.h"
#include "game/player/GameConstants.h"
#include "game/server/ServerTime.h"
#include "game/squads/SquadController.h"
#include "game/squads/SquadUtils.h"
#include "game/squads/records/Squad.h"
#include "game/squads/screens/SquadJoinScreen.h"
#include "game/squadwar/SquadWarManager.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/world/AssetRecords.h"
#include "game/staticdata/text/Lang.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXTexture.h"
#include "game/ui/framework/screens/ScreenController.h"

namespace kelvos {

SquadWarStartScreen::SquadWarStartScreen() : ClosableScreen("gui_squadwar_start") {}

void SquadWarStartScreen::OnScreenLoaded() {
    const SquadController* squads = Service::SquadController;
    const Squad* squad = squads->StateManager->GetCurrentSquad();
    const SquadRole role = squads->StateManager->Role;
    const int32_t hqLevel = Service::BuildingLookupController->GetHighestLevelHQ();

    InitButtons();
    ui.SetText("LabelTitle", lang->Get(TITLE));

    // The officer texts are the default, and the checks run from the broadest obstacle to the
    // narrowest: no squad, then the role, then the HQ level. A plain member with a low HQ is
    // therefore told about the role, not the level.
    const char* description = DESCRIPTION_OFFICER;
    const char* buttonText = BUTTON_TEXT_OFFICER;
    if (!squad) {
        description = DESCRIPTION_NOSQUAD;
        buttonText = BUTTON_TEXT_NOSQUAD;
    } else if (role != SquadRole::Officer && role != SquadRole::Owner) {
        // Logged as soon as the screen opens for such a member, without waiting for a click.
        LogMemberAttemptingWarStart(hqLevel);
        description = DESCRIPTION_NONOFFICER;
        buttonText = BUTTON_TEXT_NONOFFICER;
    } else if (hqLevel < GameConstants::WAR_PARTICIPANT_MIN_LEVEL) {
        description = DESCRIPTION_OFFICER_INELIGIBLE;
        buttonText = BUTTON_TEXT_NONOFFICER;
    }
    ui.SetText("LabelSquadWar", lang->Get(description, hqLevel));
    // The texture record is optional, and without it the image stays as the layout has it.
    if (const auto* texture = Service::StaticDataController->GetOptional<TextureVO>(WAR_START_TEXTURE_ASSET)) {
        ui.Texture("SpriteNextImage")->LoadTexture(texture->AssetName());
    }
    ui.SetText("LabelBtnNext", lang->Get(buttonText));
    ui.OnClick("BtnNext", Bind(this, &SquadWarStartScreen::OnNextButtonClicked));
    ui.OnClick("BtnInfo",
               Bind(this, [](UXButton* button) { Service::SquadController->WarManager->ShowInfoScreen(button); }));
}

void SquadWarStartScreen::LogMemberAttemptingWarStart(int32_t hqLevel) const {
    const Squad* squad = Service::SquadController->StateManager->GetCurrentSquad();
    if (!squad || !Service::BILoggingController) {
        return;
    }
    // The last value joins three fields with bars, so squad "abc" with 30 members, 12 of them
    // active, gives "abc|30|12".
    Service::BILoggingController->TrackGameAction(
        Concat(hqLevel), "UI_squadwar_askforwar",
        Concat(squad->SquadID, "|", squad->MemberCount, "|", squad->ActiveMemberCount));
}

void SquadWarStartScreen::OnNextButtonClicked(UXButton*) {
    // The screen closes whatever follows, and the rest of the method uses only services, none of
    // the screen's own members.
    Close({});
    SquadController* squads = Service::SquadController;
    if (!squads->StateManager->GetCurrentSquad()) {
        if (Service::BILoggingController) {
            Service::BILoggingController->TrackGameAction(
                Concat(Service::BuildingLookupController->GetHighestLevelHQ()), "UI_squadwar_joinsquad",
                Concat(ServerTime::Time()));
        }
        Service::ScreenController->AddScreen(New<SquadJoinScreen>());
        return;
    }
    // Role and level are not tested here. If the check fails, the click has done no more than
    // close the screen.
    if (SquadUtils::CanStartMatchmakingPrep(squads, Service::BuildingLookupController)) {
        squads->WarManager->StartMatchMakingPreparation();
    }
}

}  // namespace kelvos
