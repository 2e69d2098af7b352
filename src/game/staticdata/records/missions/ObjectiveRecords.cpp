/*
 * Reads the start and end of an objective series from its date cells, passing 0 and NEVER_ENDS as
 * the values for missing dates.
 */
#include "game/staticdata/records/missions/ObjectiveRecords.h"

#include "game/staticdata/records/CellReaders.h"
#include "game/staticdata/sheets/Row.h"

namespace kelvos {

void ObjectiveSeriesVO::ReadRow(const Row& row) {
    SetStartTime(CellReaders::ReadTimestamp(row, "startDate", 0, "ObjectiveSeries VO Start Date Not Specified"));
    SetEndTime(CellReaders::ReadTimestamp(row, "endDate", CellReaders::NEVER_ENDS,
                                          "ObjectiveSeries VO End Date Not Specified"));
}

}  // namespace kelvos
