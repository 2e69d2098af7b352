/*
 * Reads tournament answers into records: a single rank, redeemed tournaments with their crates, or
 * the raw ranks kept as JSON.
 */
#include "game/server/commands/TournamentCommands.h"

#include "game/player/ModelReading.h"
#include "game/player/progress/TournamentProgress.h"
#include "game/server/TournamentRank.h"

namespace kelvos {

void ConflictRanks::FromObject(const Json& obj) {
    tournamentRankResponse = obj.IsObject() ? obj : Json();
}

// The rank is made up front because FromObject fills it in place and never creates one.
TournamentRankResponse::TournamentRankResponse() : Rank(New<TournamentRank>()) {}

void TournamentRankResponse::FromObject(const Json& obj) {
    Rank->FromObject(obj);
    if (const Json* tournament = obj.Find("tournament")) {
        TournamentData = ReadNew<Tournament>(*tournament);
    }
}

// Each part counts only if the one before it is there.
void TournamentResponse::FromObject(const Json& obj) {
    for (const Json& item : obj["tournaments"].Items()) {
        auto* tournament = ReadNew<Tournament>(item);
        // Rank and tournament fields share one object, so the same item is read twice.
        tournament->FinalRank->FromObject(item);
        TournamentsData.emplace_back(tournament);
    }
    if (const Json& crates = obj["crateInventory"]; !TournamentsData.empty() && crates.IsObject()) {
        CratesJsonData = crates;
        Rewards = obj["newCrateUids"].ToStrings();
    }
}

}  // namespace kelvos
