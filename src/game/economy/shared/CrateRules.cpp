/*
 * Compares a crate's end with the caller's time: an end of 100 has passed at 100, not at 99.
 */
#include "game/economy/shared/CrateRules.h"

namespace kelvos::Rules {

bool CrateHasExpired(int64_t expires, int64_t at) {
    return expires != 0 && expires <= at;
}

}  // namespace kelvos::Rules
