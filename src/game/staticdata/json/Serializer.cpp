/*
 * Appends JSON text straight to one string, with no tree in between. A member starts with
 * BeginMember, which writes the comma, the quoted key and the colon, and its value follows
 * directly. The single flag `first` serves all nesting levels: Open sets it, and BeginMember and
 * End clear it.
 */
#include "game/staticdata/json/Serializer.h"

namespace kelvos {
namespace {

constexpr size_t INITIAL_JSON_CAPACITY = 100;

// The letter that follows the backslash, or 0 for a character that is written
// as it is.
char JsonEscapeLetter(char character) {
    switch (character) {
        case '\b':
            return 'b';
        case '\t':
            return 't';
        case '\n':
            return 'n';
        case '\f':
            return 'f';
        case '\r':
            return 'r';
        case '"':
        case '\\':
            return character;
        default:
            return 0;
    }
}

}  // namespace

// Leaves the object open, so the chain needs a matching End before its text is complete.
Serializer Serializer::Start() {
    Serializer serializer;
    serializer.text.reserve(INITIAL_JSON_CAPACITY);
    serializer.Open();
    return serializer;
}

Serializer& Serializer::End() {
    text += '}';
    // The enclosing object now has a member, even if the closed one was empty. Otherwise
    // {"a":{},"b":1} would lose its comma.
    first = false;
    return *this;
}

Serializer& Serializer::AddString(std::string_view key, std::string_view value) {
    BeginMember(key);
    AppendQuoted(text, value);
    return *this;
}

Serializer& Serializer::AddOptionalString(std::string_view key, const std::optional<std::string>& value) {
    return value ? AddString(key, *value) : AddNull(key);
}

Serializer& Serializer::AddStringOrNull(std::string_view key, std::string_view value) {
    return value.empty() ? AddNull(key) : AddString(key, value);
}

Serializer& Serializer::AddBool(std::string_view key, bool value) {
    return Add(key, value ? "true" : "false");
}

Serializer& Serializer::AddLong(std::string_view key, int64_t value) {
    BeginMember(key);
    WriteInteger(value);
    return *this;
}

// JSON has no spelling for infinity or NaN.
Serializer& Serializer::AddFloat(std::string_view key, float value) {
    // Seven significant digits without trailing zeros: 1.0 gives 1 and 12345678 gives
    // 1.234568E+07.
    return std::isfinite(value) ? Add(key, fmt::format("{:.7G}", value)) : AddNull(key);
}

Serializer& Serializer::AddDouble(std::string_view key, double value) {
    return std::isfinite(value) ? Add(key, fmt::format("{:.15G}", value)) : AddNull(key);
}

// The text goes in unquoted and unescaped, so it must be one complete JSON value.
Serializer& Serializer::Add(std::string_view key, std::string_view json) {
    BeginMember(key);
    text += json;
    return *this;
}

void Serializer::AppendQuoted(std::string& target, std::string_view value) {
    target += '"';
    // Unescaped characters are copied in runs. For a"b the quote flushes a, writes the escape and
    // moves runStart to 2; the tail b follows after the loop.
    size_t runStart = 0;
    for (size_t i = 0; i < value.size(); ++i) {
        const char letter = JsonEscapeLetter(value[i]);
        // Compared unsigned, so that the bytes of non-ASCII UTF-8 characters do not count as
        // control characters.
        const bool control = static_cast<unsigned char>(value[i]) < 0x20;
        if (letter || control) {
            target += value.substr(runStart, i - runStart);
            if (letter) {
                target += '\\';
                target += letter;
            } else {
                // JSON has no raw control characters: those without a letter of their own go as \u00XX.
                target += fmt::format("\\u{:04x}", static_cast<int>(value[i]));
            }
            runStart = i + 1;
        }
    }
    target += value.substr(runStart);
    target += '"';
}

void Serializer::Open() {
    text += '{';
    first = true;
}

void Serializer::BeginMember(std::string_view key) {
    // Reads the flag and clears it in one step: the first member gets no comma, later ones do.
    if (!std::exchange(first, false)) {
        text += ',';
    }
    AppendQuoted(text, key);
    text += ':';
}

void Serializer::WriteInteger(int64_t value) {
    text += std::to_string(value);
}

}  // namespace kelvos
