/*
 * Turns a cell's stored variant, and texts that hold dates or lists, into plain values. IntOf,
 * UintOf and FloatOf share one ladder over the variant's alternatives and differ only in how a
 * float and a text are converted, while FlagOf and TextOf walk the alternatives themselves.
 * DateSecondsOf runs through DateOf and then SecondsFromEpoch. ListedNumberAt and ReadPacks both
 * start from ListedNumbers, which marks an unreadable entry instead of dropping it, so that the
 * others can still count places.
 */
#include "game/staticdata/cells/CellValues.h"

namespace kelvos::CellReaders {

namespace {

constexpr const char* CELL_DATE_FORMAT = "HH:mm,dd-MM-yyyy";

// The caller supplies the two conversions that depend on the result type; parse may itself give
// nothing. An empty cell and a ListValue match no branch and reach the last return.
template <class Result, class Number, class Parse>
std::optional<Result> NumberOf(const CellValue& cell, Number fromFloat, Parse parse) {
    if (const bool* flag = std::get_if<bool>(&cell)) {
        return static_cast<Result>(*flag ? 1 : 0);
    }
    if (const int32_t* whole = std::get_if<int32_t>(&cell)) {
        // The cast checks no range: through UintOf a stored -1 becomes 4294967295.
        return static_cast<Result>(*whole);
    }
    if (const float* real = std::get_if<float>(&cell)) {
        return fromFloat(*real);
    }
    if (const std::string_view* text = std::get_if<std::string_view>(&cell)) {
        return parse(*text);
    }
    return std::nullopt;
}

}  // namespace

std::optional<int32_t> IntOf(const CellValue& cell) {
    return NumberOf<int32_t>(cell, [](float real) { return TruncateToInt(real); }, ParseInt);
}

std::optional<uint32_t> UintOf(const CellValue& cell) {
    return NumberOf<uint32_t>(cell, [](float real) { return TruncateToInt<uint32_t>(real); }, ParseUInt);
}

std::optional<float> FloatOf(const CellValue& cell) {
    return NumberOf<float>(cell, [](float real) { return real; }, ParseFloat);
}

std::optional<bool> FlagOf(const CellValue& cell) {
    // Empty cells have to leave first, because the last return counts whatever is no flag or
    // number as true.
    if (std::holds_alternative<std::monostate>(cell)) {
        return std::nullopt;
    }
    if (const bool* flag = std::get_if<bool>(&cell)) {
        return *flag;
    }
    if (const int32_t* whole = std::get_if<int32_t>(&cell)) {
        return *whole != 0;
    }
    const float* real = std::get_if<float>(&cell);
    // A null pointer here means a text or a list.
    return real == nullptr || *real != 0.0f;
}

std::optional<std::string> TextOf(const CellValue& cell) {
    if (const bool* flag = std::get_if<bool>(&cell)) {
        return *flag ? "True" : "False";
    }
    if (const int32_t* whole = std::get_if<int32_t>(&cell)) {
        return std::to_string(*whole);
    }
    if (const float* real = std::get_if<float>(&cell)) {
        return Concat(*real);
    }
    if (const std::string_view* text = std::get_if<std::string_view>(&cell)) {
        return std::string(*text);
    }
    return std::nullopt;
}

std::optional<DateTime> DateOf(std::string_view text) {
    return DateTime::ParseExact(text, CELL_DATE_FORMAT);
}

std::optional<int32_t> DateSecondsOf(std::string_view text) {
    const std::optional<DateTime> date = DateOf(text);
    return date ? std::optional(SecondsFromEpoch(*date)) : std::nullopt;
}

int32_t SecondsFromEpoch(DateTime date) {
    return TruncateToInt((date - DateTime::UnixEpoch()).TotalSeconds());
}

bool OfferDatesAreUsable(std::string_view start, std::string_view end) {
    // Emptiness is tested before parsing, as DateOf gives nothing for an empty text and would
    // refuse an open side.
    return std::ranges::all_of(std::array{start, end},
                               [](std::string_view date) { return date.empty() || DateOf(date).has_value(); });
}

std::vector<std::optional<int32_t>> ListedNumbers(std::string_view text, char separator) {
    std::vector<std::optional<int32_t>> numbers;
    for (const std::string& entry : Text::Split(text, separator)) {
        numbers.push_back(ParseInt(entry));
    }
    return numbers;
}

int32_t ListedNumberAt(std::string_view text, char separator, int64_t place) {
    const std::vector<std::optional<int32_t>> numbers = ListedNumbers(text, separator);
    // For "5,8,13" split at commas, place 0 gives 5, place 2 gives 8 and place 9 gives 13. The
    // clamp relies on a list of at least one entry.
    return numbers[static_cast<size_t>(std::clamp<int64_t>(place, 1, std::ssize(numbers)) - 1)].value_or(0);
}

Packs ReadPacks(std::string_view sizes, std::string_view prices) {
    // One unreadable entry voids the whole list, so "10 x 30" gives nothing rather than 10 and 30,
    // which would shift the later packs.
    const auto wholeList = [](std::string_view text) -> std::optional<std::vector<int32_t>> {
        std::vector<int32_t> numbers;
        for (const std::optional<int32_t> number : ListedNumbers(text, ' ')) {
            if (!number) {
                return std::nullopt;
            }
            numbers.push_back(*number);
        }
        return numbers;
    };
    std::optional<std::vector<int32_t>> sizeList = wholeList(sizes);
    std::optional<std::vector<int32_t>> priceList = wholeList(prices);
    // The sizes are compared last, once both lists are known to exist.
    if (!sizeList || !priceList || sizeList->size() != priceList->size()) {
        return {};
    }
    return {std::move(*sizeList), std::move(*priceList)};
}

}  // namespace kelvos::CellReaders
