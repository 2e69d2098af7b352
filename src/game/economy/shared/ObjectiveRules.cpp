/*
 * Decides by plain comparisons of seconds what counts toward a round.
 */
#include "game/economy/shared/ObjectiveRules.h"

namespace kelvos::Rules {

Verdict CountsTowardRound(const ObjectiveRound& round, int64_t at) {
    if (at < round.start) {
        return No(Why::RoundNotBegun);
    }
    return at <= round.grace ? Yes() : No(Why::RoundInGrace);
}

int64_t TrainedUnitCountsAt(int64_t finishedAt, int64_t handedOverAt) {
    // An end at 100 handed over at 250 counts at 100; an end at 300 counts at 250.
    return std::min(finishedAt, handedOverAt);
}

}  // namespace kelvos::Rules
