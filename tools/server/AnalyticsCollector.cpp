#include "server/AnalyticsCollector.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "server/Wire.h"

namespace kelvos::server {

AnalyticsCollector::AnalyticsCollector(std::string dataFolder, size_t capBytes)
    : folder(std::move(dataFolder)), capBytes(capBytes) {}

bool AnalyticsCollector::Take(const std::string& body) {
    if (body.size() > MAX_DOCUMENT_BYTES) {
        return false;
    }
    Document document;
    try {
        document = ParseOutsideJson(body);
    } catch (const Refusal&) {
        return false;
    }
    if (!document.is_object()) {
        return false;
    }
    // One line each, whatever white space the document came with.
    const std::string line = document.dump() + "\n";

    const std::scoped_lock lock(mutex);
    const std::string path = FilePath();
    std::error_code error;
    const uintmax_t size = std::filesystem::file_size(path, error);
    if (!error && size + line.size() > capBytes) {
        std::filesystem::rename(path, path + ".1", error);
    }
    std::filesystem::create_directories(folder, error);
    // The owner's alone, as the rest of the data folder is, also when an older server made it for everyone.
    const int file = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (file < 0) {
        return false;
    }
    const bool isWritten = fchmod(file, 0600) == 0 && write(file, line.data(), line.size()) == std::ssize(line);
    close(file);
    return isWritten;
}

}  // namespace kelvos::server
