#pragma once

namespace kelvos {

// A delegate over a lambda that captures a test's locals: `Callback([&] { ++calls; })`.
template <class Lambda>
auto Callback(Lambda lambda) {
    return Bind(New<Object>(), std::move(lambda));
}

// The root of the checkout, and the packer's output (with cdn/ and shipped/ in it).
std::string SourceFolder();
std::string PackedContentFolder();

// An empty folder that is removed with all its content when this goes out of scope.
class TemporaryFolder {
public:
    TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    ~TemporaryFolder();

    const std::string& Path() const { return path; }

private:
    std::string path;
};

// Collects the warnings and errors of the runtime log for as long as it exists.
class LogCapture {
public:
    LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    ~LogCapture();

    // Removes the lines that contain the text and tells how many there were.
    int Take(std::string_view text);
    // From now on keeps no line that contains the text.
    void Ignore(std::string text) { ignored.push_back(std::move(text)); }
    const std::vector<std::string>& Lines() const { return lines; }

private:
    int listenerId;
    std::vector<std::string> lines;
    std::vector<std::string> ignored;
};

}  // namespace kelvos
