#pragma once

#include "game/board/grid/Point.h"

namespace kelvos {

// The two integer walks that the board's geometry is built from. Their visiting order decides
// battles, so they are written once.
namespace Raster {

// Visits the cells of a line from `from` (left out) to `to`, until `visit(x, z)` answers false.
// Answers whether the end was reached.
template <typename Visit>
bool WalkLine(Point from, Point to, Visit&& visit) {
    const int32_t dx = std::abs(to.x - from.x);
    const int32_t dz = std::abs(to.z - from.z);
    const int32_t stepX = from.x < to.x ? 1 : -1;
    const int32_t stepZ = from.z < to.z ? 1 : -1;
    const bool xMajor = dx > dz;
    const int32_t major = xMajor ? dx : dz;
    const int32_t minor = xMajor ? dz : dx;

    Point at = from;
    int32_t error = 2 * minor - major;
    for (int32_t step = 0; step < major; ++step) {
        const bool diagonal = error > 0;
        error += diagonal ? 2 * (minor - major) : 2 * minor;
        at.x += (xMajor || diagonal) ? stepX : 0;
        at.z += (!xMajor || diagonal) ? stepZ : 0;
        if (!visit(at.x, at.z)) {
            return false;
        }
    }
    return true;
}

// Calls `visit(x, z)` for the cells of a filled disc, span by span (the midpoint circle).
template <typename Visit>
void WalkDisc(Point center, int32_t radius, Visit&& visit) {
    const auto span = [&](int32_t z, int32_t halfWidth) {
        for (int32_t x = center.x + halfWidth; x >= center.x - halfWidth; --x) {
            visit(x, z);
        }
    };
    int32_t inner = 0;
    int32_t outer = radius;
    int32_t decision = 1 - radius;
    while (inner <= outer) {
        if (outer > inner) {
            span(center.z + inner, outer);
            if (inner > 0) {
                span(center.z - inner, outer);
            }
        }
        if (decision < 0) {
            ++inner;
            decision += 2 * inner + 1;
            continue;
        }
        span(center.z + outer, inner);
        span(center.z - outer, inner);
        ++inner;
        --outer;
        decision += 2 * (inner - outer) + 2;
    }
}

}  // namespace Raster

}  // namespace kelvos
