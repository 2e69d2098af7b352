#pragma once

#include "game/ui/framework/screens/ScreenBase.h"
#include "game/ui/screens/ElementScope.h"

namespace kelvos {

class CampaignMissionVO;
class CampaignVO;
class CurrentPlayer;
class UXGrid;
class UXLabel;
class UXTable;

// Celebrates a won mission for a few seconds after the return home, with its currency rewards,
// then closes itself and says so.
class MissionCompleteScreen final : public ScreenBase {
public:
    static constexpr const char* TITLE_LABEL = "LabelTitle";
    static constexpr const char* REWARD_TABLE = "RewardTable";
    static constexpr const char* REWARD_ITEM_TEMPLATE = "RewardTemplate";
    static constexpr const char* REWARD_ITEM_VALUE_LABEL = "RewardValueLabel";
    static constexpr const char* REWARD_ICON_ROOT = "RewardIconType";
    static constexpr const char* REWARD_ICONS_PREFIX = "RewardIcon";
    static constexpr float ANIMATION_TIME = 3.0f;

    explicit MissionCompleteScreen(CampaignMissionVO* mission);

    void OnScreenLoaded() override;
    void OnDestroyElement() override;
    bool WantTransitions() const override { return false; }

    Ref<CampaignMissionVO> missionVO;
    OrderedMap<std::string, std::string> rewardIconMap;
    Ref<UXLabel> titleLabel;
    Ref<UXTable> rewardTable;

private:
    void FillRewards();
    void OnAnimationDone(uint32_t id, const Cookie& cookie);

    const ElementScope ui{this};
};

// The end of a chapter: its stars, its reward once all stars are earned, and the way to the next one.
class CampaignCompleteScreen final : public ScreenBase {
public:
    explicit CampaignCompleteScreen(CampaignVO* meta);

    // The faction's chapter after `prev` that is not timed; `prev` itself when there is none.
    static CampaignVO* GetNextCampaign(CampaignVO* prev);

    void OnScreenLoaded() override;
    void OnDestroyElement() override;

    Ref<CampaignVO> meta;
    Ref<CampaignVO> nextMeta;
    Weak<CurrentPlayer> cp;
    int32_t earnedStars = 0;
    int32_t totalStars = 0;
    Ref<UXGrid> rewardsGrid;

private:
    void FillRewards();
    void OnNextChapterClicked(UXButton* button);
    void OnContinueClicked(UXButton* button);

    const ElementScope ui{this};
};

}  // namespace kelvos
