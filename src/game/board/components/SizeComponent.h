/*
 * Turns whole cell counts into a float vector with height in the middle: 3 by 2 gives (3, 0, 2) by
 * default.
 */
#pragma once

#include "game/core/entities/Entity.h"

namespace kelvos {

// A footprint in board cells.
class SizeComponent final : public ComponentBase {
public:
    SizeComponent(int32_t width, int32_t depth) : Width(width), Depth(depth) {}

    Vec3 ToVector3(float height = 0.0f) const { return {static_cast<float>(Width), height, static_cast<float>(Depth)}; }

    int32_t Width;
    int32_t Depth;
};

}  // namespace kelvos
