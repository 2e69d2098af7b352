/*
 * Completes the records behind episode tasks: texts and rewards by faction, target amounts by
 * headquarters level, point lists by achievement, and the windows of replacement scales.
 */
#include "game/staticdata/records/events/EpisodeTaskRecords.h"

#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/utils/DateUtils.h"
#include "game/staticdata/cells/EpisodePoints.h"
#include "game/staticdata/records/CellReaders.h"
#include "game/staticdata/records/events/EpisodeWindow.h"
#include "game/staticdata/sheets/Row.h"

namespace kelvos {

std::string EpisodeTaskVO::GetHeaderString(FactionType faction) const {
    return CellReaders::ByFaction(faction, RovuzHeaderString(), EmpireHeaderString());
}

std::string EpisodeTaskVO::GetBodyString(FactionType faction) const {
    return CellReaders::ByFaction(faction, RovuzBodyString(), EmpireBodyString());
}

StringList EpisodeTaskVO::GetRewardItemIds(FactionType faction) const {
    return CellReaders::ByFaction(faction, RovuzRewardItemIds(), EmpireRewardItemIds());
}

int32_t EpisodeTaskScaleVO::GetAmountByHQLevel(int32_t level) const {
    // Order matters, as the index is the level less one: level 1 reads HQ1, level 11 reads HQ11
    // and level 12 gives 0. A new level has to be appended here as well as declared.
    const std::array amounts = {HQ1(), HQ2(), HQ3(), HQ4(), HQ5(), HQ6(), HQ7(), HQ8(), HQ9(), HQ10(), HQ11()};
    return level >= 1 && level <= CountOf(amounts) ? amounts[level - 1] : 0;
}

void EpisodePointScaleVO::ReadRow(const Row& row) {
    const auto readPoints = [&row](std::string_view column) {
        // Malformed entries come back through the callback, which lets the log name the column,
        // the text and the row.
        return CellReaders::ReadPoints(row.TryGetStringArray(column), [&](const std::string& text) {
            Service::Logger->ErrorFormat("Malformed {0} points '{1}' in {2}", column, text, row.Uid());
        });
    };
    SetObjective(readPoints("objective"));
    SetRaid(readPoints("raid"));
    SetConflict(readPoints("conflict"));
    SetPvP(readPoints("pvp"));
}

void EpisodePointScheduleVO::ReadRow(const Row& row) {
    ReadEpisodeWindow(row, *this);
    // Needs the start and duration stored by the call above. The same window is kept a second time
    // as integer epoch seconds.
    const CellReaders::TimeWindow window = CellReaders::EpisodeWindowOf(StartTime(), Duration());
    SetStartTimeEpochSecs(window.start);
    SetEndTimeEpochSecs(window.end);
}

}  // namespace kelvos
