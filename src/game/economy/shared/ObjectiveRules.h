#pragma once

#include "game/economy/shared/Verdict.h"

// When what the player does counts toward the objectives of his planet's round. The game counts as things happen, the
// local server as it hears of them, and both ask these.
namespace kelvos::Rules {

// A round of a planet's objectives as it is handed out, in server seconds: it counts from its start until its grace
// begins, the grace time's own second included, and its objectives may be claimed until its end.
struct ObjectiveRound {
    int64_t start = 0;
    int64_t grace = 0;
};

// Whether something that the player did at `at` counts toward the round: neither before its start nor in its grace.
Verdict CountsTowardRound(const ObjectiveRound& round, int64_t at);

// The moment at which a unit that came out of training counts: when it came out, by the end that its queue gave it
// (pushed back by a wait for room, brought forward by a buy-out), however long after it the game or the server took
// it from the queue, which a game that was closed or in a battle does only once it is back: it counts toward the round
// that ran as it came out, whichever runs as it is handed over. Nor does a unit count after it was handed over.
int64_t TrainedUnitCountsAt(int64_t finishedAt, int64_t handedOverAt);

}  // namespace kelvos::Rules
