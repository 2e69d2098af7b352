/*
 * Remembers the planet and record chosen by the last update, so that colours can be asked for or
 * applied again between events.
 */
#pragma once

#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"
#include "game/views/fx/lighting/AbstractLightingEffects.h"

namespace kelvos {

// Lights each planet with the fixed colours of its lighting record.
class DefaultLightingEffects final : public AbstractLightingEffects, public virtual IEventObserver {
public:
    void ResetPlanetColors();

    void SetDefaultColors() override;
    void RefreshShaderColors() override;
    Color GetCurrentLightingColor(LightingColorType type) override;
    void UpdateEnvironmentLighting(float dt) override;
    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

protected:
    void OnCreated() override;

private:
    void ApplyLightingRecord();

    // Set by UpdateEnvironmentLighting. While it is empty, ResetPlanetColors falls back on the
    // default colours.
    std::string lightingUid;
};

}  // namespace kelvos
