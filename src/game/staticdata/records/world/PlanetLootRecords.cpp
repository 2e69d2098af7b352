/*
 * Turns the two date columns of a loot entry into timestamps.
 */
#include "game/staticdata/records/world/PlanetLootRecords.h"

#include "game/economy/rules/TimedEventUtils.h"
#include "game/staticdata/sheets/Row.h"

namespace kelvos {

void PlanetLootEntryVO::ReadRow(const Row& row) {
    const auto readDate = [&row](std::string_view column) {
        const std::string text = row.TryGetString(column);
        // A missing or empty date gives 0, which for the hide date means no limit; other text is
        // parsed along with the row's uid.
        return text.empty() ? 0 : TimedEventUtils::GetTimestamp(row.Uid(), text);
    };
    SetShowDateTimeStamp(readDate("showDate"));
    SetHideDateTimeStamp(readDate("hideDate"));
}

}  // namespace kelvos
