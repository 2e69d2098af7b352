/*
 * Gives a module its link to the screen and its own reference to the text service, taken at
 * construction.
 */
#include "game/squads/screens/AbstractSquadScreenViewModule.h"

#include "game/core/Service.h"
#include "game/squads/screens/SquadSlidingScreen.h"
#include "game/staticdata/text/Lang.h"

namespace kelvos {

AbstractSquadScreenViewModule::AbstractSquadScreenViewModule(SquadSlidingScreen* screen)
    : screen(screen), lang(Service::Lang) {}

}  // namespace kelvos
