#pragma once

// The simulation's fixed-point maths. Recorded battles depend on every bit of these results.
namespace kelvos::IntMath {

inline constexpr int32_t ACCURACY = 1024;  // one
inline constexpr int32_t SQRT_2_NORM = 1448;
inline constexpr int32_t ATANLUT_PI = 16384;  // half a turn of Atan2Lookup

// The distance times 1024, within a few per cent. Inline, since path searches ask for it for every cell.
inline int32_t FastDist(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    constexpr int32_t DIST_HI_SCALAR = 1007;
    constexpr int32_t DIST_LO_SCALAR = 441;
    const auto magnitude = [](int32_t value) { return value < 0 ? -value : value; };
    const int32_t dx = magnitude(x1 - x2);
    const int32_t dy = magnitude(y1 - y2);
    const int32_t hi = std::max(dx, dy);
    const int32_t lo = std::min(dx, dy);
    const int32_t correction = hi < 16 * lo ? 40 * hi : 0;
    return DIST_HI_SCALAR * hi + DIST_LO_SCALAR * lo - correction;
}

// Where val lies between the bounds, from 0 to 1024.
int32_t Normalize(int32_t oldMin, int32_t oldMax, int32_t val);
// val times the ratio of the two ranges. The minima only size the ranges; they offset nothing.
int32_t Normalize(int32_t oldMin, int32_t oldMax, int32_t val, int32_t newMin, int32_t newMax);

// Decimal text as fixed point, reading three digits of the fraction.
int32_t FloatStrToInt(std::string_view floatStr);
int32_t GetPercent(int32_t percent, int32_t total);

// The angle from +x towards +y, in 1/32768 of a turn.
int32_t Atan2Lookup(int32_t x, int32_t y);
// Times 1024, of an angle in half degrees from 0 to 720.
int32_t sinLookup(int32_t twiceAngle);
int32_t cosLookup(int32_t twiceAngle);

}  // namespace kelvos::IntMath
