#pragma once

#include "game/core/time/TimeObservers.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/ui/framework/screens/ClosableScreen.h"
#include "game/ui/screens/ElementScope.h"

namespace kelvos::engine {
class Animator;
}  // namespace kelvos::engine

namespace kelvos {

class CountdownControl;
class CrateVO;
class EpisodeDataVO;
class EpisodePanelVO;
class EpisodeProgressInfo;
class EpisodeTaskActionVO;
class EpisodeTaskProgressInfo;
class EpisodeTaskVO;
class EpisodeWidgetDataVO;
class EpisodeWidgetStateVO;
class FinishNowScreen;
class GeometryProjector;
class HUDResourceView;
class TaskViewMoment;
class TaskViewState;
class UXButton;
class UXElement;
class UXLabel;
class UXSprite;

// The current episode whole: its title and time left, the chain of big rewards along its progress bar, and the
// three stages of the current task (the task, its time gate and its crate) with what the player can do to each.
// When the player has made progress since he last looked, it plays the change from what he saw then.
class EpisodeInfoScreen final : public ClosableScreen,
                                public virtual IViewFrameTimeObserver,
                                public virtual IViewClockTimeObserver {
public:
    static constexpr int MAX_TASK_REWARDS_SHOWN = 7;
    static constexpr int SLIDER_GRANULARITY = 1000;
    static constexpr int SLIDER_MINIMUM = 20;
    static constexpr float MINIMUM_RESEARCH_PIE_SLICE = 0.02f;
    static constexpr int64_t CLOSE_TIMER_LIMIT_SECONDS = 432'000;

    EpisodeInfoScreen();

    bool IsFullScreen() const override { return true; }
    void OnScreenLoaded() override;
    void InitButtons() override;
    void Close(const Cookie& modalResult) override;
    void OnDestroyElement() override;
    EatResponse OnEvent(EventId id, const Cookie& cookie) override;
    void OnViewFrameTime(float dt) override;
    void OnViewClockTime(float dt) override;

    void RefreshUI();
    void RenderTaskViewState();
    void TryPlayNextMoment();
    void UpdateProgressIndicator(int32_t taskIndex);

    // Kept for callers that the layout may come to have.
    void OnGoToStoreClicked(UXButton* button);
    void SetRewardState(int32_t rewardIndex, bool complete);
    void HideProgressIndicator(TaskViewMoment* moment, const Cookie& cookie);

    Ref<TaskViewState> currentViewState;
    Ref<TaskViewState> previousViewState;
    Ref<TaskViewMoment> currentMoment;

private:
    void UpdateEpisodeStateData();
    void BuildSignificantTaskTables();
    void InitLabels();
    void StartExpirationCountdown();
    void InitBars();
    void InitTextures();
    void InitRewards();
    void SetupReward(UXButton* button, UXSprite* sprite, UXElement* widget, EpisodeTaskVO* task, bool complete);
    void RefreshTaskSection();
    void RefreshTimeGateSection();
    void RefreshRewardSection();
    void UpdateTimeGateBar(int32_t gate, int64_t end, int64_t now);
    void UpdateTimeGateCost(int32_t seconds);
    void UpdateTopPrizeParticles();
    void RenderCompleted();
    void LogBI(EventId id, const std::string& addition) const;

    // The tables by task index; -1 or null where the index has no entry.
    int32_t SectionOf(int32_t taskIndex) const;
    int32_t SignificantIndexOf(int32_t section) const;
    int32_t CountBefore(int32_t section) const;
    bool IsNewChapter(int32_t taskIndex) const;
    HUDResourceView* BarOf(int32_t section) const;
    HUDResourceView* DeltaOf(int32_t section) const;
    UXElement* ThumbOf(int32_t section) const;

    // The screen's own animator and that of the stage marker; both may be missing.
    engine::Animator* ScreenAnimator() const;
    void Trigger(const std::string& name);
    void TriggerOn(UXElement* element, const std::string& name);
    void SetParam(const std::string& name, int32_t value);
    void SetParam(const std::string& name, bool value);
    void FireRewardTrigger(int32_t section, const std::string& name);
    void SetBar(HUDResourceView* view, int32_t amount, int32_t max);
    void AnchorMarker(UXElement* to);
    void QueueMoment(TaskViewMoment* moment);

    // Moment callbacks.
    void SetShowBottom(TaskViewMoment* moment, const Cookie& cookie);
    void ShowNewChapter(TaskViewMoment* moment, const Cookie& cookie);
    void UpdateChapterDescription(TaskViewMoment* moment, const Cookie& cookie);
    void AnimateBar(TaskViewMoment* moment, const Cookie& cookie);
    void SetDeltaBar(TaskViewMoment* moment, const Cookie& cookie);
    void StartNextSignificantTask(TaskViewMoment* moment, const Cookie& cookie);
    void UpdateMarkerFromMoment(TaskViewMoment* moment, const Cookie& cookie);
    void OnMarkerTimer(uint32_t id, const Cookie& cookie);

    // Buttons.
    void OnSkipTaskClicked(UXButton* button);
    void OnSkipTaskConfirmed(const Cookie& result, const Cookie& cookie);
    void OnCompleteTaskClicked(UXButton* button);
    void OnStartTimeGateClicked(UXButton* button);
    void OnSkipTimeGateClicked(UXButton* button);
    void OnSkipTimeGateConfirmed(const Cookie& result, const Cookie& cookie);
    void OnClaimClicked(UXButton* button);
    void OnCrateInfoClicked(UXButton* button);
    void OnRewardInfoClicked(UXButton* button);
    void OnReplayClicked(UXButton* button);
    void OnHelpClicked(UXButton* button);
    void OnExpired(uint32_t id, const Cookie& cookie);
    void OnDelayedInit(uint32_t id, const Cookie& cookie);
    void PlayNewTaskStory(uint32_t id, const Cookie& cookie);

    const ElementScope ui{this};
    Ref<EpisodeProgressInfo> progressInfo;
    Ref<EpisodeTaskProgressInfo> taskProgressInfo;
    Ref<EpisodeDataVO> episodeDataVO;
    DateTime expirationDate;
    Ref<EpisodePanelVO> panelVO;
    Ref<EpisodeWidgetDataVO> widgetVO;
    Ref<EpisodeWidgetStateVO> widgetStateVO;
    Ref<EpisodeTaskVO> taskVO;
    Ref<EpisodeTaskActionVO> taskActionVO;
    Ref<CrateVO> taskCrateRewardVO;
    FactionType faction;

    // One entry for each task of the episode, a task without a record included, so that a task's index is its
    // place in both.
    std::vector<bool> taskIndexToNewChapterTitle;
    std::vector<int32_t> taskIndexToSignificantTask;
    std::vector<std::string> significantTaskUids;
    std::vector<int32_t> significantTaskToTaskIndex;
    std::vector<int32_t> significantTaskToTaskCount;

    std::vector<Ref<HUDResourceView>> significantTaskToView;
    std::vector<Ref<HUDResourceView>> significantTaskToDelta;
    std::vector<Ref<UXElement>> significantTaskToThumb;
    std::vector<Ref<UXElement>> rewardAnimators;
    std::vector<Ref<UXSprite>> significantTaskToReward;
    std::vector<Ref<UXElement>> significantTaskToContainer;
    std::vector<Ref<GeometryProjector>> projectors;
    Ref<GeometryProjector> taskIconProjector;

    bool canRefresh = true;
    bool freshScreen = true;
    bool loaded = false;
    bool watchingGate = false;
    Ref<CountdownControl> expirationCC;
    Ref<CountdownControl> taskTimeGateCC;
    Ref<UXLabel> timeGateCostLabel;
    uint32_t expirationTimerId = 0;
    // The price of a skip that the screen has asked, which its end takes along.
    Weak<FinishNowScreen> priceDialog;
    uint32_t playStoryActionTimerID = 0;
    uint32_t progressIndicatorTimer = 0;
    uint32_t delayedInitTimerId = 0;
    const float DEFAULT_DELAY_EPISODES_PLAY_TASK_STORY_ACTION = 3.0f;
    const float DELAY_INITIAL_BOTTOM = 0.3f;
};

}  // namespace kelvos
