#pragma once

#include "packer/Package.h"

namespace kelvos::packer {

class ContentFolder;

// What every stage is given: it reads the content, adds to the package, and reports mistakes.
struct PackJob {
    const ContentFolder& content;
    Package& package;
    Diagnostics& diagnostics;
};

// Runs every stage. The result is complete only if no mistake was reported.
Package::FileSet Pack(const ContentFolder& content, Diagnostics& diagnostics);

// Makes "cdn" and "shipped" in the folder hold exactly these files.
void WriteFiles(const Package::FileSet& files, const std::string& folder, Diagnostics& diagnostics);

}  // namespace kelvos::packer
