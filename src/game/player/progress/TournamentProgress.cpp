/*
 * Tracks the player's rating, ranks and redeemed rewards for each tournament entered, keyed by
 * uid. Login data fills the map, later server copies are merged through Sync, and
 * UpdateRatingAndCurrentRank refreshes the live standing. Lookups return null for a tournament
 * without an entry.
 */
#include "game/player/progress/TournamentProgress.h"

#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/player/ModelReading.h"
#include "game/server/TournamentRank.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/json/Json.h"
#include "game/staticdata/records/events/TournamentRecords.h"

namespace kelvos {

// Both ranks exist from the start, because the readers below fill them in place.
Tournament::Tournament() : CurrentRank(New<TournamentRank>()), FinalRank(New<TournamentRank>()) {}

void Tournament::FromObject(const Json& obj) {
    AbstractTimedEvent::FromObject(obj);
    // The base must be read first, as it supplies Collected. The final rank's fields lie in the
    // same object as the tournament's own, and are read only once it is collected.
    if (Collected) {
        FinalRank->FromObject(obj);
    }
    obj.Read("rating", Rating);
    obj.Read("bestTier", BestTier);
    RedeemedRewards = obj["redeemedRewards"].ToStrings();
}

void Tournament::Sync(Tournament* other) {
    if (!other) {
        return;
    }
    // Refuses another tournament's data before any field is changed.
    if (other->Uid != Uid) {
        Service::Logger->Error("Trying to sync mismatched tournament data.");
        return;
    }
    Collected = other->Collected;
    Rating = other->Rating;
    // This shares the rank object with the other tournament rather than copying its fields.
    FinalRank = other->FinalRank;
    RedeemedRewards = other->RedeemedRewards;
    BestTier = other->BestTier;
}

void Tournament::UpdateRatingAndCurrentRank(const Json& obj) {
    // Here the rating comes under "value", not "rating" as in the login data.
    obj.Read("value", Rating);
    CurrentRank->FromObject(obj);
}

void TournamentProgress::FromObject(const Json& obj) {
    for (const auto& [uid, tournament] : obj["tournaments"].Members()) {
        AddTournament(uid, ReadNew<Tournament>(tournament));
    }
}

bool TournamentProgress::HasTournament(TournamentVO* tournamentType) const {
    return tournaments.contains(tournamentType->Uid());
}

void TournamentProgress::AddTournament(const std::string& uid, Tournament* tournament) {
    // The first entry for a uid is kept; newer data for it has to go through Sync.
    tournaments.try_emplace(uid, tournament);
}

Tournament* TournamentProgress::GetTournament(const std::string& uid) const {
    return GetOr(tournaments, uid);
}

TournamentRank* TournamentProgress::GetTournamentCurrentRank(const std::string& uid) const {
    const Tournament* tournament = GetTournament(uid);
    return tournament ? tournament->CurrentRank.Get() : nullptr;
}

TournamentRank* TournamentProgress::GetTournamentFinalRank(const std::string& uid) const {
    const Tournament* tournament = GetTournament(uid);
    return tournament ? tournament->FinalRank.Get() : nullptr;
}

void TournamentProgress::RemoveMissingTournamentData() {
    // Walks the keys because entries are erased on the way. Static data must be loaded, or valid
    // tournaments would go too.
    for (const std::string& uid : KeysOf(tournaments)) {
        if (!Service::StaticDataController->GetOptional<TournamentVO>(uid)) {
            tournaments.erase(uid);
        }
    }
}

}  // namespace kelvos
