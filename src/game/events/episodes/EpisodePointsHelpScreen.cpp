/*
 * Fills the points help screen from an episode's panel record. The constructor copies the texts
 * and palette name and looks up the icon, and OnScreenLoaded applies them once the layout's
 * elements exist.
 */
#include "game/events/episodes/EpisodePointsHelpScreen.h"

#include "game/core/Service.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/events/EpisodeRecords.h"
#include "game/staticdata/records/world/AssetRecords.h"
#include "game/staticdata/text/Lang.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/elements/UXTexture.h"
#include "game/ui/screens/ElementScope.h"

namespace kelvos {

// The panel is read only here, so it must not be null but need not outlive the call.
EpisodePointsHelpScreen::EpisodePointsHelpScreen(EpisodePanelVO* panel)
    : ClosableScreen("gui_event_points_help"),
      iconTexture(Service::StaticDataController->GetOptional<TextureVO>(panel->EpisodeCurrencyIcon())),
      title(panel->EpisodeHelpTitle()),
      body(panel->EpisodeHelpBody()),
      palette(panel->EpisodeColorPalette()) {}

void EpisodePointsHelpScreen::OnScreenLoaded() {
    const ElementScope ui(this);
    SetStyleDefinitions(palette);
    InitButtons();
    ui.SetText("LabelTitle", lang->Get(title));
    ui.SetText("LabelEventPointsBody", lang->Get(body));
    // The icon is optional: without a texture record the layout's own image stays.
    if (iconTexture) {
        ui.Texture("TextureTitleIcon")->LoadTexture(iconTexture->AssetName());
    }
}

}  // namespace kelvos
