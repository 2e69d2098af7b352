/*
 * Holds named texts in a map that is filled from one file at construction and written back whole
 * by Save. The number getters and setters go through the text ones, so SetString alone decides
 * whether a set value counts as a change. Changes only raise flags, and Save reads them to tell
 * whether to write and whether a failed write must still wait. Preferences and Secrets each give
 * one shared store, which begins without a path and so lives in memory until a store with a path
 * is assigned to it.
 */
#include "runtime/engine/io/Preferences.h"

#include "runtime/engine/Backend.h"
#include "runtime/engine/io/Clock.h"

namespace kelvos::engine {

// One line per value, "key=value", both form-encoded.
KeyValueStore::KeyValueStore(std::string filePath, Files::Access access) : path(std::move(filePath)), access(access) {
    // A file that cannot be read counts as empty, so the store then starts without values.
    const std::string text = path.empty() ? std::string() : Files::Read(path).value_or("");
    for (const std::string& line : Text::SplitNonEmpty(text, "\n")) {
        // Only the first "=" splits: "a=b%3Dc" gives the key "a" and the value "b=c". A line
        // without one is skipped, and a repeated key keeps its last value.
        if (const size_t equals = line.find('='); equals != std::string::npos) {
            values[Text::UrlUnescape(line.substr(0, equals))] = Text::UrlUnescape(line.substr(equals + 1));
        }
    }
}

int32_t KeyValueStore::GetInt(const std::string& key, int32_t fallback) const {
    return ParseInt(GetString(key)).value_or(fallback);
}

float KeyValueStore::GetFloat(const std::string& key, float fallback) const {
    return ParseFloat(GetString(key)).value_or(fallback);
}

std::string KeyValueStore::GetString(const std::string& key, const std::string& fallback) const {
    return GetOr(values, key, fallback);
}

void KeyValueStore::SetInt(const std::string& key, int32_t value) {
    SetString(key, std::to_string(value));
}

void KeyValueStore::SetFloat(const std::string& key, float value) {
    // "{}" gives the shortest text that reads back as the same float, such as "0.1" for 0.1f.
    SetString(key, fmt::format("{}", value));
}

void KeyValueStore::SetString(const std::string& key, const std::string& value) {
    const std::string* old = Find(values, key);
    // Setting an equal value again raises no flag, so code may set values at every frame without
    // causing writes.
    if (!old || *old != value) {
        values[key] = value;
        unwritten = changedSinceFailure = true;
    }
}

void KeyValueStore::DeleteKey(const std::string& key) {
    if (values.erase(key) > 0) {
        unwritten = changedSinceFailure = true;
    }
}

void KeyValueStore::DeleteAll() {
    if (!values.empty()) {
        unwritten = changedSinceFailure = true;
    }
    values.clear();
}

bool KeyValueStore::Save(bool retryNow) {
    if (!unwritten || path.empty()) {
        return true;
    }
    // After a failure at second 100, calls before second 105 return here, unless a value has
    // changed since or the caller insists.
    if (!retryNow && !changedSinceFailure && Time::RealTime() < retryTime) {
        return false;
    }
    std::string text;
    for (const auto& [key, value] : values) {
        text += Text::UrlEscape(key) + "=" + Text::UrlEscape(value) + "\n";
    }
    if (!Files::WriteAtomically(path, text, access)) {
        RuntimeLog::Error("Could not write " + path);
        changedSinceFailure = false;
        retryTime = Time::RealTime() + RETRY_SECONDS;
        return false;
    }
    unwritten = false;
    changedSinceFailure = true;
    return true;
}

KeyValueStore& Preferences() {
    static KeyValueStore store;
    return store;
}

KeyValueStore& Secrets() {
    static KeyValueStore store;
    return store;
}

std::string Setting(const std::string& key, const std::string& fallback) {
    return GetOr(CurrentBackend().settings, key, fallback);
}

std::map<std::string, std::string> ParseSettings(std::string_view text) {
    std::map<std::string, std::string> settings;
    for (const std::string& rawLine : Text::SplitNonEmpty(text, "\r\n")) {
        const std::string line = Text::Trim(rawLine);
        const size_t equals = line.find('=');
        // The line is trimmed already, so an indented "#" also begins a comment. Unlike in the
        // store's file, nothing is unescaped.
        if (!line.starts_with('#') && equals != std::string::npos) {
            settings[Text::Trim(line.substr(0, equals))] = Text::Trim(line.substr(equals + 1));
        }
    }
    return settings;
}

}  // namespace kelvos::engine
