/*
 * Shows the current episode on the HUD: its title and icon, a notice or call to action, and a
 * toast that counts newly earned points up. SetWidgetData picks the look from the state of the
 * current task, while Show and Hide drive an animator and record the outcome in lastState, which
 * later calls check. A toast runs from ShowProgress through a chain of timers and frame updates
 * and ends in EpisodeProgressWidgetDone, the signal for the next gain. If the widget goes away in
 * between, that signal is owed and the next successful Show sends it. The timer icon and the
 * counting points share one frame observer, so neither may drop it while the other still needs it.
 */
#include "game/ui/hud/EpisodeWidgetView.h"

#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/time/TimerManager.h"
#include "game/core/time/ViewTimeEngine.h"
#include "game/economy/rules/GameUtils.h"
#include "game/events/EpisodeController.h"
#include "game/events/episodes/EpisodeInfoScreen.h"
#include "game/events/episodes/EpisodeWidgetViewController.h"
#include "game/player/CurrentPlayer.h"
#include "game/server/ServerTime.h"
#include "game/squads/screens/SquadSlidingScreen.h"
#include "game/startup/assets/AssetManager.h"
#include "game/startup/states/BattleStartState.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/startup/world/WorldTransitioner.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/events/EpisodeRecords.h"
#include "game/staticdata/records/events/EpisodeTaskRecords.h"
#include "game/staticdata/records/world/AssetRecords.h"
#include "game/staticdata/text/Lang.h"
#include "game/story/EpisodeProgressInfo.h"
#include "game/ui/framework/controls/CountdownControl.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXElement.h"
#include "game/ui/framework/elements/UXFactory.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/elements/UXSlider.h"
#include "game/ui/framework/elements/UXTexture.h"
#include "game/ui/framework/screens/ScreenBase.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/HUD.h"
#include "game/ui/hud/HUDResourceView.h"
#include "game/ui/hud/overlays/MiscElementsManager.h"
#include "game/ui/screens/ElementScope.h"
#include "runtime/engine/animation/Animator.h"
#include "runtime/engine/scene/SceneObject.h"
#include "runtime/widgets/Pivot.h"

