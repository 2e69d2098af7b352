#pragma once

// Floating-point helpers of the view side. Angles are in radians.
namespace kelvos::MathUtils {

inline constexpr float TWO_PI = 6.2831855f;
inline constexpr float HALF_PI = 1.5707964f;
inline constexpr float QUARTER_PI = 0.7853982f;
inline constexpr float SQRT2 = 1.4142135f;
inline constexpr float SQRT3 = 1.7320508f;
inline constexpr float FLOAT_COMPARE_EPSILON = 10.0f * std::numeric_limits<float>::denorm_min();

// Wraps the value into [start, end).
float Normalize(float value, float start, float end);
float WrapAngle(float angle);
// The result has the sign of `end`.
float FloatMod(float value, float end);
float NormalizeRange(float value, float min, float max);
float NormalizeRange(float value, float min, float max, float newMin, float newMax);
// The target, moved by whole turns to lie nearest to the current angle.
float MinAngle(float current, float target);
int32_t IntMultSqrt2(int32_t val);
bool IsGreaterThanZero(float a);
float Sum(std::span<const float> samples);

}  // namespace kelvos::MathUtils
