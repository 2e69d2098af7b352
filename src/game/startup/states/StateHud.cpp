/*
 * Wraps a list of element names in a new HudConfig and gives it to the HUD to apply.
 */
#include "game/startup/states/StateHud.h"

#include "game/core/Service.h"
#include "game/player/values/HudConfig.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/HUD.h"

namespace kelvos {

void ConfigureHud(std::vector<std::string> elementNames) {
    Service::UXController->HUD->ConfigureControls(New<HudConfig>(std::move(elementNames)));
}

}  // namespace kelvos
