/*
 * Fills a single page from the player's faction and closes without a result when the next button
 * is clicked.
 */
#include "game/ui/screens/firsttime/WhatsNextFUEScreen.h"

#include "game/core/Service.h"
#include "game/player/CurrentPlayer.h"
#include "game/staticdata/text/Lang.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXTexture.h"

namespace kelvos {

WhatsNextFUEScreen::WhatsNextFUEScreen() : ScreenBase("gui_what_next") {}

void WhatsNextFUEScreen::OnScreenLoaded() {
    const FactionType faction = Service::CurrentPlayer->Faction();
    ui.SetText("LabelTitle", lang->Get("s_WhatsNextTitle"));
    ui.SetText("LabelBtnNext", lang->Get("SPEC_OPS_CONTINUE"));
    UXButton* next = ui.OnClick("BtnNext", Bind(this, &WhatsNextFUEScreen::OnNextClicked));
    // The back action does the same as the next button. The delegate is read from the button, so
    // OnClick must have set the handler first.
    CurrentBackButton = next;
    CurrentBackDelegate = next->OnClicked;
    AllowFUEBackButton = true;
    // The texts are written with "\n" where a line ends.
    const std::string description = lang->Get(Concat("s_WhatsNextDescription_", faction));
    ui.SetText("LabelWhatNext", Text::Replace(description, "\\n", "\n"));
    ui.Texture("SpriteNextImage")->LoadTexture(faction == FactionType::Empire ? "WhatsNextEmpire" : "WhatsNextRovuz");
}

void WhatsNextFUEScreen::OnNextClicked(UXButton*) {
    Close({});
}

}  // namespace kelvos
