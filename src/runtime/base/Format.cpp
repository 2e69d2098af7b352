/*
 * Fills composite formats and writes numbers in the styles they ask for. TryFormatList copies
 * literal text and hands each placeholder to WritePlaceholder, which picks the argument, renders
 * it and pads it. Render chooses a writer by the type held; styled numbers other than hexadecimal
 * integers become a Decimal, so rounding, grouping and percentages work on digits instead of
 * binary fractions. A bad placeholder gives up the whole text, and FormatList then falls back to
 * the format itself.
 */
#include "runtime/base/Format.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

#include "runtime/base/DateTime.h"
#include "runtime/base/Numbers.h"
#include "runtime/base/Text.h"

namespace kelvos {
namespace {

constexpr int FLOAT_DIGITS = 7;
constexpr int DOUBLE_DIGITS = 15;
// Also caps the width of hexadecimal numbers. A letter with a larger number, such as "F100", is
// treated as a picture.
constexpr int MOST_STYLE_DIGITS = 99;
// A wider alignment makes the placeholder malformed, which keeps a format from asking for huge
// padding.
constexpr int WIDEST_ALIGNMENT = 1000;

// A number as decimal digits. Rounding works on these, so a float that reads 2.5 rounds up as it reads.
struct Decimal {
    static Decimal FromInteger(const std::string& text) {
        const bool negative = text.starts_with('-');
        const std::string digits = text.substr(negative ? 1 : 0);
        return {negative, digits, static_cast<int>(digits.size())};
    }

    // Takes the digits from scientific notation: with 7 digits, 1234.5 is "1.234500e+03", which
    // gives "1234500" with 4 whole digits. For 0.05 the count is -1, meaning one zero between the
    // point and the first digit.
    static Decimal FromReal(double value, int significantDigits) {
        const std::string text = fmt::format("{:.{}e}", std::abs(value), significantDigits - 1);
        const size_t exponent = text.find('e');
        return {value < 0, text.substr(0, 1) + text.substr(2, exponent - 2), *ParseInt(text.substr(exponent + 1)) + 1};
    }

    // Positions outside the stored digits read as zero, so callers need not check for short
    // numbers or a negative wholeDigits.
    char DigitAt(int index) const { return index >= 0 && index < std::ssize(digits) ? digits[index] : '0'; }

    // Halves go away from zero.
    void Round(int decimals) {
        // To one decimal, 9.96 keeps "99"; the 6 after it carries through both digits to "00", and
        // the inserted 1 makes it 10.0. With nothing kept, 0.5 still becomes 1 through that same
        // insertion.
        const int kept = wholeDigits + decimals;
        bool carry = DigitAt(kept) >= '5';
        digits.resize(std::max(kept, 0), '0');
        for (auto digit = digits.rbegin(); carry && digit != digits.rend(); ++digit) {
            carry = *digit == '9';
            *digit = carry ? '0' : static_cast<char>(*digit + 1);
        }
        if (carry) {
            digits.insert(0, "1");
            ++wholeDigits;
        }
    }

    // Rounds the number in place, then writes at least leastWhole digits before the point and
    // between leastDecimals and mostDecimals after it.
    std::string Write(int leastWhole, int leastDecimals, int mostDecimals, bool grouped) {
        Round(mostDecimals);
        const size_t firstNonZero = digits.find_first_not_of('0');
        const bool isZero = firstNonZero == std::string::npos;
        // The sign is decided after rounding, so -0.4 without decimals is "0" and not "-0".
        std::string text = negative && !isZero ? "-" : "";
        const int significant = isZero ? 0 : wholeDigits - static_cast<int>(firstNonZero);
        for (int place = std::max(significant, leastWhole); place > 0; --place) {
            text += DigitAt(wholeDigits - place);
            // The place counts down to 1 at the units, so 1234567 gets its commas after places 7
            // and 4.
            text += grouped && place > 1 && place % 3 == 1 ? "," : "";
        }
        int decimals = mostDecimals;
        // Optional decimals go only while they are trailing zeros: 2.50 under "0.##" becomes
        // "2.5". If none remain, the point goes too.
        while (decimals > leastDecimals && DigitAt(wholeDigits + decimals - 1) == '0') {
            --decimals;
        }
        text += decimals > 0 ? "." : "";
        for (int place = 0; place < decimals; ++place) {
            text += DigitAt(wholeDigits + place);
        }
        return text;
    }

