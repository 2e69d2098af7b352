#pragma once

namespace kelvos {

// A cell, or an offset between two cells.
struct Point {
    int32_t x = 0;
    int32_t z = 0;

    bool operator==(const Point&) const = default;
};

}  // namespace kelvos
