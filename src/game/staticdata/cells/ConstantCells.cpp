/*
 * Splits constant texts into tables that keep each entry's place, since the place is what gives an
 * entry its level or weekday. The relocation reader also records why it gave up, whereas a crate
 * week is stored as split and checked when a day is asked for.
 */
#include "game/staticdata/cells/ConstantCells.h"

#include "game/staticdata/cells/CellValues.h"

namespace kelvos::CellReaders {

RelocationPrices ReadRelocationPrices(std::string_view crystalsPerStar, std::string_view stars) {
    RelocationPrices prices;
    if (crystalsPerStar.empty()) {
        prices.fault = RelocationPrices::Fault::NoCrystals;
        return prices;
    }
    const std::vector<std::optional<int32_t>> crystalEntries = ListedNumbers(crystalsPerStar, ',');
    const std::vector<std::optional<int32_t>> starEntries = ListedNumbers(stars, ',');
    if (crystalEntries.size() != starEntries.size()) {
        prices.fault = RelocationPrices::Fault::UnequalLengths;
        return prices;
    }
    for (size_t i = 0; i < crystalEntries.size(); ++i) {
        if (!crystalEntries[i] || !starEntries[i]) {
            // Returns a fresh value, so the entries already pushed in earlier rounds do not escape
            // as a partial table.
            return {.fault = RelocationPrices::Fault::Unreadable};
        }
        prices.crystalsPerStar.push_back(*crystalEntries[i]);
        prices.stars.push_back(*starEntries[i]);
    }
    return prices;
}

bool DailyCrateWeek::IsWhole() const {
    return days.size() >= 7;
}

std::string DailyCrateWeek::CrateOn(int32_t weekday) const {
    // Weekday 0 reads place 6, weekday 6 reads place 0, and 1 to 5 read their own number. IsWhole
    // ensures that place 6 exists.
    static constexpr std::array<size_t, 7> PLACE_OF_WEEKDAY = {6, 1, 2, 3, 4, 5, 0};
    if (!IsWhole() || weekday < 0 || weekday >= std::ssize(PLACE_OF_WEEKDAY)) {
        return {};
    }
    return days[PLACE_OF_WEEKDAY[static_cast<size_t>(weekday)]];
}

DailyCrateWeek ReadDailyCrateWeek(std::string_view text) {
    return {Text::Split(text, ' ')};
}

}  // namespace kelvos::CellReaders
