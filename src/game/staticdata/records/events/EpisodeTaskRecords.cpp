#include "game/staticdata/records/events/EpisodeTaskRecords.h"

#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/utils/DateUtils.h"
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
    const std::array amounts = {HQ1(), HQ2(), HQ3(), HQ4(), HQ5(), HQ6(), HQ7(), HQ8(), HQ9(), HQ10(), HQ11()};
    return level >= 1 && level <= CountOf(amounts) ? amounts[level - 1] : 0;
}

void EpisodePointScaleVO::ReadRow(const Row& row) {
    const auto readPoints = [&row](std::string_view column) {
        IntList points;
        for (const std::string& text : row.TryGetStringArray(column)) {
            const std::optional<int32_t> number = ParseInt(text);
            if (!number) {
                Service::Logger->ErrorFormat("Malformed {0} points '{1}' in {2}", column, text, row.Uid());
            }
            points.push_back(number.value_or(0));
        }
        return points;
    };
    SetObjective(readPoints("objective"));
    SetRaid(readPoints("raid"));
    SetConflict(readPoints("conflict"));
    SetPvP(readPoints("pvp"));
}

void EpisodePointScheduleVO::ReadRow(const Row& row) {
    ReadEpisodeWindow(row, *this);
    SetStartTimeEpochSecs(DateUtils::GetSecondsFromEpoch(StartTime()));
    SetEndTimeEpochSecs(DateUtils::GetSecondsFromEpoch(EndTime()));
}

}  // namespace kelvos
