/*
 * Keeps track of the player's episode and of the widget that advertises it, and sends the steps of
 * the current task to the server. A refresh takes the episode from the player's progress and the
 * widget from static data by its time window, then sets one timer for the next moment at which a
 * window opens or closes. That timer, the world's load, the end of the FUE and the answers to most
 * task commands lead back to the same refresh. Task questions read the progress afresh at each
 * call, while the episode and widget stay as the last refresh left them.
 */
#include "game/events/EpisodeController.h"

#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/time/TimerManager.h"
#include "game/economy/rules/StoreFlows.h"
#include "game/events/episodes/EpisodeInfoScreen.h"
#include "game/events/episodes/EpisodeWidgetViewController.h"
#include "game/events/episodes/TaskViewState.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/Map.h"
#include "game/player/progress/CampaignProgress.h"
#include "game/server/ServerAPI.h"
#include "game/server/ServerTime.h"
#include "game/server/commands/EpisodeCommands.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/startup/states/HomeState.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/cells/EpisodePoints.h"
#include "game/staticdata/records/events/EpisodeRecords.h"
#include "game/staticdata/records/events/EpisodeTaskRecords.h"
#include "game/story/ActionChain.h"
#include "game/story/EpisodeProgressInfo.h"
#include "game/ui/framework/screens/ProcessingScreen.h"
#include "game/ui/framework/screens/ScreenController.h"

