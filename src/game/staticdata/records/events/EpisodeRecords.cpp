/*
 * Completes the episode records: the timed ones get their window from one shared template, and the
 * panel and widget looks pick a text or texture by faction. Both timed records supply their own
 * warning texts, so a log line tells which kind of row lacks a cell.
 */
#include "game/staticdata/records/events/EpisodeRecords.h"

#include "game/staticdata/records/CellReaders.h"
#include "game/staticdata/records/events/EpisodeWindow.h"
#include "game/staticdata/sheets/Row.h"

namespace kelvos {

void EpisodeDataVO::ReadRow(const Row& row) {
    // The joined text is a temporary that lives until the call returns, so the reader may use its
    // view but not keep it.
    ReadEpisodeWindow(row, *this, "EpisodeDataVO Start Date Not Specified",
                      "Duration not defined for EpisodeData: " + Uid());
}

void EpisodeWidgetDataVO::ReadRow(const Row& row) {
    ReadEpisodeWindow(row, *this, "EpisodeWidgetDataVO Start Date Not Specified",
                      "Duration not defined for EpisodeWidgetDataVO: " + Uid());
}

std::string EpisodePanelVO::GetTitleString(FactionType faction) const {
    // The Rovuz value goes first; swapped arguments would still compile.
    return CellReaders::ByFaction(faction, RovuzTitleString(), EmpireTitleString());
}

std::string EpisodePanelVO::GetBackgroundTextureId(FactionType faction) const {
    return CellReaders::ByFaction(faction, RovuzBackgroundTextureId(), EmpireBackgroundTextureId());
}

std::string EpisodeWidgetStateVO::GetBackgroundTextureId(FactionType faction) const {
    return CellReaders::ByFaction(faction, RovuzBackgroundTextureId(), EmpireBackgroundTextureId());
}

std::string EpisodeWidgetStateVO::GetIconTextureId(FactionType faction) const {
    return CellReaders::ByFaction(faction, RovuzIconTextureId(), EmpireIconTextureId());
}

std::string EpisodeWidgetStateVO::GetTitleString(FactionType faction) const {
    return CellReaders::ByFaction(faction, RovuzTitleString(), EmpireTitleString());
}

}  // namespace kelvos
