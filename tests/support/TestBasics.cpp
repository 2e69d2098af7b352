/*
 * Gives tests a scratch folder, the build's own paths and a record of logged trouble. The folder
 * and the log listener are taken in constructors and given back in destructors, so a test that
 * ends early leaves neither behind.
 */
#include "support/TestBasics.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace kelvos {
namespace {

// Made by the system, which keeps it apart from every other process's even while the harness draws its ids
// repeatably.
std::string NewTemporaryFolder() {
    std::string path = (std::filesystem::temp_directory_path() / "kelvos-XXXXXX").string();
    // mkdtemp writes the name it chose over the six X's, so the path must be a buffer of our own
    // and holds the result afterwards.
    if (!mkdtemp(path.data())) {
        throw std::runtime_error("Cannot make a temporary folder in " +
                                 std::filesystem::temp_directory_path().string());
    }
    return path;
}

std::filesystem::path BuildFolder() {
    // The link names the running program, so for build/bin/tests this gives build, whatever the
    // working directory.
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
}

}  // namespace

std::string SourceFolder() {
    return std::filesystem::canonical(BuildFolder() / "source");
}

std::string PackedContentFolder() {
    return BuildFolder() / "content";
}

TemporaryFolder::TemporaryFolder() : path(NewTemporaryFolder()) {}

TemporaryFolder::~TemporaryFolder() {
    // With an error code remove_all reports a failure instead of throwing, which would end the
    // program from a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

LogCapture::LogCapture()
    : listenerId(RuntimeLog::AddListener([this](RuntimeLog::Severity severity, std::string_view text) {
          const auto isIgnored = [text](const std::string& ignoredText) { return Text::Contains(text, ignoredText); };
          if (severity != RuntimeLog::Severity::Debug && std::ranges::none_of(ignored, isIgnored)) {
              lines.emplace_back(text);
          }
      })) {}

LogCapture::~LogCapture() {
    // The listener holds `this`, so it must not outlive the capture.
    RuntimeLog::RemoveListener(listenerId);
}

int LogCapture::Take(std::string_view text) {
    return static_cast<int>(std::erase_if(lines, [&](const std::string& line) { return Text::Contains(line, text); }));
}

}  // namespace kelvos
