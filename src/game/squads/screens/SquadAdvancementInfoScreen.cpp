/*
 * Fills the full-screen explanation of squad advancement with its localized title and text once
 * the layout has loaded, and marks the screen as always on top.
 */
#include "game/squads/screens/SquadAdvancementInfoScreen.h"

#include "game/staticdata/text/Lang.h"
#include "game/ui/screens/ElementScope.h"

namespace kelvos {

SquadAdvancementInfoScreen::SquadAdvancementInfoScreen() : ClosableScreen("gui_perks_info") {
    IsAlwaysOnTop = true;
}

void SquadAdvancementInfoScreen::OnScreenLoaded() {
    InitButtons();
    const ElementScope ui(this);
    ui.SetText("LabelTitle", lang->Get("SQUAD_ADVANCEMENT_OVERVIEW_TITLE"));
    ui.SetText("LabelOverview", lang->Get("SQUAD_ADVANCEMENT_OVERVIEW_DESC"));
}

}  // namespace kelvos
