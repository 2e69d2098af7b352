/*
 * The tournament tiers screen uses neither the tournament nor its record and just calls NotBuilt.
 */
#include "game/events/EventScreens.h"

#include "game/player/progress/TournamentProgress.h"
#include "game/startup/assets/AssetHandle.h"
#include "game/staticdata/records/events/TournamentRecords.h"

namespace kelvos {

TournamentTiersScreen::TournamentTiersScreen(TournamentVO*, Tournament*) {
    NotBuilt();
}

}  // namespace kelvos
