#pragma once

namespace kelvos::packer {

struct PackJob;

// Builds every model, effect, material, texture and shader described under content/art.
void PackArt(const PackJob& job);

}  // namespace kelvos::packer
