#pragma once

#include "game/economy/shared/Holdings.h"
#include "game/economy/shared/Verdict.h"

// The workers that a building's job takes. The game asks these before it starts a job, and buys a worker free first
// where the player pays for it; the local server takes a job that they allow and refuses the rest.
namespace kelvos::Rules {

// How many of the player's workers his running jobs keep busy, of the prestige ones or of the others: research,
// training and a creature's capture take none, a prestige building or upgrade a prestige one, and every other job
// (a champion's repair and a clearing among them) one of the others.
int32_t BusyWorkers(const Holdings& holdings, bool prestige);

// Whether a job that takes a worker finds one free: of the prestige workers for a prestige level or champion, of the
// others for any other.
Verdict HasFreeWorker(const Holdings& holdings, bool prestige);

// Whether so many workers may be bought: at least one, and no more than the huts have room for beside those held.
Verdict CanBuyWorkers(const Holdings& holdings, int64_t count);

// Whether a champion's platform may repair a champion: the champion that the platform holds, with a builder free. A
// prestige champion's repair takes a builder too, as it keeps one busy while it runs: asking for a prestige worker let
// it start with every builder at work, and then finishing one job freed none.
Verdict CanRepairChampion(const Holdings& holdings, const UnitLevel& champion, const BuildingLevel& platform);

}  // namespace kelvos::Rules
