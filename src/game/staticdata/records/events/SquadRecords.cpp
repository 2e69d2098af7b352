#include "game/staticdata/records/events/SquadRecords.h"

#include "game/staticdata/records/CellReaders.h"
#include "game/staticdata/sheets/Row.h"

namespace kelvos {

void WarBuffVO::ReadRow(const Row& row) {
    // Every white-space character separates, so a doubled blank leaves a level without a battle.
    const auto readBattles = [&row](std::string_view column) {
        std::string text = row.TryGetString(column);
        std::ranges::replace_if(text, [](char c) { return Text::IsWhiteSpace(c); }, ' ');
        return text.empty() ? StringList() : Text::Split(text, ' ');
    };
    SetEmpireBattlesByLevel(readBattles("empireBattlesByLevel"));
    SetRovuzBattlesByLevel(readBattles("rovuzBattlesByLevel"));
}

void WarScheduleVO::ReadRow(const Row& row) {
    const std::string source = "WarScheduleVO:: War Schedule CMS";
    const auto window = CellReaders::ReadDateWindow(row, source, source + " Start Date Not Specified For: " + Uid());
    SetStartTime(window.start);
    SetEndTime(window.end);
}

}  // namespace kelvos
