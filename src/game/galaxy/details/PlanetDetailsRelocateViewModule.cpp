/*
 * Offers the move to the viewed planet, or tells that the planet is still locked. Each refresh
 * derives the state from two facts: whether the planet is unlocked and whether the base is already
 * there.
 */
#include "game/galaxy/details/PlanetDetailsRelocateViewModule.h"

#include "game/core/Service.h"
#include "game/galaxy/details/PlanetDetailsScreen.h"
#include "game/player/CurrentPlayer.h"
#include "game/staticdata/records/world/PlanetVO.h"
#include "game/ui/framework/UXUtils.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/screens/ConfirmRelocateScreen.h"

namespace kelvos {

PlanetDetailsRelocateViewModule::PlanetDetailsRelocateViewModule(PlanetDetailsScreen* screen)
    : AbstractPlanetDetailsViewModule(screen) {}

void PlanetDetailsRelocateViewModule::OnScreenLoaded() {
    Localize("LabelBtnRelocate", "Planets_Relocate_Button");
    Localize("LabelLockedInfo", "Planets_Relocate_Locked");
    ui.OnClick("BtnRelocate", Bind(this, &PlanetDetailsRelocateViewModule::OnRelocateButton));
    RefreshScreenForPlanetChange();
}

void PlanetDetailsRelocateViewModule::RefreshScreenForPlanetChange() {
    const bool unlocked = Service::CurrentPlayer->IsPlanetUnlocked(ViewedPlanet()->Uid());
    // This leaves three states: locked shows the notice, unlocked elsewhere shows the button, and
    // the player's own planet shows neither.
    const bool canRelocate = unlocked && !IsViewingOwnPlanet();
    ui.Show("LockedInfo", !unlocked);
    ui.Show("BtnRelocate", canRelocate);
    ui.Button("BtnRelocate")->SetEnabled(canRelocate);
    ui.Label("LabelBtnRelocate")->SetTextColor(unlocked ? UXUtils::COLOR_ENABLED : UXUtils::COLOR_LABEL_DISABLED);
}

// Makes no check itself. The panel's button is disabled when a move is impossible, and the
// screen's action button tests the planet before it calls this.
void PlanetDetailsRelocateViewModule::OnRelocateButton() {
    ConfirmRelocateScreen::ShowModal(ViewedPlanet(), nullptr, nullptr);
}

}  // namespace kelvos
