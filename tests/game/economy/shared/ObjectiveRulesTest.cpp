#include "game/economy/shared/ObjectiveRules.h"

namespace kelvos::Rules {
namespace {

// A round counts from its start until its grace begins, both seconds included; a unit at the time at which it came
// out, or at its hand-over where it was bought out before its end.
TEST(ObjectiveRounds, AUnitCountsTowardTheRoundThatRanAsItCameOut) {
    const ObjectiveRound round = {.start = 1000, .grace = 2000};
    struct Case {
        int64_t finishedAt;
        int64_t handedOverAt;
        Why why;
    };
    const Case cases[] = {
        // Came out in the grace of the round before, handed over in this one: nothing.
        {999, 1500, Why::RoundNotBegun},
        {1000, 1500, Why::Ok},
        // Came out in the round, handed over in its grace, or after it had ended.
        {2000, 2100, Why::Ok},
        {1999, 9000, Why::Ok},
        {2001, 2001, Why::RoundInGrace},
        // Bought out in the round, before the end that its queue gave it, which lay in the grace.
        {2500, 1900, Why::Ok},
        {1500, 999, Why::RoundNotBegun},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(CountsTowardRound(round, TrainedUnitCountsAt(test.finishedAt, test.handedOverAt)).why, test.why)
            << "a unit that came out at " << test.finishedAt << " and was handed over at " << test.handedOverAt;
    }
}

}  // namespace
}  // namespace kelvos::Rules
