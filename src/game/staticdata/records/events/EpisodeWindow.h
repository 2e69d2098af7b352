#pragma once

#include "game/staticdata/records/CellReaders.h"
#include "game/staticdata/sheets/Row.h"

namespace kelvos {

class Row;

// Reads a start date and a duration into a record. Without either its window is never open.
template <class Timed>
void ReadEpisodeWindow(const Row& row, Timed& record, std::string_view missingStartWarning = {},
                       std::string_view missingDurationWarning = {}) {
    record.SetStartTime(CellReaders::ReadDate(row, "startDate", missingStartWarning).value_or(DateTime::MinValue()));
    record.SetDuration(CellReaders::ReadDuration(row, "duration", missingDurationWarning).value_or(TimeSpan()));
    record.SetEndTime(record.StartTime() + record.Duration());
}

}  // namespace kelvos
