/*
 * Offers a player the choice between founding a squad and joining one, with a picture to match the
 * faction. Either button adds the next screen and then closes this one, so the two ways on differ
 * only in the screen they open.
 */
#include "game/squads/screens/SquadIntroScreen.h"

#include "game/core/Service.h"
#include "game/player/CurrentPlayer.h"
#include "game/squads/screens/SquadCreateScreen.h"
#include "game/squads/screens/SquadJoinScreen.h"
#include "game/staticdata/text/Lang.h"
#include "game/ui/framework/elements/UXTexture.h"
#include "game/ui/framework/screens/ScreenController.h"

namespace kelvos {

SquadIntroScreen::SquadIntroScreen() : ClosableScreen(ASSET_NAME) {}

void SquadIntroScreen::OnScreenLoaded() {
    InitButtons();
    const FactionType faction = Service::CurrentPlayer->Faction();
    // A player of any other faction gets no texture loaded here, and the texts are still set.
    if (faction == FactionType::Rovuz) {
        ui.Texture("SquadImage")->LoadTexture(TEXTURE_ROVUZ);
    } else if (faction == FactionType::Empire) {
        ui.Texture("SquadImage")->LoadTexture(TEXTURE_EMPIRE);
    }
    ui.SetText("LabelTitle", lang->Get("SQUAD_JOIN_OR_CREATE"));
    ui.SetText("LabelSquadIntro", lang->Get("SQUAD_INTRO"));
    ui.SetText("LabelCreateSquad", lang->Get("CREATE_SQUAD"));
    ui.SetText("LabelJoinSquad", lang->Get("JOIN_A_SQUAD"));
}

void SquadIntroScreen::InitButtons() {
    ui.OnClick("ButtonCreateSquad", Bind(this, &SquadIntroScreen::OnCreateClicked));
    ui.OnClick("ButtonJoinSquad", Bind(this, &SquadIntroScreen::OnJoinClicked));
    // The base class sets up its own buttons too, so this call has to stay in the override.
    ClosableScreen::InitButtons();
}

void SquadIntroScreen::OnCreateClicked(UXButton*) {
    // True opens the screen for founding a squad rather than editing one.
    Service::ScreenController->AddScreen(New<SquadCreateScreen>(true));
    Close(nullptr);
}

void SquadIntroScreen::OnJoinClicked(UXButton*) {
    Service::ScreenController->AddScreen(New<SquadJoinScreen>());
    Close(nullptr);
}

}  // namespace kelvos
