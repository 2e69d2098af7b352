#pragma once

#include "packer/Package.h"

namespace kelvos::packer {

class YamlValue;

// Turns a tree of named objects (docs/content.md, "Models and effects") into an "object" asset.
// Meshes read from glTF files are looked for under `folder`.
PackedAsset BuildModel(const std::string& name, const YamlValue& root, const std::string& folder);

}  // namespace kelvos::packer
