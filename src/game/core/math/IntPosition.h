/*
 * Adds, subtracts and scales pairs of whole cell coordinates component by component, returning new
 * values; a default position is the origin, and equality needs both coordinates to match.
 */
#pragma once

namespace kelvos {

// A place on the board, in cells.
struct IntPosition {
    static constexpr IntPosition Zero() { return {}; }

    constexpr IntPosition operator+(IntPosition other) const { return {x + other.x, z + other.z}; }
    constexpr IntPosition operator-(IntPosition other) const { return {x - other.x, z - other.z}; }
    constexpr IntPosition operator*(int32_t factor) const { return {x * factor, z * factor}; }
    bool operator==(const IntPosition&) const = default;

    int32_t x = 0;
    int32_t z = 0;
};

}  // namespace kelvos
