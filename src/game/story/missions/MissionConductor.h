#pragma once

#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"

namespace kelvos {

class AbstractMissionProcessor;
class ActionChain;
class CampaignController;
class CampaignMissionVO;

// Runs one campaign mission: hands it to the processor of its type, plays its intro, success,
// failure and goal-failure stories when the processor asks, and shows the completion screens after
// a success. It may outlive the campaign controller's hold on it while a story or a screen is due.
class MissionConductor final : public Object, public virtual IEventObserver {
public:
    explicit MissionConductor(CampaignMissionVO* missionVO);

    void Start();
    void Resume();
    void CancelMission();

    // Each answers false for a mission without that story; otherwise the story starts after its delay,
    // and the processor hears of its end.
    bool OnIntroHook();
    bool OnSuccessHook();
    bool OnFailureHook();
    bool OnGoalFailureHook();

    void CompleteMission(int32_t earnedStars);
    void UpdateCounter(const std::string& key, int32_t delta);
    const OrderedMap<std::string, int32_t>* GetCounters() const;

    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

    Ref<ActionChain> introChain;
    Ref<ActionChain> successChain;
    Ref<ActionChain> failureChain;
    Ref<ActionChain> GoalFailureChain;
    uint32_t introTimer = 0;
    uint32_t successTimer = 0;
    uint32_t failureTimer = 0;
    uint32_t GoalFailureTimer = 0;
    Ref<AbstractMissionProcessor> processor;
    Ref<CampaignMissionVO> MissionVO;
    Weak<kelvos::CampaignController> campaignController;

private:
    enum class Hook { Intro, Success, Failure, GoalFailure };

    bool ScheduleHook(Hook hook);
    void OnHookTimer(uint32_t id, const Cookie& cookie);
    Ref<ActionChain>& ChainOf(Hook hook);
    uint32_t& TimerOf(Hook hook);
    void RunProcessorCallback(Hook hook);
    void CompleteChain(ActionChain* chain);
    void ShowCompletionScreens();
    void AddMissionCompleteScreen();
    void AddCampaignCompleteScreen();

    // Chains that came to their end while one of ours was still being made, which can be ours.
    std::vector<Ref<ActionChain>> finishedWhileStarting;
    bool startingChain = false;
};

}  // namespace kelvos
