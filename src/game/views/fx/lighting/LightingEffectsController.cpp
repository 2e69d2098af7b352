/*
 * Makes itself reachable as a service, and passes colour queries and frame times on to the
 * time-of-day lighting it creates.
 */
#include "game/views/fx/lighting/LightingEffectsController.h"

#include "game/core/Service.h"
#include "game/core/time/ViewTimeEngine.h"
#include "game/player/GameConstants.h"
#include "game/views/fx/lighting/TimeOfDayLightingEffects.h"

namespace kelvos {

LightingEffectsController::LightingEffectsController() {
    Service::LightingEffectsController = this;
    // With the flag off, the constructor asks for no frame updates, so the lighting moves only
    // through direct calls to UpdateLightingEffects; colour queries are passed on either way.
    if (GameConstants::TIME_OF_DAY_ENABLED) {
        RegisterForFrameUpdates();
    }
    LightingEffects = New<TimeOfDayLightingEffects>();
}

Color LightingEffectsController::GetCurrentLightingColor(LightingColorType type) const {
    return LightingEffects->GetCurrentLightingColor(type);
}

void LightingEffectsController::UpdateLightingEffects(float dt) {
    LightingEffects->UpdateEnvironmentLighting(dt);
}

void LightingEffectsController::RegisterForFrameUpdates() {
    Service::ViewTimeEngine->RegisterFrameTimeObserver(this);
}

void LightingEffectsController::UnregisterForFrameUpdates() {
    Service::ViewTimeEngine->UnregisterFrameTimeObserver(this);
}

}  // namespace kelvos
