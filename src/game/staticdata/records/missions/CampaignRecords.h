#pragma once

#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/RecordInterfaces.h"
#include "game/staticdata/records/StaticRecord.h"

namespace kelvos {

class ConditionVO;
class Row;

// A chapter of missions for one faction, perhaps open only between two dates.
class CampaignVO final : public StaticRecord, public virtual ITimedEventVO {
public:
    using StaticRecord::StaticRecord;

    KELVOS_COLUMN(FactionType, Faction, "faction");
    KELVOS_COLUMN(int32_t, UnlockOrder, "unlockOrder");
    KELVOS_COLUMN(std::string, Title, "title");
    KELVOS_COLUMN(std::string, Description, "description");
    KELVOS_COLUMN(std::string, AssetName, "assetName");
    KELVOS_COLUMN(std::string, BundleName, "bundleName");
    KELVOS_COLUMN(std::string, Reward, "reward");
    KELVOS_COLUMN(std::string, IntroStory, "introStory");
    KELVOS_COLUMN(int32_t, PurchaseLimit, "purchaseLimit");
    // Counted up while the missions load.
    KELVOS_VALUE(int32_t, TotalMissions);
    KELVOS_VALUE(int32_t, TotalMasteryStars);
    // None of its missions waits for another.
    bool IsMiniCampaign() const;

    KELVOS_COLUMN(bool, Timed, "timed");
    KELVOS_VALUE(int32_t, StartTimestamp);
    KELVOS_VALUE(int32_t, EndTimestamp);
    KELVOS_VALUE(bool, UseTimeZoneOffset, true);
    int32_t GetUpcomingDurationSeconds() const override;
    int32_t GetClosingDurationSeconds() const override;

protected:
    void ReadRow(const Row& row) override;

private:
    mutable std::optional<bool> isMiniCampaign;
};

// One mission: its battle, its conditions, its story hooks and its rewards.
class CampaignMissionVO final : public StaticRecord {
public:
    using StaticRecord::StaticRecord;

    static constexpr int32_t NO_LOOT_TOTAL = -1;

    KELVOS_COLUMN(kelvos::MissionType, MissionType, "missionType");
    KELVOS_COLUMN(std::string, CampaignUid, "campaignUid");
    KELVOS_COLUMN(int32_t, UnlockOrder, "unlockOrder");
    KELVOS_COLUMN(bool, Replayable, "replay");
    KELVOS_COLUMN(bool, Grind, "grind");
    bool IsRaidDefense() const { return MissionType() == kelvos::MissionType::RaidDefend; }
    bool IsCombatMission() const;
    // It is fought with given units in place of the player's own.
    bool IsChallengeMission() const;
    bool HasPvpCondition() const;

    // Map is the uid of a BattleTypeVO; Waves alternates encounter uids and delays.
    KELVOS_COLUMN(std::string, Map, "map");
    KELVOS_COLUMN(std::string, Waves, "waves");
    KELVOS_COLUMN(bool, FixedWaves, "fixedWaves");
    KELVOS_COLUMN(std::string, OpponentName, "opponentName");
    KELVOS_VALUE(std::vector<Ref<ConditionVO>>, Conditions);
    KELVOS_COLUMN(std::string, FailureCondition, "failureCondition");

    KELVOS_COLUMN(std::string, Rewards, "rewards");
    KELVOS_VALUE(int32_t, MasteryStars, 3);
    KELVOS_VALUE(int32_t, CampaignPoints);
    // The share of the points earned with 0 to 3 stars; empty for the default split.
    KELVOS_VALUE(std::vector<float>, StarsToPortion);
    // Indexed by CurrencyType; empty when the mission has no loot.
    KELVOS_VALUE(IntList, TotalLoot);

    KELVOS_COLUMN(std::string, Title, "title");
    KELVOS_COLUMN(std::string, Description, "description");
    KELVOS_COLUMN(std::string, GoalString, "goalString");
    KELVOS_COLUMN(std::string, GoalFailureString, "goalFailString");
    KELVOS_COLUMN(std::string, ProgressString, "progressString");
    KELVOS_COLUMN(std::string, IntroStory, "introStory");
    KELVOS_COLUMN(std::string, SuccessStory, "winStory");
    KELVOS_COLUMN(std::string, FailureStory, "loseStory");
    KELVOS_COLUMN(std::string, GoalFailureStory, "goalFailStory");
    KELVOS_COLUMN(std::string, BattleMusic, "battleMusic");
    KELVOS_COLUMN(std::string, AmbientMusic, "ambientMusic");
    KELVOS_COLUMN(std::string, RaidDescriptionID, "raidDesc");
    KELVOS_COLUMN(std::string, RaidBriefingBGTextureName, "raidImage");

    KELVOS_COLUMN(std::string, BIChapterId, "bi_chap_id");
    KELVOS_COLUMN(std::string, BIContext, "bi_context");
    KELVOS_COLUMN(int32_t, BIEnemyTier, "bi_enemy_tier");
    KELVOS_COLUMN(std::string, BIMissionId, "bi_mission_id");
    KELVOS_COLUMN(std::string, BIMissionName, "bi_mission_name");

protected:
    void ReadRow(const Row& row) override;

private:
    void ParseCampaignPoints(const std::string& text);
    void ReadTotalLoot(const Row& row);
    void AddToCampaign() const;
};

// An achievement of the platform's games service. Its data is a building uid or a threshold.
class AchievementVO final : public StaticRecord {
public:
    using StaticRecord::StaticRecord;

    KELVOS_COLUMN(kelvos::AchievementType, AchievementType, "achievement_type_id");
    KELVOS_COLUMN(std::string, RovuzData, "rovuz_data");
    KELVOS_COLUMN(std::string, EmpireData, "empire_data");
    KELVOS_COLUMN(std::string, GoogleAchievementId, "google_achievement_id");
    KELVOS_COLUMN(std::string, IosAchievementId, "ios_achievement_id");
    KELVOS_COLUMN(std::string, AmazonAchievementId, "amazon_achievement_id");
};

}  // namespace kelvos
