/*
 * The constructor ignores the building it is given and calls NotBuilt.
 */
#include "game/squads/SquadScreens.h"

#include "game/board/SmartEntity.h"

namespace kelvos {

SquadUpgradeScreen::SquadUpgradeScreen(SmartEntity*) {
    NotBuilt();
}

}  // namespace kelvos
