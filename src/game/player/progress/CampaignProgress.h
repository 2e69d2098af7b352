/*
 * Declares the store of campaign and mission progress that game code queries and updates by static
 * record or by uid. Entries are held by Ref in two maps, and a missing entry is an ordinary state
 * that the queries answer with a default. Static data gives the fixed facts, such as points and
 * loot, while the entries hold only what the player has changed.
 */
#pragma once

#include "game/staticdata/json/ISerializable.h"
#include "game/staticdata/records/RecordEnums.h"

namespace kelvos {

class BattleEntry;
class Campaign;
class CampaignMissionVO;
class CampaignVO;
class ITimedEventVO;
class Json;
class Mission;
class Serializer;

// The player's way through the campaigns: what is started, won and collected.
class CampaignProgress final : public Object, public virtual ISerializable {
public:
    // Keyed by campaign uid; an entry means that the campaign was started.
    OrderedMap<std::string, Ref<Campaign>> Campaigns;
    // Keyed by mission uid. The campaign link is inside each mission, so finding a campaign's
    // missions takes a walk over the whole map.
    OrderedMap<std::string, Ref<Mission>> Missions;
    bool FueInProgress = true;

    void ToJson(Serializer&) const override {}
    // Takes the login's whole player model.
    void FromObject(const Json& obj) override;

    bool HasCampaign(CampaignVO* campaignType) const;
    bool IsCampaignCollected(const std::string& uid) const;
    // Seconds to shift the event's times by.
    int32_t GetOffsetSeconds(ITimedEventVO* eventType) const;
    int32_t GetTotalCampaignStarsEarned(CampaignVO* campaignType) const;
    int32_t GetTotalAttackDefendCampaignStarsEarned(CampaignVO* campaignType) const;
    int32_t GetTotalCampaignStarsEarnedInAllCampaigns() const;
    int32_t GetTotalCampaignMissionsCompleted(CampaignVO* campaignType) const;

    int32_t GetMissionEarnedStars(CampaignMissionVO* missionType) const;
    bool CanReplay(CampaignMissionVO* missionType) const;
    bool IsGrindComplete(CampaignMissionVO* missionType) const;
    // Can be negative once the tries are overspent.
    int32_t GetRetriesLeft(CampaignMissionVO* missionType) const;
    bool IsMissionLocked(CampaignMissionVO* missionType) const;
    bool IsMissionCompleted(CampaignMissionVO* missionType) const;
    bool IsMissionCollected(CampaignMissionVO* missionType) const;
    bool IsMissionInProgress(CampaignMissionVO* missionType) const;
    std::vector<CampaignMissionVO*> GetAllMissionsInProgress() const;
    // Null for a mission that is not unlocked.
    const OrderedMap<std::string, int32_t>* GetMissionCounters(CampaignMissionVO* missionType) const;
    int32_t GetMissionLootCreditsRemaining(CampaignMissionVO* missionType) const;
    int32_t GetMissionLootMaterialsRemaining(CampaignMissionVO* missionType) const;
    int32_t GetMissionLootContrabandRemaining(CampaignMissionVO* missionType) const;
    // Falls back to the mission's full static loot while no remainder is recorded.
    int32_t GetMissionLootCurrencyRemaining(CurrencyType type, CampaignMissionVO* missionType) const;
    void GetMissionProgress(CampaignMissionVO* missionType, int32_t& current, int32_t& total) const;
    // Full points if the mission has no entry.
    int32_t RemainingCampaignPointsForMission(CampaignMissionVO* missionType) const;
    // Only ever sets the flag.
    void CheckForNewMissions(bool& newChapterMission) const;

    void AddCampaign(const std::string& uid, Campaign* campaign);
    void AddMission(const std::string& uid, Mission* mission);
    void StartMission(CampaignMissionVO* missionType);
    // These four answer whether it was the first time.
    bool CompleteMission(CampaignMissionVO* missionType, int32_t starsEarned);
    bool CompleteCampaign(const std::string& uid);
    bool CollectMission(const std::string& uid);
    bool CollectCampaign(const std::string& uid);
    // These two return whether the mission was found.
    bool UpdateMissionLoot(const std::string& uid, BattleEntry* battle);
    bool UpdateMissionCounter(CampaignMissionVO* missionType, const std::string& key, int32_t delta);
    void EraseMission(CampaignMissionVO* missionType);
    // Run only with static data loaded, as entries without a record are erased.
    void RemoveMissingMissionData();

private:
    // The finders return null for an unknown uid, and the pointer stays owned by its map.
    Campaign* FindCampaign(const std::string& uid) const;
    Mission* FindMission(const std::string& uid) const;
    std::vector<Mission*> MissionsOfStartedCampaign(CampaignVO* campaignType) const;
    // Expects starsEarned to be above the stars already held.
    void AwardStars(CampaignMissionVO* missionType, Mission* mission, int32_t starsEarned);
};

}  // namespace kelvos
