#pragma once

namespace kelvos {

// The list of content files. Its text is scanned, not parsed, so it must keep to this compact form:
//     {..."paths":{"dir/file":{"crc":"1a2b","v":12},"other":{"crc":"3c4d","v":3}}...}
class RemoteFileManifest {
public:
    struct File {
        std::string path;
        std::string checksum;
        std::string versionText;  // goes into the address as written
        int32_t version = 0;
    };

    // Tells whether the manifest is usable. A text that is cut off counts if it yielded a file.
    bool ParseHashes(std::string_view text);

    // By the path as given, else by its lower-case form; null when neither is listed.
    const File* FindFile(const std::string& relativePath) const;

private:
    void AddFile(std::string_view path, std::string_view checksum, std::string_view versionText);

    std::unordered_map<std::string, File> files;
};

}  // namespace kelvos
