/*
 * Turns text into numbers and booleans, giving an empty optional instead of throwing or returning
 * a partial value. The number parsers share ParseWhole, which trims the text and requires
 * std::from_chars to use up the rest, so the locale plays no part.
 */
#include "runtime/base/Numbers.h"

#include <charconv>

#include "runtime/base/Text.h"

namespace kelvos {
namespace {

std::string_view WithoutSurroundingSpace(std::string_view text) {
    constexpr std::string_view SPACE = " \t\n\v\f\r";
    const size_t first = text.find_first_not_of(SPACE);
    // The result views the caller's text. Blank text must be caught first, as substr would throw
    // on npos.
    return first == std::string_view::npos ? "" : text.substr(first, text.find_last_not_of(SPACE) - first + 1);
}

template <class Number, class... Base>
std::optional<Number> ParseWhole(std::string_view text, Base... base) {
    text = WithoutSurroundingSpace(text);
    // from_chars rejects a leading plus, so one is dropped. "+-5" is left alone, or it would pass
    // as -5.
    if (text.starts_with('+') && !text.starts_with("+-")) {
        text.remove_prefix(1);
    }
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base...);
    // Catches overflow, empty text and leftovers such as the "px" in "12px".
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    if constexpr (std::is_floating_point_v<Number>) {
        // from_chars accepts "inf" and "nan"; they are refused here.
        if (!std::isfinite(value)) {
            return std::nullopt;
        }
    }
    return value;
}

}  // namespace

std::optional<int32_t> ParseInt(std::string_view text) {
    return ParseWhole<int32_t>(text);
}

std::optional<uint32_t> ParseUInt(std::string_view text) {
    return ParseWhole<uint32_t>(text);
}

std::optional<int64_t> ParseInt64(std::string_view text) {
    return ParseWhole<int64_t>(text);
}

std::optional<uint64_t> ParseUInt64(std::string_view text) {
    return ParseWhole<uint64_t>(text);
}

// Takes bare digits: "ff" is 255, but "0xff" stops at the x and fails.
std::optional<uint32_t> ParseHex(std::string_view text) {
    return ParseWhole<uint32_t>(text, 16);
}

std::optional<float> ParseFloat(std::string_view text) {
    return ParseWhole<float>(text);
}

std::optional<double> ParseDouble(std::string_view text) {
    return ParseWhole<double>(text);
}

std::optional<bool> ParseBool(std::string_view text) {
    text = WithoutSurroundingSpace(text);
    if (Text::EqualsIgnoreCase(text, "true")) {
        return true;
    }
    // Any other text gives nothing, so callers can tell it from a real false.
    return Text::EqualsIgnoreCase(text, "false") ? std::optional(false) : std::nullopt;
}

}  // namespace kelvos
