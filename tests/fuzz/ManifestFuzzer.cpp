/*
 * Parses each input as a file manifest and then looks up one fixed name in whatever the parse left
 * behind.
 */
#include "fuzz/Fuzzing.h"
#include "game/startup/content/RemoteFileManifest.h"

namespace kelvos::fuzzing {

std::vector<std::string> Prepare() {
    StartSilentLogger();
    return {R"({"version":"7","paths":{"dir\/file":{"crc":"1a2b","v":12},"other":{"crc":"3c4d","v":3}},"x":1})"};
}

void Read(std::string_view input) {
    RemoteFileManifest manifest;
    manifest.ParseHashes(input);
    manifest.FindFile("Other");
}

}  // namespace kelvos::fuzzing
