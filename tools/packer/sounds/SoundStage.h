#pragma once

namespace kelvos::packer {

struct PackJob;

// Synthesises every sound described under content/sounds.
void PackSounds(const PackJob& job);

}  // namespace kelvos::packer
