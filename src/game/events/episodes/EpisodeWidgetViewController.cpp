/*
 * Drives the episode widget of the HUD from events: the constructor subscribes, and OnEvent turns
 * what arrives into a refresh, a change of visibility or a step of the progress queue. Gains enter
 * through ShowProgress, wait in progressQueue and leave from the front once the widget accepts
 * them; EpisodeProgressWidgetDone then asks for the next. The widget is created on HudComplete, so
 * the methods test for it, and a gain made earlier stays queued until it can be shown.
 */
#include "game/events/episodes/EpisodeWidgetViewController.h"

#include "game/board/BuildingController.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/core/time/TimerManager.h"
#include "game/events/EpisodeController.h"
#include "game/player/CurrentPlayer.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/startup/states/HomeState.h"
#include "game/staticdata/records/events/EpisodeRecords.h"
#include "game/story/EpisodeProgressInfo.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/EpisodeWidgetView.h"
#include "game/ui/hud/HUD.h"

namespace kelvos {
namespace {

bool AtHome() {
    return Service::GameStateMachine->IsIn<HomeState>();
}

// The two values of a delayed ShowProgress.
class DelayedProgress final : public Object {
public:
    DelayedProgress(EpisodeProgressData* entry, bool showReward) : entry(entry), showReward(showReward) {}

