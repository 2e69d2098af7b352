#pragma once

#include "game/server/AbstractResponse.h"

namespace kelvos {

// A placing in a tournament, and the tier that it falls in.
class TournamentRank final : public AbstractResponse {
public:
    static constexpr double MIN_PERCENTILE = 0.01;
    static constexpr double MAX_PERCENTILE = 100.0;

    double Percentile = 0;  // "top n percent": smaller is better
    std::string TierUid;

    void FromObject(const Json& obj) override;

    static std::string GetTierIdForPercentage(double percentage);
};

}  // namespace kelvos