namespace kelvos {
namespace {

DateTime ServerNow() {
    return DateTime::FromUnixSeconds(ServerTime::Time());
}

// The lower priority number comes first, and the earlier start decides between equals: priority 1
// goes before priority 2 even if it starts later.
bool SortIEpisodeTimeVOs(const IEpisodeTimeVO* a, const IEpisodeTimeVO* b) {
    if (a->Priority() != b->Priority()) {
        return a->Priority() < b->Priority();
    }
    return a->StartTime() < b->StartTime();
}

// The start belongs to the window and the end does not, so of two windows that meet at 12:00 just
// the second is active at 12:00. A null item is not active, which lets ChooseTimedItem pass a
// cached item that was never set.
bool IsItemActive(const IEpisodeTimeVO* item, const DateTime& now) {
    return item && item->StartTime() <= now && item->EndTime() > now;
}

std::string DescribeWindow(const IEpisodeTimeVO* item) {
    return Concat(item->StartTime().ToString(), " ---> ", item->EndTime().ToString());
}

}  // namespace

// The service pointer is set before the first refresh, as that refresh sends an event whose
// listeners can then already find the controller. CurrentPlayer and the static data must exist by
// now, since the refresh reads both without a check.
EpisodeController::EpisodeController() {
    Service::EpisodeController = this;
    Service::EventManager->RegisterObserver(this, EventId::WorldLoadComplete);
    RefreshEpisodeStates();
}

// The order matters: choosing the widget proposes the next refresh date, the timer is then set
// from that date, and the event goes out last so that its listeners read the new episode and
// widget.
void EpisodeController::RefreshEpisodeStates() {
    RefreshEpisodeData();
    CurrentWidgetData = RefreshEpisodeItem<EpisodeWidgetDataVO>(CurrentWidgetData.Get());
    if (CurrentWidgetData) {
        Service::Logger->Debug(
            Concat("Current Widget: ", CurrentWidgetData->Uid(), " is active: ", DescribeWindow(CurrentWidgetData)));
    }
    ScheduleNextRefresh();
    Service::EventManager->SendEvent(EventId::EpisodeDataRefreshed);
}

// The episode is the one that the progress names, whatever its window; the time is judged later by
// IsEpisodeActive. Without progress there is no current episode.
void EpisodeController::RefreshEpisodeData() {
    const EpisodeProgressInfo* progress = Service::CurrentPlayer->EpisodeProgressInfo.Get();
    if (!progress) {
        CurrentEpisodeData = nullptr;
        return;
    }
    // Progress without an episode uid leaves nothing to show yet, so the controller waits for
    // FueCompleted, at which OnEvent refreshes again.
    if (progress->uid.empty()) {
        Service::EventManager->RegisterObserver(this, EventId::FueCompleted);
        CurrentEpisodeData = nullptr;
        return;
    }
    // A uid without a record keeps what was current before.
    if (auto* found = Service::StaticDataController->GetOptional<EpisodeDataVO>(progress->uid)) {
        CurrentEpisodeData = found;
    }
    if (CurrentEpisodeData) {
        Service::Logger->Debug(
            Concat("Current Episode: ", CurrentEpisodeData->Uid(), " is active: ", DescribeWindow(CurrentEpisodeData)));
    }
}

// Hands the records over as IEpisodeTimeVO pointers, so that one ChooseTimedItem serves each
// record type, and casts the choice back. A null choice stays null through the cast.
template <class T>
T* EpisodeController::RefreshEpisodeItem(T* cached) {
    std::vector<IEpisodeTimeVO*> all;
    for (T* item : Service::StaticDataController->GetAll<T>()) {
        all.push_back(item);
    }
    return dynamic_cast<T*>(ChooseTimedItem(cached, all));
}

// The template's body is in this source file, so the types in use are instantiated here for other
// files to link against.
template EpisodeWidgetDataVO* EpisodeController::RefreshEpisodeItem(EpisodeWidgetDataVO* cached);
template EpisodeDataVO* EpisodeController::RefreshEpisodeItem(EpisodeDataVO* cached);

// An item that is still active is kept, even if one with a better priority has opened meanwhile;
// the list is searched again only once the cached one has ended. This keeps the widget from
// changing in the middle of its window. The date proposed for the next refresh is the end of the
// chosen item or, with none active, the earliest start still to come.
IEpisodeTimeVO* EpisodeController::ChooseTimedItem(IEpisodeTimeVO* cached, const std::vector<IEpisodeTimeVO*>& all) {
    const DateTime now = ServerNow();
    if (IsItemActive(cached, now)) {
        TrySetNextScheduledRefreshDate(now, cached->EndTime());
        return cached;
    }
    // Sorts a copy, so the caller's list keeps its order. The stable sort leaves items of equal
    // priority and start in the order in which they came.
    std::vector<IEpisodeTimeVO*> sorted = all;
    std::ranges::stable_sort(sorted, SortIEpisodeTimeVOs);
    // MaxValue stands for no start found: a start still to come is earlier and replaces it. If
    // none does, MaxValue itself is proposed as the next date.
    DateTime earliest = DateTime::MaxValue();
    for (IEpisodeTimeVO* item : sorted) {
        if (IsItemActive(item, now)) {
            TrySetNextScheduledRefreshDate(now, item->EndTime());
            return item;
        }
        if (item->StartTime() > now && item->StartTime() < earliest) {
            earliest = item->StartTime();
        }
    }
    Service::Logger->Debug("Next Earliest Start Time: " + earliest.ToString());
    TrySetNextScheduledRefreshDate(now, earliest);
    return nullptr;
}

// Keeps the soonest date that is still ahead. At 10:00 with 12:00 held, a proposal of 11:00 is
// taken and one of 13:00 is not; with 09:00 held, which has passed, 13:00 is taken. A proposal
// before now is dropped.
void EpisodeController::TrySetNextScheduledRefreshDate(const DateTime& now, const DateTime& proposed) {
    if (proposed < now) {
        return;
    }
    if (nextScheduledRefreshDate < now || nextScheduledRefreshDate > proposed) {
        nextScheduledRefreshDate = proposed;
    }
}

void EpisodeController::ScheduleNextRefresh() {
    Service::Logger->Debug("Next Scheduled Episode Refresh at: " + nextScheduledRefreshDate.ToString());
    // The old timer goes first, so that no more than one is pending however often a refresh runs.
    if (scheduleTimerId != 0) {
        Service::ViewTimerManager->KillViewTimer(scheduleTimerId);
        scheduleTimerId = 0;
    }
    const double spanMs = (nextScheduledRefreshDate - ServerNow()).TotalMilliseconds();
    // A date that is not ahead, or that is MAX_SCHEDULE_MILLISECONDS or more away, gets no timer,
    // and the next refresh is then left to the events and the server's answers. The timer takes
    // seconds: 90000 ms become 90.
    if (spanMs > 0 && spanMs < static_cast<double>(MAX_SCHEDULE_MILLISECONDS)) {
        scheduleTimerId = Service::ViewTimerManager->CreateViewTimer(static_cast<float>(spanMs / 1000.0), false,
                                                                     Bind(this, &EpisodeController::AttemptRefresh));
    }
}

void EpisodeController::AttemptRefresh(uint32_t, const Cookie&) {
    if (scheduleTimerId != 0) {
        Service::ViewTimerManager->KillViewTimer(scheduleTimerId);
    }
    // Cleared before the refresh, because ScheduleNextRefresh stores the id of a new timer here
    // and would otherwise try to kill the old one again.
    scheduleTimerId = 0;
    if (IsHomeState()) {
        RefreshEpisodeStates();
    } else {
        // A refresh that falls due outside the home state is put off, not lost: OnEvent runs it at
        // the first change of state that ends in the home state.
        Service::EventManager->RegisterObserver(this, EventId::GameStateChanged);
    }
}

bool EpisodeController::IsHomeState() const {
    return Service::GameStateMachine && Service::GameStateMachine->IsIn<HomeState>();
}

// Refreshes at once or not at all. Unlike AttemptRefresh it does not wait for the home state, so
// elsewhere the episode and widget stay as they are.
void EpisodeController::ForceRefreshState() {
    if (!IsHomeState()) {
        Service::Logger->Warn("Warning! We're not in the right GameState to refresh the EpisodeStates");
        return;
    }
    RefreshEpisodeStates();
}

EatResponse EpisodeController::OnEvent(EventId id, const Cookie& cookie) {
    switch (id) {
        case EventId::WorldLoadComplete:
            RefreshEpisodeStates();
            // Just the first world load counts; later refreshes come from the timer and the other
            // events.
            Service::EventManager->UnregisterObserver(this, EventId::WorldLoadComplete);
            break;
        case EventId::GameStateChanged:
            // A change to another state leaves the observer in place, so the wait goes on until
            // the home state is reached.
            if (IsHomeState()) {
                Service::EventManager->UnregisterObserver(this, EventId::GameStateChanged);
                RefreshEpisodeStates();
            }
            break;
        case EventId::StoryChainCompleted:
            // A story that starts while the task's story plays, such as the one after a celebration, may end first.
            if (cookie.TryAs<ActionChain>() == taskStory.Get()) {
                Service::EventManager->UnregisterObserver(this, EventId::StoryChainCompleted);
                taskStory = nullptr;
                AttemptToShowActiveEpisodeInfoScreen();
            }
            break;
        case EventId::FueCompleted:
            Service::EventManager->UnregisterObserver(this, EventId::FueCompleted);
            RefreshEpisodeStates();
            break;
        default:
            break;
    }
    return EatResponse::NotEaten;
}

// Null both without progress and without a task, so callers need a single check.
EpisodeTaskProgressInfo* EpisodeController::CurrentTask() const {
    const EpisodeProgressInfo* progress = Service::CurrentPlayer->EpisodeProgressInfo.Get();
    return progress ? progress->currentTask.Get() : nullptr;
}

// Tests the end alone: an episode that the progress names counts as active even before its
// StartTime. At the end time itself it is over.
bool EpisodeController::IsEpisodeActive() const {
    return CurrentEpisodeData && ServerNow() < CurrentEpisodeData->EndTime();
}

// The widget stays hidden during the FUE, and it needs an active episode as well as a window of
// its own. Without campaign progress the FUE counts as not running.
bool EpisodeController::IsEpisodeWidgetActive() const {
    const CampaignProgress* campaigns = Service::CurrentPlayer->CampaignProgress.Get();
    return !(campaigns && campaigns->FueInProgress) && CurrentWidgetData && IsEpisodeActive();
}

// No task may be left and the index must have reached the last one: with 5 tasks that is index 4
// or higher. The index alone is not enough, as it is also 4 while the fifth task is still under
// way.
bool EpisodeController::IsEpisodeComplete() const {
    const EpisodeProgressInfo* progress = Service::CurrentPlayer->EpisodeProgressInfo.Get();
    return CurrentEpisodeData && progress && !progress->currentTask &&
           progress->currentTaskIndex >= CountOf(CurrentEpisodeData->Tasks()) - 1;
}

// Reaching the target is not yet completion: the count can be full while the task's completed flag
// is still unset, which is what IsCurrentTaskProgressMarkedComplete tells apart.
bool EpisodeController::IsCurrentTaskProgressComplete() const {
    const EpisodeTaskProgressInfo* task = CurrentTask();
    return CurrentEpisodeData && task && task->count >= task->target;
}

bool EpisodeController::IsCurrentTaskProgressMarkedComplete() const {
    // The first test must stay first, as it makes sure that CurrentTask() is not null before the
    // flag is read.
    return IsCurrentTaskProgressComplete() && CurrentTask()->completed;
}

// 0 stands for no gate, and also for no task or a task without a record, so callers that test for
// less than 1 cover all three.
int32_t EpisodeController::GetCurrentTaskTimeGate() const {
    const EpisodeTaskProgressInfo* task = CurrentTask();
    const auto* record = task ? Service::StaticDataController->GetOptional<EpisodeTaskVO>(task->uid) : nullptr;
    return record ? record->TimeGate() : 0;
}

bool EpisodeController::IsCurrentTaskTimeGated() const {
    return GetCurrentTaskTimeGate() > 0;
}

// 0 means that no gate is running, and IsTaskTimeGateActive and SkipTaskTimeGate rely on that.
uint32_t EpisodeController::GetTaskTimeGateEndTime() const {
    const EpisodeTaskProgressInfo* task = CurrentTask();
    return CurrentEpisodeData && task ? task->endTimestamp : 0;
}

bool EpisodeController::IsTaskTimeGateActive() const {
    return GetTaskTimeGateEndTime() != 0;
}

// The end must be set before it is compared: a gate not yet started has end 0, which the server's
// time would always have passed. A gate that ends at 1000 is complete at 1000.
bool EpisodeController::IsTaskTimeGateComplete() const {
    const uint32_t end = GetTaskTimeGateEndTime();
    return GetCurrentTaskTimeGate() >= 1 && end != 0 && ServerTime::Time() >= end;
}

bool EpisodeController::IsNewEpisode() const {
    const EpisodeProgressInfo* progress = Service::CurrentPlayer->EpisodeProgressInfo.Get();
    return progress && !progress->introStoryViewed;
}

// Does its work once for an episode: the flag is set here without waiting for the server, so a
// second call returns early and sends no second command. The widget is refreshed after that, so
// that it sees the flag set.
void EpisodeController::MarkEpisodePanelOpened() {
    EpisodeProgressInfo* progress = Service::CurrentPlayer->EpisodeProgressInfo.Get();
    if (!progress || progress->introStoryViewed) {
        return;
    }
    progress->introStoryViewed = true;
    Service::ServerAPI->Sync(New<EpisodeTaskIntroViewedCommand>(New<CurrentPlayerRequest>()));
    if (Service::EpisodeWidgetViewController) {
        Service::EpisodeWidgetViewController->RefreshCTAState();
    }
}

// An episode that is over sends no command and no event; the processing screen is taken down here
// instead, as no answer will follow.
void EpisodeController::SkipTaskProgress() {
    if (!IsEpisodeActive()) {
        ProcessingScreen::Hide();
        return;
    }
    auto* command = New<EpisodeTaskProgressSkipCommand>(New<PlayerIdChecksumRequest>());
    command->AddSuccessCallback(
        Bind(this, [this](EpisodeTaskProgressSkipResponse*, const Cookie& cookie) { OnSkipProgressDone(cookie); }));
    command->AddFailureCallback(Bind(this, &EpisodeController::OnSkipProgressFailed));
    Service::ServerAPI->Sync(command);
}

// The refresh comes before the event, so in the home state listeners find the episode and widget
// up to date. Outside it the refresh is skipped but the event is still sent.
void EpisodeController::OnSkipProgressDone(const Cookie&) {
    ForceRefreshState();
    Service::EventManager->SendEvent(EventId::EpisodeTaskProgressSkipped);
}

void EpisodeController::OnSkipProgressFailed(uint32_t, const Cookie&) {
    ForceRefreshState();
    Service::EventManager->SendEvent(EventId::EpisodeTaskProgressSkipFailed);
}

void EpisodeController::CompleteTaskProgress() {
    const EpisodeTaskProgressInfo* task = CurrentTask();
    // A count above the target is accepted too. The task may be null here, so the log call checks
    // it again for each value that it prints.
    if (!task || task->count < task->target) {
        Service::Logger->ErrorFormat("Trying to complete a task. actiondUID:{0} target progress:{1} != count:{2} ",
                                     task ? task->actionUID : std::string(), task ? task->target : 0,
                                     task ? task->count : 0);
        Service::EventManager->SendEvent(EventId::EpisodeTaskProgressCompleteFailed);
        return;
    }
    // Unlike SkipTaskProgress, a refusal here is told by the failure event, the same one that a
    // failed command sends, so a listener handles both alike.
    if (!IsEpisodeActive()) {
        Service::EventManager->SendEvent(EventId::EpisodeTaskProgressCompleteFailed);
        return;
    }
    auto* command = New<EpisodeTaskProgressCompleteCommand>(New<PlayerIdChecksumRequest>());
    command->AddSuccessCallback(Bind(
        this, [this](EpisodeTaskProgressCompleteResponse*, const Cookie& cookie) { OnCompleteProgressDone(cookie); }));
    command->AddFailureCallback(Bind(this, &EpisodeController::OnCompleteProgressFailed));
    Service::ServerAPI->Sync(command);
}

void EpisodeController::OnCompleteProgressDone(const Cookie&) {
    ForceRefreshState();
    Service::EventManager->SendEvent(EventId::EpisodeTaskProgressCompleted);
}

void EpisodeController::OnCompleteProgressFailed(uint32_t, const Cookie&) {
    ForceRefreshState();
    Service::EventManager->SendEvent(EventId::EpisodeTaskProgressCompleteFailed);
}

// A missing task or record reads as a gate of 0 and ends here as well, with the processing screen
// hidden and nothing sent.
void EpisodeController::StartTaskTimeGate() {
    if (GetCurrentTaskTimeGate() < 1) {
        ProcessingScreen::Hide();
        return;
    }
    auto* command = New<EpisodeTaskTimeGateStartCommand>(New<CurrentPlayerRequest>());
    command->AddSuccessCallback(
        Bind(this, [this](EpisodeDefaultResponse*, const Cookie& cookie) { OnTimeGateStarted(cookie); }));
    Service::ServerAPI->Sync(command);
}

void EpisodeController::OnTimeGateStarted(const Cookie&) {
    Service::EventManager->SendEvent(EventId::EpisodeTaskTimeGateStarted);
}

void EpisodeController::SkipTaskTimeGate() {
    // There must be a gate, and it must have been started: an end time of 0 means that nothing is
    // running that could be skipped.
    if (GetCurrentTaskTimeGate() < 1 || GetTaskTimeGateEndTime() == 0) {
        ProcessingScreen::Hide();
        return;
    }
    auto* command = New<EpisodeTaskTimeGateSkipCommand>(New<PlayerIdChecksumRequest>());
    command->AddSuccessCallback(
        Bind(this, [this](EpisodeTaskTimeGateSkipResponse*, const Cookie& cookie) { OnTimeGateSkipped(cookie); }));
    Service::ServerAPI->Sync(command);
}

void EpisodeController::OnTimeGateSkipped(const Cookie&) {
    ForceRefreshState();
    Service::EventManager->SendEvent(EventId::EpisodeTaskTimeGateSkipped);
}

void EpisodeController::ClaimCurrentEpisodeTask() {
    GameUtils::ClaimCurrentEpisodeTask();
}

// Returns whether a story was started. An empty id changes nothing, so open screens stay open.
// Otherwise the chain is kept in taskStory, by which OnEvent knows its end from that of other
// stories and then opens the episode's info screen.
bool EpisodeController::PlayTaskStoryAction(const std::string& storyId) {
    if (storyId.empty()) {
        return false;
    }
    Service::ScreenController->CloseAll();
    taskStory = New<ActionChain>(storyId);
    Service::EventManager->RegisterObserver(this, EventId::StoryChainCompleted);
    return true;
}

// False means either that the task has no record, which is logged, or that its record names no
// story, which is not.
bool EpisodeController::PlayStoryActionForTaskUid(const std::string& taskUid) {
    const auto* task = Service::StaticDataController->GetOptional<EpisodeTaskVO>(taskUid);
    if (!task) {
        Service::Logger->ErrorFormat(
            "EpisodeController: Cannot play story action! Missing EpisodeTaskVO data for uid:{0}", taskUid);
        return false;
    }
    return PlayTaskStoryAction(task->StoryID());
}

// The intro is the story of the episode's first task, played while the player is still at index 0
// and has not seen it. The episode is looked up by the progress's uid, so this does not depend on
// CurrentEpisodeData.
bool EpisodeController::PlayIntroStoryAction() {
    const EpisodeProgressInfo* progress = Service::CurrentPlayer->EpisodeProgressInfo.Get();
    if (!progress || progress->uid.empty() || progress->currentTaskIndex != 0 || progress->introStoryViewed) {
        return false;
    }
    const auto* episode = Service::StaticDataController->GetOptional<EpisodeDataVO>(progress->uid);
    // The story is started inside this check, as its last step, so the intro is marked as viewed
    // below only if it really plays. If it cannot, it remains open for another attempt.
    if (!episode || episode->Tasks().empty() || !PlayStoryActionForTaskUid(episode->Tasks().front())) {
        return false;
    }
    if (Service::EpisodeWidgetViewController) {
        Service::EpisodeWidgetViewController->ResetWidget();
    }
    MarkEpisodePanelOpened();
    return true;
}

// A started grind task's story comes first. Otherwise the search goes back from the current task
// to the nearest one with a story: at index 3, if tasks 3 and 2 have none, task 1's is played.
void EpisodeController::PlayMostRecentStoryAction() {
    const EpisodeProgressInfo* progress = Service::CurrentPlayer->EpisodeProgressInfo.Get();
    std::string storyId;
    if (progress && CurrentEpisodeData) {
        if (progress->grindInfo && progress->grindInfo->Started > 0) {
            if (const auto* grind =
                    Service::StaticDataController->GetOptional<EpisodeTaskVO>(CurrentEpisodeData->GrindTask())) {
                storyId = grind->StoryID();
            }
        }
        const StringList& tasks = CurrentEpisodeData->Tasks();
        // The index is capped at the last task, so index 5 of 5 tasks starts at 4, and an empty
        // list starts at -1 and is not entered. A story already found for the grind task also
        // keeps the loop from running.
        for (int32_t i = std::min(progress->currentTaskIndex, CountOf(tasks) - 1); storyId.empty() && i >= 0; --i) {
            if (const auto* task = Service::StaticDataController->GetOptional<EpisodeTaskVO>(tasks[i])) {
                storyId = task->StoryID();
            }
        }
    }
    if (storyId.empty()) {
        Service::Logger->Error("EpisodeInfoScreen: Could not determine most recent story ID");
    }
    PlayTaskStoryAction(storyId);
}

// Also runs when a task's story ends, by which time the episode may be over; then no screen is
// opened. Showing the screen counts as opening the panel, so the intro is marked as viewed.
void EpisodeController::AttemptToShowActiveEpisodeInfoScreen() {
    if (!IsEpisodeActive()) {
        return;
    }
    Service::ScreenController->AddScreen(New<EpisodeInfoScreen>());
    MarkEpisodePanelOpened();
}

// Copies the schedule records into plain values and lets ScaleInForce choose among them by the
// server's time, with the episode's own scale passed beside them. The callback tells it whether a
// scale uid has a record. Without a current episode the result is null.
EpisodePointScaleVO* EpisodeController::GetCurrentEpisodePointScaleVO() const {
    if (!CurrentEpisodeData) {
        return nullptr;
    }
    std::vector<CellReaders::PointSchedule> schedules;
    for (const EpisodePointScheduleVO* schedule : Service::StaticDataController->GetAll<EpisodePointScheduleVO>()) {
        schedules.push_back({schedule->ScaleId(),
                             schedule->Priority(),
                             {schedule->StartTimeEpochSecs(), schedule->EndTimeEpochSecs()}});
    }
    const std::string uid = CellReaders::ScaleInForce(
        schedules, ServerTime::Time(), CurrentEpisodeData->PointScale(), [](const std::string& scale) {
            return Service::StaticDataController->GetOptional<EpisodePointScaleVO>(scale) != nullptr;
        });
    return Service::StaticDataController->Get<EpisodePointScaleVO>(uid);
}

// The first action that fits wins, so the order in the task's list matters where several do. A uid
// without a record gives null, which the check turns down, and the search goes on.
EpisodeTaskActionVO* EpisodeController::getValidActionForTask(EpisodeTaskVO* task) const {
    for (const std::string& uid : task->Actions()) {
        auto* action = Service::StaticDataController->GetOptional<EpisodeTaskActionVO>(uid);
        if (doesPlayerQualifyForTaskAction(action)) {
            return action;
        }
    }
    return nullptr;
}

bool EpisodeController::doesPlayerQualifyForTaskAction(EpisodeTaskActionVO* action) const {
    if (!action || action->Faction() != Service::CurrentPlayer->Faction()) {
        return false;
    }
    const int32_t hq = Service::CurrentPlayer->Map->FindHighestHqLevel();
    // A bound of -1 is no bound, and both bounds are included: with 5 and 7, levels 5 to 7 qualify
    // and 8 does not; with 5 and -1, level 5 and everything above does.
    return !(action->MinHQ() != -1 && hq < action->MinHQ()) && !(action->MaxHQ() != -1 && hq > action->MaxHQ());
}

// An action whose scale is missing has no target to reach: 0, as for a level outside the scale.
int32_t EpisodeController::getTaskActionTargetAmount(EpisodeTaskActionVO* action, int32_t hqLevel) const {
    // Levels 1 to 11 are looked up in the scale; 0 or 12 is logged and never reaches it.
    if (hqLevel < 1 || hqLevel > 11) {
        Service::Logger->WarnFormat("EpisodeController: Unhandled HQ level of {0}", hqLevel);
        return 0;
    }
    const auto* scale = Service::StaticDataController->GetOptional<EpisodeTaskScaleVO>(action->ScaleId());
    return scale ? scale->GetAmountByHQLevel(hqLevel) : 0;
}

}  // namespace kelvos
