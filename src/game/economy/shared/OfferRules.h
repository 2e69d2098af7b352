#pragma once

#include <optional>

#include "game/economy/shared/RuleTables.h"
#include "game/economy/shared/Verdict.h"

// Whether a targeted offer is live for a player. The game's offers controller takes the offer that the store names only
// while these find it live, and the local server's store names, opens and sells offers by the same functions.
namespace kelvos::Rules {

// The targeted offer that the player has open: triggered, and neither bought nor run out as far as its side has heard.
struct OpenOffer {
    std::string uid;
    // When its time is up (`OfferRunsOutAt`), in seconds since 1970.
    int64_t runsOutAt = 0;
};

// When an offer triggered at `triggeredAt` runs out: it lasts its duration from its trigger, and one of a duration
// below none lasts no time at all.
int64_t OfferRunsOutAt(const TargetedOffer& offer, int64_t triggeredAt);

// Whether the offer is the one that the player has open, with time left at `at`.
bool OfferRuns(const TargetedOffer& offer, const std::optional<OpenOffer>& open, int64_t at);

// Whether the offer is live at `at`: the open one while its time runs, which may go on past the last date on which it
// is offered; any other from its start until before its end. Says which offer is not on offer then.
Verdict IsOfferLive(const TargetedOffer& offer, const std::optional<OpenOffer>& open, int64_t at);

}  // namespace kelvos::Rules
