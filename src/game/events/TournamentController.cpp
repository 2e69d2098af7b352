#include "game/events/TournamentController.h"

#include "game/core/Service.h"
#include "game/player/BattleEntry.h"
#include "game/player/progress/TournamentProgress.h"
#include "game/staticdata/records/events/TournamentRecords.h"

namespace kelvos {

TournamentController::TournamentController() {
    Service::TournamentController = this;
}

std::vector<TournamentVO*> TournamentController::GetTournamentVOs(TournamentFilter) {
    NotBuilt();
    return {};
}

TournamentVO* TournamentController::GetActiveTournamentOnPlanet(const std::string&) {
    NotBuilt();
    return nullptr;
}

TournamentTierVO* TournamentController::GetIdForTopTier() {
    NotBuilt();
    return nullptr;
}

TournamentTierVO* TournamentController::GetVOForNextTier(TournamentTierVO*) {
    NotBuilt();
    return nullptr;
}

bool TournamentController::IsThisTournamentLive(TournamentVO*) const {
    NotBuilt();
    return false;
}

bool TournamentController::IsPlayerInTournament(TournamentVO*) const {
    NotBuilt();
    return false;
}

bool TournamentController::IsBattleInCurrentTournament(BattleEntry*) const {
    NotBuilt();
    return false;
}

int32_t TournamentController::GetTournamentRating(TournamentVO*) const {
    NotBuilt();
    return 0;
}

std::string TournamentController::GetTierIconName(TournamentTierVO*) const {
    NotBuilt();
    return {};
}

void TournamentController::EnterPlanetConflict() {
    NotBuilt();
}

void TournamentController::OnPvpBattleComplete(Tournament*, int32_t) {
    NotBuilt();
}

void TournamentController::UpdatePlayerRank(PlayerRankUpdatedCallback, TournamentVO*) {
    NotBuilt();
}

int32_t TournamentController::NumberOfTournamentsNotViewed() const {
    NotBuilt();
    return 0;
}

void TournamentController::OnTournamentViewed(const std::string&) {
    NotBuilt();
}

void TournamentController::OnGalaxyViewed() {
    NotBuilt();
}

}  // namespace kelvos
