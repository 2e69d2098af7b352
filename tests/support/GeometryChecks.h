/*
 * Turns comparisons within a tolerance into gtest assertion results, so that a failed EXPECT_TRUE
 * prints the value that was found.
 */
#pragma once

#include <gtest/gtest.h>

namespace kelvos {

// EXPECT_TRUE(IsNear(actual, {1, 2, 3}));
inline testing::AssertionResult IsNear(Vec3 actual, Vec3 expected, float tolerance = 1e-3f) {
    // The bound is inclusive.
    if (Distance(actual, expected) <= tolerance) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << Format("it is ({0}, {1}, {2})", actual.x, actual.y, actual.z);
}

// The tolerance is per channel; alpha is not compared.
inline testing::AssertionResult IsNearColor(Color32 actual, Color32 expected, int tolerance = 6) {
    // With the default tolerance of 6, channels of 100 and 106 agree, while 100 and 107 do not.
    const auto agrees = [tolerance](int a, int b) { return std::abs(a - b) <= tolerance; };
    if (agrees(actual.r, expected.r) && agrees(actual.g, expected.g) && agrees(actual.b, expected.b)) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "it is #" << actual.ToColor().ToHex();
}

}  // namespace kelvos
