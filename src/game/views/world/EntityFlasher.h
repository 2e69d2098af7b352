#pragma once

#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"
#include "game/core/time/TimeObservers.h"

namespace kelvos {

class FlashingEntity;
class SmartEntity;

// Makes entities flash when they are hit. It observes frames only while something flashes.
class EntityFlasher final : public Object, public virtual IViewFrameTimeObserver, public virtual IEventObserver {
public:
    // With a delay the flash repeats until it is removed. An entity that already flashes is left alone.
    void AddFlashing(SmartEntity* entity, float flashDuration, float flashDelay);
    void RemoveFlashing(SmartEntity* entity);
    void RemoveFlashingFromAllEntities();

    void OnViewFrameTime(float dt) override;
    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

private:
    void StopWhere(const std::function<bool(FlashingEntity*)>& shouldStop);
    void StopFlashing(FlashingEntity* item);

    std::vector<Ref<FlashingEntity>> flashingEntities;
};

}  // namespace kelvos
