#pragma once

namespace kelvos::packer {

struct PackJob;

// Packs the interface: the sprites, textures and fonts of content/ui, and the layouts of content/layouts.
void PackUi(const PackJob& job);

}  // namespace kelvos::packer
