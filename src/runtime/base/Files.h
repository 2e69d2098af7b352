#pragma once

#include <optional>
#include <string>
#include <string_view>

// Whole-file reading and writing.
namespace kelvos::Files {

enum class Access { Everyone, OwnerOnly };

std::optional<std::string> Read(const std::string& path);

// Makes the folders, writes a temporary file, syncs and renames it, so that a crash leaves either
// the old content or the new.
bool WriteAtomically(const std::string& path, std::string_view bytes, Access access = Access::Everyone);

}  // namespace kelvos::Files
