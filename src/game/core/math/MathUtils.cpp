/*
 * Wraps, rescales and sums floats, with the angle helpers built on one wrapping function. The
 * ranges passed in must not be empty, because their width is a divisor.
 */
#include "game/core/math/MathUtils.h"

namespace kelvos::MathUtils {

float Normalize(float value, float start, float end) {
    return value - (end - start) * std::floor((value - start) / (end - start));
}

float WrapAngle(float angle) {
    return Normalize(angle, 0.0f, TWO_PI);
}

float FloatMod(float value, float end) {
    return value - std::floor(value / end) * end;
}

float NormalizeRange(float value, float min, float max) {
    return (value - min) / (max - min);
}

float NormalizeRange(float value, float min, float max, float newMin, float newMax) {
    return NormalizeRange(value, min, max) * (newMax - newMin) + newMin;
}

float MinAngle(float current, float target) {
    const float turn = WrapAngle(target - current);
    // A turn of more than half a circle goes the other way round: from 0.1 to 6.2 the turn is 6.1,
    // so the result is about -0.083.
    return current + (turn > PI ? turn - TWO_PI : turn);
}

int32_t IntMultSqrt2(int32_t val) {
    return val * 1414 / 1000;
}

bool IsGreaterThanZero(float a) {
    return a >= FLOAT_COMPARE_EPSILON;
}

float Sum(std::span<const float> samples) {
    return std::accumulate(samples.begin(), samples.end(), 0.0f);
}

}  // namespace kelvos::MathUtils
