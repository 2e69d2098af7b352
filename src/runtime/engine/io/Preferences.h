#pragma once

namespace kelvos::engine {

// Named texts in one file, which is replaced whole so that a crash cannot tear it.
class KeyValueStore {
public:
    // Reads the file. With an empty path the values live in memory only.
    explicit KeyValueStore(std::string path = {}, Files::Access access = Files::Access::Everyone);

    bool HasKey(const std::string& key) const { return values.contains(key); }
    // The fallback also stands for a value that is no such number.
    int32_t GetInt(const std::string& key, int32_t fallback = 0) const;
    float GetFloat(const std::string& key, float fallback = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& fallback = {}) const;
    void SetInt(const std::string& key, int32_t value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Writes if anything has changed, as the main loop does after each frame, and answers whether every value
    // is written. A failed write is logged and kept waiting: it is tried again with the next change, or once
    // RETRY_SECONDS have passed, not at every frame; `retryNow` tries at once, as the application does when it may
    // be ended.
    bool Save(bool retryNow = false);

private:
    static constexpr double RETRY_SECONDS = 5.0;

    std::string path;
    Files::Access access;
    std::map<std::string, std::string> values;
    // Some value is not in the file yet.
    bool unwritten = false;
    // A value changed since the last write failed, or none failed.
    bool changedSinceFailure = true;
    double retryTime = 0.0;
};

// The device's preferences: `engine::Preferences().GetInt("prefHardwareProfile")`.
KeyValueStore& Preferences();
// The same in a file that only its owner can read.
KeyValueStore& Secrets();

// An address or a key of the settings file.
std::string Setting(const std::string& key, const std::string& fallback = {});
// Reads lines of "key = value"; a line that begins with "#" is a comment.
std::map<std::string, std::string> ParseSettings(std::string_view text);

}  // namespace kelvos::engine
