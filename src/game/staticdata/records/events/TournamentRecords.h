#pragma once

#include "game/staticdata/records/RecordInterfaces.h"
#include "game/staticdata/records/StaticRecord.h"

namespace kelvos {

class Row;

// A timed competition on one planet, called a conflict on screen.
class TournamentVO final : public StaticRecord, public virtual ITimedEventVO {
public:
    using StaticRecord::StaticRecord;

    KELVOS_COLUMN(std::string, PlanetId, "planetId");
    KELVOS_COLUMN(std::string, BackgroundTextureName, "backgroundTextureName");
    KELVOS_COLUMN(int32_t, StartingRating, "startingRating");
    KELVOS_COLUMN(std::string, RewardGroupId, "rewardGroupId");
    KELVOS_COLUMN(std::string, TitleString, "titleString");
    KELVOS_VALUE(int32_t, StartTimestamp);
    KELVOS_VALUE(int32_t, EndTimestamp);
    KELVOS_VALUE(bool, UseTimeZoneOffset);
    int32_t GetUpcomingDurationSeconds() const override;
    int32_t GetClosingDurationSeconds() const override;

protected:
    void ReadRow(const Row& row) override;
};

// A tier of all tournaments. It reaches up to its percentile, so the top tier has the smallest.
class TournamentTierVO final : public StaticRecord {
public:
    using StaticRecord::StaticRecord;

    KELVOS_COLUMN(int32_t, Order, "order");
    KELVOS_COLUMN(float, Percentage, "percentage");
    KELVOS_COLUMN(std::string, RankName, "rankName");
    KELVOS_COLUMN(std::string, SpriteNameEmpire, "spriteNameEmpire");
    KELVOS_COLUMN(std::string, SpriteNameRovuz, "spriteNameRovuz");
    KELVOS_COLUMN(std::string, Division, "division");
    KELVOS_COLUMN(std::string, DivisionSmall, "divisionSmall");
};

// What one tier earns within one reward group.
class TournamentRewardsVO final : public StaticRecord {
public:
    using StaticRecord::StaticRecord;

    KELVOS_COLUMN(std::string, TournamentRewardsId, "tournamentRewardsId");
    KELVOS_COLUMN(std::string, TournamentTier, "tournamentTier");
    KELVOS_COLUMN(StringList, CrateRewardIds, "crateRewardUid");
    KELVOS_COLUMN(StringList, RovuzGuaranteedRewards, "rovuzGuaranteedReward");
    KELVOS_COLUMN(StringList, EmpireGuaranteedRewards, "empireGuaranteedReward");
};

}  // namespace kelvos
