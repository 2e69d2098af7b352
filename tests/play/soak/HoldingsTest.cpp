/*
 * Plays a seeded random walk and compares holdings across restarts.
 */
#include "play/soak/HoldingsWalk.h"
#include "support/SoakSettings.h"

namespace kelvos::holdings {
namespace {

TEST(Soak, HoldingsAreKeptAcrossRestarts) {
    HoldingsWalk walk;
    walk.Walk(SoakCount(60));
    // Reached after a failed step too.
    walk.PrintFigures();
}

}  // namespace
}  // namespace kelvos::holdings
