#include "game/economy/shared/CrateRules.h"

namespace kelvos::Rules {
namespace {

constexpr int64_t CRATE_END = 1'717'243'500;

// A crate runs out in its end's own second, the first in which the game no longer shows it; one whose end is 0 never.
TEST(CrateRules, ACrateRunsOutFromItsEndsSecondOnAndOneWithoutAnEndNever) {
    EXPECT_FALSE(CrateHasExpired(CRATE_END, CRATE_END - 1));
    EXPECT_TRUE(CrateHasExpired(CRATE_END, CRATE_END));
    EXPECT_TRUE(CrateHasExpired(CRATE_END, CRATE_END + 3600));
    EXPECT_FALSE(CrateHasExpired(0, CRATE_END));
}

}  // namespace
}  // namespace kelvos::Rules
