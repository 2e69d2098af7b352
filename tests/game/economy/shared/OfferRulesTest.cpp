#include "game/economy/shared/OfferRules.h"

namespace kelvos::Rules {
namespace {

constexpr int64_t START = 1'700'000'000;
constexpr int64_t END = START + 3600;

TargetedOffer Offer(int64_t duration = 600) {
    return {.uid = "offerCrateDeal", .start = START, .end = END, .duration = duration};
}

// An offer lasts its duration from its trigger, one of a duration below none no time at all.
TEST(OfferRules, AnOfferRunsOutItsDurationAfterItsTrigger) {
    EXPECT_EQ(OfferRunsOutAt(Offer(600), END - 10), END + 590);
    EXPECT_EQ(OfferRunsOutAt(Offer(0), END - 10), END - 10);
    EXPECT_EQ(OfferRunsOutAt(Offer(-60), END - 10), END - 10);
}

// Between its dates any offer is live; the open one also after its last date while its time runs, and another offer
// open does not make it live.
TEST(OfferRules, AnOfferIsLiveBetweenItsDatesAndTheOpenOneWhileItsTimeRuns) {
    const std::optional<OpenOffer> none;
    const std::optional<OpenOffer> open = OpenOffer{.uid = "offerCrateDeal", .runsOutAt = END + 590};
    const std::optional<OpenOffer> another = OpenOffer{.uid = "offerPackDeal", .runsOutAt = END + 590};
    const struct {
        const char* what;
        const std::optional<OpenOffer>& open;
        int64_t at;
        bool live;
        bool runs;
    } CASES[] = {
        {"before its start", none, START - 1, false, false},
        {"at its start", none, START, true, false},
        {"in its last second", none, END - 1, true, false},
        {"at its end", none, END, false, false},
        {"open, after its end", open, END + 10, true, true},
        {"open, in the last second of its time", open, END + 589, true, true},
        {"open, once its time is up", open, END + 590, false, false},
        {"another open, after its end", another, END + 10, false, false},
        {"another open, between its dates", another, START + 10, true, false},
    };
    for (const auto& each : CASES) {
        SCOPED_TRACE(each.what);
        const Verdict verdict = IsOfferLive(Offer(), each.open, each.at);
        EXPECT_EQ(verdict.Ok(), each.live) << verdict.Describe();
        EXPECT_EQ(OfferRuns(Offer(), each.open, each.at), each.runs);
        if (!each.live) {
            EXPECT_EQ(verdict.Describe(), "NotOffered: offerCrateDeal");
        }
    }
}

}  // namespace
}  // namespace kelvos::Rules
