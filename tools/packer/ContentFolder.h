#pragma once

#include "packer/Library.h"

namespace kelvos::packer {

// The folder that is being packed. All paths are relative to it.
class ContentFolder {
public:
    explicit ContentFolder(std::string root);

    // The files with this extension (".csv") in and below a subfolder, sorted.
    std::vector<std::string> List(const std::string& subfolder, std::string_view extension) const;
    // Throws a ContentError when the file cannot be read.
    std::string Read(const std::string& path) const;
    // The path as messages should show it, which is also the one to open.
    std::string FullPath(const std::string& path) const;

    // Every YAML file in and below a subfolder; a file with a mistake is reported.
    Library LoadLibrary(const std::string& subfolder, Diagnostics& diagnostics) const;

private:
    std::string root;
};

}  // namespace kelvos::packer