    bool negative = false;
    std::string digits;
    int wholeDigits = 0;  // how many of them stand before the point
};

// "#,##0.0#", with any literal text before and after.
std::string WritePicture(Decimal number, std::string_view picture) {
    const size_t first = picture.find_first_of("0#.");
    if (first == std::string_view::npos) {
        return std::string(picture);
    }
    // The body is the first unbroken run of picture characters; what follows it is copied as
    // literal text. For 1234.5, "#,##0.0#" asks for grouping, one whole digit, and one to two
    // decimals, giving "1,234.5".
    const std::string_view body = picture.substr(first, picture.find_first_not_of("0#.,", first) - first);
    const std::string_view whole = body.substr(0, body.find('.'));
    const std::string_view decimals = body.substr(std::min(whole.size() + 1, body.size()));
    const auto zeros = [](std::string_view text) { return static_cast<int>(std::ranges::count(text, '0')); };
    // Moving the point two places multiplies by 100 without arithmetic, so 0.25 under "0%" is
    // "25%".
    number.wholeDigits += Text::Contains(picture, "%") ? 2 : 0;
    return Concat(
        picture.substr(0, first),
        number.Write(zeros(whole), zeros(decimals), static_cast<int>(decimals.size()), Text::Contains(whole, ",")),
        picture.substr(first + body.size()));
}

// The style must not be empty. A standard style is a letter, alone or with a number up to 99;
// anything else, such as "00", is a picture.
std::string WriteStyled(Decimal number, std::string_view style) {
    const std::optional<uint32_t> given = ParseUInt(style.substr(1));
    const bool isStandard = Text::IsLetter(style[0]) && (style.size() == 1 || (given && *given <= MOST_STYLE_DIGITS));
    const int digits = static_cast<int>(given.value_or(2));
    switch (isStandard ? Text::ToUpper(style)[0] : '\0') {
        case 'D':
            // Here the number is the least count of whole digits, so -42 under "D4" is "-0042"; a
            // bare D means 1, not the usual 2.
            return number.Write(given ? std::max(digits, 1) : 1, 0, 0, false);
        case 'F':
            return number.Write(1, digits, digits, false);
        case 'N':
            return number.Write(1, digits, digits, true);
        case 'P':
            number.wholeDigits += 2;
            return number.Write(1, digits, digits, true) + " %";
        default:
            return WritePicture(number, style);
    }
}

template <class Integer>
std::string WriteInteger(Integer value, std::string_view style) {
    if (style.empty() || style == "G") {
        return std::to_string(value);
    }
    if (style[0] == 'X' || style[0] == 'x') {
        const uint32_t width = std::min<uint32_t>(ParseUInt(style.substr(1)).value_or(1), MOST_STYLE_DIGITS);
        // Signed arguments are held in 64 bits, so their first width is lost. A negative value
        // that fits 32 bits is written as such: -1 gives FFFFFFFF, not sixteen digits.
        const bool isNegativeInt32 = std::cmp_less(value, 0) && std::in_range<int32_t>(value);
        const std::string text = fmt::format(
            "{:0{}x}", isNegativeInt32 ? uint64_t{static_cast<uint32_t>(value)} : static_cast<uint64_t>(value), width);
        return style[0] == 'X' ? Text::ToUpper(text) : text;
    }
    return WriteStyled(Decimal::FromInteger(std::to_string(value)), style);
}

std::string WriteReal(double value, int significantDigits, std::string_view style) {
    // These have no digits to round, so they are written before any style is looked at.
    if (!std::isfinite(value)) {
        return std::isnan(value) ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");
    }
    if (!style.empty() && style != "G") {
        return WriteStyled(Decimal::FromReal(value, significantDigits), style);
    }
    // Negative zero also compares equal to 0 and so loses its sign.
    return value == 0 ? "0" : fmt::format("{:.{}G}", value, significantDigits);
}

// "index[,alignment][:style]"
std::optional<std::string> WritePlaceholder(std::string_view placeholder, std::span<const FormatArg> args) {
    // Only the first colon separates, so "0:HH:mm" keeps "HH:mm" whole as its style.
    const std::string_view head = placeholder.substr(0, placeholder.find(':'));
    const std::string_view style = placeholder.substr(std::min(head.size() + 1, placeholder.size()));
    const size_t comma = head.find(',');
    const std::optional<uint32_t> index = ParseUInt(head.substr(0, comma));
    const std::optional<int32_t> alignment = comma == std::string_view::npos ? 0 : ParseInt(head.substr(comma + 1));
    if (!index || *index >= args.size() || !alignment || *alignment > WIDEST_ALIGNMENT ||
        *alignment < -WIDEST_ALIGNMENT) {
        return std::nullopt;
    }
    const std::string text = args[*index].Render(style);
    // Width counts UTF-16 units, not bytes. "42" in "{0,4}" gets two blanks in front, in "{0,-4}"
    // two behind; longer text is never cut.
    const std::string padding(*alignment == 0 ? 0 : std::max(0, std::abs(*alignment) - Text::Utf16Length(text)), ' ');
    return *alignment < 0 ? text + padding : padding + text;
}

}  // namespace

// Ticks has a type of its own so that Render can tell a date from an integer.
FormatArg::FormatArg(const DateTime& date) : value(Ticks{date.Ticks()}) {}

std::string FormatArg::Render(std::string_view style) const {
    return std::visit(
        [&]<class T>(const T& held) -> std::string {
            // Texts ignore the style, and so do bools, named enums and TypeIds, which are stored
            // as text.
            if constexpr (std::is_same_v<T, std::string>) {
                return held;
            } else if constexpr (std::is_integral_v<T>) {
                return WriteInteger(held, style);
            } else if constexpr (std::is_floating_point_v<T>) {
                return WriteReal(held, std::is_same_v<T, float> ? FLOAT_DIGITS : DOUBLE_DIGITS, style);
            } else {
                return style.empty() ? DateTime(held.count).ToString() : DateTime(held.count).ToString(style);
            }
        },
        value);
}

std::optional<std::string> TryFormatList(std::string_view format, std::span<const FormatArg> args) {
    std::string text;
    for (size_t brace; (brace = format.find_first_of("{}")) != std::string_view::npos;) {
        text += format.substr(0, brace);
        format.remove_prefix(brace);
        // A doubled brace stands for one literal brace.
        if (format.size() > 1 && format[1] == format[0]) {
            text += format[0];
            format.remove_prefix(2);
            continue;
        }
        const size_t end = format.find('}');
        // An end of 0 means that the brace found was itself a lone "}"; no end means an unclosed
        // "{".
        if (end == 0 || end == std::string_view::npos) {
            return std::nullopt;
        }
        const std::optional<std::string> written = WritePlaceholder(format.substr(1, end - 1), args);
        if (!written) {
            return std::nullopt;
        }
        text += *written;
        format.remove_prefix(end + 1);
    }
    return text.append(format);
}

std::string FormatList(std::string_view format, std::span<const FormatArg> args) {
    return TryFormatList(format, args).value_or(std::string(format));
}

// Nothing is scanned for placeholders, so braces within the arguments stay as they are.
std::string ConcatList(std::span<const FormatArg> args) {
    std::string text;
    for (const FormatArg& arg : args) {
        text += arg.Render();
    }
    return text;
}

}  // namespace kelvos
