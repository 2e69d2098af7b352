/*
 * Fills the time windows of store records from their date cells, which need more than a plain
 * column read. Bundles keep DateTime values and a separate validity flag, while limited items,
 * stickers and sales store integers.
 */
#include "game/staticdata/records/store/OfferRecords.h"

#include "game/economy/rules/TimedEventUtils.h"
#include "game/staticdata/cells/CellValues.h"
#include "game/staticdata/records/CellReaders.h"
#include "game/staticdata/sheets/Row.h"

namespace kelvos {

void TargetedBundleVO::ReadRow(const Row& row) {
    // A date that cannot be had falls back to the given open bound, so a bundle without an end
    // date runs until DateTime::MaxValue().
    const auto readDate = [&](std::string_view column, std::string_view emptyWarning, DateTime open) {
        return CellReaders::ReadDate(row, column, emptyWarning).value_or(open);
    };
    // Judges the raw cells, because once a fallback is stored the times no longer show what a cell
    // held.
    datesAreValid = CellReaders::OfferDatesAreUsable(row.TryGetString("startDate"), row.TryGetString("endDate"));
    SetStartTime(readDate("startDate", "TargetedBundle VO Start Date Not Specified", DateTime::MinValue()));
    SetEndTime(readDate("endDate", "TargetedBundle VO End Date Not Specified", DateTime::MaxValue()));
    SetAudienceConditions(CellReaders::ReadAudienceConditions(row));
}

void LimitedEditionItemVO::ReadRow(const Row& row) {
    const std::string source = "LimitedEditionItemVO:: LEI CMS";
    const auto window = CellReaders::ReadDateWindow(row, source, source + " Start Date Not Specified For: " + Uid());
    SetStartTime(window.start);
    SetEndTime(window.end);
}

void StickerVO::ReadRow(const Row& row) {
    SetStartTime(TimedEventUtils::GetTimestamp(Uid(), row.TryGetString("startDate")));
    SetEndTime(TimedEventUtils::GetTimestamp(Uid(), row.TryGetString("endDate")));
}

void SaleTypeVO::ReadRow(const Row& row) {
    SetStartTimestamp(TimedEventUtils::GetTimestamp(Uid(), row.TryGetString("startDate")));
    SetEndTimestamp(TimedEventUtils::GetTimestamp(Uid(), row.TryGetString("endDate")));
}

}  // namespace kelvos
