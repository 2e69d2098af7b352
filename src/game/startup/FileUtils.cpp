/*
 * Wraps whole-file reads and writes so that failure arrives as an exception, and builds paths
 * under the data folder.
 */
#include "game/startup/FileUtils.h"

#include "runtime/engine/Application.h"

namespace kelvos {

std::string FileUtils::Read(const std::string& absolutePath) {
    std::optional<std::string> text = Files::Read(absolutePath);
    if (!text) {
        throw std::runtime_error("Failed to read file: " + absolutePath);
    }
    return std::move(*text);
}

void FileUtils::Write(const std::string& absolutePath, const std::string& text) {
    // Read does not strip the added line end, so text that is read and written back grows by one
    // each time.
    if (!Files::WriteAtomically(absolutePath, text + "\n")) {
        throw std::runtime_error("Failed to write file: " + absolutePath);
    }
}

std::string FileUtils::GetAbsDirPathInMyDocuments(const std::string& folderName) {
    return engine::Application::DataFolder() + folderName;
}

// Folder "/logs" and file "a.txt" give the data folder followed by "/logs/a.txt".
std::string FileUtils::GetAbsFilePathInMyDocuments(const std::string& fileName, const std::string& folderName) {
    return GetAbsDirPathInMyDocuments(folderName) + "/" + fileName;
}

void ClipboardCopy::Copy(const std::string& text) {
    engine::Application::SetClipboard(text);
}

}  // namespace kelvos
