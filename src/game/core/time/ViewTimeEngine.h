#pragma once

#include "game/core/containers/ObserverList.h"
#include "game/core/time/TimeObservers.h"

namespace kelvos {

// The clock of everything that is only shown. A second registration of an observer changes nothing.
class ViewTimeEngine final : public Object {
public:
    explicit ViewTimeEngine(float timePerFrame);

    float Now() const;

    void RegisterPhysicsTimeObserver(IViewPhysicsTimeObserver* observer);
    void UnregisterPhysicsTimeObserver(IViewPhysicsTimeObserver* observer);
    void RegisterFrameTimeObserver(IViewFrameTimeObserver* observer);
    void UnregisterFrameTimeObserver(IViewFrameTimeObserver* observer);
    bool IsFrameTimeObserver(const IViewFrameTimeObserver* observer) const {
        return frameTimeObservers.Contains(observer);
    }
    // Observers of equal tick size tick in the same frame.
    void RegisterClockTimeObserver(IViewClockTimeObserver* observer, float tickSize);
    void UnregisterClockTimeObserver(IViewClockTimeObserver* observer);
    void UnregisterAll();

    void OnUpdate();

private:
    static constexpr int32_t MAX_PHYS_FRAMES_PER_VIEW_FRAME = 5;

    struct ViewClockTimeObserver final : Object {
        Ref<IViewClockTimeObserver> Observer;  // empty once unregistered
        float TickSize = 0.0f;
        float Accumulator = 0.0f;
    };

    template <class Predicate>
    ViewClockTimeObserver* FindClock(Predicate matches);

    float timePerFrame;
    float timeLast;
    ObserverList<IViewPhysicsTimeObserver> physTimeObservers;
    ObserverList<IViewFrameTimeObserver> frameTimeObservers;
    ObserverList<ViewClockTimeObserver> clockTimeObservers;
};

}  // namespace kelvos
