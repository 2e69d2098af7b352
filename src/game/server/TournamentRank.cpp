/*
 * Reads a tournament placing from an answer. The percentile is turned round so that smaller is
 * better, and the tier is the one that the server names or else the one that the percentile falls
 * in.
 */
#include "game/server/TournamentRank.h"

#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/json/Json.h"
#include "game/staticdata/records/events/TournamentRecords.h"

namespace kelvos {

void TournamentRank::FromObject(const Json& obj) {
    if (!obj.IsObject()) {
        return;
    }
    // The server counts from the bottom.
    double reported = 0;
    const bool hasPercentile = obj.Read("percentile", reported);
    // A reported 97.5 becomes 2.5, the top 2.5 percent. A reported 100 would give 0 and is raised
    // to 0.01.
    Percentile = std::max(MAX_PERCENTILE - reported, MIN_PERCENTILE);
    if (!hasPercentile) {
        Service::Logger->Error("PERCENTILE value not found in TournamentRank response");
    }
    // The tier is worked out only from a percentile that the server really sent.
    if (!obj.Read("tier", TierUid) && hasPercentile) {
        TierUid = GetTierIdForPercentage(Percentile);
    }
}

std::string TournamentRank::GetTierIdForPercentage(double percentage) {
    // The login is read before there are any tiers.
    if (!Service::StaticDataController) {
        return {};
    }
    const TournamentTierVO* best = nullptr;
    for (const TournamentTierVO* tier : Service::StaticDataController->GetAll<TournamentTierVO>()) {
        // Takes the narrowest tier that still covers the value: with tiers at 10, 25 and 50, a
        // value of 12 falls in 25 and exactly 10 falls in 10. If no tier reaches the value, the id
        // stays empty.
        if (tier->Percentage() >= percentage && (!best || tier->Percentage() < best->Percentage())) {
            best = tier;
        }
    }
    return best ? best->Uid() : std::string();
}

}  // namespace kelvos
