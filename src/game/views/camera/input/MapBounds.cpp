#include "game/views/camera/input/MapBounds.h"

namespace kelvos {

bool MapBounds::IsOutside(Vec3 point, Vec3 a, Vec3 b) {
    return a.x != b.x && Cross(point - a, b - a).y > 0.0f;
}

void MapBounds::RestrictBySetting(Vec3 point, Vec3& amount) const {
    for (size_t edge = 0; edge < corners.size(); edge++) {
        IntersectHelperSet(point, amount, corners[edge], corners[(edge + 1) % corners.size()]);
    }
}

void MapBounds::RestrictByAdjusting(Vec3 point, Vec3& amount) const {
    // Two edges make a corner; a third correction could only undo one of them.
    int32_t corrections = 0;
    for (size_t edge = 0; edge < corners.size() && corrections < 2; edge++) {
        corrections += IntersectHelperAdjust(point, amount, edge) ? 1 : 0;
    }
}

void MapBounds::KeepInside(Vec3 point, Vec3& amount) const {
    const Vec3 end(point.x + amount.x, 0.0f, point.z + amount.z);
    bool inside = true;
    for (size_t edge = 0; edge < corners.size() && inside; edge++) {
        inside = Cross(end - corners[edge], corners[(edge + 1) % corners.size()] - corners[edge]).y <= 0.0f;
    }
    if (inside) {
        return;
    }
    Vec3 nearest = corners[0];
    for (size_t edge = 0; edge < corners.size(); edge++) {
        const Vec3 a = corners[edge];
        const Vec3 along = corners[(edge + 1) % corners.size()] - a;
        const float lengthSquared = along.LengthSquared();
        const Vec3 closest = a + along * (lengthSquared == 0.0f ? 0.0f : Clamp01(Dot(end - a, along) / lengthSquared));
        if ((closest - end).LengthSquared() < (nearest - end).LengthSquared()) {
            nearest = closest;
        }
    }
    amount = {nearest.x - point.x, amount.y, nearest.z - point.z};
}

void MapBounds::IntersectHelperSet(Vec3 point, Vec3& amount, Vec3 a, Vec3 b) {
    if (!IsOutside(point + amount, a, b)) {
        return;
    }
    // Bend the move toward the inside, then follow it exactly as far as the edge.
    const Vec3 edge = b - a;
    const Vec3 along = amount == Vec3::Zero() ? edge : edge.Normalized() * amount.Length();
    const Vec3 bent(amount.x + along.z, amount.y, amount.z - along.x);
    const float slope = edge.z / edge.x;
    const float divisor = slope * bent.x - bent.z;
    const Vec3 followed = bent * (divisor == 0.0f ? 0.0f : ((point.z - a.z) - (point.x - a.x) * slope) / divisor);

    // When the picture is wider than the map, the corners push against each other, the bent move runs nearly
    // along the edge and would carry the camera far away. Then the least move that reaches the edge is taken.
    const Vec3 reached = point + amount;
    const float beyond = ((reached.z - a.z) * edge.x - (reached.x - a.x) * edge.z) / edge.Length();
    const Vec3 straight = amount + Vec3(edge.z, 0.0f, -edge.x) / edge.Length() * beyond;
    amount = followed.Length() > 2.0f * straight.Length() ? straight : followed;
}

bool MapBounds::IntersectHelperAdjust(Vec3 point, Vec3& amount, size_t edge) const {
    const auto corner = [&](size_t step) { return corners[(edge + step) % corners.size()]; };
    const Vec3 a = corner(0);
    const Vec3 b = corner(1);
    const Vec3 end = point + amount;
    if (!IsOutside(end, a, b)) {
        return false;
    }

    // The end is pushed back parallel to the side edge that is nearer to where the move crosses.
    const Vec3 start = point - a;
    const float slope = (b.z - a.z) / (b.x - a.x);
    const float approach = amount.x * slope - amount.z;
    float towardB = 0.5f;
    if (approach != 0.0f) {
        const float crossing = (start.x + amount.x * (start.z - start.x * slope) / approach) / (b.x - a.x);
        towardB = Clamp01((crossing - 0.5f) * 2.0f + 0.5f);
    }
    const Vec3 inward = Lerp(corner(3) - a, corner(2) - b, towardB);

    const Vec3 beyond = end - a;
    const float divisor = slope * inward.x - inward.z;
    amount = divisor == 0.0f ? Vec3::Zero() : end + inward * ((beyond.z - slope * beyond.x) / divisor) - point;
    return true;
}

}  // namespace kelvos
