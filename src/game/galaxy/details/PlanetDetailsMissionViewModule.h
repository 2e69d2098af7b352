/*
 * Declares the panel through which PlanetDetailsScreen shows the missions of one campaign. The
 * screen loads it together with its other panels, hands it a campaign through SelectCampaign, and
 * leaves it through ReturnToMainSelect while the campaign section is open. Events and view frames
 * reach it through the two observer interfaces, and the current selection is held in the fields at
 * the end of the class.
 */
#pragma once

#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"
#include "game/core/time/TimeObservers.h"
#include "game/galaxy/details/AbstractPlanetDetailsViewModule.h"

namespace kelvos {

class CampaignMissionVO;
class CampaignVO;
class PlanetDetailsScreen;
class UXButton;
class UXCheckbox;
class UXGrid;

// One chapter of the campaign: its missions, and the selected mission's details and rewards.
class PlanetDetailsMissionViewModule final : public AbstractPlanetDetailsViewModule,
                                             public virtual IEventObserver,
                                             public virtual IViewFrameTimeObserver {
public:
    explicit PlanetDetailsMissionViewModule(PlanetDetailsScreen* screen);

    void OnScreenLoaded();
    void SelectCampaign(CampaignVO* campaignType);
    void ReturnToMainSelect();
    void BackButtonClickedHelper();
    // The screen calls this from its own destruction, not from Close, and drops its reference to
    // the panel soon after.
    void Destroy();

    EatResponse OnEvent(EventId id, const Cookie& cookie) override;
    void OnViewFrameTime(float dt) override;

private:
    static constexpr int VISIBLE_MISSION_COUNT = 9;
    static constexpr int NO_MISSION = -1;

    void InitCampaignDetailScreen();
    void InitMissionGrid();
    UXCheckbox* MissionCard(const std::string& itemUid) const;
    void UpdateMissionItem(CampaignMissionVO* mission);
    void OnMissionFrameDelayed(int index);
    void OnMissionItemSelected(UXCheckbox* card, bool selected);
    void InitMissionDetailGroup();
    void ShowMissionAction(bool grindDone);
    void ShowMissionRewardState(bool grindDone);
    void InitMissionRewardsGrid(const std::string& rewardUid, int campaignPoints);
    void OnActionButtonClicked(UXButton* button);
    void OnCollectButtonClicked(UXButton* button);
    void OnCampaignInfoButtonClicked();
    void OnAllChaptersButtonClicked();

    Ref<UXGrid> missionGrid;
    Ref<UXGrid> rewardsGrid;
    Ref<CampaignVO> selectedCampaign;
    Ref<CampaignMissionVO> selectedMission;
    Ref<UXCheckbox> selectedMissionCheckbox;
    // Minus one can't be a grid index, so mission 0 stays distinct from no mission.
    int missionSelectIndexOnFrameDelay = NO_MISSION;
};

}  // namespace kelvos
