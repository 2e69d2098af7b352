/*
 * Puts a verdict into text, with the uid after a colon where there is one.
 */
#include "game/economy/shared/Verdict.h"

namespace kelvos::Rules {

std::string Verdict::Describe() const {
    return uid.empty() ? ToString(why) : ToString(why) + ": " + uid;
}

}  // namespace kelvos::Rules
