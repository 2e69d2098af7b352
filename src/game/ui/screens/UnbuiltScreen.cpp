/*
 * Loads a small dialog, hides it and closes it without a transition, with a message over the HUD
 * if the notice asks for one.
 */
#include "game/ui/screens/UnbuiltScreen.h"

#include "game/core/Service.h"
#include "game/economy/rules/TimedEventUtils.h"
#include "game/staticdata/text/Lang.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/overlays/MiscElementsManager.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {

UnbuiltScreen::UnbuiltScreen(Notice notice) : ClosableScreen("gui_dialog_small"), notice(notice) {}

void UnbuiltScreen::OnScreenLoaded() {
    NotBuilt();
    SetVisible(false);
    if (notice == Notice::Shown) {
        ShowNotice();
    }
    CloseNoTransition({});
}

void UnbuiltScreen::ShowNotice() {
    // ShowNotice is static and can be called without a screen, so it checks for the controller
    // first.
    if (Service::UXController) {
        Service::UXController->MiscElementsManager->ShowPlayerInstructions(Service::Lang->Get("FEATURE_NOT_AVAILABLE"));
    }
}

}  // namespace kelvos
