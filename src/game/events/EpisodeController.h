#pragma once

#include "game/core/IEventObserver.h"

namespace kelvos {

class ActionChain;
class EpisodeDataVO;
class EpisodePointScaleVO;
class EpisodeTaskActionVO;
class EpisodeTaskProgressInfo;
class EpisodeTaskVO;
class EpisodeWidgetDataVO;
class IEpisodeTimeVO;
class TaskViewState;

// Decides which episode and which look of its HUD widget are current, answers what the widget, the episode
// screen and the notifications ask of the current task, and sends the player's decisions on it.
class EpisodeController final : public Object, public virtual IEventObserver {
public:
    // Five days, beyond which a change of the widget gets no timer yet.
    static constexpr int64_t MAX_SCHEDULE_MILLISECONDS = 432'000'000;

    EpisodeController();

    void RefreshEpisodeStates();
    // Only in the home state; elsewhere it warns and waits for the next refresh.
    void ForceRefreshState();
    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

    bool IsEpisodeActive() const;
    bool IsEpisodeWidgetActive() const;
    bool IsEpisodeComplete() const;
    bool IsCurrentTaskProgressComplete() const;
    bool IsCurrentTaskProgressMarkedComplete() const;
    int32_t GetCurrentTaskTimeGate() const;
    bool IsCurrentTaskTimeGated() const;
    uint32_t GetTaskTimeGateEndTime() const;
    bool IsTaskTimeGateActive() const;
    bool IsTaskTimeGateComplete() const;
    bool IsNewEpisode() const;

    void MarkEpisodePanelOpened();
    void SkipTaskProgress();
    void CompleteTaskProgress();
    void StartTaskTimeGate();
    void SkipTaskTimeGate();
    void ClaimCurrentEpisodeTask();

    bool PlayIntroStoryAction();
    bool PlayStoryActionForTaskUid(const std::string& taskUid);
    bool PlayTaskStoryAction(const std::string& storyId);
    void PlayMostRecentStoryAction();
    void AttemptToShowActiveEpisodeInfoScreen();

    // Null when no episode runs.
    EpisodePointScaleVO* GetCurrentEpisodePointScaleVO() const;

    EpisodeTaskActionVO* getValidActionForTask(EpisodeTaskVO* task) const;
    bool doesPlayerQualifyForTaskAction(EpisodeTaskActionVO* action) const;
    int32_t getTaskActionTargetAmount(EpisodeTaskActionVO* action, int32_t hqLevel) const;

    // The lower priority wins, then the earlier start. An item that is still active stays chosen.
    template <class T>
    T* RefreshEpisodeItem(T* cached);

    Ref<EpisodeDataVO> CurrentEpisodeData;
    Ref<EpisodeWidgetDataVO> CurrentWidgetData;
    // What the last episode screen showed, so that the next one can play the change from there.
    Ref<TaskViewState> PreviousViewState;

private:
    void RefreshEpisodeData();
    IEpisodeTimeVO* ChooseTimedItem(IEpisodeTimeVO* cached, const std::vector<IEpisodeTimeVO*>& all);
    void TrySetNextScheduledRefreshDate(const DateTime& now, const DateTime& proposed);
    void ScheduleNextRefresh();
    void AttemptRefresh(uint32_t id, const Cookie& cookie);
    bool IsHomeState() const;
    EpisodeTaskProgressInfo* CurrentTask() const;
    void OnSkipProgressDone(const Cookie& cookie);
    void OnSkipProgressFailed(uint32_t status, const Cookie& cookie);
    void OnCompleteProgressDone(const Cookie& cookie);
    void OnCompleteProgressFailed(uint32_t status, const Cookie& cookie);
    void OnTimeGateStarted(const Cookie& cookie);
    void OnTimeGateSkipped(const Cookie& cookie);

    DateTime nextScheduledRefreshDate = DateTime::MinValue();
    uint32_t scheduleTimerId = 0;
    // The task's story that plays; the screen comes back when this one ends, not when another story does.
    Weak<ActionChain> taskStory;
};

}  // namespace kelvos
