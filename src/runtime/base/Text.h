#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// UTF-8 text. Nothing here depends on the locale, and malformed bytes read as U+FFFD.
namespace kelvos::Text {

// Keeps empty items, so an empty text gives one empty item.
std::vector<std::string> Split(std::string_view text, char separator);
std::vector<std::string> Split(std::string_view text, std::string_view separator);
// Splits at each of the given characters and drops empty items.
std::vector<std::string> SplitNonEmpty(std::string_view text, std::string_view separators);
std::string Join(const std::vector<std::string>& items, std::string_view separator);

bool Contains(std::string_view text, std::string_view piece);
std::string Replace(std::string_view text, std::string_view from, std::string_view to);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);

// Without the white space, or the given ASCII characters, at either end.
std::string Trim(std::string_view text);
std::string Trim(std::string_view text, std::string_view characters);

bool IsDigit(char32_t character);  // 0 to 9 only
bool IsLetter(char32_t character);
bool IsUpper(char32_t character);
bool IsWhiteSpace(char32_t character);

std::u32string Decode(std::string_view text);
std::string Encode(std::u32string_view characters);
std::string Encode(char32_t character);

// The server's length limits count UTF-16 units. Truncating never splits a character.
int32_t Utf16Length(std::string_view text);
std::string TruncateUtf16(std::string_view text, int32_t units);
std::u16string ToUtf16(std::string_view text);

// Form encoding: a space is "+". Unescaping leaves a malformed escape as it stands.
std::string UrlEscape(std::string_view text);
std::string UrlUnescape(std::string_view text);

// Binary data travels in a std::string.
std::string ToBase64(std::string_view bytes);
std::optional<std::string> FromBase64(std::string_view text);
std::string ToHex(std::string_view bytes);  // lower case
std::optional<std::string> FromHex(std::string_view text);

}  // namespace kelvos::Text
