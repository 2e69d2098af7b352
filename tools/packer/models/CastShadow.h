#pragma once

#include "packer/models/MeshBuilder.h"

namespace kelvos::packer {

// A soft-edged patch on the ground that covers these points' shadows. The light shifts a shadow by
// `slant` along x and z for each unit of height.
Triangles CastShadow(const std::vector<Vec3>& points, Vec2 slant, float softness, float strength);

}  // namespace kelvos::packer
