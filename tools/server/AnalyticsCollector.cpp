#include "server/AnalyticsCollector.h"

#include <filesystem>
#include <fstream>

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
        document = Document::parse(body);
    } catch (const Document::exception&) {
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
    std::ofstream file(path, std::ios::app | std::ios::binary);
    file << line;
    return static_cast<bool>(file);
}

}  // namespace kelvos::server
