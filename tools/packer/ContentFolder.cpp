/*
 * Finds and reads files under one root folder and turns a subfolder of YAML into a Library. Paths
 * stay relative to the root until FullPath makes them ones to open or to show in a message.
 */
#include "packer/ContentFolder.h"

#include <filesystem>

#include "packer/Diagnostics.h"
#include "packer/YamlValue.h"

namespace kelvos::packer {

ContentFolder::ContentFolder(std::string root) : root(std::move(root)) {}

std::vector<std::string> ContentFolder::List(const std::string& subfolder, std::string_view extension) const {
    std::vector<std::string> paths;
    std::error_code absent;
    // With an error_code, a subfolder that cannot be opened gives an empty list instead of an
    // exception.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(FullPath(subfolder), absent)) {
        if (entry.is_regular_file() && entry.path().extension() == extension) {
            paths.push_back(subfolder + "/" + entry.path().lexically_relative(FullPath(subfolder)).generic_string());
        }
    }
    // Directory order is unspecified; sorting keeps the order of assets, and which of two
    // duplicates is reported, the same on each run.
    std::ranges::sort(paths);
    return paths;
}

std::string ContentFolder::Read(const std::string& path) const {
    std::optional<std::string> bytes = Files::Read(FullPath(path));
    if (!bytes) {
        throw ContentError({FullPath(path)}, "cannot read this file");
    }
    return std::move(*bytes);
}

std::string ContentFolder::FullPath(const std::string& path) const {
    return root + "/" + path;
}

Library ContentFolder::LoadLibrary(const std::string& subfolder, Diagnostics& diagnostics) const {
    Library library;
    for (const std::string& path : List(subfolder, ".yaml")) {
        diagnostics.Attempt([&] { library.Add(YamlValue::Parse(Read(path), FullPath(path))); });
    }
    return library;
}

}  // namespace kelvos::packer
