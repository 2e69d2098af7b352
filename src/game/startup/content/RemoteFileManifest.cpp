/*
 * Fills a table of content files from the manifest text in one pass over its quotes and closing
 * braces, then answers lookups from that table. ParseHashes cuts out the entries, and AddFile
 * checks the version of each before storing it. FindFile finds nothing until a parse has filled
 * the table.
 */
#include "game/startup/content/RemoteFileManifest.h"

#include "game/core/Logger.h"
#include "game/core/Service.h"

namespace kelvos {

bool RemoteFileManifest::ParseHashes(std::string_view text) {
    constexpr std::string_view PATHS_KEY = "\"paths\":{";
    // Of an entry's eight quotes, these open its path and its checksum, and the last one precedes the version.
    constexpr size_t PATH_QUOTE = 0;
    constexpr size_t CHECKSUM_QUOTE = 4;
    constexpr size_t LAST_QUOTE = 7;

    const size_t start = text.find(PATHS_KEY);
    if (start == std::string_view::npos) {
        Service::Logger->Error(text.empty() ? "Could not build manifest from empty json"
                                            : "Could not build manifest from invalid json");
        return false;
    }

    // In "dir/file":{"crc":"1a2b","v":12} the quotes 0 and 1 enclose the path, 4 and 5 the
    // checksum, and 6 and 7 the v.
    std::array<size_t, LAST_QUOTE + 1> quotes{};
    size_t quoteCount = 0;
    const auto quoted = [&](size_t opening) {
        return text.substr(quotes[opening] + 1, quotes[opening + 1] - quotes[opening] - 1);
    };
    for (size_t at = start + PATHS_KEY.size(); at < text.size(); ++at) {
        if (text[at] == '"') {
            // From the ninth quote on the last slot is overwritten, so the array cannot overrun.
            quotes[std::min(quoteCount++, LAST_QUOTE)] = at;
        } else if (text[at] == '}') {
            // An entry's own brace resets the count, so a brace after fewer than eight quotes
            // closes the list. An empty list therefore succeeds too.
            if (quoteCount <= LAST_QUOTE) {
                return true;
            }
            // Skips the quote and the colon. The bound keeps the length from wrapping below zero
            // when the brace directly follows the quote.
            const size_t versionStart = std::min(quotes[LAST_QUOTE] + 2, at);
            AddFile(quoted(PATH_QUOTE), quoted(CHECKSUM_QUOTE), text.substr(versionStart, at - versionStart));
            quoteCount = 0;
        }
    }
    return !files.empty();
}

void RemoteFileManifest::AddFile(std::string_view path, std::string_view checksum, std::string_view versionText) {
    const std::optional<int32_t> version = ParseInt(versionText);
    // Only digits pass, so -3 leaves the file out, and the scan goes on with the next entry.
    if (!version || !std::ranges::all_of(versionText, Text::IsDigit)) {
        Service::Logger->ErrorFormat("The file manifest gives {0} no readable version.", path);
        return;
    }
    // Of two entries with the same path the first one stays.
    files.try_emplace(std::string(path),
                      File{std::string(path), std::string(checksum), std::string(versionText), *version});
}

const RemoteFileManifest::File* RemoteFileManifest::FindFile(const std::string& relativePath) const {
    const File* file = Find(files, relativePath);
    return file ? file : Find(files, Text::ToLower(relativePath));
}

}  // namespace kelvos
