#pragma once

// The game constants whose text holds a table, read once by the game at its start and by the local server from the
// same rows: both take a malformed entry alike, and fall back alike where the table has nothing for a player.
namespace kelvos::CellReaders {

// What a move to another planet costs, by the player's highest headquarters level: entry i is for level i + 1. The
// rules of the move read them (`Rules::RelocationStarsNeeded`), with their fallback where they have no entry.
struct RelocationPrices {
    enum class Fault { None, NoCrystals, UnequalLengths, Unreadable };

    std::vector<int32_t> crystalsPerStar;
    std::vector<int32_t> stars;
    Fault fault = Fault::None;
};

// Both tables split at each comma, untrimmed: no crystals text leaves them empty, as do tables of unequal length
// and any entry of either that is no whole number, even an empty one.
RelocationPrices ReadRelocationPrices(std::string_view crystalsPerStar, std::string_view stars);

// The days of the daily crate's week, split at each blank so that a doubled blank leaves a day without a crate.
// The list begins on Saturday, runs from Monday on in its order and ends on Sunday.
struct DailyCrateWeek {
    std::vector<std::string> days;

    // Whether the list holds a whole week; a shorter one names no crate on any day.
    bool IsWhole() const;
    // The crate of a weekday counted from Sunday (0) to Saturday (6); empty without one.
    std::string CrateOn(int32_t weekday) const;
};

DailyCrateWeek ReadDailyCrateWeek(std::string_view text);

}  // namespace kelvos::CellReaders
