/*
 * Sends both the page constructor and ShowPage to NotBuilt, leaving the page index unused.
 */
#include "game/squadwar/SquadWarScreens.h"

#include "game/startup/assets/AssetHandle.h"

namespace kelvos {

SquadWarInfoScreen::SquadWarInfoScreen(int32_t) {
    NotBuilt();
}

void SquadWarInfoScreen::ShowPage(int32_t) {
    NotBuilt();
}

}  // namespace kelvos
