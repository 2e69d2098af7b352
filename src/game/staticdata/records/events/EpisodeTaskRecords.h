#pragma once

#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/RecordInterfaces.h"
#include "game/staticdata/records/StaticRecord.h"

namespace kelvos {

class Row;

// One task of an episode. The player gets the first of its actions that they qualify for.
class EpisodeTaskVO final : public StaticRecord {
public:
    using StaticRecord::StaticRecord;

    KELVOS_COLUMN(StringList, Actions, "actions");
    KELVOS_COLUMN(std::string, CrateId, "crateId");
    KELVOS_COLUMN(std::string, CrateIconAsset, "crateIconAsset");
    // Seconds to wait; 0 for a task without a time gate.
    KELVOS_COLUMN(int32_t, TimeGate, "timeGate");
    KELVOS_COLUMN(std::string, StoryID, "storyId");
    KELVOS_COLUMN(bool, IsSignificant, "isSignificant");
    KELVOS_COLUMN(std::string, EmpireHeaderString, "empireHeaderString");
    KELVOS_COLUMN(std::string, RovuzHeaderString, "rovuzHeaderString");
    KELVOS_COLUMN(std::string, EmpireBodyString, "empireBodyString");
    KELVOS_COLUMN(std::string, RovuzBodyString, "rovuzBodyString");
    KELVOS_COLUMN(StringList, EmpireRewardItemIds, "empireRewardItemIds");
    KELVOS_COLUMN(StringList, RovuzRewardItemIds, "rovuzRewardItemIds");

    std::string GetHeaderString(FactionType faction) const;
    std::string GetBodyString(FactionType faction) const;
    StringList GetRewardItemIds(FactionType faction) const;
};

// A goal that a task may take. A headquarters bound of -1 is no bound.
class EpisodeTaskActionVO final : public StaticRecord {
public:
    using StaticRecord::StaticRecord;

    KELVOS_COLUMN(FactionType, Faction, "faction");
    KELVOS_COLUMN(int32_t, MinHQ, "minHQ", -1);
    KELVOS_COLUMN(int32_t, MaxHQ, "maxHQ", -1);
    KELVOS_COLUMN(std::string, Type, "type");
    KELVOS_COLUMN(std::string, Item, "item");
    KELVOS_COLUMN(std::string, ActionName, "actionName");
    KELVOS_COLUMN(std::string, ActionDesc, "actionDesc");
    KELVOS_COLUMN(std::string, ActionIcon, "actionIcon");
    KELVOS_COLUMN(std::string, ScaleId, "scaleId");
    KELVOS_COLUMN(int32_t, SkipCost, "skipCost");
    bool IsSkippable() const { return SkipCost() > 0; }
};

// The target amount of a goal at each headquarters level.
class EpisodeTaskScaleVO final : public StaticRecord {
public:
    using StaticRecord::StaticRecord;

    KELVOS_COLUMN(int32_t, HQ1, "HQ1");
    KELVOS_COLUMN(int32_t, HQ2, "HQ2");
    KELVOS_COLUMN(int32_t, HQ3, "HQ3");
    KELVOS_COLUMN(int32_t, HQ4, "HQ4");
    KELVOS_COLUMN(int32_t, HQ5, "HQ5");
    KELVOS_COLUMN(int32_t, HQ6, "HQ6");
    KELVOS_COLUMN(int32_t, HQ7, "HQ7");
    KELVOS_COLUMN(int32_t, HQ8, "HQ8");
    KELVOS_COLUMN(int32_t, HQ9, "HQ9");
    KELVOS_COLUMN(int32_t, HQ10, "HQ10");
    KELVOS_COLUMN(int32_t, HQ11, "HQ11");

    // 0 outside levels 1 to 11.
    int32_t GetAmountByHQLevel(int32_t level) const;
};

// The event points that each kind of achievement pays, by its outcome.
class EpisodePointScaleVO final : public StaticRecord {
public:
    using StaticRecord::StaticRecord;

    KELVOS_VALUE(IntList, Objective);
    KELVOS_VALUE(IntList, Raid);
    KELVOS_VALUE(IntList, Conflict);
    KELVOS_VALUE(IntList, PvP);

protected:
    void ReadRow(const Row& row) override;
};

// A window of time in which another point scale replaces the episode's own.
class EpisodePointScheduleVO final : public StaticRecord {
public:
    using StaticRecord::StaticRecord;

    KELVOS_COLUMN(std::string, ScaleId, "scaleId");
    KELVOS_COLUMN(int32_t, Priority, "priority");
    KELVOS_VALUE(DateTime, StartTime);
    KELVOS_VALUE(DateTime, EndTime);
    KELVOS_VALUE(TimeSpan, Duration);
    KELVOS_VALUE(int32_t, StartTimeEpochSecs);
    KELVOS_VALUE(int32_t, EndTimeEpochSecs);

protected:
    void ReadRow(const Row& row) override;
};

}  // namespace kelvos
