#pragma once

#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"

namespace kelvos {

class TrackingComponent;

// Lets turrets look around now and then while there is no battle. Uses view time and the view
// generator only.
class EntityIdleController final : public Object, public virtual IEventObserver {
public:
    EntityIdleController();

    void Start();
    // With `reset` the heads also turn back to their rest direction.
    void Stop(bool reset);
    // Plays, all at once, the swings that the attacker saw before a recorded battle began.
    void FastForwardTrackingAfterWorldLoad(float fastForwardTime);

    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

private:
    static constexpr float MIN_ANIMATION_DELAY = 10.0f;
    static constexpr float MAX_ANIMATION_DELAY = 25.0f;

    static float GetRandomDelayTime(bool firstTime);
    static void UpdateWithRandomAngle(TrackingComponent* tracking);
    void CreateRandomDelay(TrackingComponent* tracking, uint32_t expiredTimerId);
    void OnTurretTimer(uint32_t id, const Cookie& cookie);
    void FastForwardTracking();

    std::vector<uint32_t> idleTimers;
    std::vector<Ref<TrackingComponent>> trackComps;
};

}  // namespace kelvos
