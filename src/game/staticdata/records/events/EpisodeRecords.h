/*
 * Declares an episode's schedule and task list, the look of its panel, and the timed looks of its
 * HUD widget. The two timed records derive from IEpisodeTimeVO and get start, duration and end in
 * ReadRow, so these are not usable before the row is read. The look records hold one set of texts
 * and textures per faction, and callers go through the getters that take a faction.
 */
#pragma once

#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/RecordInterfaces.h"
#include "game/staticdata/records/StaticRecord.h"

namespace kelvos {

class Row;

// Space-separated pairs of a name and a hex colour. The two literals are joined into one string,
// so the space that ends the first keeps its last pair apart from the next.
inline constexpr const char* DEFAULT_EPISODE_COLOR_PALLETTE =
    "key:#AEFF00FF glow:#AEFF0040 pbar:#AEFF00FF taskiconglowback:#1DE152FF "
    "taskiconglowfront:#12682CFF";

// A timed event in which the player works through a list of tasks.
class EpisodeDataVO final : public StaticRecord, public virtual IEpisodeTimeVO {
public:
    using StaticRecord::StaticRecord;

    KELVOS_VALUE(DateTime, StartTime);
    // Derived as start plus duration and not read from a cell: a start at noon on Monday with two
    // days gives noon on Wednesday. Without a duration it equals the start.
    KELVOS_VALUE(DateTime, EndTime);
    KELVOS_VALUE(TimeSpan, Duration);
    KELVOS_COLUMN(int32_t, Priority, "priority");
    KELVOS_COLUMN(std::string, Panel, "panel");
    KELVOS_COLUMN(StringList, Tasks, "tasks");
    // Repeats once the listed tasks are done.
    KELVOS_COLUMN(std::string, GrindTask, "grindTask");
    KELVOS_COLUMN(std::string, PointScale, "pointScale");

protected:
    void ReadRow(const Row& row) override;
};

// The look of an episode's information screen.
class EpisodePanelVO final : public StaticRecord {
public:
    using StaticRecord::StaticRecord;

    static constexpr const char* DEFAULT_EPISODE_CURRENCY_ICON = "ec_icon_standard";
    static constexpr const char* DEFAULT_EPISODE_CURRENCY_NAME = "ec_default";

    KELVOS_COLUMN(std::string, EmpireTitleString, "empireTitleString");
    KELVOS_COLUMN(std::string, RovuzTitleString, "rovuzTitleString");
    KELVOS_COLUMN(std::string, EmpireBackgroundTextureId, "empireBackgroundTextureId");
    KELVOS_COLUMN(std::string, RovuzBackgroundTextureId, "rovuzBackgroundTextureId");
    KELVOS_COLUMN(std::string, ResearchTextureId, "researchTextureId");
    KELVOS_COLUMN(std::string, RewardTextureId, "rewardTextureId");
    // The third argument is the fallback for a row that gives no icon; the name, help texts and
    // palette below work the same way.
    KELVOS_COLUMN(std::string, EpisodeCurrencyIcon, "ecIcon", DEFAULT_EPISODE_CURRENCY_ICON);
    KELVOS_COLUMN(std::string, EpisodeCurrencyName, "ecName", DEFAULT_EPISODE_CURRENCY_NAME);
    KELVOS_COLUMN(std::string, EpisodeHelpTitle, "epHelpTitle", "gui_event_points_help_title");
    KELVOS_COLUMN(std::string, EpisodeHelpBody, "epHelpBody", "gui_event_points_help_body");
    KELVOS_COLUMN(std::string, EpisodeColorPalette, "colorStyle", DEFAULT_EPISODE_COLOR_PALLETTE);

    // Chooses between the two title columns above, so a new faction-specific text needs both
    // columns and a getter.
    std::string GetTitleString(FactionType faction) const;
    std::string GetBackgroundTextureId(FactionType faction) const;
};

// A window of time in which the episode widget of the HUD has one look.
class EpisodeWidgetDataVO final : public StaticRecord, public virtual IEpisodeTimeVO {
public:
    using StaticRecord::StaticRecord;

    // Set by ReadRow; a row without a start date gets DateTime::MinValue().
    KELVOS_VALUE(DateTime, StartTime);
    KELVOS_VALUE(DateTime, EndTime);
    KELVOS_VALUE(TimeSpan, Duration);
    KELVOS_COLUMN(int32_t, Priority, "priority");
    KELVOS_COLUMN(std::string, StateId, "stateId");
    // Shares its fallback with EpisodePanelVO, so a change to that constant recolours both the
    // panel and the widget.
    KELVOS_COLUMN(std::string, EpisodeColorPalette, "colorStyle", DEFAULT_EPISODE_COLOR_PALLETTE);

protected:
    void ReadRow(const Row& row) override;
};

// One look of the episode widget.
class EpisodeWidgetStateVO final : public StaticRecord {
public:
    using StaticRecord::StaticRecord;

    KELVOS_COLUMN(std::string, EmpireBackgroundTextureId, "empireBackgroundTextureId");
    KELVOS_COLUMN(std::string, RovuzBackgroundTextureId, "rovuzBackgroundTextureId");
    KELVOS_COLUMN(std::string, EmpireIconTextureId, "empireIconTextureId");
    KELVOS_COLUMN(std::string, RovuzIconTextureId, "rovuzIconTextureId");
    KELVOS_COLUMN(std::string, EmpireTitleString, "empireTitleString");
    KELVOS_COLUMN(std::string, RovuzTitleString, "rovuzTitleString");
    KELVOS_COLUMN(bool, ShowTimer, "showTimer");

    std::string GetBackgroundTextureId(FactionType faction) const;
    std::string GetIconTextureId(FactionType faction) const;
    std::string GetTitleString(FactionType faction) const;
};

}  // namespace kelvos
