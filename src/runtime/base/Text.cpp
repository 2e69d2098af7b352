/*
 * Reads, changes and converts UTF-8 text, and codes bytes as Base64, hex or form encoding. What
 * depends on characters goes through TakeCharacter, which decodes one at a time, and returns to
 * UTF-8 through Encode. Splitting, searching and the byte codings work on plain bytes instead, so
 * malformed text passes through those unchanged. The functions keep no state between calls.
 */
#include "runtime/base/Text.h"

#include <openssl/evp.h>
#include <utf8proc.h>

#include <algorithm>

namespace kelvos::Text {
namespace {

constexpr char32_t REPLACEMENT_CHARACTER = 0xFFFD;
constexpr char32_t FIRST_PAIRED_CHARACTER = 0x10000;  // from here on UTF-16 takes two units

// Takes the first character off a text that is not empty.
char32_t TakeCharacter(std::string_view& text) {
    utf8proc_int32_t character = 0;
    // The length is negative for a malformed sequence. Then a single byte is dropped, so the
    // callers' loops always advance and decoding resumes at the very next byte.
    const utf8proc_ssize_t length =
        utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(text.data()), std::ssize(text), &character);
    text.remove_prefix(length > 0 ? length : 1);
    return length > 0 ? static_cast<char32_t>(character) : REPLACEMENT_CHARACTER;
}

// Maps one character to exactly one, so a case change that needs several characters is not made.
// The byte length may still change; the reserved size is only a first guess.
std::string MapCharacters(std::string_view text, utf8proc_int32_t (*map)(utf8proc_int32_t)) {
    std::string result;
    result.reserve(text.size());
    while (!text.empty()) {
        result += Encode(static_cast<char32_t>(map(static_cast<utf8proc_int32_t>(TakeCharacter(text)))));
    }
    return result;
}

utf8proc_category_t CategoryOf(char32_t character) {
    return utf8proc_category(static_cast<utf8proc_int32_t>(character));
}

bool IsAsciiLetterOrDigit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

std::optional<char> ByteFromHex(std::string_view digits) {
    constexpr std::string_view DIGITS = "0123456789abcdef0123456789ABCDEF";
    if (digits.size() != 2 || digits.find_first_not_of(DIGITS) != std::string_view::npos) {
        return std::nullopt;
    }
    // The digits stand twice, 16 apart, so the remainder gives the value in either case: "4A"
    // finds 4 and 26, which gives 4 * 16 + 10 = 74.
    return static_cast<char>(DIGITS.find(digits[0]) % 16 * 16 + DIGITS.find(digits[1]) % 16);
}

}  // namespace

std::vector<std::string> Split(std::string_view text, char separator) {
    return Split(text, std::string_view(&separator, 1));
}

std::vector<std::string> Split(std::string_view text, std::string_view separator) {
    std::vector<std::string> items;
    // An empty separator would be found at 0 forever, so it is ruled out first and the whole text
    // becomes the one item. "a,,b" gives "a", "" and "b".
    for (size_t end; !separator.empty() && (end = text.find(separator)) != std::string_view::npos;) {
        items.emplace_back(text.substr(0, end));
        text.remove_prefix(end + separator.size());
    }
    items.emplace_back(text);
    return items;
}

std::vector<std::string> SplitNonEmpty(std::string_view text, std::string_view separators) {
    std::vector<std::string> items;
    for (size_t start; (start = text.find_first_not_of(separators)) != std::string_view::npos;) {
        text.remove_prefix(start);
        // Without a further separator the search gives npos, and substr then takes all the rest.
        items.emplace_back(text.substr(0, text.find_first_of(separators)));
        text.remove_prefix(items.back().size());
    }
    return items;
}

std::string Join(const std::vector<std::string>& items, std::string_view separator) {
    std::string text;
    for (const std::string& item : items) {
        // Compares addresses, not contents, so a later item equal to the first still gets its
        // separator.
        text += &item == &items.front() ? "" : separator;
        text += item;
    }
    return text;
}

bool Contains(std::string_view text, std::string_view piece) {
    return text.find(piece) != std::string_view::npos;
}

// Inserted text is not searched again, and matches are taken from the left: "aaa" with "aa"
// replaced by "b" gives "ba". An empty piece to replace leaves the text as it is.
std::string Replace(std::string_view text, std::string_view from, std::string_view to) {
    return Join(Split(text, from), to);
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return ToLower(a) == ToLower(b);
}

std::string ToLower(std::string_view text) {
    return MapCharacters(text, utf8proc_tolower);
}

std::string ToUpper(std::string_view text) {
    return MapCharacters(text, utf8proc_toupper);
}

// One forward pass: begin stays at the first character that is not white space, and end moves past
// each later one. The result is copied from the original bytes, so malformed ones inside it are
// kept.
std::string Trim(std::string_view text) {
    const char* begin = nullptr;
    const char* end = nullptr;
    while (!text.empty()) {
        const char* position = text.data();
        if (!IsWhiteSpace(TakeCharacter(text))) {
            begin = begin ? begin : position;
            end = text.data();
        }
    }
    return begin ? std::string(begin, end) : std::string();
}

std::string Trim(std::string_view text, std::string_view characters) {
    const size_t first = text.find_first_not_of(characters);
    if (first == std::string_view::npos) {
        return {};
    }
    return std::string(text.substr(first, text.find_last_not_of(characters) - first + 1));
}

bool IsDigit(char32_t character) {
    return character >= '0' && character <= '9';
}

// Relies on utf8proc numbering the letter categories in one run from LU to LO.
bool IsLetter(char32_t character) {
    return CategoryOf(character) >= UTF8PROC_CATEGORY_LU && CategoryOf(character) <= UTF8PROC_CATEGORY_LO;
}

