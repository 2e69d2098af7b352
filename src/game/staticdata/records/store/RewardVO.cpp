/*
 * Reads the start and end of a claimable reward.
 */
#include "game/staticdata/records/store/RewardVO.h"

#include "game/staticdata/records/CellReaders.h"
#include "game/staticdata/sheets/Row.h"

namespace kelvos {

void LimitedTimeRewardVO::ReadRow(const Row& row) {
    constexpr const char* MISSING_DATE = "Missing Date Info!";

    // Without dates the window is open: the start becomes 0 and the end NEVER_ENDS.
    SetStartTime(CellReaders::ReadTimestamp(row, "startDate", 0, MISSING_DATE));
    SetEndTime(CellReaders::ReadTimestamp(row, "endDate", CellReaders::NEVER_ENDS, MISSING_DATE));
}

}  // namespace kelvos
