#pragma once

namespace kelvos {

class CampaignMissionVO;

// Starts missions and hands out the rewards of missions and campaigns.
class CampaignController final : public Object {
public:
    CampaignController();

    void StartMission(CampaignMissionVO* mission);
    void CollectMission(CampaignMissionVO* mission);
    bool HasNewChapterMission() const;
    void SetHasNewChapterMission(bool value);
    // Unlocks the first mission of a player who has just chosen a side.
    void StartCampaignProgress();
};

}  // namespace kelvos
