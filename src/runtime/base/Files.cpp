/*
 * Reads whole files and replaces them in one step, using POSIX calls. A new version is built under
 * a temporary name beside the target, and only a complete, synced file takes over the real name.
 * Failures come back as an empty optional or false, without the cause.
 */
#include "runtime/base/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "runtime/base/Format.h"
#include "runtime/base/ScopeGuard.h"

namespace kelvos::Files {
namespace {

bool WriteAll(int file, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(file, bytes.data(), bytes.size());
        if (written < 0 && errno != EINTR) {
            return false;
        }
        // After an interrupted call nothing is removed and the same bytes are tried again; after a
        // short write only the rest is.
        bytes.remove_prefix(written > 0 ? written : 0);
    }
    return true;
}

// A rename is only safe on disk once its folder is.
void SyncFolder(const std::filesystem::path& folder) {
    if (const int file = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); file >= 0) {
        fsync(file);
        close(file);
    }
}

}  // namespace

std::optional<std::string> Read(const std::string& path) {
    const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) {
        return std::nullopt;
    }
    const ScopeGuard closing([file] { close(file); });
    std::string bytes;
    // A shipped bundle is megabytes long: growing the text as it is read would copy it many times over.
    if (struct stat status{}; fstat(file, &status) == 0 && status.st_size > 0) {
        // The size is only a hint: the loop below reads until the end, whatever fstat reported.
        bytes.reserve(static_cast<size_t>(status.st_size));
    }
    char buffer[65536];
    for (ssize_t count; (count = read(file, buffer, sizeof(buffer))) != 0;) {
        if (count < 0 && errno != EINTR) {
            return std::nullopt;
        }
        bytes.append(buffer, count > 0 ? count : 0);
    }
    return bytes;
}

bool WriteAtomically(const std::string& path, std::string_view bytes, Access access) {
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::error_code ignored;
    // A folder that could not be made shows up as a failed open below.
    std::filesystem::create_directories(folder, ignored);

    const std::string temporary = Concat(path, ".", getpid(), ".tmp");
    // O_EXCL refuses an existing file, so a leftover of the same name has to go first.
    unlink(temporary.c_str());
    const int file =
        open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, access == Access::OwnerOnly ? 0600 : 0666);
    if (file < 0) {
        return false;
    }
    // The bytes must be on disk before the rename, or a crash could leave the real name on an
    // incomplete file.
    const bool written = WriteAll(file, bytes) && fsync(file) == 0;
    // Closing comes first in the condition, so it also happens after a failed write, while the
    // rename needs every earlier step to succeed.
    if (close(file) != 0 || !written || rename(temporary.c_str(), path.c_str()) != 0) {
        unlink(temporary.c_str());
        return false;
    }
    SyncFolder(folder);
    return true;
}

}  // namespace kelvos::Files
