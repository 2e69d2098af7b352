#pragma once

namespace kelvos {

// Whole files under the user's data folder. A failure throws, naming the path.
namespace FileUtils {

std::string Read(const std::string& absolutePath);
// Adds a line end.
void Write(const std::string& absolutePath, const std::string& text);
// A folder name begins with "/".
std::string GetAbsDirPathInMyDocuments(const std::string& folderName);
std::string GetAbsFilePathInMyDocuments(const std::string& fileName, const std::string& folderName);

}  // namespace FileUtils

namespace ClipboardCopy {

void Copy(const std::string& text);

}  // namespace ClipboardCopy

}  // namespace kelvos
