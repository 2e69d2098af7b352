// The episode screen's animation: from the view state that the player last saw to the current one, as a queue
// of timed moments played on view frames, and the episode progress bar with its position marker.
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/time/TimerManager.h"
#include "game/economy/rules/GameUtils.h"
#include "game/events/episodes/EpisodeInfoScreen.h"
#include "game/events/episodes/TaskViewState.h"
#include "game/staticdata/records/events/EpisodeTaskRecords.h"
#include "game/staticdata/text/Lang.h"
#include "game/ui/framework/elements/UXElement.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/hud/HUDResourceView.h"

namespace kelvos {
namespace {

// Compared with the type of the task's action to choose between the plain and the "Complex"
// animator triggers.
constexpr const char* EPISODE_POINT_ACTION = "EpisodePoint";
constexpr float PASSED_REWARD_SECONDS = 0.1f;
constexpr float BAR_WAIT_SECONDS = 1.5f;
constexpr float BAR_FILL_SECONDS = 1.0f;
constexpr float CHAPTER_WAIT_SECONDS = 1.0f;
constexpr float CHAPTER_SECONDS = 1.0f;
constexpr float BOTTOM_WAIT_SECONDS = 0.5f;
constexpr float MARKER_DELAY_SECONDS = 1.0f;

enum class Stage { Task, Research, Reward };

}  // namespace

// A member-by-member copy, so one-shot flags set or cleared later on the current state do not
// alter the snapshot it is compared with.
TaskViewState* TaskViewState::Copy() const {
    auto* copy = New<TaskViewState>();
    *copy = *this;
    return copy;
}

// A section ends with its significant task: with significant tasks at 3 and 7, tasks 0 to 3 give
// section 0 and tasks 4 to 7 give section 1. An index out of range gives -1, which the section
// lookups below accept and answer with -1, 0 or null.
int32_t EpisodeInfoScreen::SectionOf(int32_t taskIndex) const {
    return taskIndex >= 0 && taskIndex < CountOf(taskIndexToSignificantTask) ? taskIndexToSignificantTask[taskIndex]
                                                                             : -1;
}

int32_t EpisodeInfoScreen::SignificantIndexOf(int32_t section) const {
    return section >= 0 && section < CountOf(significantTaskToTaskIndex) ? significantTaskToTaskIndex[section] : -1;
}

int32_t EpisodeInfoScreen::CountBefore(int32_t section) const {
    return section >= 0 && section < CountOf(significantTaskToTaskCount) ? significantTaskToTaskCount[section] : 0;
}

bool EpisodeInfoScreen::IsNewChapter(int32_t taskIndex) const {
    return taskIndex >= 0 && taskIndex < CountOf(taskIndexToNewChapterTitle) && taskIndexToNewChapterTitle[taskIndex];
}

HUDResourceView* EpisodeInfoScreen::BarOf(int32_t section) const {
    return section >= 0 && section < CountOf(significantTaskToView) ? significantTaskToView[section].Get() : nullptr;
}

HUDResourceView* EpisodeInfoScreen::DeltaOf(int32_t section) const {
    return section >= 0 && section < CountOf(significantTaskToDelta) ? significantTaskToDelta[section].Get() : nullptr;
}

UXElement* EpisodeInfoScreen::ThumbOf(int32_t section) const {
    return section >= 0 && section < CountOf(significantTaskToThumb) ? significantTaskToThumb[section].Get() : nullptr;
}

// Does nothing without an animator, so callers need not check. A trigger still pending from an
// earlier call is cleared before it is set again.
void EpisodeInfoScreen::Trigger(const std::string& name) {
    if (!IsAnimatorSet()) {
        return;
    }
    Service::Logger->Debug("Triggering: " + name);
    ResetTrigger(name);
    SetTrigger(name);
}

void EpisodeInfoScreen::TriggerOn(UXElement* element, const std::string& name) {
    if (!element || !element->IsAnimatorSet()) {
        return;
    }
    Service::Logger->Debug(Concat("Triggering: ", name, " on specific UXElement ", element->RootName()));
    element->ResetTrigger(name);
    element->SetTrigger(name);
}

void EpisodeInfoScreen::SetParam(const std::string& name, int32_t value) {
    if (IsAnimatorSet()) {
        Service::Logger->Debug(Format("Setting Param: {0} = {1}", name, value));
        SetInteger(name, value);
    }
}

void EpisodeInfoScreen::SetParam(const std::string& name, bool value) {
    if (IsAnimatorSet()) {
        Service::Logger->Debug(Format("Setting Param: {0} = {1}", name, value));
        SetBoolean(name, value);
    }
}

void EpisodeInfoScreen::FireRewardTrigger(int32_t section, const std::string& name) {
    if (section >= 0 && section < CountOf(rewardAnimators)) {
        TriggerOn(rewardAnimators[section], name);
    }
}

// A null view is ignored, so the results of BarOf and DeltaOf can be passed on unchecked.
void EpisodeInfoScreen::SetBar(HUDResourceView* view, int32_t amount, int32_t max) {
    if (view) {
        view->SetAmount(amount, max, false);
    }
}

// Undoes an earlier hiding of the marker, but only when there is a target: with none, the marker
// is neither moved nor shown.
void EpisodeInfoScreen::AnchorMarker(UXElement* to) {
    UXElement* marker = ui.OptionalElement("WidgetProgressIndicator");
    if (!marker || !to) {
        return;
    }
    marker->SetPosition(to->Position());
    marker->SetVisible(true);
}

void EpisodeInfoScreen::QueueMoment(TaskViewMoment* moment) {
    currentViewState->Moments.emplace_back(moment);
}

// With the episode done there is no current task: every section and reward reads as passed.
void EpisodeInfoScreen::RenderCompleted() {
    for (int32_t k = 0; k < CountOf(significantTaskUids); ++k) {
        SetBar(BarOf(k), SLIDER_GRANULARITY, SLIDER_GRANULARITY);
        SetBar(DeltaOf(k), SLIDER_GRANULARITY, SLIDER_GRANULARITY);
        FireRewardTrigger(k, "Completed");
    }
    ui.Hide("WidgetProgressIndicator");
    freshScreen = false;
    UpdateTopPrizeParticles();
}

// Runs again after each finished moment, and the early returns keep the order: no state means a
// completed episode, a playing moment is left alone, and a queued one is started before anything
// is redrawn. With the queue empty, the bars are drawn from the previous state. If both states are
// on the same task, the screen then settles into the current one. Otherwise the moments of the
// change are queued, and the render after the last of them takes the settling path.
void EpisodeInfoScreen::RenderTaskViewState() {
    if (!currentViewState) {
        RenderCompleted();
        return;
    }
    TaskViewState* c = currentViewState;
    if (currentMoment) {
        return;
    }
    if (!c->Moments.empty()) {
        TryPlayNextMoment();
        return;
    }
    // With nothing to compare against, the current state serves as its own predecessor, which
    // leads to the same-task path with a reset and no change to animate.
    if (!previousViewState) {
        c->Reset = true;
        previousViewState = c->Copy();
    }
    TaskViewState* p = previousViewState;
    // The texts come from the previous state, so the old description stays up until the chapter
    // moment replaces it.
    if (p->CurrentTaskInfo) {
        ui.SetText("LabelDescription", lang->Get(p->CurrentTaskInfo->GetBodyString(faction)));
        ui.SetText("LabelNewChapter", lang->Get(p->CurrentTaskInfo->GetHeaderString(faction)));
    }
    if (c->TaskIndex > 0) {
        ui.Hide("SpritepBarEpisodeProgressOffset");
    }
    // With significant tasks at 3 and 7, index 4 fills section 0 and gives section 1 the minimum
    // sliver, as its first task. Index 5 leaves section 1 at 0 for now, and the code further down
    // sets its real amount. Index 7 fills section 1 and marks its reward as current.
    const int32_t i = p->TaskIndex;
    for (int32_t k = 0; k < CountOf(significantTaskUids); ++k) {
        const int32_t s = SignificantIndexOf(k);
        if (k > 0 && i == SignificantIndexOf(k - 1) + 1) {
            SetBar(BarOf(k), SLIDER_MINIMUM, SLIDER_GRANULARITY);
            SetBar(DeltaOf(k), 0, SLIDER_GRANULARITY);
            FireRewardTrigger(k, "Unstarted");
        } else if (i > s) {
            SetBar(BarOf(k), SLIDER_GRANULARITY, SLIDER_GRANULARITY);
            SetBar(DeltaOf(k), SLIDER_GRANULARITY, SLIDER_GRANULARITY);
            FireRewardTrigger(k, "Completed");
        } else if (i < s) {
            SetBar(BarOf(k), 0, SLIDER_GRANULARITY);
            SetBar(DeltaOf(k), 0, SLIDER_GRANULARITY);
            FireRewardTrigger(k, "Unstarted");
        } else {
            SetBar(BarOf(k), SLIDER_GRANULARITY, SLIDER_GRANULARITY);
            SetBar(DeltaOf(k), SLIDER_GRANULARITY, SLIDER_GRANULARITY);
            FireRewardTrigger(k, "Current");
        }
    }

    if (p->TaskIndex == c->TaskIndex) {
        if (c->GrindCount == 0) {
            const int32_t k = SectionOf(c->TaskIndex);
            // Counts the tasks already passed in this section: for task 5 in a section that starts
            // at 4, j is 1 and the bar shows 1000 out of the section's count times 1000. At the
            // first task j is 0, and SLIDER_MINIMUM keeps the bar from looking empty.
            const int32_t j = c->TaskIndex - (k > 0 ? SignificantIndexOf(k - 1) + 1 : 0);
            SetBar(BarOf(k), std::max(SLIDER_MINIMUM, j * SLIDER_GRANULARITY), CountBefore(k) * SLIDER_GRANULARITY);
        }
        if (p->GrindCount != c->GrindCount) {
            c->Reset = true;
        }
        if (c->Reset) {
            Trigger("Reset");
            c->Reset = false;
            c->ShowTop = true;
            auto* bottom = New<TaskViewMoment>();
            bottom->Delay = DELAY_INITIAL_BOTTOM;
            bottom->CompleteCallback = Bind(this, &EpisodeInfoScreen::SetShowBottom);
            QueueMoment(bottom);
            TryPlayNextMoment();
            // TryPlayNextMoment has replaced previousViewState, so the old pointer must not be
            // used any further. The new snapshot equals the current state, so after a reset the
            // steps already complete get the "Set" triggers instead of those for a fresh
            // completion.
            p = previousViewState;
        }
        SetParam("TimeGate", c->IsTimeGated);
        const bool complex = taskActionVO && taskActionVO->Type() != EPISODE_POINT_ACTION;
        Stage stage = Stage::Task;
        if (c->TaskComplete) {
            if (complex) {
                Trigger(p->TaskComplete ? "SetTaskComplexComplete" : "TaskComplexComplete");
            } else {
                Trigger(p->TaskComplete ? "SetTaskComplete" : "TaskComplete");
            }
            stage = Stage::Research;
        } else {
            Trigger(complex ? "TaskComplexNew" : "TaskNew");
        }
        UXElement* stageMarker = ui.OptionalElement("WidgetProgress");
        bool stageFired = false;
        // The marker moves past a finished task to the time gate, or straight to the reward when
        // there is no gate. A gate that is also complete sends the reward trigger here, and
        // stageFired keeps the later code from sending a second one.
        if (c->IsTimeGated) {
            if (c->ResearchComplete) {
                Trigger(p->ResearchComplete ? "SetResearchComplete" : "ResearchComplete");
                TriggerOn(stageMarker, "RewardActive");
                stageFired = true;
            } else {
                Trigger("ResearchNew");
            }
        } else if (stage == Stage::Research) {
            stage = Stage::Reward;
        }
        if (!stageFired) {
            TriggerOn(stageMarker, stage == Stage::Reward     ? "RewardActive"
                                   : stage == Stage::Research ? "ResearchActive"
                                                              : "TaskActive");
        }
        if (c->ShowTop) {
            Trigger("ShowTop");
            c->ShowTop = false;
        }
        // Set by SetShowBottom when the last queued moment ends, and cleared once used, so that a
        // later render does not replay the trigger.
        if (c->ShowBottom) {
            if (c->IsGrind) {
                Trigger("ShowFinal");
            } else {
                Trigger("ShowBottom");
                UpdateProgressIndicator(c->TaskIndex);
            }
            c->ShowBottom = false;
        }
        freshScreen = false;
        previousViewState = c->Copy();
        UpdateTopPrizeParticles();
        return;
    }

    // The task changed since the player last looked: the moments of the change.
    ui.Hide("WidgetProgressIndicator");
    const int32_t k0 = SectionOf(p->TaskIndex);
    // With a grind count of 1 or more, the section after the old one is taken whatever the task
    // index says, so the change always plays as a passed reward and not as a filling bar.
    const int32_t k1 = c->GrindCount < 1 ? SectionOf(c->TaskIndex) : k0 + 1;
    auto* main = New<TaskViewMoment>();
    if (k0 < k1) {
        FireRewardTrigger(k0, "Completing");
        UpdateProgressIndicator(c->TaskIndex);
        main->Duration = PASSED_REWARD_SECONDS;
        main->StartCallback = Bind(this, &EpisodeInfoScreen::StartNextSignificantTask);
        main->StartCookie = k0;
    } else {
        // Only the last step is animated, however many tasks were passed. For task 6 in a section
        // that starts at 4, j is 2: the delta bar jumps to 2000 at once, and the main bar waits
        // and then fills from 1000 to 2000.
        const int32_t j = c->TaskIndex - (k1 > 0 ? SignificantIndexOf(k1 - 1) + 1 : 0);
        const int32_t from = std::max(0, j - 1) * SLIDER_GRANULARITY;
        const int32_t to = j * SLIDER_GRANULARITY;
        const int32_t max = CountBefore(k1) * SLIDER_GRANULARITY;
        auto* delta = New<TaskViewMoment>();
        delta->StartCallback = Bind(this, &EpisodeInfoScreen::SetDeltaBar);
        delta->StartCookie = New<TaskProgressTO>(DeltaOf(k1), to, to, max);
        QueueMoment(delta);
        SetBar(BarOf(k1), from, max);
        main->Delay = BAR_WAIT_SECONDS;
        main->Duration = BAR_FILL_SECONDS;
        main->UpdateCallback = Bind(this, &EpisodeInfoScreen::AnimateBar);
        main->UpdateCookie = New<TaskProgressTO>(BarOf(k1), from, to, max);
    }
    main->CompleteCallback = Bind(this, &EpisodeInfoScreen::UpdateMarkerFromMoment);
    main->CompleteCookie = c->TaskIndex;
    QueueMoment(main);
    if (IsNewChapter(c->TaskIndex) && c->CurrentTaskInfo) {
        // The header changes now, while the body text travels in the cookie and is shown only when
        // the chapter moment completes.
        ui.SetText("LabelNewChapter", lang->Get(c->CurrentTaskInfo->GetHeaderString(faction)));
        auto* chapter = New<TaskViewMoment>();
        chapter->Delay = CHAPTER_WAIT_SECONDS;
        chapter->Duration = CHAPTER_SECONDS;
        chapter->StartCallback = Bind(this, &EpisodeInfoScreen::ShowNewChapter);
        chapter->CompleteCallback = Bind(this, &EpisodeInfoScreen::UpdateChapterDescription);
        chapter->CompleteCookie = lang->Get(c->CurrentTaskInfo->GetBodyString(faction));
        QueueMoment(chapter);
    }
    auto* bottom = New<TaskViewMoment>();
    bottom->Delay = BOTTOM_WAIT_SECONDS;
    bottom->CompleteCallback = Bind(this, &EpisodeInfoScreen::SetShowBottom);
    QueueMoment(bottom);
    TryPlayNextMoment();
}

void EpisodeInfoScreen::TryPlayNextMoment() {
    if (currentMoment || !currentViewState || currentViewState->Moments.empty()) {
        return;
    }
    currentMoment = currentViewState->Moments.front();
    currentViewState->Moments.erase(currentViewState->Moments.begin());
    // Taking the snapshot here marks the change as seen: later renders find equal task indexes and
    // do not queue the same moments again. It follows the removal from the queue, so the copy does
    // not hold the moment being played.
    previousViewState = currentViewState->Copy();
    if (currentMoment->StartCallback) {
        currentMoment->StartCallback(currentMoment, currentMoment->StartCookie);
    }
}

void EpisodeInfoScreen::OnViewFrameTime(float dt) {
    // This reference keeps the moment alive while its callbacks run and currentMoment is cleared
    // or replaced.
    Ref<TaskViewMoment> moment = currentMoment;
    if (!moment) {
        return;
    }
    // The frame that uses up the delay ends here too, so the moment itself starts to run on the
    // next frame.
    if (moment->Delay > 0) {
        moment->Delay -= dt;
        return;
    }
    moment->Elapsed = std::min(moment->Elapsed + dt, moment->Duration);
    // A moment with no duration completes on its first frame after the delay. The final frame
    // calls CompleteCallback and not UpdateCallback, so an animated bar gets its exact end value
    // from RenderTaskViewState once the queue is empty.
    if (moment->Elapsed >= moment->Duration) {
        if (moment->CompleteCallback) {
            moment->CompleteCallback(moment, moment->CompleteCookie);
        }
        // Must be cleared before the render, which returns early while a moment is playing and
        // would never start the next one.
        currentMoment = nullptr;
        RenderTaskViewState();
    } else if (moment->UpdateCallback) {
        moment->UpdateCallback(moment, moment->UpdateCookie);
    }
}

void EpisodeInfoScreen::SetShowBottom(TaskViewMoment*, const Cookie&) {
    if (currentViewState) {
        currentViewState->ShowBottom = true;
    }
}

void EpisodeInfoScreen::ShowNewChapter(TaskViewMoment*, const Cookie&) {
    Trigger("NewChapter");
}

void EpisodeInfoScreen::UpdateChapterDescription(TaskViewMoment*, const Cookie& cookie) {
    ui.SetText("LabelDescription", cookie.TryAs<std::string>().value_or(""));
}

void EpisodeInfoScreen::AnimateBar(TaskViewMoment* moment, const Cookie& cookie) {
    const auto* bar = cookie.TryAs<TaskProgressTO>();
    if (!bar || moment->Duration <= 0) {
        return;
    }
    // A quarter of the way through a move from 1000 to 2000, the bar stands at 1250. The check
    // above keeps a zero duration from being divided by.
    const int32_t gained =
        TruncateToInt(moment->Elapsed / moment->Duration * static_cast<float>(bar->End - bar->Start));
    SetBar(bar->View, bar->Start + gained, bar->Count);
}

void EpisodeInfoScreen::SetDeltaBar(TaskViewMoment*, const Cookie& cookie) {
    if (const auto* bar = cookie.TryAs<TaskProgressTO>()) {
        SetBar(bar->View, bar->End, bar->Count);
    }
}

void EpisodeInfoScreen::StartNextSignificantTask(TaskViewMoment*, const Cookie& cookie) {
    FireRewardTrigger(cookie.TryAs<int32_t>().value_or(-1), "Current");
}

void EpisodeInfoScreen::UpdateMarkerFromMoment(TaskViewMoment*, const Cookie& cookie) {
    UpdateProgressIndicator(cookie.TryAs<int32_t>().value_or(0));
}

void EpisodeInfoScreen::UpdateProgressIndicator(int32_t taskIndex) {
    // Only the latest request counts: a marker move still waiting is dropped and the delay starts
    // anew with the new index.
    GameUtils::EnsureTimerKilled(progressIndicatorTimer);
    progressIndicatorTimer = Service::ViewTimerManager->CreateViewTimer(
        MARKER_DELAY_SECONDS, false, Bind(this, &EpisodeInfoScreen::OnMarkerTimer), taskIndex);
}

// An index past the last task, or one whose section has no elements, leaves the marker where it is.
void EpisodeInfoScreen::OnMarkerTimer(uint32_t, const Cookie& cookie) {
    progressIndicatorTimer = 0;
    if (!ui.OptionalElement("WidgetProgressIndicator")) {
        return;
    }
    const int32_t taskIndex = cookie.TryAs<int32_t>().value_or(0);
    if (taskIndex == 0) {
        ui.Show("SpritepBarEpisodeProgressOffset");
        SetBar(DeltaOf(0), 0, SLIDER_GRANULARITY);
        SetBar(BarOf(0), SLIDER_MINIMUM, SLIDER_GRANULARITY);
        AnchorMarker(ThumbOf(0));
        return;
    }
    if (taskIndex >= CountOf(taskIndexToSignificantTask)) {
        return;
    }
    const int32_t k = SectionOf(taskIndex - 1);
    if (k >= 1 && taskIndex == SignificantIndexOf(k - 1) + 1) {
        const int32_t section = SectionOf(taskIndex);
        SetBar(BarOf(section), SLIDER_MINIMUM, SLIDER_GRANULARITY);
        SetBar(DeltaOf(section), 0, SLIDER_GRANULARITY);
        AnchorMarker(ThumbOf(section));
        return;
    }
    // The current task is itself the significant one, as with task 7 when task 6 lies in the
    // section that 7 closes. The marker then goes to the reward's container and not to the bar's
    // thumb.
    if (taskIndex == SignificantIndexOf(k)) {
        if (k < CountOf(significantTaskToContainer)) {
            AnchorMarker(significantTaskToContainer[k]);
        }
        return;
    }
    const int32_t section = SectionOf(taskIndex);
    if (HUDResourceView* bar = BarOf(section)) {
        bar->TweakAmount();
    }
    AnchorMarker(ThumbOf(section));
}

}  // namespace kelvos
