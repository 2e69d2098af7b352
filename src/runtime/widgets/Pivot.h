#pragma once

namespace kelvos::widgets {

// One of the nine marked points of a rectangle.
KELVOS_ENUM(Pivot, TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight);

// Where that point is, from (0, 0) at the bottom left to (1, 1) at the top right.
constexpr Vec2 PivotShare(Pivot pivot) {
    const int32_t index = static_cast<int32_t>(pivot);
    return {0.5f * static_cast<float>(index % 3), 1.0f - 0.5f * static_cast<float>(index / 3)};
}

}  // namespace kelvos::widgets
