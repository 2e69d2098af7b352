#pragma once

#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"
#include "game/core/time/TimeObservers.h"
#include "game/staticdata/records/StrIntPair.h"

namespace kelvos {

// Plays clips from a weighted list, one after another, for a time. It needs no owner.
class AudioEffectLoop final : public Object, public virtual IEventObserver, public virtual IViewFrameTimeObserver {
public:
    AudioEffectLoop(float duration, std::vector<StrIntPair> effectIds);

    EatResponse OnEvent(EventId id, const Cookie& cookie) override;
    void OnViewFrameTime(float dt) override;

private:
    void PlayNext();
    void ScheduleAfter(float clipLength);
    void StopWaiting();

    float duration;  // What is left, in seconds.
    std::vector<StrIntPair> effectIds;
};

}  // namespace kelvos
