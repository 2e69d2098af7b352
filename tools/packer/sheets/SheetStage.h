#pragma once

namespace kelvos::packer {

struct PackJob;

// Packs content/sheets and content/battles, and puts every asset that a row names into its bundle.
// It must run after the stages that make those assets.
void PackSheets(const PackJob& job);

// Packs content/strings: for each locale the two downloaded tables and the built-in texts.
void PackStrings(const PackJob& job);

}  // namespace kelvos::packer
