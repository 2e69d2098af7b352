#pragma once

#include <mutex>
#include <string>

namespace kelvos::server {

// Keeps the analytics events that clients post, one JSON document a line, in a file of the data folder that only
// its owner may read. When the file would grow past its cap it becomes the one older file, which it replaces.
// Events carry no secrets, and the headers that came with them are not kept.
class AnalyticsCollector {
public:
    static constexpr const char* FILE_NAME = "analytics.log";
    static constexpr size_t DEFAULT_CAP_BYTES = 1 << 20;
    // Larger documents are refused: no event of the game comes near it.
    static constexpr size_t MAX_DOCUMENT_BYTES = 64 << 10;

    explicit AnalyticsCollector(std::string dataFolder, size_t capBytes = DEFAULT_CAP_BYTES);

    // False for a body that is not one JSON object, or too large or too deeply nested; it is then not kept.
    bool Take(const std::string& body);

    std::string FilePath() const { return folder + "/" + FILE_NAME; }

private:
    std::string folder;
    size_t capBytes;
    std::mutex mutex;
};

}  // namespace kelvos::server