bool IsUpper(char32_t character) {
    return CategoryOf(character) == UTF8PROC_CATEGORY_LU;
}

bool IsWhiteSpace(char32_t character) {
    constexpr char32_t NEXT_LINE = 0x85;
    // Tab to carriage return and U+0085 are control characters by category, so they are tested by
    // value; the separators form one run from ZS to ZP.
    return (character >= '\t' && character <= '\r') || character == NEXT_LINE ||
           (CategoryOf(character) >= UTF8PROC_CATEGORY_ZS && CategoryOf(character) <= UTF8PROC_CATEGORY_ZP);
}

std::u32string Decode(std::string_view text) {
    std::u32string characters;
    while (!text.empty()) {
        characters += TakeCharacter(text);
    }
    return characters;
}

std::string Encode(std::u32string_view characters) {
    std::string text;
    for (const char32_t character : characters) {
        text += Encode(character);
    }
    return text;
}

std::string Encode(char32_t character) {
    // Surrogates and values above U+10FFFF have no UTF-8 form and become U+FFFD.
    const bool valid = utf8proc_codepoint_valid(static_cast<utf8proc_int32_t>(character));
    utf8proc_uint8_t bytes[4];
    const utf8proc_ssize_t length =
        utf8proc_encode_char(static_cast<utf8proc_int32_t>(valid ? character : REPLACEMENT_CHARACTER), bytes);
    return {bytes, bytes + length};
}

int32_t Utf16Length(std::string_view text) {
    return static_cast<int32_t>(ToUtf16(text).size());
}

std::string TruncateUtf16(std::string_view text, int32_t units) {
    for (std::string_view rest = text; !rest.empty();) {
        // The bytes before the current character, which is where the cut falls if it no longer
        // fits. With 2 units, "a" and U+1F600 leave 1, then -1, so only "a" is returned.
        const size_t kept = text.size() - rest.size();
        units -= TakeCharacter(rest) < FIRST_PAIRED_CHARACTER ? 1 : 2;
        if (units < 0) {
            return std::string(text.substr(0, kept));
        }
    }
    return std::string(text);
}

std::u16string ToUtf16(std::string_view text) {
    std::u16string units;
    for (const char32_t character : Decode(text)) {
        if (character < FIRST_PAIRED_CHARACTER) {
            units += static_cast<char16_t>(character);
        } else {
            // The ten high bits go in the first unit and the ten low bits in the second: U+1F600
            // gives 0xF600 >> 10 = 0x3D, so 0xD83D, then 0xDE00. The second needs no subtraction,
            // as 0x10000 has no low bits.
            units += static_cast<char16_t>(0xD800 + ((character - FIRST_PAIRED_CHARACTER) >> 10));
            units += static_cast<char16_t>(0xDC00 + (character & 0x3FF));
        }
    }
    return units;
}

std::string UrlEscape(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        if (IsAsciiLetterOrDigit(c) || c == '-' || c == '_' || c == '.') {
            escaped += c;
        } else if (c == ' ') {
            escaped += '+';
        } else {
            // Works byte by byte, so a character of two bytes becomes two escapes.
            escaped += '%' + ToHex({&c, 1});
        }
    }
    return escaped;
}

std::string UrlUnescape(std::string_view text) {
    std::string plain;
    for (size_t i = 0; i < text.size(); ++i) {
        // At the end of the text substr comes out shorter than two, which ByteFromHex refuses, so
        // the "%" is kept. A decoded byte is added directly, so "%2B" gives "+" and not a space.
        if (const auto byte = text[i] == '%' ? ByteFromHex(text.substr(i + 1, 2)) : std::nullopt) {
            plain += *byte;
            i += 2;
        } else {
            plain += text[i] == '+' ? ' ' : text[i];
        }
    }
    return plain;
}

std::string ToBase64(std::string_view bytes) {
    // Four characters for every three bytes begun, plus one for the NUL that EVP_EncodeBlock
    // writes. Its result leaves out the NUL, so resize drops it: 4 bytes take 9, then 8.
    std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
    text.resize(EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                                reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size())));
    return text;
}

std::optional<std::string> FromBase64(std::string_view text) {
    // If there is nothing but "=", npos + 1 wraps to 0 digits.
    const size_t digits = text.find_last_not_of('=') + 1;
    const size_t padding = text.size() - digits;
    const auto isDigit = [](char c) { return IsAsciiLetterOrDigit(c) || c == '+' || c == '/'; };
    // The decoder's own result is not looked at below, so malformed text has to be turned away
    // here.
    if (text.size() % 4 != 0 || padding > 2 || !std::ranges::all_of(text.substr(0, digits), isDigit)) {
        return std::nullopt;
    }
    std::string bytes(text.size() / 4 * 3, '\0');
    if (!text.empty()) {
        EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                        reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    }
    // The decoder writes three bytes for each group of four, counting padding as zeros: "TWE="
    // gives 3 bytes, of which 2 are kept.
    bytes.resize(bytes.size() - padding);
    return bytes;
}

std::string ToHex(std::string_view bytes) {
    constexpr std::string_view DIGITS = "0123456789abcdef";
    std::string text;
    // Unsigned, because a negative char would give a negative index.
    for (const unsigned char byte : bytes) {
        text += DIGITS[byte / 16];
        text += DIGITS[byte % 16];
    }
    return text;
}

std::optional<std::string> FromHex(std::string_view text) {
    std::string bytes;
    for (size_t i = 0; i < text.size(); i += 2) {
        // An odd length leaves a last piece of one digit, which ByteFromHex refuses.
        const std::optional<char> byte = ByteFromHex(text.substr(i, 2));
        if (!byte) {
            return std::nullopt;
        }
        bytes += *byte;
    }
    return bytes;
}

}  // namespace kelvos::Text
