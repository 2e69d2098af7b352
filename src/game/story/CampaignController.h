#pragma once

#include "game/staticdata/records/RecordEnums.h"

namespace kelvos {

class CampaignMissionVO;
class CampaignProgress;
class CampaignVO;
class CurrentPlayer;
class MissionConductor;

// Applies the rules of campaigns to the player's progress: begins and resumes missions through
// their conductors, completes them with their stars, unlocks what comes next, and collects the
// rewards of missions and campaigns.
class CampaignController final : public Object {
public:
    CampaignController();

    bool HasNewChapterMission() const { return newChapterMissionFlag; }
    void SetHasNewChapterMission(bool value);
    int32_t PlayButtonCount() const { return newChapterMissionFlag ? 1 : 0; }
    void UpdateMissionsViewedPref(int32_t amount);

    void StartMission(CampaignMissionVO* vo);
    void ResumeMission(CampaignMissionVO* vo);
    void CompleteMission(CampaignMissionVO* vo, int32_t earnedStars);
    void UnlockNextMission(CampaignMissionVO* vo);
    void UnlockMission(CampaignMissionVO* vo);
    CampaignMissionVO* GetLastMission(const std::string& campaignUid) const;
    void CollectMission(CampaignMissionVO* vo);
    void CollectCampaign(CampaignVO* campaign, CampaignMissionVO* lastMissionCompleted);
    void OnMissionCancelled(CampaignMissionVO* vo);
    void UpdateCounter(CampaignMissionVO* vo, const std::string& key, int32_t delta);
    // Hands the server the mission's record and its campaign's as they stand, after the game has changed them.
    void SendMissionProgress(CampaignMissionVO* vo);
    // Null for a mission that is not unlocked.
    const OrderedMap<std::string, int32_t>* GetCounters(CampaignMissionVO* vo) const;

    static bool IsPveMission(MissionType type);
    int32_t GetTotalStarsEarned() const;
    bool CanCurrencyRewardFit(int32_t amount, const std::string& rewardKey) const;
    // Unlocks the first mission of the player's faction.
    void StartCampaignProgress();
    void UnlockMissionCheat(CampaignMissionVO* vo) { UnlockMission(vo); }
    void EraseMissionCheat(CampaignMissionVO* vo);

    const std::vector<Ref<MissionConductor>>& ActiveMissionConductors() const { return activeMissionConductors; }

private:
    void CancelDuplicateMissionConductors(CampaignMissionVO* vo);
    void RemoveActiveMissionConductors(CampaignMissionVO* vo);
    void OnMissionCollectSuccess(const Cookie& cookie);
    void OnCampaignCollectSuccess(const Cookie& cookie);

    Weak<CurrentPlayer> player;
    Weak<CampaignProgress> progress;
    bool newChapterMissionFlag = false;
    std::vector<Ref<MissionConductor>> activeMissionConductors;
};

}  // namespace kelvos