    // Held by a Ref so that the entry lives until the timer fires; null means that there is no new
    // gain and only the queue is to be played.
    Ref<EpisodeProgressData> entry;
    bool showReward;
};

}  // namespace

EpisodeWidgetViewController::EpisodeWidgetViewController() {
    Service::EpisodeWidgetViewController = this;
    Service::EventManager->RegisterObserver(
        this, {EventId::EpisodeDataRefreshed, EventId::GameStateChanged, EventId::HudComplete,
               EventId::HUDVisibilityChanged, EventId::HUDVisibilityChanging, EventId::EpisodeProgressInfoRefreshed,
               EventId::EpisodeProgressMade, EventId::WorldInTransitionComplete, EventId::EpisodeProgressWidgetDone});
}

EatResponse EpisodeWidgetViewController::OnEvent(EventId id, const Cookie& cookie) {
    switch (id) {
        case EventId::HudComplete:
            InitializeEpisodeWidgetElements();
            // The widget is built once: a second HudComplete would otherwise replace it with a new
            // one.
            Service::EventManager->UnregisterObserver(this, EventId::HudComplete);
            break;
        case EventId::WorldInTransitionComplete:
            // A null entry adds nothing to the queue; the call offers the front gain, or hides the
            // progress when none waits.
            ShowProgress(nullptr, false);
            break;
        case EventId::GameStateChanged:
        case EventId::HUDVisibilityChanged:
            OnVisibilityChanged();
            break;
        case EventId::HUDVisibilityChanging:
            // A bool of false resets the widget; true, or a cookie of another type, leaves it as
            // it is.
            if (widget && cookie.Is<bool>() && !cookie.As<bool>()) {
                widget->Reset();
            }
            break;
        case EventId::EpisodeDataRefreshed:
        case EventId::EpisodeProgressInfoRefreshed:
            RefreshWidgetViewState();
            break;
        case EventId::EpisodeProgressMade:
            ShowProgress(cookie.TryAs<EpisodeProgressData>(), false);
            break;
        case EventId::EpisodeProgressWidgetDone:
            // The next toast comes first; the reward is shown when this arrives with an empty
            // queue, that is, after the last one.
            ShowProgress(nullptr, true);
            break;
        default:
            break;
    }
    return EatResponse::NotEaten;
}

void EpisodeWidgetViewController::OnVisibilityChanged() {
    const HUD* hud = Service::UXController ? Service::UXController->HUD.Get() : nullptr;
    if (!widget || !hud || !hud->Visible()) {
        return;
    }
    // Tested before the home state, so that the widget stays hidden during a purchase even at home
    // with an active episode.
    if (Service::BuildingController && Service::BuildingController->IsPurchasing()) {
        widget->Hide(false);
    } else if (AtHome() && Service::EpisodeController->IsEpisodeWidgetActive()) {
        // Show learns whether gains are waiting, and the timer plays the first of them after
        // SHOW_PROGRESS_DELAY.
        widget->Show(!progressQueue.empty());
        DelayedShowProgress(nullptr, false);
    } else {
        widget->Hide();
    }
}

void EpisodeWidgetViewController::InitializeEpisodeWidgetElements() {
    widget = New<EpisodeWidgetView>(Service::UXController->HUD.Get());
    // Hidden first; the refresh then shows it only at home and with an active episode.
    widget->Hide();
    RefreshWidgetViewState();
}

void EpisodeWidgetViewController::RefreshWidgetViewState() {
    if (!widget) {
        return;
    }
    const EpisodeController* episodes = Service::EpisodeController;
    if (!episodes->IsEpisodeWidgetActive()) {
        widget->Hide();
        return;
    }
    EpisodeWidgetDataVO* data = episodes->CurrentWidgetData;
    widget->SetWidgetData(data, data->EndTime(), episodes->IsCurrentTaskProgressComplete(),
                          episodes->GetCurrentTaskTimeGate() > 0, episodes->GetTaskTimeGateEndTime() != 0,
                          episodes->IsTaskTimeGateComplete(), episodes->GetCurrentTaskTimeGate(),
                          episodes->GetTaskTimeGateEndTime(), episodes->IsNewEpisode());
    if (AtHome()) {
        widget->Show(false);
    } else {
        widget->Hide();
    }
}

void EpisodeWidgetViewController::ShowProgress(EpisodeProgressData* entry, bool showReward) {
    const EpisodeProgressInfo* progress = Service::CurrentPlayer->EpisodeProgressInfo.Get();
    const EpisodeTaskProgressInfo* task = progress ? progress->currentTask.Get() : nullptr;
    // A gain is queued only if it is positive and belongs to the player's current episode and
    // task. Another one is dropped, but the queue is still played below.
    if (entry && entry->progress > 0 && progress && entry->episodeUid == progress->uid && task &&
        entry->taskUid == task->uid) {
        const auto same = std::ranges::find_if(progressQueue, [entry](const Ref<EpisodeProgressData>& queued) {
            return queued->taskUid == entry->taskUid;
        });
        // Gains of a complex task merge into the entry already waiting: 2 queued and 3 more become
        // one toast of 5. Other kinds are queued one by one.
        if (entry->progressType == EventId::EpisodeComplexTask && same != progressQueue.end()) {
            (*same)->progress += entry->progress;
        } else {
            progressQueue.emplace_back(entry);
        }
    }
    if (!widget) {
        return;
    }
    if (!progressQueue.empty()) {
        // A gain leaves the queue only when the widget takes it; a refused one stays in front for
        // the next offer.
        if (widget->ShowProgress(progressQueue.front())) {
            progressQueue.pop_front();
        }
        return;
    }
    if (showReward) {
        Service::EpisodeController->ForceRefreshState();
        widget->HideProgress();
        widget->ShowCTA();
    } else {
        widget->HideProgress();
    }
}

void EpisodeWidgetViewController::DelayedShowProgress(EpisodeProgressData* entry, bool showReward) {
    // The entry is compared with the current task when the timer fires, not now, so a gain whose
    // task ends in between is dropped.
    Service::ViewTimerManager->CreateViewTimer(SHOW_PROGRESS_DELAY, false,
                                               Bind(this, &EpisodeWidgetViewController::ShowProgressCallback),
                                               New<DelayedProgress>(entry, showReward));
}

void EpisodeWidgetViewController::ShowQueuedProgress() {
    if (!progressQueue.empty()) {
        ShowProgress(nullptr, false);
    }
}

void EpisodeWidgetViewController::ShowProgressCallback(uint32_t, const Cookie& cookie) {
    const auto* values = cookie.TryAs<DelayedProgress>();
    ShowProgress(values ? values->entry.Get() : nullptr, values && values->showReward);
}

void EpisodeWidgetViewController::ResetWidget() {
    if (widget) {
        widget->Reset();
    }
}

void EpisodeWidgetViewController::RefreshCTAState() {
    if (widget) {
        widget->RefreshCTAState();
    }
}

}  // namespace kelvos
