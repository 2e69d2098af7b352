#pragma once

#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"
#include "game/core/time/TimeObservers.h"

namespace kelvos::engine {
class Animator;
}  // namespace kelvos::engine

namespace kelvos {

class CountdownControl;
class EpisodeProgressData;
class EpisodeWidgetDataVO;
class EpisodeWidgetStateVO;
class HUDResourceView;
class UXButton;
class UXElement;
class UXFactory;
class UXLabel;
class UXSlider;
class UXTexture;

// The running episode's button on the home HUD, with its call to action, research timer and toast
// of points earned. It decides nothing: EpisodeWidgetViewController feeds, shows and hides it.
class EpisodeWidgetView final : public Object,
                                public virtual IEventObserver,
                                public virtual IViewFrameTimeObserver,
                                public virtual IViewClockTimeObserver {
public:
    explicit EpisodeWidgetView(UXFactory* factory);

    void SetWidgetData(EpisodeWidgetDataVO* vo, DateTime endDate, bool isCurrentTaskProgressComplete,
                       bool isCurrentTaskTimeGated, bool isTimeGateActive, bool isTaskTimeGateComplete,
                       int currentTaskTimeGate, uint32_t taskProgressInfoEndTime, bool isNewEpisode);
    void Show(bool showingProgress);
    void Hide(bool checkLastState = true);
    void ForceHide();
    void Reset();
    // True when the gain was taken and may leave the caller's queue.
    bool ShowProgress(EpisodeProgressData* progressData);
    void HideProgress();
    bool ShowCTA();
    void RefreshCTAState();
    std::string GetTaskCrateIcon() const;
    void UpdateParticleEffectVisibility();
    void UpdateParticleEffectVisibility(bool effectsVisible);

    EatResponse OnEvent(EventId id, const Cookie& cookie) override;
    void OnViewFrameTime(float dt) override;
    void OnViewClockTime(float dt) override;

private:
    enum class LastState { None, Show, Hide };

    void OnWidgetClicked();
    void ShowTitleAndClear(const EpisodeWidgetStateVO* state);
    void StartResearchCountdown(int gateSeconds, uint32_t endTime);
    void ReadjustAnchors(bool forceIconVisible);
    engine::Animator* GetValidAnimator() const;
    void AnimSetBool(const std::string& name, bool value);
    void AnimSetTrigger(const std::string& name);
    void AnimResetTrigger(const std::string& name);
    void ResetAllAnims();
    bool ResetAnims();
    void ShowTimerIcon();
    void HideTimerIcon();
    bool UpdateTaskProgressUI(EpisodeProgressData* progressData, int target);
    void AnimateProgressStartCallback(int points, int target);
    void AnimateProgressContinueCallback(int points, int target);
    void NextProgressCallback();
    void HideProgressCompleteCallback();
    void InvalidateHideProgressTimers();
    void CutToastShort();

    Weak<UXFactory> factory;
    Ref<UXButton> widgetBtn;
    Ref<UXLabel> titleLabel;
    Ref<UXLabel> noticeLabel;
    Ref<UXLabel> titleLabelComplete;
    Ref<UXLabel> noticeLabelComplete;
    Ref<UXTexture> bgTexture;
    Ref<UXTexture> iconTexture;
    Ref<UXElement> borderTexture;
    Ref<UXElement> widgetCircleTimer;
    Ref<UXSlider> pBarCircleTimer;
    Ref<UXSlider> progressSlider;
    Ref<UXSlider> progressSliderGoal;
    Ref<UXLabel> progressLabel;
    Ref<UXElement> progressEarnedToast;
    int titleInitAnchorOffsetLeft;
    int noticeInitAnchorOffsetLeft;

    Ref<EpisodeWidgetDataVO> currentWidgetVO;
    DateTime expirationDate;
    uint32_t timeGateEndTimestamp = 0;
    std::string loadedIconTextureId;
    Ref<CountdownControl> noticeCC;
    Ref<HUDResourceView> animatingProgress;
    uint32_t hideProgressTimerId = 0;
    uint32_t hideProgressCompleteTimerId = 0;
    uint32_t animateProgressTimerId = 0;
    LastState lastState = LastState::None;
    // The animator takes the timer flag only once it is active, so it waits here until then.
    bool showTimer = false;
    bool needToShowCTA = false;
    bool showingCTA = false;
    // The task's own call, to start its research or to collect its crate, as the last data had it.
    bool taskCallsToAction = false;
    // A toast was put away before its end, which the controller still waits for: the next show tells it.
    bool toastEndOwed = false;
};

}  // namespace kelvos
