#pragma once

// How a cell of a sheet converts to what a reader asks of it. A cell holds what its column's kind
// stored: the game finds that in a sheet file, the local server in the sheets that the packer writes
// it, and both convert it here, so that a column reads alike on both sides.
namespace kelvos::CellReaders {

// A cell of a list column, whose items each side keeps in its own way: it converts to no single value.
struct ListValue {};

// Nothing for an empty cell; a flag, a whole number, a float, a text or a list otherwise.
using CellValue = std::variant<std::monostate, bool, int32_t, float, std::string_view, ListValue>;

// Each gives nothing for an empty cell, for a list, and for a text that is not of that form. A float
// read as a whole number is truncated; a flag reads as 0 or 1.
std::optional<int32_t> IntOf(const CellValue& cell);
std::optional<uint32_t> UintOf(const CellValue& cell);
std::optional<float> FloatOf(const CellValue& cell);
// A flag or number reads as a number does; any text and any list count as true, even the word "false".
std::optional<bool> FlagOf(const CellValue& cell);
// A flag reads "True" or "False". A list has no text.
std::optional<std::string> TextOf(const CellValue& cell);

// A date cell, written "HH:mm,dd-MM-yyyy" in UTC; nothing for an empty or malformed text.
std::optional<DateTime> DateOf(std::string_view text);
// The seconds since 1970 of a date cell, written "HH:mm,dd-MM-yyyy" in UTC, truncated and held to 32 bits;
// nothing for an empty or malformed text. Each sheet says what a missing date stands for.
std::optional<int32_t> DateSecondsOf(std::string_view text);
// The same of a date that was already read.
int32_t SecondsFromEpoch(DateTime date);
// Whether a targeted offer's dates let it be offered: each is empty, when the offer is open on that side, or a date.
// An offer with a malformed one is no offer at all.
bool OfferDatesAreUsable(std::string_view start, std::string_view end);

// The entries of a list-valued game constant, split at the separator its readers use. An entry keeps its place even
// when empty, as between a doubled separator or after a trailing one, and reads as nothing then, as does any entry
// that is no whole number.
std::vector<std::optional<int32_t>> ListedNumbers(std::string_view text, char separator);
// The entry for a place counted from 1, held to the list's first and last: 0 for an entry that reads as nothing.
int32_t ListedNumberAt(std::string_view text, char separator, int64_t place);

// What two list-valued game constants sell by place, such as the protection packs' minutes and their crystals: both
// lists whole, or both empty when either has an entry that is no whole number or the two differ in length. A pack
// numbered from 1 is for sale only within them.
struct Packs {
    std::vector<int32_t> sizes;
    std::vector<int32_t> prices;
};
Packs ReadPacks(std::string_view sizes, std::string_view prices);

}  // namespace kelvos::CellReaders
