#pragma once

#include "game/core/entities/Game.h"
#include "game/core/time/TimeObservers.h"

namespace kelvos {

class EntityViewManager;

// The game's one entity engine: holds the entities of the current world, and runs the simulation
// systems on every step and the view systems on every frame.
class EntityController final : public Game, public virtual ISimTimeObserver, public virtual IViewFrameTimeObserver {
public:
    EntityController();

    void OnSimTime(uint32_t dt) override;
    void OnViewFrameTime(float dt) override;
    // Scales the time of the view systems only; the simulation follows its own clock.
    void SetSpeed(float speed) { viewSpeed = speed; }

    Ref<EntityViewManager> View;

private:
    float viewSpeed = 1.0f;
};

}  // namespace kelvos
