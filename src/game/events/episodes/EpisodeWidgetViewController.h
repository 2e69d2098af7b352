#pragma once

#include "game/core/IEventObserver.h"

namespace kelvos {

class EpisodeProgressData;
class EpisodeWidgetView;

// Shows and hides the episode widget of the HUD, hands it the current data, and feeds it the progress just
// made one gain at a time, so that a burst of gains plays one toast after another.
class EpisodeWidgetViewController final : public Object, public virtual IEventObserver {
public:
    static constexpr float SHOW_PROGRESS_DELAY = 1.0f;

    EpisodeWidgetViewController();

    EatResponse OnEvent(EventId id, const Cookie& cookie) override;
    void RefreshWidgetViewState();
    void InitializeEpisodeWidgetElements();
    void ShowProgress(EpisodeProgressData* entry, bool showReward);
    void DelayedShowProgress(EpisodeProgressData* entry, bool showReward);
    // Offers the first waiting gain again, if there is one.
    void ShowQueuedProgress();
    void ResetWidget();
    void RefreshCTAState();

    // Null until the HUD is complete.
    Ref<EpisodeWidgetView> widget;
    std::deque<Ref<EpisodeProgressData>> progressQueue;

private:
    void ShowProgressCallback(uint32_t id, const Cookie& cookie);
    void OnVisibilityChanged();
};

}  // namespace kelvos
