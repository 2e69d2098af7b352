/*
 * Fills the record values that need more than a plain column read: the battle lists of a war buff
 * for both factions, and the time window of a war schedule.
 */
#include "game/staticdata/records/events/SquadRecords.h"

#include "game/staticdata/cells/PlainCells.h"
#include "game/staticdata/records/CellReaders.h"
#include "game/staticdata/sheets/Row.h"

namespace kelvos {

void WarBuffVO::ReadRow(const Row& row) {
    const auto readBattles = [&row](std::string_view column) {
        return CellReaders::ReadBattlesByLevel(row.TryGetString(column));
    };
    SetEmpireBattlesByLevel(readBattles("empireBattlesByLevel"));
    SetRovuzBattlesByLevel(readBattles("rovuzBattlesByLevel"));
}

void WarScheduleVO::ReadRow(const Row& row) {
    const std::string source = "WarScheduleVO:: War Schedule CMS";
    // The uid goes into the message so that a missing date can be traced to its row.
    const auto window = CellReaders::ReadDateWindow(row, source, source + " Start Date Not Specified For: " + Uid());
    SetStartTime(window.start);
    SetEndTime(window.end);
}

}  // namespace kelvos
