/*
 * Gives the three conflict screens constructors that name a layout and keep the record passed in,
 * and a loading step that goes no further than NotBuilt. Close, teardown and events go straight to
 * the base class, and the clock and particle callbacks are empty. The ladder and tier-change
 * methods are also defined in their own .cpp files, so one program can link just one of the two
 * sets.
 */
#include "game/events/conflicts/TournamentEndedScreen.h"
#include "game/events/conflicts/TournamentTierChangedScreen.h"
#include "game/events/conflicts/TournamentTiersScreen.h"
#include "game/player/progress/TournamentProgress.h"
#include "game/server/TournamentRank.h"
#include "game/staticdata/records/events/TournamentRecords.h"
#include "game/ui/framework/controls/ScreenParticleHandler.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/lists/UXGrid.h"
#include "game/views/camera/projectors/GeometryProjector.h"

namespace kelvos {

// The player's record is accepted but not kept: currentPlayerRank and particleHandler are not set
// here, and no method below reads them.
TournamentTiersScreen::TournamentTiersScreen(TournamentVO* vo, Tournament*)
    : ClosableScreen("gui_conflict_leagues"), currentTournamentVO(vo) {}
void TournamentTiersScreen::OnScreenLoaded() {
    NotBuilt();
}
void TournamentTiersScreen::Close(const Cookie& result) {
    ClosableScreen::Close(result);
}
void TournamentTiersScreen::OnDestroyElement() {
    ClosableScreen::OnDestroyElement();
}
EatResponse TournamentTiersScreen::OnEvent(EventId id, const Cookie& cookie) {
    return ClosableScreen::OnEvent(id, cookie);
}
void TournamentTiersScreen::OnViewClockTime(float) {}
void TournamentTiersScreen::OnParticleShowDelay(uint32_t, const Cookie&) {}

TournamentTierChangedScreen::TournamentTierChangedScreen(TournamentRank* rank)
    : ScreenBase("gui_tournaments_celebration"), playerRank(rank) {}
void TournamentTierChangedScreen::OnScreenLoaded() {
    NotBuilt();
}
void TournamentTierChangedScreen::OnDestroyElement() {
    ScreenBase::OnDestroyElement();
}

TournamentEndedScreen::TournamentEndedScreen(Tournament* t) : ClosableScreen("gui_tournaments"), tournament(t) {}
void TournamentEndedScreen::OnScreenLoaded() {
    NotBuilt();
}
void TournamentEndedScreen::Close(const Cookie& result) {
    ClosableScreen::Close(result);
}
void TournamentEndedScreen::OnDestroyElement() {
    ClosableScreen::OnDestroyElement();
}

}  // namespace kelvos
