/*
 * Helpers for names, numerals, substrings and format checks on text. They are free functions
 * without state; GenerateRandom draws on the shared view generator, and ParseEnumValue logs
 * through the shared logger.
 */
#include "game/core/utils/StringUtils.h"

#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/math/Rand.h"
#include "game/staticdata/cells/PlainCells.h"

namespace kelvos::StringUtils {

std::string ToPascalCase(std::string_view s) {
    return CellReaders::ToPascalCase(s);
}

std::string ToLowerCaseUnderscoreSeperated(std::string_view s) {
    // Decoded to whole characters first, so that looking one ahead never lands inside a multi-byte
    // sequence.
    const std::u32string characters = Text::Decode(s);
    std::string result;
    for (size_t i = 0; i < characters.size(); ++i) {
        const bool isLast = i + 1 == characters.size();
        const bool beforeCapital = !isLast && Text::IsUpper(characters[i + 1]);
        const std::string character = Text::Encode(characters[i]);
        // A capital stays as it is when another capital or the end follows, and it gets no
        // underscore after it. So "PlanB" gives "plan_B": the "n" sees the capital ahead and adds
        // the underscore, and the final "B" is kept.
        if (Text::IsUpper(characters[i]) && (isLast || beforeCapital)) {
            result += character;
        } else {
            result += Text::ToLower(character) + (beforeCapital ? "_" : "");
        }
    }
    return result;
}

std::string GetRomanNumeral(int32_t number) {
    static constexpr const char* UNITS[] = {"", "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX"};
    static constexpr const char* TENS[] = {"", "X", "XX", "XXX", "XL", "L", "LX", "LXX", "LXXX", "XC"};
    if (number < 1) {
        return {};
    }
    // The second modulo drops the hundred, which the "C" already covers: 149 gives "C", "XL" and
    // "IX".
    return number >= 200 ? Concat(number)
                         : Concat(number >= 100 ? "C" : "", TENS[number / 10 % 10], UNITS[number % 10]);
}

int32_t GetIndexOfFirstNumericCharacter(std::string_view s) {
    const size_t index = s.find_first_of("0123456789");
    return index == std::string_view::npos ? -1 : static_cast<int32_t>(index);
}

std::string Substring(std::string_view s, int32_t startIndex, int32_t endIndex) {
    // endIndex is exclusive, and equal indexes give an empty text: 1 to 3 of "hello" is "el".
    if (startIndex < 0 || endIndex < startIndex || endIndex > CountOf(s)) {
        throw std::out_of_range(
            Format("No substring from {0} to {1} in a text of {2}", startIndex, endIndex, s.size()));
    }
    return std::string(s.substr(startIndex, endIndex - startIndex));
}

std::string Substring(std::string_view s, int32_t startIndex) {
    return Substring(s, startIndex, CountOf(s));
}

bool IsBlank(std::string_view s) {
    return Text::Trim(s).empty();
}

bool IsNotBlank(std::string_view s) {
    return !IsBlank(s);
}

std::string GenerateRandom(int32_t length) {
    constexpr std::string_view ALPHABET = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string text;
    // A length of zero or less gives an empty text.
    while (CountOf(text) < length) {
        // The size of the alphabet is passed as the upper bound, so the index relies on that bound
        // being exclusive.
        text += ALPHABET[Service::Rand->ViewRangeInt(0, CountOf(ALPHABET))];
    }
    return text;
}

bool IsGuidValid(std::string_view guid) {
    // Each brace is optional by itself.
    guid.remove_prefix(guid.starts_with('{') ? 1 : 0);
    guid.remove_suffix(guid.ends_with('}') ? 1 : 0);
    const auto isHexGroup = [](const std::string& group, size_t length) {
        return group.size() == length && Text::FromHex(group);
    };
    // There must be exactly five groups, since equal also compares the number of elements.
    return std::ranges::equal(Text::Split(guid, '-'), std::array<size_t, 5>{8, 4, 4, 4, 12}, isHexGroup);
}

bool IsBase64String(std::string_view s) {
    constexpr std::string_view DIGITS = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789+/";
    const std::string text = Text::Trim(s);
    // Everything from the first character that is no digit. If there is none, min turns npos into
    // the size and the padding is empty.
    const std::string padding = text.substr(std::min(text.find_first_not_of(DIGITS), text.size()));
    // The rest must be nothing but up to three "=", so "ab=c" fails. An empty or blank text
    // passes.
    return text.size() % 4 == 0 && std::string_view("===").starts_with(padding);
}

int32_t ParseEnumValue(std::string_view name, const EnumNames& names, TypeId type) {
    const CellReaders::EnumCell cell = CellReaders::ReadEnumCell(name, names);
    // An unknown name is only logged; the caller still gets the value of the cell.
    if (!cell.known) {
        Service::Logger->ErrorFormat("Enum value '{0}' not found in {1}. Original Value: {2}", cell.member, type, name);
    }
    return cell.value;
}

}  // namespace kelvos::StringUtils
