#pragma once

namespace kelvos {

// A quadrilateral on the ground that the picture's corners must stay in. Its corners run near left,
// far left, far right, near right. An edge along z has no slope to work with, and holds nothing back.
class MapBounds {
public:
    MapBounds() = default;
    explicit MapBounds(const std::array<Vec3, 4>& corners) : corners(corners) {}

    // From the near left corner to the far right one.
    float Diagonal() const { return Distance(corners[0], corners[2]); }

    // Both change a move of `point` by `amount` that would end outside. The first ends it on the edge;
    // the second lets it slide along the edge.
    void RestrictBySetting(Vec3 point, Vec3& amount) const;
    void RestrictByAdjusting(Vec3 point, Vec3& amount) const;
    // Shortens a move of `point` that would end outside to the nearest place on the outline, whatever
    // the slopes of the edges. Unlike the two above it always ends inside.
    void KeepInside(Vec3 point, Vec3& amount) const;

private:
    static bool IsOutside(Vec3 point, Vec3 a, Vec3 b);
    static void IntersectHelperSet(Vec3 point, Vec3& amount, Vec3 a, Vec3 b);
    bool IntersectHelperAdjust(Vec3 point, Vec3& amount, size_t edge) const;

    std::array<Vec3, 4> corners;
};

}  // namespace kelvos
