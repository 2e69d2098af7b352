/*
 * Makes a shadow mesh by sliding points along the light onto the ground and drawing a soft-edged
 * patch over their outline. CastShadow flattens the points, ConvexHull reduces them to a clockwise
 * outline with the help of Turning, and each outline corner then gives one dark inner and one
 * clear outer vertex.
 */
#include "packer/models/CastShadow.h"

namespace kelvos::packer {

namespace {

// Twice the area of the triangle, positive for a clockwise turn: (0,0), (0,1), (1,1) gives 1.
float Turning(Vec2 a, Vec2 b, Vec2 c) {
    return (b.y - a.y) * (c.x - a.x) - (b.x - a.x) * (c.y - a.y);
}

// Clockwise from above. Corners that add next to nothing are left out.
std::vector<Vec2> ConvexHull(std::vector<Vec2> points) {
    constexpr float LEAST_TURNING = 0.02f;
    std::ranges::sort(points, {}, [](Vec2 point) { return std::pair(point.x, point.y); });
    std::vector<Vec2> hull;
    for (int half = 0; half < 2; ++half) {
        const size_t first = hull.size();
        for (const Vec2 point : points) {
            while (hull.size() >= first + 2 && Turning(hull[hull.size() - 2], hull.back(), point) <= LEAST_TURNING) {
                hull.pop_back();
            }
            hull.push_back(point);
        }
        // The last point of one half starts the other, so it is dropped here. A single point
        // leaves the hull empty.
        hull.pop_back();
        std::ranges::reverse(points);
    }
    return hull;
}

}  // namespace

Triangles CastShadow(const std::vector<Vec3>& points, Vec2 slant, float softness, float strength) {
    if (points.empty()) {
        return {};
    }
    std::vector<Vec2> flattened;
    for (const Vec3 point : points) {
        flattened.push_back(Vec2(point.x, point.z) + slant * std::max(point.y, 0.0f));
    }
    const std::vector<Vec2> hull = ConvexHull(std::move(flattened));
    const auto count = static_cast<uint32_t>(hull.size());
    const Vec2 middle = std::accumulate(hull.begin(), hull.end(), Vec2()) / static_cast<float>(std::max(count, 1u));
    Triangles shadow;
    for (uint32_t i = 0; i < count; ++i) {
        // At softness 1, a corner 4 from the middle gets its inner vertex at 3.75 and its outer
        // one at 4.75.
        const Vec2 outward = (hull[i] - middle).Normalized() * std::min(Distance(hull[i], middle), softness);
        const Vec2 inner = hull[i] - outward * 0.25f;
        const Vec2 outer = hull[i] + outward * 0.75f;
        shadow.vertices.push_back({{inner.x, 0, inner.y}, Vec3::Up(), {}, Color(0, 0, 0, strength)});
        shadow.vertices.push_back({{outer.x, 0, outer.y}, Vec3::Up(), {}, Color::Clear()});
        const uint32_t here = 2 * i;
        const uint32_t next = 2 * ((i + 1) % count);
        Append(shadow.indices, std::array{here, here + 1, next + 1, here, next + 1, next});
        // Fills the inside as a fan from vertex 0, leaving out the two edges that touch it.
        if (i > 0 && next > 0) {
            Append(shadow.indices, std::array{0u, here, next});
        }
    }
    return shadow;
}

}  // namespace kelvos::packer
