/*
 * Keeps each download in one file, a stamp line followed by the bytes. Write puts the stamp there;
 * Read computes it again from the bytes it finds and the version asked for, so an old version and
 * a damaged file both count as missing. Without a data folder nothing is read, written or removed.
 */
#include "runtime/engine/io/DownloadCache.h"

#include <filesystem>

#include "runtime/engine/Backend.h"

namespace kelvos::engine::DownloadCache {
namespace {

bool HasCacheFolder() {
    return !CurrentBackend().dataFolder.empty();
}

std::string CacheFolder() {
    return CurrentBackend().dataFolder + "/cache";
}

std::string CachePathOf(std::string_view url) {
    // The query goes first, since it may hold slashes: "a/b.bin?t=x/y" must give "b.bin". Without
    // a slash, rfind's npos plus 1 wraps to 0 and the whole path is used.
    const std::string_view path = url.substr(0, url.find_first_of("?#"));
    return CacheFolder() + "/" + Text::ToHex(Crypto::Sha256(path.substr(path.rfind('/') + 1)));
}

// The first line of a file: its version, and a checksum of the rest.
std::string StampOf(int32_t version, std::string_view bytes) {
    return Concat(version, " ", Text::ToHex(Crypto::Md5(bytes)), "\n");
}

}  // namespace

std::optional<std::string> Read(const std::string& url, int32_t version) {
    const std::optional<std::string> file = HasCacheFolder() ? Files::Read(CachePathOf(url)) : std::nullopt;
    if (!file) {
        return std::nullopt;
    }
    // A file with no line break is taken whole by the same wrap to 0, and then fails the
    // comparison, as a stamp ends in a line break.
    std::string bytes = file->substr(file->find('\n') + 1);
    return file->starts_with(StampOf(version, bytes)) ? std::optional(std::move(bytes)) : std::nullopt;
}

void Write(const std::string& url, int32_t version, std::string_view bytes) {
    if (HasCacheFolder() && !Files::WriteAtomically(CachePathOf(url), StampOf(version, bytes).append(bytes))) {
        RuntimeLog::Warn("Could not write to the download cache in " + CacheFolder());
    }
}

void Clear() {
    if (HasCacheFolder()) {
        std::error_code ignored;
        // With an error code, a failure to remove does not throw.
        std::filesystem::remove_all(CacheFolder(), ignored);
    }
}

}  // namespace kelvos::engine::DownloadCache