namespace kelvos {
namespace {

constexpr const char* DEFAULT_EPISODE_CRATE_ICON = "episode_hudicon_crate_ready_plevoth";
constexpr const char* COLLECT_REWARDS_TEXT = "TIMEGATE_ENDED_COLLECT_REWARDS";

// The toast's pauses, in seconds: before the goal bar moves, before the points follow it, before the
// next gain, and before the closed toast disappears.
constexpr float PROGRESS_SLIDER_DELAY = 1.5f;
constexpr float PROGRESS_SLIDER_CURRENT_DELAY = 0.5f;
constexpr float PROGRESS_NEXT_DELAY = 1.0f;
constexpr float PROGRESS_HIDE_COMPLETE = 1.0f;

// Show registers these and Hide drops them. What happened while the widget was away is caught up
// by Show, which works out the particles' visibility itself.
constexpr std::initializer_list<EventId> EPISODE_WIDGET_EVENTS = {
    EventId::HUDFactionTooltipVisible,
    EventId::EpisodeInfoScreenOpened,
    EventId::EpisodeInfoScreenRefreshing,
    EventId::ScreenClosing,
    EventId::ScreenLoaded,
    EventId::ScreenClosed,
    EventId::HUDVisibilityChanged,
};

// Null for a kind of gain that has no text.
const char* EpisodeGainTextPrefix(EventId kind) {
    // The caller appends the gain's progressIndex to form the text key: index 2 of a won PvP
    // battle gives "epw_event_point_pvp_2".
    switch (kind) {
        case EventId::PvpBattleWon:
            return "epw_event_point_pvp_";
        case EventId::TournamentTierReached:
            return "epw_event_point_conf_";
        case EventId::RaidComplete:
            return "epw_event_point_raid_";
        case EventId::ObjectiveCompleted:
            return "epw_event_point_obje_";
        case EventId::EpisodeComplexTask:
            return "epw_event_points_generic_";
        default:
            return nullptr;
    }
}

void LoadEpisodeTexture(UXTexture* texture, const std::string& textureId) {
    texture->SetVisible(true);
    Service::AssetManager->RegisterPreloadableAsset(textureId);
    // An id without a texture record loads nothing and gives no warning; the element is visible by
    // then and keeps what it held.
    if (const auto* record = Service::StaticDataController->GetOptional<TextureVO>(textureId)) {
        texture->LoadTexture(record->AssetName());
    }
}

float EpisodeShare(int64_t part, int64_t whole) {
    // A whole of 0 gives an empty bar instead of a division by zero. The result is not clamped: 30
    // of 120 gives 0.25, and 150 of 100 gives 1.5.
    return whole > 0 ? static_cast<float>(part) / static_cast<float>(whole) : 0.0f;
}

bool IsHudShowing() {
    return Service::UXController->HUD->Visible();
}

}  // namespace

EpisodeWidgetView::EpisodeWidgetView(UXFactory* factory) : factory(factory) {
    const ElementScope ui(factory);
    widgetBtn = ui.OnClick("Episode", Bind(this, &EpisodeWidgetView::OnWidgetClicked));
    titleLabel = ui.Label("LabelTitleEpisode");
    noticeLabel = ui.Label("LabelNoticeEpisode");
    titleLabelComplete = ui.Label("LabelStatus");
    noticeLabelComplete = ui.Label("LabelCTA");
    bgTexture = ui.Texture("TextureEpisodeBg");
    iconTexture = ui.Texture("TextureEpisodeIcon");
    borderTexture = ui.Element("ParticleBorder");
    widgetCircleTimer = ui.Element("WidgetCircleTimer");
    pBarCircleTimer = ui.Slider("pBarCircleTimer");
    progressSlider = ui.Slider("pBarEpisodeProgress");
    progressSliderGoal = ui.Slider("pBarEpisodeProgressDelta");
    progressLabel = ui.Label("LabelEpisodeProgress");
    progressEarnedToast = ui.Element("WidgetEpisodeProgress");
    // Read before any data arrives, because ReadjustAnchors overwrites the left offsets and needs
    // these layout values to put the texts back beside an icon.
    titleInitAnchorOffsetLeft = titleLabel->GetLabelAnchorOffset(UXAnchorSection::Left);
    noticeInitAnchorOffsetLeft = noticeLabel->GetLabelAnchorOffset(UXAnchorSection::Left);

    // The toast must be hidden before ForceHide, which can reach CutToastShort. A visible toast
    // would pass there for a running one, and its end would be owed.
    progressEarnedToast->SetVisible(false);
    ForceHide();
}

void EpisodeWidgetView::OnWidgetClicked() {
    // A tap that starts the intro story does not open the info screen as well.
    if (!Service::EpisodeController->PlayIntroStoryAction()) {
        Service::EpisodeController->AttemptToShowActiveEpisodeInfoScreen();
    }
}

// Refreshes the widget for the task's current state. The first case that fits wins: a research to
// start, a research under way, a crate to collect, the episode's own countdown, or the call of a
// new episode. When the state record is missing, the texts, icon and call to action stay as they
// were.
void EpisodeWidgetView::SetWidgetData(EpisodeWidgetDataVO* vo, DateTime endDate, bool isCurrentTaskProgressComplete,
                                      bool isCurrentTaskTimeGated, bool isTimeGateActive, bool isTaskTimeGateComplete,
                                      int currentTaskTimeGate, uint32_t taskProgressInfoEndTime, bool isNewEpisode) {
    currentWidgetVO = vo;
    factory->SetStyleDefinitions(vo->EpisodeColorPalette());
    const auto* state = Service::StaticDataController->GetOptional<EpisodeWidgetStateVO>(vo->StateId());
    if (!state) {
        Service::Logger->WarnFormat("Could not find EpisodeWidgetState: {0} for EpisodeWidget: {1}", vo->StateId(),
                                    vo->Uid());
        return;
    }
    expirationDate = endDate;
    // This hides the icon, notice and timers and ends the old countdown, so it has to run before
    // the cases below switch on what they need.
    ShowTitleAndClear(state);

    // At most one of the next flags is true. A finished task without a time gate goes straight to
    // its crate. With a gate, an inactive gate that is not complete means the research can be
    // started, an active one that is not complete means it is running, and an active one that is
    // complete means the crate is ready.
    const bool gated = isCurrentTaskProgressComplete && isCurrentTaskTimeGated;
    const bool awaitingResearch = gated && !isTimeGateActive && !isTaskTimeGateComplete;
    const bool researching = gated && isTimeGateActive && !isTaskTimeGateComplete;
    const bool crateReady =
        isCurrentTaskProgressComplete && (!isCurrentTaskTimeGated || (isTimeGateActive && isTaskTimeGateComplete));

    std::string iconId = state->GetIconTextureId(Service::CurrentPlayer->Faction());
    const char* callToAction = nullptr;
    if (awaitingResearch) {
        callToAction = "TIMEGATE_TASK_COMPLETE_START_RESEARCH";
    } else if (researching) {
        StartResearchCountdown(currentTaskTimeGate, taskProgressInfoEndTime);
        // The circle timer takes the icon's place during research, so no icon is loaded and the
        // one hidden above stays hidden.
        iconId.clear();
    } else if (crateReady) {
        callToAction = COLLECT_REWARDS_TEXT;
        iconId = GetTaskCrateIcon();
        if (iconId != loadedIconTextureId) {
            // Forgetting the asset too lets the episode's own icon load again once the crate is taken, where the
            // texture would otherwise think it still held it and stay blank.
            iconTexture->UnloadCurrentTexture();
            iconTexture->SetMainTexture(nullptr);
        }
    } else if (state->ShowTimer()) {
        noticeLabel->SetVisible(true);
        noticeCC = New<CountdownControl>(noticeLabel, Service::Lang->Get("ENDS_IN"), expirationDate.UnixSeconds());
    } else if (isNewEpisode) {
        callToAction = "EPISODE_NEW_EPISODE_CTA";
    }

    noticeLabelComplete->SetText(callToAction ? Service::Lang->Get(callToAction) : "");
    if (!iconId.empty()) {
        LoadEpisodeTexture(iconTexture, iconId);
        loadedIconTextureId = iconId;
    }
    // Comes after the cases above, because the layout depends on whether the notice and the circle
    // timer ended up visible.
    ReadjustAnchors(!iconId.empty());

    // The call of a new episode is left out on purpose of this flag, so that RefreshCTAState can
    // end that call without silencing one that belongs to the task.
    taskCallsToAction = awaitingResearch || crateReady;
    needToShowCTA = callToAction != nullptr;
    // ShowCTA refuses while lastState is Hide. The wish stays in needToShowCTA, and Show starts
    // the call later.
    if (needToShowCTA && !showingCTA) {
        ShowCTA();
    } else if (!needToShowCTA && showingCTA) {
        // Stays true when the animator cannot be reached, so that Show tries the reset again.
        showingCTA = !ResetAnims();
    }
}

void EpisodeWidgetView::ShowTitleAndClear(const EpisodeWidgetStateVO* state) {
    const FactionType faction = Service::CurrentPlayer->Faction();
    const std::string title = Service::Lang->Get(state->GetTitleString(faction));
    titleLabel->SetVisible(true);
    titleLabel->SetText(title);
    titleLabelComplete->SetText(title);
    if (const std::string background = state->GetBackgroundTextureId(faction); !background.empty()) {
        LoadEpisodeTexture(bgTexture, background);
    }

    // The old countdown may be bound to the same notice label, so it is ended before a new one can
    // write there.
    if (CountdownControl* countdown = std::exchange(noticeCC, nullptr)) {
        countdown->Destroy();
    }
    iconTexture->SetVisible(false);
    noticeLabel->SetVisible(false);
    widgetCircleTimer->SetVisible(false);
    HideTimerIcon();
}

void EpisodeWidgetView::StartResearchCountdown(int gateSeconds, uint32_t endTime) {
    timeGateEndTimestamp = endTime;
    const int remaining = GameUtils::GetTimeDifferenceSafe(endTime, ServerTime::Time());
    // The ring shows the time already spent: a gate of 3600 seconds with 900 left gives 2700 /
    // 3600 = 0.75.
    pBarCircleTimer->SetValue(EpisodeShare(gateSeconds - remaining, gateSeconds));
    widgetCircleTimer->SetVisible(true);

    const std::string format = Service::Lang->Get("RESEARCH_ENDS_IN");
    noticeCC = New<CountdownControl>(pBarCircleTimer, noticeLabel, format, endTime, gateSeconds,
                                     Service::Lang->Get(COLLECT_REWARDS_TEXT));
    noticeLabel->SetVisible(true);
    noticeLabel->SetText(Format(format, GameUtils::GetTimeLabelFromSeconds(remaining)));
    ShowTimerIcon();
    // The clock callback is what notices the end of the gate and asks for fresh episode data.
    Service::ViewTimeEngine->RegisterClockTimeObserver(this, 1.0f);
}

std::string EpisodeWidgetView::GetTaskCrateIcon() const {
    const EpisodeProgressInfo* progress = Service::CurrentPlayer->EpisodeProgressInfo;
    // Missing progress, task or record falls back to the default crate with a warning. A task that
    // just names no crate icon of its own gets the same default silently.
    if (!progress) {
        Service::Logger->Warn("GetTaskCrateIcon: No episode progress found");
        return DEFAULT_EPISODE_CRATE_ICON;
    }
    if (!progress->currentTask) {
        Service::Logger->Warn("GetTaskCrateIcon: No current task found");
        return DEFAULT_EPISODE_CRATE_ICON;
    }
    const auto* task = Service::StaticDataController->GetOptional<EpisodeTaskVO>(progress->currentTask->uid);
    if (!task) {
        Service::Logger->WarnFormat("GetTaskCrateIcon: Missing task data for {0}", progress->currentTask->uid);
        return DEFAULT_EPISODE_CRATE_ICON;
    }
    return task->CrateIconAsset().empty() ? DEFAULT_EPISODE_CRATE_ICON : task->CrateIconAsset();
}

// The texts stand beside the icon, or take the whole width when there is none.
void EpisodeWidgetView::ReadjustAnchors(bool forceIconVisible) {
    using widgets::Pivot;
    // The circle timer stands where the icon does, so the texts make room for it too.
    const bool besideIcon = forceIconVisible || iconTexture->Visible() || widgetCircleTimer->Visible();
    const auto setLeft = [besideIcon](UXLabel* label, int initialOffset) {
        // Mirrors the right margin: a right offset of -12 gives a left offset of 12, which centres
        // the text across the widget.
        const int centred = -label->GetLabelAnchorOffset(UXAnchorSection::Right);
        label->SetLabelAnchorOffset(UXAnchorSection::Left, besideIcon ? initialOffset : centred);
    };
    setLeft(titleLabel, titleInitAnchorOffsetLeft);
    setLeft(noticeLabel, noticeInitAnchorOffsetLeft);

    // With a notice the title takes the upper line and the notice the lower one; alone, the title
    // sits at mid height.
    if (noticeLabel->Visible()) {
        titleLabel->SetPivot(besideIcon ? Pivot::TopLeft : Pivot::Top);
        noticeLabel->SetPivot(besideIcon ? Pivot::BottomLeft : Pivot::Bottom);
    } else {
        titleLabel->SetPivot(besideIcon ? Pivot::Left : Pivot::Center);
    }
}

void EpisodeWidgetView::Show(bool showingProgress) {
    widgetBtn->SetVisible(true);
    // Without a usable animator lastState is left alone, so a later call can still play the
    // opening. A widget already shown does not open twice or register its observers again.
    if (!GetValidAnimator() || lastState == LastState::Show) {
        return;
    }
    UpdateParticleEffectVisibility();
    Service::EventManager->RegisterObserver(this, EPISODE_WIDGET_EVENTS);

    // A call to action that has ended is reset first, and the widget then shows without it: left at the reset, it
    // would stay away until something else showed it.
    if (!needToShowCTA && showingCTA) {
        showingCTA = !ResetAnims();
    }
    AnimSetTrigger("Show");
    // Set before ShowCTA, which does nothing while the state is still Hide.
    lastState = LastState::Show;
    if (needToShowCTA && !showingProgress) {
        ShowCTA();
    }
    // The widget takes the ticker's place.
    Service::UXController->MiscElementsManager->SetEventTickerViewVisible(false);
    // The end of a toast put away meanwhile brings the next gain, or the data that the gains leave behind, such as
    // the crate of a task that its last gain completed.
    if (std::exchange(toastEndOwed, false)) {
        // The debt is cleared before the event goes out, so a handler that leads back into Show
        // does not send it a second time.
        Service::EventManager->SendEvent(EventId::EpisodeProgressWidgetDone);
    }
}

void EpisodeWidgetView::Hide(bool checkLastState) {
    if (Service::GameStateMachine->IsIn<BattleStartState>()) {
        widgetBtn->SetVisible(false);
    }
    engine::Animator* animator = GetValidAnimator();
    if (!animator || (checkLastState && lastState == LastState::Hide)) {
        return;
    }
    // Clears the Hide trigger along with the others, so it must come before the trigger is set.
    // That trigger goes straight to the animator and not through AnimSetTrigger, which would drop
    // it while the HUD is hidden.
    ResetAllAnims();
    animator->SetTrigger("Hide");
    lastState = LastState::Hide;
    CutToastShort();
    Service::EventManager->UnregisterObserver(this, EPISODE_WIDGET_EVENTS);
    Service::ViewTimeEngine->UnregisterFrameTimeObserver(this);
    Service::ViewTimeEngine->UnregisterClockTimeObserver(this);
}

void EpisodeWidgetView::ForceHide() {
    // Hide goes first because its clean-up of observers and toast needs an active animator.
    Hide();
    widgetBtn->SetVisible(false);
}

void EpisodeWidgetView::Reset() {
    ResetAnims();
    // Set even when ResetAnims could not reach the animator, so that the next Show is not taken
    // for a repeat and skipped.
    lastState = LastState::Hide;
}

bool EpisodeWidgetView::ShowCTA() {
    if (!needToShowCTA || !GetValidAnimator() || lastState == LastState::Hide) {
        return false;
    }
    AnimSetBool("EnableCTA", true);
    showingCTA = true;
    return true;
}

// The story heard ends only the call of a new episode: a crate to collect or a research to start still calls.
void EpisodeWidgetView::RefreshCTAState() {
    const EpisodeProgressInfo* progress = Service::CurrentPlayer->EpisodeProgressInfo;
    // Changes the wish alone and leaves the animator as it is.
    needToShowCTA = taskCallsToAction || (progress && !progress->introStoryViewed);
}

engine::Animator* EpisodeWidgetView::GetValidAnimator() const {
    // Looked up at each call, since the animator may become inactive between two calls. Null
    // covers a missing root, a missing animator and one that is not running.
    auto* animator = widgetBtn->Root() ? widgetBtn->Root()->GetComponent<engine::Animator>() : nullptr;
    return animator && animator->IsActiveAndEnabled() ? animator : nullptr;
}

void EpisodeWidgetView::AnimSetBool(const std::string& name, bool value) {
    // A value set while the HUD is hidden is dropped, not kept for later.
    if (engine::Animator* animator = GetValidAnimator(); animator && IsHudShowing()) {
        animator->SetBool(name, value);
    }
}

void EpisodeWidgetView::AnimSetTrigger(const std::string& name) {
    if (engine::Animator* animator = GetValidAnimator(); animator && IsHudShowing()) {
        animator->SetTrigger(name);
    }
}

void EpisodeWidgetView::AnimResetTrigger(const std::string& name) {
    if (engine::Animator* animator = GetValidAnimator(); animator && IsHudShowing()) {
        animator->ResetTrigger(name);
    }
}

void EpisodeWidgetView::ResetAllAnims() {
    // Callers set their own trigger or flag after this call; set before, it would be wiped with
    // the rest.
    for (const char* trigger : {"Hide", "Show", "Reset"}) {
        AnimResetTrigger(trigger);
    }
    for (const char* flag : {"Progress", "Timer", "EnableCTA"}) {
        AnimSetBool(flag, false);
    }
}

// False when the animator could not be reached.
bool EpisodeWidgetView::ResetAnims() {
    if (!GetValidAnimator()) {
        return false;
    }
    // With the state already at Hide there is nothing to reset, and that counts as success.
    // Otherwise the state ends at Hide, which makes room for the next Show and holds ShowCTA back
    // until then.
    if (lastState != LastState::Hide) {
        ResetAllAnims();
        HideTimerIcon();
        AnimSetTrigger("Reset");
        lastState = LastState::Hide;
    }
    return true;
}

void EpisodeWidgetView::ShowTimerIcon() {
    showTimer = true;
    // The animator is not touched here. OnViewFrameTime sets its flag on the first frame that
    // finds it usable, so a widget that is still inactive gets its timer icon later.
    Service::ViewTimeEngine->RegisterFrameTimeObserver(this);
}

void EpisodeWidgetView::HideTimerIcon() {
    showTimer = false;
    // The frames also count a gain of points up, which a refresh of the widget's data must not stop half way.
    if (!animatingProgress) {
        Service::ViewTimeEngine->UnregisterFrameTimeObserver(this);
    }
    AnimSetBool("Timer", false);
}

bool EpisodeWidgetView::ShowProgress(EpisodeProgressData* progressData) {
    const bool onScreen = widgetBtn->Visible() && GetValidAnimator() && lastState == LastState::Show;
    // An open toast is no obstacle in itself. During the pause after a gain or while the toast
    // closes, a new gain is refused, and false tells the caller that it was not shown.
    const bool closing = hideProgressTimerId != 0 || hideProgressCompleteTimerId != 0;
    if (!onScreen || closing || Service::WorldTransitioner->IsTransitioning()) {
        return false;
    }
    const EpisodeProgressInfo* episode = Service::CurrentPlayer->EpisodeProgressInfo;
    const bool forCurrentTask = progressData && episode && episode->currentTask &&
                                progressData->episodeUid == episode->uid &&
                                progressData->taskUid == episode->currentTask->uid;
    if (!forCurrentTask || progressData->progress <= 0 ||
        !UpdateTaskProgressUI(progressData, episode->currentTask->target)) {
        return false;
    }
    // UpdateTaskProgressUI reads the toast's visibility to tell an opening from a follow-up, so
    // the toast is made visible after it. A toast already open takes the next gain without opening
    // again.
    if (!progressEarnedToast->Visible()) {
        ResetAllAnims();
        AnimSetBool("Progress", true);
        progressEarnedToast->SetVisible(true);
    }
    return true;
}

// Prepares one gain. With 40 points before, a gain of 20 and a target of 100, both bars of a new
// toast start at 0.4; after 1.5 seconds the goal bar jumps to 0.6, and half a second later the
// points count from 40 to 60. An unknown kind of gain is refused before anything changes.
bool EpisodeWidgetView::UpdateTaskProgressUI(EpisodeProgressData* progressData, int target) {
    const char* prefix = EpisodeGainTextPrefix(progressData->progressType);
    if (!prefix) {
        Service::Logger->ErrorFormat("Unknown event type {0} when displaying episode points",
                                     progressData->progressType);
        return false;
    }
    progressLabel->SetText(Service::Lang->Get(Concat(prefix, progressData->progressIndex), progressData->progress));
    animatingProgress = New<HUDResourceView>("episodeProgress", progressSlider, nullptr, nullptr);
    animatingProgress->SetAmount(progressData->prevProgress, target, false);

    const bool opening = !progressEarnedToast->Visible();
    // In a toast that is already open the goal bar is left where the last gain put it, and it
    // moves on without the opening delay.
    if (opening) {
        progressSliderGoal->SetValue(EpisodeShare(progressData->prevProgress, target));
    }
    const int points = progressData->prevProgress + progressData->progress;
    animateProgressTimerId = Service::ViewTimerManager->CreateViewTimer(
        opening ? PROGRESS_SLIDER_DELAY : 0.0f, false,
        Bind(this, [this, points, target] { AnimateProgressStartCallback(points, target); }));
    return true;
}

void EpisodeWidgetView::AnimateProgressStartCallback(int points, int target) {
    progressSliderGoal->SetValue(EpisodeShare(points, target));
    // Both steps of the chain keep their timer in the same field, so killing that one timer stops
    // whichever step is pending.
    animateProgressTimerId = Service::ViewTimerManager->CreateViewTimer(
        PROGRESS_SLIDER_CURRENT_DELAY, false,
        Bind(this, [this, points, target] { AnimateProgressContinueCallback(points, target); }));
}

void EpisodeWidgetView::AnimateProgressContinueCallback(int points, int target) {
    // The timer has fired. A leftover id would make CutToastShort believe that a toast is still
    // running.
    animateProgressTimerId = 0;
    if (animatingProgress) {
        animatingProgress->SetAmount(points, target, true);
        Service::ViewTimeEngine->RegisterFrameTimeObserver(this);
    }
}

void EpisodeWidgetView::OnViewFrameTime(float dt) {
    if (animatingProgress && animatingProgress->NeedsUpdate) {
        animatingProgress->Update(dt);
    } else if (animatingProgress) {
        // Counting has finished. Dropping the view keeps the pause from starting anew at each
        // frame, and it lets this method leave the frame observer once the timer icon is done too.
        animatingProgress = nullptr;
        InvalidateHideProgressTimers();
        hideProgressTimerId = Service::ViewTimerManager->CreateViewTimer(
            PROGRESS_NEXT_DELAY, false, Bind(this, &EpisodeWidgetView::NextProgressCallback));
    }

    // The request stays open until the animator is usable. The timer icon then replaces the call
    // to action.
    if (showTimer && GetValidAnimator()) {
        showTimer = false;
        AnimSetBool("Timer", true);
        AnimSetBool("EnableCTA", false);
    }
    if (!showTimer && !animatingProgress) {
        Service::ViewTimeEngine->UnregisterFrameTimeObserver(this);
    }
}

void EpisodeWidgetView::NextProgressCallback() {
    // Cleared before the event is sent, because ShowProgress refuses gains while this id is set
    // and the event may bring the next one straight away.
    hideProgressTimerId = 0;
    if (GetValidAnimator()) {
        Service::EventManager->SendEvent(EventId::EpisodeProgressWidgetDone);
    } else {
        // With no usable animator the next gain could not be shown, so the event is kept back and
        // owed to the next Show.
        CutToastShort();
    }
}

void EpisodeWidgetView::HideProgress() {
    if (GetValidAnimator()) {
        AnimSetBool("Progress", false);
        // The element stays visible for a second so that its closing can play out. Until this
        // timer fires, ShowProgress turns gains away.
        hideProgressCompleteTimerId = Service::ViewTimerManager->CreateViewTimer(
            PROGRESS_HIDE_COMPLETE, false, Bind(this, &EpisodeWidgetView::HideProgressCompleteCallback));
    }
}

void EpisodeWidgetView::HideProgressCompleteCallback() {
    // The id is cleared and the toast hidden before the queue is asked, so a waiting gain is
    // accepted and starts as a fresh toast with its full opening delay.
    hideProgressCompleteTimerId = 0;
    progressEarnedToast->SetVisible(false);
    // A gain that came while the toast went was refused and waits; nothing else would offer it again, and with it
    // the call to collect that follows its toast.
    if (Service::EpisodeWidgetViewController) {
        Service::EpisodeWidgetViewController->ShowQueuedProgress();
    }
}

void EpisodeWidgetView::InvalidateHideProgressTimers() {
    Service::ViewTimerManager->EnsureTimerKilled(hideProgressTimerId);
    Service::ViewTimerManager->EnsureTimerKilled(hideProgressCompleteTimerId);
    Service::ViewTimerManager->EnsureTimerKilled(animateProgressTimerId);
}

// Puts away a toast that has not run to its end, as the widget goes or cannot play it. The controller hands out
// the next gain, and refreshes the widget after the last, only when a toast ends; so that end is owed to it.
void EpisodeWidgetView::CutToastShort() {
    // Judged before the timers are killed, as their ids are part of the evidence. When nothing was
    // running no end is owed, and Show will not announce one.
    const bool running = progressEarnedToast->Visible() || animatingProgress || hideProgressTimerId != 0 ||
                         hideProgressCompleteTimerId != 0 || animateProgressTimerId != 0;
    InvalidateHideProgressTimers();
    if (!running) {
        return;
    }
    animatingProgress = nullptr;
    progressEarnedToast->SetVisible(false);
    toastEndOwed = true;
}

void EpisodeWidgetView::OnViewClockTime(float) {
    if (timeGateEndTimestamp <= ServerTime::Time()) {
        // Unregistered before the event, whose handlers may refresh the widget and start another
        // research; doing it afterwards would remove that new registration.
        Service::ViewTimeEngine->UnregisterClockTimeObserver(this);
        Service::EventManager->SendEvent(EventId::EpisodeProgressInfoRefreshed);
    }
}

// Particles do not sort with the interface, so they are switched off under whatever covers the widget.
void EpisodeWidgetView::UpdateParticleEffectVisibility() {
    const auto* squadScreen = Service::ScreenController->GetHighestLevelScreen<SquadSlidingScreen>();
    // One cover is enough to switch the particles off: the faction tooltip, a screen that overlaps
    // the widget, or the open squad panel.
    const bool covered = Service::UXController->MiscElementsManager->IsHudFactionIconTooltipVisible() ||
                         Service::ScreenController->GetNumEpisodeWidgetOverlappingScreens() > 0 ||
                         (squadScreen && squadScreen->IsOpen());
    UpdateParticleEffectVisibility(!covered);
}

void EpisodeWidgetView::UpdateParticleEffectVisibility(bool effectsVisible) {
    iconTexture->SetVisible(effectsVisible);
    borderTexture->SetVisible(effectsVisible);
}

EatResponse EpisodeWidgetView::OnEvent(EventId id, const Cookie& cookie) {
    const int overlapping = Service::ScreenController->GetNumEpisodeWidgetOverlappingScreens();
    switch (id) {
        case EventId::ScreenClosing:
            if (cookie.Is<EpisodeInfoScreen>()) {
                UpdateParticleEffectVisibility(true);
            }
            break;
        case EventId::ScreenLoaded:
            UpdateParticleEffectVisibility(overlapping == 0);
            break;
        // The closed screen is allowed for in the count. If it overlapped the widget, a count of 1
        // is just that screen and the effects return, while 2 means another one still covers them.
        // If it did not overlap, the count has to be 0.
        case EventId::ScreenClosed:
            // The closed screen is still on the stack.
            UpdateParticleEffectVisibility(overlapping <= (cookie.As<ScreenBase>()->overlapsEpisodeWidget ? 1 : 0));
            break;
        case EventId::HUDVisibilityChanged:
            // Nothing is worked out as the HUD disappears; its return brings the effects up to
            // date.
            if (IsHudShowing()) {
                UpdateParticleEffectVisibility();
            }
            break;
        case EventId::HUDFactionTooltipVisible:
            UpdateParticleEffectVisibility();
            break;
        case EventId::EpisodeInfoScreenOpened:
        case EventId::EpisodeInfoScreenRefreshing:
            UpdateParticleEffectVisibility(false);
            break;
        default:
            break;
    }
    return EatResponse::NotEaten;
}

}  // namespace kelvos
