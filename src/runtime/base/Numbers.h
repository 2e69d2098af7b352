#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <type_traits>

namespace kelvos {

inline constexpr float PI = 3.14159265358979f;
inline constexpr float DEG_TO_RAD = PI / 180.0f;
inline constexpr float RAD_TO_DEG = 180.0f / PI;

// Real to integer. A plain cast is undefined out of range; these saturate, and NaN gives 0.
// The result is an int32_t unless another type is named: FloorToInt<int64_t>(x).
template <class Int = int32_t>
constexpr Int TruncateToInt(double value) {
    using Limits = std::numeric_limits<Int>;
    if (value >= static_cast<double>(Limits::max())) {
        return Limits::max();
    }
    if (value <= static_cast<double>(Limits::min())) {
        return Limits::min();
    }
    return value == value ? static_cast<Int>(value) : 0;
}
template <class Int = int32_t>
Int FloorToInt(double value) {
    return TruncateToInt<Int>(std::floor(value));
}
template <class Int = int32_t>
Int CeilToInt(double value) {
    return TruncateToInt<Int>(std::ceil(value));
}
// Halves go to the even neighbour.
template <class Int = int32_t>
Int RoundToInt(double value) {
    return TruncateToInt<Int>(std::nearbyint(value));
}
inline float RoundHalfEven(float value) {
    return std::nearbyint(value);
}
inline double RoundHalfEven(double value) {
    return std::nearbyint(value);
}

// Unlike std::clamp it accepts crossed limits: the lower one is tested first.
template <class T>
constexpr T Clamp(T value, std::type_identity_t<T> low, std::type_identity_t<T> high) {
    return value < low ? low : (value > high ? high : value);
}
constexpr float Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}
// t is clamped to 0..1.
constexpr float Lerp(float from, float to, float t) {
    return from + (to - from) * Clamp01(t);
}
// Zero counts as positive.
constexpr float Sign(float value) {
    return value >= 0.0f ? 1.0f : -1.0f;
}

// Strict parsing: blanks around the number and one sign are allowed, anything else or an overflow
// gives nothing. Reals take a decimal point and an exponent, whatever the locale.
std::optional<int32_t> ParseInt(std::string_view text);
std::optional<uint32_t> ParseUInt(std::string_view text);
std::optional<int64_t> ParseInt64(std::string_view text);
std::optional<uint64_t> ParseUInt64(std::string_view text);
std::optional<uint32_t> ParseHex(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);
// "true" or "false" in any case.
std::optional<bool> ParseBool(std::string_view text);

}  // namespace kelvos
