#pragma once

#include "game/core/time/TimeObservers.h"
#include "game/views/fx/lighting/AbstractLightingEffects.h"

namespace kelvos {

// Holds the lighting in use and moves it on each frame.
class LightingEffectsController final : public Object, public virtual IViewFrameTimeObserver {
public:
    LightingEffectsController();

    Color GetCurrentLightingColor(LightingColorType type) const;
    void UpdateLightingEffects(float dt);
    void RegisterForFrameUpdates();
    void UnregisterForFrameUpdates();

    void OnViewFrameTime(float dt) override { UpdateLightingEffects(dt); }

    Ref<AbstractLightingEffects> LightingEffects;
};

}  // namespace kelvos
