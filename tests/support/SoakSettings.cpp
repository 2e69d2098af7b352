/*
 * Takes a random test's length and seed from the environment; a variable that is unset or doesn't
 * parse gives the caller's count or seed 1.
 */
#include "support/SoakSettings.h"

#include <cstdlib>

namespace kelvos {
namespace {

int32_t NumberFromEnvironment(const char* name, int32_t fallback) {
    const char* text = std::getenv(name);
    return text ? ParseInt(text).value_or(fallback) : fallback;
}

}  // namespace

int32_t SoakCount(int32_t briefCount) {
    return NumberFromEnvironment("KELVOS_SOAK_COUNT", briefCount);
}

uint32_t SoakSeed() {
    return NumberFromEnvironment("KELVOS_SOAK_SEED", 1);
}

}  // namespace kelvos
