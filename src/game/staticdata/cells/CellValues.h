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

}  // namespace kelvos::CellReaders
