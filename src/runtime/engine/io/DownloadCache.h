#pragma once

namespace kelvos::engine {

// Downloaded bundles on disk, one version of each. A file is named by a hash of the last part of its
// address, so no address can choose a path, and a new host or token does not empty the cache.
namespace DownloadCache {

// Nothing for another version, for a damaged file, and when there is no data folder.
std::optional<std::string> Read(const std::string& url, int32_t version);
void Write(const std::string& url, int32_t version, std::string_view bytes);
void Clear();

}  // namespace DownloadCache

}  // namespace kelvos::engine
